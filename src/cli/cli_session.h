// The state a command-line run works on: language, palette and folders set
// up as the program's start-up does, without touching the user's settings.
#pragma once

#include <string>

#include "application/application_state.h"
#include "cli/console_dialogs.h"

namespace hozokko {

struct CliOptions {
    std::string dataDir;  // the program's data folder; the user's by default
    std::string language; // "ja", "en" or empty for the system's
};

class CliSession {
public:
    CliSession();

    // Returns an empty string, or one line saying what is wrong.
    std::string prepare(const CliOptions& options);

    ApplicationState& state() { return state_; }
    ConsoleDialogs& dialogs() { return dialogs_; }

private:
    ConsoleDialogs dialogs_;
    ApplicationState state_;
};

} // namespace hozokko
