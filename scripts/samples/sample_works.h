// The sample works shipped with the program, described part by part.
#pragma once

#include <vector>

#include "sample_builder.h"

namespace samples {

using Master = std::vector<MaterialRecord>;

// Every sample work, its parts laid out at its default size with their rules.
std::vector<SampleWork> describeSamples(const Master& master);

} // namespace samples
