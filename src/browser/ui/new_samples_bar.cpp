// The button and label of the sample download.
#include "browser/ui/new_samples_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "application/application_state.h"
#include "browser/browser_texts.h"
#include "browser/sample_download.h"
#include "browser/ui/sample_download_dialog.h"

namespace hozokko {

NewSamplesBar::NewSamplesBar(ApplicationState& state, WebComponents& web, QWidget* parent)
    : QWidget(parent), state_(state), web_(web), Command18(new QPushButton(this)),
      Label15(new QLabel(this)) {
    // The button stays disabled until checkNewSamples finds works to offer; the label takes the
    // free width (stretch 1).
    Command18->setText(QString::fromStdString(text(state.shell.language, texts::addNewWorks)));
    Command18->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Command18);
    layout->addWidget(Label15, 1);
    connect(Command18, &QPushButton::clicked, this, &NewSamplesBar::downloadNewSamples);
}

void NewSamplesBar::checkNewSamples() {
    const SampleOffer offer = hozokko::checkNewSamples(state_.sampleContext(), web_);
    // A missing server hides the whole bar.
    setVisible(offer.shown);
    Label15->setText(QString::fromStdString(offer.label));
    Command18->setText(QString::fromStdString(offer.buttonCaption));
    Command18->setEnabled(offer.buttonEnabled);
}

void NewSamplesBar::downloadNewSamples() {
    SampleDownloadDialog dialog(state_, web_, window());
    // A cancelled window changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The check is run again so the bar reflects the update date just written; samplesAdded
    // follows.
    checkNewSamples();
    emit samplesAdded();
}

} // namespace hozokko
