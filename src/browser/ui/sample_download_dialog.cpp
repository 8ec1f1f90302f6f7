// The sample download window.
#include "browser/ui/sample_download_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "application/application_state.h"
#include "browser/browser_texts.h"
#include "browser/sample_download.h"

namespace hozokko {

SampleDownloadDialog::SampleDownloadDialog(ApplicationState& state, WebComponents& web,
                                           QWidget* parent)
    : QDialog(parent), state_(state), web_(web), label_(new QLabel(this)),
      progress_(new QProgressBar(this)), start_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    const LanguageTable& language = state.shell.language;
    setWindowTitle(QString::fromStdString(text(language, texts::addNewWorks)));
    setModal(true);
    label_->setText(QString::fromStdString(text(language, texts::downloading)));
    // The bar runs from 0 to the offer; downloadNewSamples reports at most that many works.
    progress_->setRange(0, state.samples.newWorkOffer);
    progress_->setValue(0);
    start_->setText(QString::fromStdString(text(language, texts::startDownload)));
    cancel_->setText(QString::fromStdString(text(language, texts::cancelDownload)));
    start_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(start_, &QPushButton::clicked, this, &SampleDownloadDialog::startDownload);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void SampleDownloadDialog::startDownload() {
    // running_ keeps a second start from nesting inside the first while processEvents runs, and
    // lets reject refuse to close.
    if (running_)
        return;
    running_ = true;
    // Both buttons rest during the download; they are not re-enabled because the window closes at
    // the end.
    start_->setEnabled(false);
    cancel_->setEnabled(false);
    // The download runs on this thread; the message that works were added appears inside it,
    // before the window closes.
    downloadNewSamples(state_.sampleContext(), web_, [this](int done) {
        progress_->setValue(done);
        // Paints the progress; the user's input waits until the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    running_ = false;
    // Accepting makes exec return Accepted, which triggers NewSamplesBar's second check.
    accept();
}

// The window stays while the download runs (close box, Escape): the list
// date is written only at the end.
void SampleDownloadDialog::reject() {
    // Cancel, Escape and the close box all arrive here.
    if (!running_)
        QDialog::reject();
}

} // namespace hozokko
