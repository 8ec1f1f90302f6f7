// The sliding settings panel of the cut-layout window: row spacing, kerf,
// decimal display and the number and text fonts of the drawing.
#pragma once

#include <string>
#include <vector>

#include <QFrame>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

namespace hozokko {

class LayoutSession;
struct LayoutWindowTexts;
struct ShellState;

class LayoutSettingsPanel : public QFrame {
    Q_OBJECT
public:
    LayoutSettingsPanel(LayoutSession& session, const LayoutWindowTexts& texts,
                        const ShellState& shell, const std::vector<std::string>& installedFonts,
                        QWidget* parent = nullptr);

    // The boxes and options as the session holds them.
    void showSession();
    // Height of the open panel; the slide shows that much of it.
    int openHeight() const;
    // Shows the part of the panel the slide has reached.
    void follow();

signals:
    void settingsChanged();
    void closeClicked();

private:
    QWidget* makeFontRow(const std::string& caption, const std::string& preferred,
                         const std::vector<std::string>& installedFonts, bool numbers);
    void fontChosen(bool numbers);

    LayoutSession& session_;
    QWidget* content_ = nullptr;
    QSpinBox* rowSpacing_ = nullptr;
    QDoubleSpinBox* kerf_ = nullptr;
    QRadioButton* wholeMillimetres_ = nullptr;
    QRadioButton* tenthMillimetres_ = nullptr;
    QComboBox* numberFontName_ = nullptr;
    QComboBox* numberFontSize_ = nullptr;
    QComboBox* textFontName_ = nullptr;
    QComboBox* textFontSize_ = nullptr;
    bool showing_ = false;
};

} // namespace hozokko
