// The first step of the main window: "choose a work". The work browser, the
// offer of new sample works, and the start-up timer that points the browser
// at the sample folder once the window is up.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace hozokko {

struct ApplicationState;
class NewSamplesBar;
class UserFileControl;
class WebComponents;

class WorkChooserPage : public QWidget {
    Q_OBJECT
public:
    WorkChooserPage(ApplicationState& state, WebComponents& web, QWidget* parent = nullptr);

    // The window's load: the check for new samples, then `Timer4`.
    void start();

    UserFileControl* browser() const { return UserFileControl1; }
    NewSamplesBar* samplesBar() const { return samplesBar_; }
    QTimer* startTimer() const { return Timer4; }

public slots:
    // `Timer4`: the browser shows the sample folder.
    void pointBrowserAtSamples();

signals:
    // The user chose a work in the browser.
    void DobleClick(const QString& fileName);
    void workStored(const QString& fileName);

private:
    ApplicationState& state_;
    QLabel* Label5;
    UserFileControl* UserFileControl1;
    NewSamplesBar* samplesBar_;
    QTimer* Timer4;
};

} // namespace hozokko
