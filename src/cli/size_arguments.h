// The --size option of the commands that open a work: the three sizes are
// typed into the size boxes as a user would, clamped to the work's limits.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "design/resize_engine.h"

namespace hozokko {

struct ApplicationState;

void addSizeOption(CLI::App& command, std::vector<double>& sizes, bool required = false);

// Types W, H and D (in that order) into the new-size boxes and applies them.
// A size the work's limits clamp is reported on standard error; true when
// one was.
bool applySizeArguments(ApplicationState& state, const std::vector<double>& sizes,
                        const SceneHooks& scene);

} // namespace hozokko
