// The sliding settings panel (declared in layout_settings_panel.h).
#include "cutlayout/ui/layout_settings_panel.h"

#include <cmath>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cutlayout/layout_session.h"
#include "cutlayout/layout_window_texts.h"
#include "platform/qt/number_spin_boxes.h"
#include "shell/shell_state.h"

namespace hozokko {

namespace {

// Converts a library string for the Qt widgets.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The frame's height is not set here: `follow` fixes it from the slide, and `hide` keeps the panel
// out of sight until the slide makes it visible. `content_` sits in no layout of the frame, so it
// keeps its natural size and the frame shows only its top part while the panel slides.
LayoutSettingsPanel::LayoutSettingsPanel(LayoutSession& session, const LayoutWindowTexts& texts,
                                         const ShellState& shell,
                                         const std::vector<std::string>& installedFonts,
                                         QWidget* parent)
    : QFrame(parent), session_(session) {
    setObjectName("settingsPanel");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    content_ = new QWidget(this);

    rowSpacing_ = new NumberSpinBox;
    rowSpacing_->setObjectName("rowSpacingBox");
    rowSpacing_->setRange(rowSpacingRange.minimum, rowSpacingRange.maximum);
    rowSpacing_->setValue(defaultRowSpacing);
    // A typed value takes effect on Enter or on leaving the box.
    rowSpacing_->setKeyboardTracking(false);
    // `showing_` keeps `showSession` from writing the session's own value back into it.
    // `settingsChanged` is sent only when `setRowSpacing` reports that the value was accepted or
    // changed.
    connect(rowSpacing_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!showing_ && session_.setRowSpacing(value))
            emit settingsChanged();
    });
    auto* layoutFrame = new QGroupBox(qs(texts.layoutFrame));
    auto* layoutGrid = new QGridLayout(layoutFrame);
    layoutGrid->addWidget(new QLabel(qs(texts.margin)), 0, 0, 1, 2);
    layoutGrid->addWidget(new QLabel(qs(texts.rowSpacing)), 1, 0);
    layoutGrid->addWidget(rowSpacing_, 1, 1);

    kerf_ = new NumberDoubleSpinBox;
    kerf_->setObjectName("kerfBox");
    kerf_->setRange(kerfRange.minimum, kerfRange.maximum);
    kerf_->setDecimals(1);
    kerf_->setSingleStep(1);
    kerf_->setValue(defaultKerf);
    kerf_->setKeyboardTracking(false);
    // A new kerf is passed to the session, but unlike the other settings it sends no
    // `settingsChanged`.
    connect(kerf_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!showing_)
            session_.setKerf(value);
    });
    auto* cuttingFrame = new QGroupBox(qs(texts.cuttingFrame));
    auto* cuttingLayout = new QHBoxLayout(cuttingFrame);
    cuttingLayout->addWidget(new QLabel(qs(texts.kerf)));
    cuttingLayout->addWidget(kerf_);

    wholeMillimetres_ = new QRadioButton(qs(texts.wholeMillimetres));
    wholeMillimetres_->setObjectName("wholeMillimetres");
    tenthMillimetres_ = new QRadioButton(qs(texts.tenthMillimetres));
    tenthMillimetres_->setObjectName("tenthMillimetres");
    wholeMillimetres_->setChecked(true);
    // Only the tenths button is connected. Checking either button of the exclusive pair toggles
    // this one, so `tenths` is false when whole millimetres are chosen.
    connect(tenthMillimetres_, &QRadioButton::toggled, this, [this](bool tenths) {
        if (showing_)
            return;
        session_.setDecimalDisplay(tenths);
        emit settingsChanged();
    });
    auto* decimalsFrame = new QGroupBox(qs(texts.decimalsFrame));
    auto* decimalsLayout = new QVBoxLayout(decimalsFrame);
    decimalsLayout->addWidget(wholeMillimetres_);
    decimalsLayout->addWidget(tenthMillimetres_);

    auto* fontsFrame = new QGroupBox(qs(texts.fontsFrame));
    auto* fontsLayout = new QVBoxLayout(fontsFrame);
    fontsLayout->addWidget(
        makeFontRow(texts.numberFont, shell.uiFontNameProportional, installedFonts, true));
    fontsLayout->addWidget(makeFontRow(texts.textFont, shell.uiFontName, installedFonts, false));

    auto* close = new QPushButton(qs(texts.closePanel));
    close->setObjectName("closePanelButton");
    connect(close, &QPushButton::clicked, this, &LayoutSettingsPanel::closeClicked);

    auto* layout = new QVBoxLayout(content_);
    layout->addWidget(layoutFrame);
    layout->addWidget(cuttingFrame);
    layout->addWidget(decimalsFrame);
    layout->addWidget(fontsFrame);
    layout->addWidget(close, 0, Qt::AlignRight);
    // `adjustSize` gives `content_` its natural size from the layout. The frame takes its width
    // once, and `openHeight` later reads its height.
    content_->adjustSize();
    setFixedWidth(content_->width());
    hide();
}

// Builds the name and size boxes of one font and stores them in the number or text members.
// `fontChosen` finds them there later. `preferred` becomes the starting name when `fontNameList`
// selects it.
QWidget* LayoutSettingsPanel::makeFontRow(const std::string& caption, const std::string& preferred,
                                          const std::vector<std::string>& installedFonts,
                                          bool numbers) {
    auto* names = new QComboBox;
    names->setObjectName(numbers ? "numberFontName" : "textFontName");
    const FontNameList list = fontNameList(installedFonts, preferred);
    for (const std::string& name : list.names)
        names->addItem(qs(name));
    names->setCurrentIndex(list.selected);
    names->setMaximumWidth(220);
    auto* sizes = new QComboBox;
    sizes->setObjectName(numbers ? "numberFontSize" : "textFontSize");
    for (int size : fontSizeChoices)
        sizes->addItem(QString::number(size));
    // The starting index is set before the boxes are connected, so filling them and choosing the
    // defaults sends nothing to the session.
    sizes->setCurrentIndex(defaultFontSizeIndex);
    (numbers ? numberFontName_ : textFontName_) = names;
    (numbers ? numberFontSize_ : textFontSize_) = sizes;
    // Both boxes call the same handler, which reads the pair as a whole. A change to either one
    // sends the current name together with the current size.
    for (QComboBox* box : {names, sizes})
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, numbers] { fontChosen(numbers); });

    auto* row = new QWidget;
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(qs(caption)), 0, 0, 1, 2);
    layout->addWidget(names, 1, 0);
    layout->addWidget(sizes, 1, 1);
    return row;
}

// Rebuilds the font from both boxes of one row. The size is the box text read as a number, so an
// item such as "12" gives 12.0.
void LayoutSettingsPanel::fontChosen(bool numbers) {
    if (showing_)
        return;
    QComboBox* names = numbers ? numberFontName_ : textFontName_;
    QComboBox* sizes = numbers ? numberFontSize_ : textFontSize_;
    const FontChoice font{names->currentText().toStdString(), sizes->currentText().toDouble()};
    if (numbers)
        session_.setNumberFont(font);
    else
        session_.setTextFont(font);
    emit settingsChanged();
}

// Pushes the session's values into the boxes. Each `setValue` or `setChecked` may fire its
// handler, so `showing_` is raised for the whole sequence and the handlers return without writing
// back or signalling. The font boxes are left as they are.
void LayoutSettingsPanel::showSession() {
    showing_ = true;
    rowSpacing_->setValue(session_.rowSpacing());
    kerf_->setValue(session_.kerf());
    (session_.showsTenths() ? tenthMillimetres_ : wholeMillimetres_)->setChecked(true);
    showing_ = false;
}

int LayoutSettingsPanel::openHeight() const {
    return content_->height();
}

// The visible height is the slide's share of the open height. For example, a slide at half of
// `openTwips` with content 400 pixels high gives 200 pixels. `raise` keeps the panel in front of
// its siblings while it covers them.
void LayoutSettingsPanel::follow() {
    SettingsPanelSlide& slide = session_.panel();
    const double shown = slide.heightTwips() / SettingsPanelSlide::openTwips;
    setFixedHeight(static_cast<int>(std::lround(shown * openHeight())));
    setVisible(slide.visible());
    raise();
}

} // namespace hozokko
