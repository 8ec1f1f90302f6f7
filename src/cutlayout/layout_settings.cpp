// The settings panel of the cut-layout window (declared in layout_settings.h).
#include "cutlayout/layout_settings.h"

#include <algorithm>

#include "cutlayout/layout_drawing.h"

namespace hozokko {

// An opening or open panel closes, and a closed or closing panel opens.
void SettingsPanelSlide::toggle() {
    if (state_ == State::closed || state_ == State::closing)
        open();
    else
        close();
}

// The panel becomes visible at once and grows from its current height. A panel reopened while
// closing therefore continues from where it was.
void SettingsPanelSlide::open() {
    visible_ = true;
    state_ = State::opening;
}

// Closing an already closed panel changes nothing. The panel stays visible until tick() reaches 0.
void SettingsPanelSlide::close() {
    if (state_ != State::closed)
        state_ = State::closing;
}

// Opening adds one step per tick, capped at openTwips, and takes 9 ticks from 0. Closing takes one
// step off per tick, and a remainder below one step snaps to 0 and hides the panel. From 6915, the
// eighth tick leaves 539 and closes it. The return value is true while the panel is still moving.
bool SettingsPanelSlide::tick() {
    switch (state_) {
    case State::opening:
        heightTwips_ = std::min(heightTwips_ + stepTwips, openTwips);
        if (heightTwips_ >= openTwips)
            state_ = State::open;
        return state_ == State::opening;
    case State::closing:
        heightTwips_ = heightTwips_ < stepTwips ? 0 : heightTwips_ - stepTwips;
        if (heightTwips_ < stepTwips) {
            heightTwips_ = 0;
            visible_ = false;
            state_ = State::closed;
        }
        return state_ == State::closing;
    case State::closed:
    case State::open:
        break;
    }
    return false;
}

bool SettingsPanelSlide::showsCloseCaption() const {
    return state_ == State::opening || state_ == State::open;
}

// Only the length format is tested by showsTenths, so it judges both formats together.
void setDecimalDisplay(LayoutDrawingSettings& settings, bool tenths) {
    settings.shortFormat = tenths ? "##0.0" : "##0";
    settings.lengthFormat = tenths ? "###0.0" : "###0";
}

bool showsTenths(const LayoutDrawingSettings& settings) {
    return settings.lengthFormat == "###0.0";
}

// Names starting with "@" are dropped. The first match of preferred is selected. A non-empty
// preferred that is not found is put first and selected; otherwise selected stays 0.
FontNameList fontNameList(const std::vector<std::string>& installed, const std::string& preferred) {
    FontNameList list;
    for (const std::string& name : installed)
        if (!name.starts_with("@"))
            list.names.push_back(name);
    const auto found = std::find(list.names.begin(), list.names.end(), preferred);
    if (found != list.names.end()) {
        list.selected = static_cast<int>(found - list.names.begin());
    } else if (!preferred.empty()) {
        list.names.insert(list.names.begin(), preferred);
        list.selected = 0;
    }
    return list;
}

} // namespace hozokko
