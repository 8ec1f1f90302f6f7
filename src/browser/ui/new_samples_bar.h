// The main window's offer of new sample works: the button that starts the
// download and the label beside it with what the start-up check found.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace hozokko {

struct ApplicationState;
class WebComponents;

class NewSamplesBar : public QWidget {
    Q_OBJECT
public:
    NewSamplesBar(ApplicationState& state, WebComponents& web, QWidget* parent = nullptr);

    QPushButton* button() const { return Command18; }
    QLabel* label() const { return Label15; }

public slots:
    // Asks the server for its list and shows the offer.
    void checkNewSamples();
    // Opens the download window; checks again once works were added.
    void downloadNewSamples();

signals:
    void samplesAdded();

private:
    ApplicationState& state_;
    WebComponents& web_;
    QPushButton* Command18;
    QLabel* Label15;
};

} // namespace hozokko
