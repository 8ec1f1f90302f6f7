// The settings panel of the cut-layout window: how it slides open and shut,
// the ranges of the row spacing and the kerf, the decimal display and the
// font lists.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace hozokko {

struct LayoutDrawingSettings;

// The panel grows and shrinks in steps of a 10-ms timer.
class SettingsPanelSlide {
public:
    static constexpr double stepTwips = 797;
    static constexpr double openTwips = 6915;
    static constexpr int tickMilliseconds = 10;

    enum class State { closed, opening, open, closing };

    // The settings button: opens a closed or closing panel, closes the others.
    void toggle();
    void open();
    void close();
    // One timer tick; false when the panel has stopped moving.
    bool tick();

    State state() const { return state_; }
    double heightTwips() const { return heightTwips_; }
    bool visible() const { return visible_; }
    // The settings button reads "閉じる↑" while the panel is open or opening.
    bool showsCloseCaption() const;

private:
    State state_ = State::closed;
    double heightTwips_ = 0;
    bool visible_ = false;
};

// "行間(50-200)" and "切りしろ(mm)": what their boxes and spinners accept.
struct SettingRange {
    int minimum = 0;
    int maximum = 0;
    bool contains(double value) const { return value >= minimum && value <= maximum; }
};
inline constexpr SettingRange rowSpacingRange{50, 200};
inline constexpr SettingRange kerfRange{0, 5};
inline constexpr int defaultRowSpacing = 100;
inline constexpr float defaultKerf = 1;
// The kerf box holds at most three characters ("2.5").
inline constexpr int kerfBoxLength = 3;

// "1mm単位に切り上げ" ("##0" / "###0") or "０．１mmまで表示" ("##0.0" / "###0.0").
void setDecimalDisplay(LayoutDrawingSettings& settings, bool tenths);
bool showsTenths(const LayoutDrawingSettings& settings);

// The font size lists: 4 to 12 and 14, the fifth (8) chosen at first.
inline constexpr std::array<int, 10> fontSizeChoices{4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
inline constexpr int defaultFontSizeIndex = 4;

// A font name list: the installed fonts whose names do not start with "@",
// in their order, with `preferred` chosen (put first when not installed:
// the drawing maps it to an installed font).
struct FontNameList {
    std::vector<std::string> names;
    int selected = 0;
};
FontNameList fontNameList(const std::vector<std::string>& installed, const std::string& preferred);

} // namespace hozokko
