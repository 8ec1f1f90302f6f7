// The modal window of the sample download: a label, a progress bar over the
// offered works, and start and cancel buttons that rest while it runs.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace hozokko {

struct ApplicationState;
class WebComponents;

class SampleDownloadDialog : public QDialog {
    Q_OBJECT
public:
    SampleDownloadDialog(ApplicationState& state, WebComponents& web, QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return progress_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    // Downloads every offered work, then closes the window as accepted.
    void startDownload();

    void reject() override;

private:
    ApplicationState& state_;
    WebComponents& web_;
    QLabel* label_;
    QProgressBar* progress_;
    QPushButton* start_;
    QPushButton* cancel_;
    bool running_ = false;
};

} // namespace hozokko
