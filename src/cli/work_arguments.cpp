// Opening the work of a command.
#include "cli/work_arguments.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <CLI/CLI.hpp>

#include "application/open_work.h"
#include "base/item_writer.h"
#include "cli/cli_session.h"
#include "cli/size_arguments.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "rules/resize_rule_file.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

namespace fs = std::filesystem;

// The work's own rule file: in the data folder, where the window keeps it,
// else in def/ beside the work, where the shipped samples keep theirs.
std::optional<fs::path> findRuleFile(const std::string& systemDataPath, const fs::path& work) {
    // The rule file is named after the work's file name with its extension. For "shelf.dtz" the
    // file looked for beside the work is def/shelf.dtz._.
    const std::string name = work.filename().string();
    // Passing an error_code keeps is_regular_file from throwing; a path it cannot check counts as
    // not found, and the search moves on.
    std::error_code error;
    if (!systemDataPath.empty()) {
        const fs::path kept = ruleFilePath(systemDataPath, name);
        if (fs::is_regular_file(kept, error))
            return kept;
    }
    // A bare file name has no parent path, so "shelf.dtz" is looked for as ./def/shelf.dtz._ in
    // the current folder.
    const fs::path beside =
        (work.has_parent_path() ? work.parent_path() : fs::path(".")) / "def" / (name + "._");
    if (fs::is_regular_file(beside, error))
        return beside;
    return std::nullopt;
}

// A work has rules when any part from 1 to partCount has a W, H or D rule that differs from a
// default-constructed ResizeRule.
bool hasRules(const WorkTables& work) {
    for (int i = 1; i <= work.partCount; ++i)
        for (const ResizeRule& rule : work.parts[i].rules)
            if (rule != ResizeRule{})
                return true;
    return false;
}

} // namespace

// Returns 1 so that a command can end with return fail(...) as its exit status.
int fail(const std::string& message) {
    std::fprintf(stderr, "hozokko-cli: %s\n", message.c_str());
    return 1;
}

void addWorkArguments(CLI::App& command, WorkArguments& arguments, bool sizeRequired) {
    command.add_option("WORK", arguments.work, "Work file (.dtz or .dtf)")->required();
    command.add_option("--rules", arguments.rules,
                       "Rule file to use instead of the work's own (found in the data folder's "
                       "data/def, else in def/ beside the work)");
    addSizeOption(command, arguments.sizes, sizeRequired);
    command.add_flag("--strict", arguments.strict,
                     "Fail (exit 1) when the work's limits change a size given with --size");
}

bool openForCommand(CliSession& session, WorkScene& scene, const WorkArguments& arguments) {
    ApplicationState& state = session.state();
    const LanguageTable& language = state.shell.language;
    // Sizes are checked before anything is opened. !(size > 0) also rejects NaN, and isfinite
    // rejects infinity, so 0, -5, nan and inf all stop here.
    for (const double size : arguments.sizes) {
        if (!(size > 0) || !std::isfinite(size)) {
            const std::string message =
                text(language, {"--size: 寸法はミリメートルで、0 より大きい数です (",
                                "--size: sizes are in millimetres and must be greater than 0 ("});
            fail(message + formatDouble(size) + ")");
            return false;
        }
    }

    const fs::path work(arguments.work);
    OpenWorkRequest request;
    request.folder = work.has_parent_path() ? work.parent_path().string() : ".";
    request.fileName = work.filename().string();
    // A rule file named with --rules wins over the search. A failed search leaves rulesFile empty,
    // and the --size message below picks its wording from that.
    if (!arguments.rules.empty())
        request.rulesFile = arguments.rules;
    else
        request.rulesFile = findRuleFile(state.shell.settings.systemDataPath, work);
    // A command writes only the files it is asked for.
    request.readOnly = true;

    // What opening tells the user waits until it is known that the file
    // holds a work: otherwise the one line below says it all.
    ConsoleDialogs& dialogs = session.dialogs();
    // Messages raised while opening are held back until the file is known to hold a work; in each
    // failing branch they are dropped, so only the one failure line is printed.
    dialogs.holdMessages();
    const OpenWorkResult result = openChosenWork(state, request, makeOpenWorkHooks(scene));
    if (!result.ok()) {
        dialogs.dropHeldMessages();
        fail(result.error);
        return false;
    }
    // Opening can succeed on a file that is not a work, so the data marker and at least one part
    // are required as well.
    if (result.read.dataMarker != "[data]" || state.work.partCount == 0) {
        dialogs.dropHeldMessages();
        fail(arguments.work +
             text(language, {": 作品のファイルではないか、部品がひとつもありません",
                             ": is not a work file, or the work has no parts"}));
        return false;
    }
    dialogs.printHeldMessages();
    for (const std::string& warning : result.read.warnings)
        std::fprintf(stderr, "hozokko-cli: warning: %s: %s\n", arguments.work.c_str(),
                     warning.c_str());
    // When a rule file was given or found but holds no rules, the message says so; when none was
    // found, it points the user to --rules.
    if (!arguments.sizes.empty() && !hasRules(state.work)) {
        fail(
            arguments.work +
            (request.rulesFile
                 ? text(language, {": 変化量の設定がないため、寸法を変えられません (--size)",
                                   ": the work has no resize rules, so --size cannot change it"})
                 : text(language,
                        {": 変化量の設定ファイルが見つからないため、寸法を変えられません (--size)。"
                         "--rules で指定してください",
                         ": no rule file was found (neither in the data folder nor in def/ "
                         "beside the work), so --size cannot change it; name one with --rules"})));
        return false;
    }
    const bool clamped = applySizeArguments(state, arguments.sizes, makeSceneHooks(scene));
    // Without --strict a clamped size is only reported, and the command goes on with the clamped
    // values.
    if (clamped && arguments.strict) {
        fail(text(language, {"--strict: 作品の範囲外の寸法があります",
                             "--strict: a size is outside the work's range"}));
        return false;
    }
    return true;
}

} // namespace hozokko
