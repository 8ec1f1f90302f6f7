// The "choose a work" step.
#include "browser/ui/work_chooser_page.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "application/application_state.h"
#include "browser/browser_texts.h"
#include "browser/sample_download.h"
#include "browser/ui/new_samples_bar.h"
#include "browser/ui/user_file_control.h"

namespace hozokko {

WorkChooserPage::WorkChooserPage(ApplicationState& state, WebComponents& web, QWidget* parent)
    : QWidget(parent), state_(state), Label5(new QLabel(this)),
      UserFileControl1(new UserFileControl(state, this)),
      samplesBar_(new NewSamplesBar(state, web, this)), Timer4(new QTimer(this)) {
    Label5->setText(QString::fromStdString(text(state.shell.language, texts::chooseWork)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addWidget(UserFileControl1);
    layout->addWidget(samplesBar_);
    layout->addStretch();

    // Single shot of 200 ms, started by start(); its timeout moves the browser to the sample
    // folder under systemDataPath.
    Timer4->setSingleShot(true);
    Timer4->setInterval(200);
    connect(Timer4, &QTimer::timeout, this, &WorkChooserPage::pointBrowserAtSamples);
    // Both browser signals are forwarded unchanged, so the host connects to the page and not to
    // the browser.
    connect(UserFileControl1, &UserFileControl::DobleClick, this, &WorkChooserPage::DobleClick);
    connect(UserFileControl1, &UserFileControl::workStored, this, &WorkChooserPage::workStored);
    // When the samples bar reports new downloads, the browser reads its current tab again so the
    // new works show.
    connect(samplesBar_, &NewSamplesBar::samplesAdded, UserFileControl1, &UserFileControl::refresh);
}

void WorkChooserPage::pointBrowserAtSamples() {
    UserFileControl1->setFpath(
        QString::fromStdString(sampleFolder(state_.shell.settings.systemDataPath).string()));
}

void WorkChooserPage::start() {
    // The sample check is started before the timer, so the browser switches to the sample folder
    // only after it and at least 200 ms later.
    UserFileControl1->setFocus();
    samplesBar_->checkNewSamples();
    Timer4->start();
}

} // namespace hozokko
