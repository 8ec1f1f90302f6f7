// The window and the command-line tool open a work the same way: every
// shipped sample is chosen in the window's browser, and its tables are held
// against what `hozokko-cli show` prints for the same file.
#include <algorithm>
#include <filesystem>
#include <string>

#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <nlohmann/json.hpp>

#include "application/application_state.h"
#include "browser/sample_fixture.h"
#include "browser/ui/thumbnail_grid.h"
#include "browser/ui/user_file_control.h"
#include "browser/ui/work_chooser_page.h"
#include "browser/work_browser_model.h"
#include "cli/tables_json.h"
#include "design/ui/sub_view.h"
#include "platform/web.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

const fs::path shippedSamples = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";

// What the tool prints for `show WORK`, with the window's data folder, so
// both read the same rule files.
nlohmann::ordered_json toolTables(const fs::path& dataFolder, const fs::path& work) {
    QProcess tool;
    tool.start(HOZOKKO_CLI, {"--data-dir", QString::fromStdString(dataFolder.string()),
                             "--language", "ja", "show", QString::fromStdString(work.string())});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        qWarning("%s", tool.readAllStandardError().constData());
        return {};
    }
    return nlohmann::ordered_json::parse(tool.readAllStandardOutput().toStdString());
}

// Keys made while opening (repeat copies) start with the clock time
// (yyMMddHHmmss): the tool runs a moment after the window, so only the part
// after it is compared.
nlohmann::ordered_json withoutKeyTimes(nlohmann::ordered_json tables) {
    for (const char* table : {"parts", "layoutParts"})
        if (tables.contains(table))
            for (auto& part : tables[table])
                if (part.contains("key") && part["key"].is_string()) {
                    const std::string key = part["key"];
                    if (key.size() == 16)
                        part["key"] = key.substr(12);
                }
    return tables;
}

// The path of the first value that differs, for the failure message.
std::string firstDifference(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    const nlohmann::json patch = nlohmann::json::diff(nlohmann::json(a), nlohmann::json(b));
    return patch.empty() ? std::string() : patch[0].dump();
}

class OpenWorkTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowAndTheToolOpenEverySampleToEqualTables() {
        testing::SampleFixture fixture;
        const fs::path samples = fixture.samples();
        fs::create_directories(samples);
        for (const auto& entry : fs::directory_iterator(shippedSamples)) {
            if (!entry.is_regular_file())
                continue;
            fs::copy_file(entry.path(), samples / entry.path().filename());
            const fs::path rules =
                shippedSamples / "def" / (entry.path().filename().string() + "._");
            if (fs::exists(rules))
                fs::copy_file(rules, samples / rules.filename());
        }
        ScriptedWeb web;
        SubView window{fixture.state, web};
        window.resize(1000, 720);
        window.show();
        window.chooser()->pointBrowserAtSamples();

        int compared = 0;
        for (std::size_t tab = 0; tab < workCategories.size(); ++tab) {
            const auto works = listCategoryWorks(samples, workCategories[tab].tag);
            for (std::size_t cell = 1; cell <= works.size(); ++cell) {
                window.tabs()->setCurrentIndex(0);
                window.chooser()->browser()->categoryTabs()->setCurrentIndex(static_cast<int>(tab));
                ThumbnailGrid& grid = *window.chooser()->browser()->grid();
                QTest::mouseClick(&grid, Qt::LeftButton, {},
                                  grid.cellRect(static_cast<int>(cell)).center());
                const std::string& name = works[cell - 1];
                QVERIFY2(window.tabs()->currentIndex() == 1, name.c_str());
                QVERIFY2(fixture.dialogs.messages.empty(), name.c_str());

                const auto fromWindow = withoutKeyTimes(workTablesJson(fixture.state));
                const auto fromTool =
                    withoutKeyTimes(toolTables(fixture.temp.path(), samples / name));
                QVERIFY2(!fromTool.empty(), name.c_str());
                QVERIFY2(fromWindow == fromTool,
                         (name + ": " + firstDifference(fromWindow, fromTool)).c_str());
                ++compared;
            }
        }
        QVERIFY(compared >= 10);
    }
};

const testing::RegisterGuiTest<OpenWorkTest> registered;

} // namespace
} // namespace hozokko

#include "open_work_test.moc"
