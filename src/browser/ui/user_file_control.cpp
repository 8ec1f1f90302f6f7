// The work browser widget over its model.
#include "browser/ui/user_file_control.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "application/application_state.h"
#include "browser/browser_texts.h"
#include "browser/ui/thumbnail_grid.h"

namespace hozokko {

// model_ is declared before the widgets, so it is built, with its first rebuild done, before grid_
// takes a reference to it; emptyLabel_ is a child of grid_, so it sits over the grid's top-left
// corner instead of in the layout.
UserFileControl::UserFileControl(ApplicationState& state, QWidget* parent)
    : QWidget(parent), model_(state.shell, state.samples, state.work), tabs_(new QTabBar(this)),
      fileNames_(new QCheckBox(this)), grid_(new ThumbnailGrid(model_, this)),
      scrollBar_(new QScrollBar(Qt::Horizontal, this)), emptyLabel_(new QLabel(grid_)) {
    const LanguageTable& language = state.shell.language;
    // One tab per category in workCategories order, then My works last, so a tab's position equals
    // the model's tab number, myWorksTab included.
    for (const WorkCategory& category : workCategories)
        tabs_->addTab(QString::fromStdString(text(language, category.caption)));
    tabs_->addTab(QString::fromStdString(text(language, texts::myWorks)));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    fileNames_->setText(QString::fromStdString(text(language, texts::showFileNames)));
    emptyLabel_->setText(QString::fromStdString(text(language, texts::emptyFolder)));
    emptyLabel_->move(8, 8);
    emptyLabel_->adjustSize();
    // Steps of 1 match the model's scroll unit of one grid column per step.
    scrollBar_->setPageStep(1);
    scrollBar_->setSingleStep(1);

    auto* header = new QHBoxLayout;
    header->addWidget(tabs_);
    header->addStretch();
    header->addWidget(fileNames_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(header);
    layout->addWidget(grid_);
    layout->addWidget(scrollBar_);
    layout->addStretch();
    setFocusPolicy(Qt::StrongFocus);

    // A click on the current tab reads the folder again, as a change does;
    // either way the grid is built once per click.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int tab) {
        // tabBarClicked fires for any tab, a different one included; only the current tab is
        // handled here, because a change of tab reaches currentChanged below.
        if (tab == model_.currentTab()) {
            model_.selectTab(tab);
            showModel();
        }
    });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        // currentChanged can report -1 when the bar has no current tab; that and a tab the model
        // already shows are ignored.
        if (tab >= 0 && tab != model_.currentTab()) {
            model_.selectTab(tab);
            showModel();
        }
    });
    connect(fileNames_, &QCheckBox::toggled, this, [this](bool shown) {
        model_.setShowFileNames(shown);
        showModel();
    });
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        // Only the visible window moves and the list is not rebuilt, so a repaint is enough.
        model_.setScrollValue(value);
        grid_->update();
    });
    connect(grid_, &ThumbnailGrid::captionDoubleClicked, this, [this](int index) {
        // Cell indices start at 1, so index 1 is cells()[0].
        emit workStored(
            QString::fromStdString(model_.cells()[static_cast<std::size_t>(index - 1)].fileName));
    });
    connect(grid_, &ThumbnailGrid::thumbnailClicked, this, [this](int index) {
        emit DobleClick(
            QString::fromStdString(model_.cells()[static_cast<std::size_t>(index - 1)].fileName));
    });
    showModel();
}

void UserFileControl::setFpath(const QString& folder) {
    model_.setFpath(folder.toStdString());
    showModel();
}

void UserFileControl::refresh() {
    // Selecting the tab already shown still rebuilds, which reads the folder again.
    model_.selectTab(model_.currentTab());
    showModel();
}

void UserFileControl::showModel() {
    // Blocks valueChanged while range and value are set, so the model's own clamped value is not
    // fed back through setScrollValue, which would also clear the hover.
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setRange(0, model_.grid().scrollMax);
    scrollBar_->setValue(model_.scrollValue());
    emptyLabel_->setVisible(model_.fileCount() == 0);
    // Every caller of showModel has just rebuilt the model, and the pictures must follow each
    // rebuild.
    grid_->reloadPictures();
}

} // namespace hozokko
