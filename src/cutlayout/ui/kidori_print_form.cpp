// The print preview window: controls on the left, the page on the right.
#include "cutlayout/ui/kidori_print_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "application/application_state.h"
#include "base/date_time.h"
#include "cutlayout/layout_session.h"
#include "cutlayout/ui/layout_printing.h"
#include "design/main_window_flow.h"

namespace hozokko {

namespace {

// Converts text from the shared tables into a QString, reading the std::string as UTF-8.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Room around the page on the backdrop, and the shadow's offset.
constexpr int backdropMargin = 12;
constexpr int shadowOffset = 6;
const QColor backdropGrey(128, 128, 128);
const QColor shadowColour(64, 64, 64);

} // namespace

// The 200 by 150 minimum leaves render a box of at least 176 by 126 once backdropMargin is taken
// off each side.
PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture4");
    setMinimumSize(200, 150);
}

// The image is moved in, and update schedules a repaint with it.
void PreviewPage::setImage(QImage image) {
    image_ = std::move(image);
    update();
}

// Centres the image on the grey backdrop. For example, a 476 by 376 image in a 500 by 400 widget
// lands at (12, 12) and its shadow at (18, 18). An image larger than the widget gets a negative
// corner and is clipped.
void PreviewPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backdropGrey);
    const QPoint at((width() - image_.width()) / 2, (height() - image_.height()) / 2);
    // The shadow is filled before the image, so the page covers all of it except a strip of
    // shadowOffset pixels along the right and bottom.
    painter.fillRect(QRect(at + QPoint(shadowOffset, shadowOffset), image_.size()), shadowColour);
    painter.drawImage(at, image_);
}

// A click anywhere on the page only beeps.
void PreviewPage::mousePressEvent(QMouseEvent*) {
    // The page is only looked at.
    QApplication::beep();
}

kidori_print_Form::kidori_print_Form(ApplicationState& state, const LayoutSession& session,
                                     Printers& printers, QWidget* parent)
    : QDialog(parent), state_(state), session_(session), printers_(printers),
      preview_(state.layout), texts_(printPreviewTexts(state.shell.language)) {
    setObjectName("kidori_print_Form");
    setWindowTitle(qs(texts_.caption));
    auto* controls = new QVBoxLayout;

    auto* pages = new QGroupBox(qs(texts_.pagesFrame));
    auto* pageRow = new QHBoxLayout(pages);
    // The captions point into texts_, which is a member, so they stay valid after the loop. Each
    // button's lambda keeps its own copy of its PageButton.
    const std::pair<const std::string*, PageButton> buttons[] = {
        {&texts_.first, PageButton::first},
        {&texts_.previous, PageButton::previous},
        {&texts_.next, PageButton::next},
        {&texts_.last, PageButton::last}};
    int index = 0;
    for (const auto& [caption, which] : buttons) {
        auto* button = new QPushButton(qs(*caption));
        // The names run Page_ctl0 to Page_ctl3 in the order first, previous, next, last.
        button->setObjectName(QString("Page_ctl%1").arg(index++));
        button->setMaximumWidth(36);
        connect(button, &QPushButton::clicked, this, [this, which = which] { turn(which); });
        pageRow->addWidget(button);
    }
    counter_ = new QLabel;
    counter_->setObjectName("Text6");
    pageRow->addWidget(counter_);
    controls->addWidget(pages);

    auto* paper = new QGroupBox(qs(texts_.paperFrame));
    auto* paperRow = new QHBoxLayout(paper);
    auto* portrait = new QRadioButton(qs(texts_.portrait));
    portrait->setObjectName("PrinterOption1_0");
    landscape_ = new QRadioButton(qs(texts_.landscape));
    landscape_->setObjectName("PrinterOption1_1");
    // The button is checked before its toggled signal is connected, so this does not call
    // setLandscape or render.
    landscape_->setChecked(true);
    paperRow->addWidget(portrait);
    paperRow->addWidget(landscape_);
    // Only landscape_ is connected. The two radio buttons share the group box and so exclude each
    // other, which means choosing portrait toggles landscape_ off and calls setLandscape(false).
    connect(landscape_, &QRadioButton::toggled, this, [this](bool on) {
        preview_.setLandscape(on);
        render();
    });
    controls->addWidget(paper);

    auto* colours = new QGroupBox(qs(texts_.coloursFrame));
    auto* colourRow = new QVBoxLayout(colours);
    // Each box's handler reads all three boxes and passes them in the order single colour, black
    // and white, pattern, whichever box changed. No box is checked here, so no handler runs before
    // all three members are assigned.
    const auto check = [&](const std::string& caption, const char* name) {
        auto* box = new QCheckBox(qs(caption));
        box->setObjectName(name);
        colourRow->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] {
            preview_.schemes() = {singleColour_->isChecked(), blackAndWhite_->isChecked(),
                                  pattern_->isChecked()};
            render();
        });
        return box;
    };
    blackAndWhite_ = check(texts_.blackAndWhite, "BW_Check");
    pattern_ = check(texts_.pattern, "PT_Check");
    singleColour_ = check(texts_.singleColour, "CL_Check");
    controls->addWidget(colours);

    auto* size = new QGroupBox(qs(texts_.sizeFrame));
    auto* sizeRow = new QHBoxLayout(size);
    printWidth_ = new QScrollBar(Qt::Horizontal);
    printWidth_->setObjectName("HScroll1");
    printWidth_->setRange(PrintPreview::scrollMinimum, PrintPreview::scrollMaximum);
    printWidth_->setSingleStep(PrintPreview::scrollSmallChange);
    printWidth_->setPageStep(PrintPreview::scrollLargeChange);
    // The value is set before valueChanged is connected, so the preview is not scrolled again
    // here.
    printWidth_->setValue(preview_.scrollValue());
    connect(printWidth_, &QScrollBar::valueChanged, this, [this](int value) {
        preview_.scrollTo(value);
        render();
    });
    sizeRow->addWidget(printWidth_);
    controls->addWidget(size);

    auto* printing = new QGroupBox(qs(texts_.printFrame));
    auto* printRow = new QVBoxLayout(printing);
    auto* printAll = new QPushButton(qs(texts_.printAll));
    printAll->setObjectName("Command21_0");
    auto* printShown = new QPushButton(qs(texts_.printShown));
    printShown->setObjectName("Command21_1");
    connect(printAll, &QPushButton::clicked, this, [this] { print(true); });
    connect(printShown, &QPushButton::clicked, this, [this] { print(false); });
    printRow->addWidget(printAll);
    printRow->addWidget(printShown);
    controls->addWidget(printing);

    auto* close = new QPushButton(qs(texts_.close));
    close->setObjectName("Command22");
    // Closing accepts the dialog; there is no other result.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    controls->addWidget(close);
    controls->addStretch();

    page_ = new PreviewPage;
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    // The stretch factor 1 gives the page all the width the controls do not take.
    layout->addWidget(page_, 1);
    resize(1100, 760);
    // This first render needs page_, so it comes after page_ is created; render returns early
    // while page_ is null.
    render();
}

// The settings are gathered anew on each call. As a result, every render and every print is
// stamped with the time of that call.
PrintPageSettings kidori_print_Form::pageSettings() const {
    PrintPageSettings settings;
    settings.drawing = session_.drawingSettings();
    settings.rowSpacing = session_.placement().rowSpacing;
    settings.printWidth = preview_.printWidth();
    settings.landscape = preview_.landscape();
    settings.schemes = preview_.schemes();
    settings.workTitle = state_.work.workTitle;
    settings.caption = mainWindowCaption(state_.shell.language, state_.shell.appTitle);
    settings.printed = DateTime::now();
    return settings;
}

void kidori_print_Form::turn(PageButton button) {
    preview_.turn(button);
    render();
}

// The box is the page widget less the margin on each side: an 800 by 700 page asks for 776 by 676.
// renderPreviewImage reports the page count through `pages`, and that count goes to preview_
// before the counter text is read, so the counter matches this render.
void kidori_print_Form::render() {
    if (!page_)
        return;
    const QSize box = page_->size() - QSize(2 * backdropMargin, 2 * backdropMargin);
    int pages = 0;
    page_->setImage(renderPreviewImage(box, state_, pageSettings(), preview_.currentPage(), pages));
    preview_.setPageCount(pages);
    counter_->setText(qs(preview_.counterText()));
}

// With the current page at 3 of 5, printing all pages prints 1 to 5, and printing the shown page
// prints 3 to 3.
void kidori_print_Form::print(bool allPages) {
    const int first = allPages ? 1 : preview_.currentPage();
    const int last = allPages ? preview_.pageCount() : preview_.currentPage();
    printLayoutPages(printers_, state_.dialogs, state_.layout, state_.materials, state_.shell,
                     pageSettings(), first, last);
}

// The page is drawn again to fit the new size.
void kidori_print_Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    render();
}

} // namespace hozokko
