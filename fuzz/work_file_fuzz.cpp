// Fuzzes the work-file reader: the input is a work file of any version.
#include <cstddef>
#include <cstdint>

#include "scratch_files.h"
#include "shell/language_table.h"
#include "shell/shell_state.h"
#include "work/work_document.h"
#include "work/work_file_reader.h"
#include "work/work_tables.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto file = fuzzing::writeScratchFile("work.dtz", fuzzing::bytesOf(data, size));

    WorkTables work;
    PartsTree tree;
    MaterialTables materials;
    LayoutTables layout;
    DimensionTables dimensions;
    ShellState shell;
    // The English texts take the paths that translate the default group.
    shell.language.languageCode = (size % 2) ? "EN" : "";
    if (size % 2 == 0)
        selectJapanese(shell.language);
    shell.settings.currentWorkFolder = file.parent_path().string();
    work.workFileName = "work.dtz";
    work.workTitle = "work";
    work.defaultGroupName = "group";
    resetWorkHeader(work);
    int hooksCalled = 0;
    const WorkReadHooks hooks{[&] { ++hooksCalled; }, [&] { ++hooksCalled; }};
    readWorkFile({work, tree, materials, layout, dimensions}, shell, hooks);
    return 0;
}
