// Typing sizes given on the command line into the size controls.
#include "cli/size_arguments.h"

#include <cstdio>

#include "application/application_state.h"
#include "base/item_writer.h"
#include "design/size_controls.h"

namespace hozokko {

namespace {
constexpr int enterKey = 13;
constexpr const char* directionNames[] = {"width", "height", "depth"};
} // namespace

void addSizeOption(CLI::App& command, std::vector<double>& sizes, bool required) {
    auto* option = command.add_option("--size", sizes, "New width, height and depth in mm")
                       ->expected(3)
                       ->check(CLI::PositiveNumber);
    if (required)
        option->required();
}

void applySizeArguments(ApplicationState& state, const std::vector<double>& sizes,
                        const SceneHooks& scene) {
    for (std::size_t d = 0; d < sizes.size() && d < 3; ++d) {
        const int direction = static_cast<int>(d);
        const SizeControl& control = state.design.sizeControls[d];
        const double low = control.min / 10.0;
        const double high = control.max / 10.0;
        if (sizes[d] < low || sizes[d] > high)
            std::fprintf(stderr,
                         "hozokko-cli: %s %s mm is outside the work's range %s..%s mm; "
                         "using %s mm\n",
                         directionNames[d], formatDouble(sizes[d]).c_str(),
                         formatDouble(low).c_str(), formatDouble(high).c_str(),
                         formatDouble(sizes[d] < low ? low : high).c_str());
        newSizeKey(state.work, state.design, direction, formatDouble(sizes[d]), enterKey, scene);
    }
}

} // namespace hozokko
