// What the program knows about the sample works on the sample server: the
// server's address, the works new since the last download and the dates
// that decide it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hozokko {

class Dialogs;
struct ShellState;

struct NewWork {
    std::string date; // "yyyy/mm/dd", the day the work was added to the list
    std::string fileName;
};

struct SampleState {
    // The sample folder on the server, ending in "/"; empty when none is
    // configured, and then nothing is fetched.
    std::string serverAddress;
    // Entry i of the list is newWorks[i - 1].
    std::vector<NewWork> newWorks;
    int16_t newWorkCount = 0;
    int16_t newWorkOffer = 0;
    // Dates as text "yyyy/mm/dd"; they compare correctly only in that form.
    std::string lastUpdateDate;
    std::string listDate;
    // Names on the list that are not plain work file names; never fetched.
    std::vector<std::string> rejectedNames;
};

// What the sample download reads and changes, and where it tells the user.
struct SampleContext {
    ShellState& shell;
    SampleState& samples;
    Dialogs& dialogs;
};

} // namespace hozokko
