// The print preview of the cut layout (kidori_print_Form): one printed page
// at a time on a grey backdrop with its shadow, the page buttons and the
// counter, orientation, colour schemes, print width, and printing.
#pragma once

#include <QDialog>
#include <QImage>

#include "cutlayout/print_preview.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QScrollBar;

namespace hozokko {

struct ApplicationState;
class LayoutSession;
class Printers;

// Picture4 on Picture5: the page image centred on the grey backdrop.
class PreviewPage : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPage(QWidget* parent = nullptr);
    void setImage(QImage image);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

class kidori_print_Form : public QDialog {
    Q_OBJECT
public:
    kidori_print_Form(ApplicationState& state, const LayoutSession& session, Printers& printers,
                      QWidget* parent = nullptr);

    const PrintPreview& preview() const { return preview_; }
    PreviewPage* page() const { return page_; }
    // The settings the pages are drawn with, as they stand.
    PrintPageSettings pageSettings() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void turn(PageButton button);
    void render();
    void print(bool allPages);

    ApplicationState& state_;
    const LayoutSession& session_;
    Printers& printers_;
    PrintPreview preview_;
    PrintPreviewTexts texts_;
    QLabel* counter_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QCheckBox* blackAndWhite_ = nullptr;
    QCheckBox* pattern_ = nullptr;
    QCheckBox* singleColour_ = nullptr;
    QScrollBar* printWidth_ = nullptr;
    PreviewPage* page_ = nullptr;
};

} // namespace hozokko
