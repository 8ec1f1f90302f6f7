// Typing sizes given on the command line into the size controls.
#include "cli/size_arguments.h"

#include <cstdio>

#include "application/application_state.h"
#include "base/item_writer.h"
#include "design/size_controls.h"
#include "shell/texts.h"

namespace hozokko {

namespace {
// 13 is the carriage-return code that the Enter key sends, so each size is entered as if typed and
// confirmed.
constexpr int enterKey = 13;
constexpr OwnText directionNames[] = {{"幅", "width"}, {"高さ", "height"}, {"奥行", "depth"}};
} // namespace

// expected(3) makes --size take exactly three numbers: width, height and depth.
void addSizeOption(CLI::App& command, std::vector<double>& sizes, bool required) {
    auto* option =
        command.add_option("--size", sizes, "New width, height and depth in mm")->expected(3);
    if (required)
        option->required();
}

// Takes at most the first three sizes. Each control's min and max are divided by 10 to give
// millimetres; for example, a min of 3000 gives 300 mm. Each out-of-range size gets one line on
// standard error naming the bound. The value as given is then typed into the control. Returns
// whether any size was out of range.
bool applySizeArguments(ApplicationState& state, const std::vector<double>& sizes,
                        const SceneHooks& scene) {
    const LanguageTable& language = state.shell.language;
    bool clamped = false;
    for (std::size_t d = 0; d < sizes.size() && d < 3; ++d) {
        const int direction = static_cast<int>(d);
        const SizeControl& control = state.design.sizeControls[d];
        const double low = control.min / 10.0;
        const double high = control.max / 10.0;
        if (sizes[d] < low || sizes[d] > high) {
            clamped = true;
            const std::string used = formatDouble(sizes[d] < low ? low : high);
            std::fprintf(stderr, "hozokko-cli: %s %s mm %s %s..%s mm%s %s mm\n",
                         text(language, directionNames[d]).c_str(), formatDouble(sizes[d]).c_str(),
                         text(language, {"は作品の範囲", "is outside the work's range"}).c_str(),
                         formatDouble(low).c_str(), formatDouble(high).c_str(),
                         text(language, {" の外です。使う寸法:", "; using"}).c_str(), used.c_str());
        }
        newSizeKey(state.work, state.design, direction, formatDouble(sizes[d]), enterKey, scene);
    }
    return clamped;
}

} // namespace hozokko
