// The examples at the end of `hozokko-cli --help`, which the manual page
// carries too. They run as written from the repository folder.
#pragma once

namespace hozokko {

inline constexpr const char* cliHelpExamples =
    "Examples (run from the repository folder):\n"
    "  build/src/cli/hozokko-cli show data/samples/ST_bookshelf.dtz\n"
    "  build/src/cli/hozokko-cli --language en show data/samples/ST_bookshelf.dtz "
    "--size 900 1500 305.5\n"
    "  build/src/cli/hozokko-cli resize data/samples/ST_bookshelf.dtz --size 900 1500 305.5 "
    "--save /tmp/bookshelf.dtz\n"
    "  build/src/cli/hozokko-cli render data/samples/CH_stool.dtz --png /tmp/stool.png\n"
    "  build/src/cli/hozokko-cli layout data/samples/ST_wall_shelf.dtz --kerf 3 "
    "--pdf /tmp/cut-layout.pdf\n"
    "\n"
    "A work's rule file is found in the data folder's data/def, else in def/ beside the\n"
    "work. Exit status: 0 done, 1 bad input (one line on standard error), 2 bad usage.\n";

} // namespace hozokko
