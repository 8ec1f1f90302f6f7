// Putting the sample works that ship with the program into the sample
// folder the browser shows, without touching what is already there.
#pragma once

#include <filesystem>

namespace hozokko {

struct ShellState;

// Copies every shipped work (<shipped>/*.dtz, *.dtf), its rule file
// (<shipped>/def/*._) and its thumbnail (<shipped>/img/*) into `folder`,
// `folder`/img respectively, each only when no file of that name is there.
// Returns the number of files copied; a missing shipped folder copies none.
int installShippedSamples(const std::filesystem::path& shipped,
                          const std::filesystem::path& folder);

// The same from the program folder's "samples" into the sample folder
// (systemDataPath/data/def, where the rule files live too).
int installShippedSamples(const ShellState& shell);

} // namespace hozokko
