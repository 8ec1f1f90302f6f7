/*
 * Drives WorkBrowserModel over works written into the fixture's temporary folder, reading back the
 * cells it builds: file names, captions, grid places, thumbnails and new-work marks. The
 * WorkBrowser fixture writes each work with its optional display name in a rule file under
 * data/def, and showWorks points the model at the works folder, which reads that folder. Other
 * tests check tab filtering, grid layout and hit testing, hover and border state, and how clicks
 * choose a work by writing the shared work and settings state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/sample_fixture.h"
#include "browser/work_browser_model.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

std::vector<std::string> fileNames(const WorkBrowserModel& model) {
    std::vector<std::string> names;
    for (const BrowserCell& cell : model.cells())
        names.push_back(cell.fileName);
    return names;
}

std::vector<std::string> captions(const WorkBrowserModel& model) {
    std::vector<std::string> result;
    for (const BrowserCell& cell : model.cells())
        result.push_back(cell.caption);
    return result;
}

class WorkBrowser : public ::testing::Test {
protected:
    // A work with its display name in the rule file beside the samples.
    void addWork(const std::string& fileName, const std::string& displayName = {}) {
        fixture.temp.write("works/" + fileName, "\"[data]\"\r\n");
        if (!displayName.empty())
            fixture.temp.write("data/def/" + fileName + "._",
                               "\"[H1.0.2]\"\r\n\"[Name.]\"\r\n\"" + displayName + "\"\r\n");
    }

    // setFpath reads the folder and rebuilds the cells, so every work must be written before this
    // is called.
    void showWorks() { model.setFpath((fixture.temp / "works").string()); }

    testing::SampleFixture fixture;
    WorkBrowserModel model{fixture.state.shell, fixture.state.samples, fixture.state.work};
};

TEST_F(WorkBrowser, WorksGoToTheTabOfTheirTag) {
    // Tab 0 takes the ST_ tag regardless of case, and .dtz or .dtf extensions regardless of case;
    // ST_e.txt, STe.dtz (no underscore) and the ST_folder.dtz directory are left out.
    for (const char* name :
         {"ST_b.dtf", "ST_a.dtz", "TB_c.dtz", "st_d.DTZ", "ST_e.txt", "STe.dtz", "ZZ_f.dtz"})
        addWork(name);
    fs::create_directories(fixture.temp / "works/ST_folder.dtz");
    showWorks();
    EXPECT_THAT(fileNames(model), ElementsAre("ST_a.dtz", "ST_b.dtf", "st_d.DTZ"));
    const struct {
        int tab;
        std::vector<std::string> works;
    } tabs[] = {{1, {"TB_c.dtz"}}, {2, {}}, {3, {}}, {4, {"ZZ_f.dtz"}}};
    for (const auto& tab : tabs) {
        model.selectTab(tab.tab);
        EXPECT_EQ(fileNames(model), tab.works) << tab.tab;
    }
}

TEST_F(WorkBrowser, AMissingFolderShowsNothing) {
    model.setFpath((fixture.temp / "nowhere").string());
    EXPECT_EQ(model.fileCount(), 0);
    // Even with nothing listed, folder() still reports the path that was asked for.
    EXPECT_EQ(model.folder(), (fixture.temp / "nowhere").string());
}

TEST_F(WorkBrowser, WorksFillColumnsOfThreeAndTheScrollRangeFollows) {
    const struct {
        int works;
        int gridColumns;
        int scrollMax;
    } cases[] = {
        {0, 6, 0},
        {1, 6, 0},
        {7, 6, 0},
        {12, 6, 0},
        {13, 5, 0},
        // A full last column adds no empty column to scroll to.
        {15, 5, 0},
        {16, 6, 1},
        {18, 6, 1},
        {19, 7, 2},
    };
    // Up to 12 works the grid keeps 6 columns; from 13 on it takes one column per three works,
    // rounded up, and the scroll range is the column count minus 5, so 19 works take 7 columns and
    // a scroll maximum of 2.
    for (const auto& c : cases) {
        const GridLayout grid = layoutGrid(c.works);
        EXPECT_EQ(grid.gridColumns, c.gridColumns) << c.works;
        EXPECT_EQ(grid.scrollMax, c.scrollMax) << c.works;
    }

    for (int i = 1; i <= 7; ++i)
        addWork("ST_" + std::to_string(i) + ".dtz");
    showWorks();
    std::vector<std::pair<int, int>> places;
    // Cells fill each column top to bottom first: work i (from 0) goes to column i / 3, row i % 3,
    // so the seventh work sits at (2, 0).
    for (const BrowserCell& cell : model.cells())
        places.emplace_back(cell.column, cell.row);
    EXPECT_THAT(places,
                ElementsAre(std::pair(0, 0), std::pair(0, 1), std::pair(0, 2), std::pair(1, 0),
                            std::pair(1, 1), std::pair(1, 2), std::pair(2, 0)));
}

TEST_F(WorkBrowser, ThePointUnderTheMouseNamesTheWorkInTheScrolledGrid) {
    for (int i = 10; i < 26; ++i)
        addWork("ST_" + std::to_string(i) + ".dtz");
    showWorks();
    const int cell = WorkBrowserModel::cellPixels;
    // cellIndexAt returns a 1-based work index, with 0 for a point on no work. (cell + 1, 2 * cell
    // + 1) is column 1, row 2, so 1 * 3 + 2 + 1 = 6.
    EXPECT_EQ(model.cellIndexAt(0, 0), 1);
    EXPECT_EQ(model.cellIndexAt(cell + 1, 2 * cell + 1), 6);
    // Row 3 lies below the three rows, so the point names no work.
    EXPECT_EQ(model.cellIndexAt(0, 3 * cell), 0);
    EXPECT_EQ(model.cellIndexAt(5 * cell + 1, cell), 0) << "the sixth column of 16 works holds one";
    EXPECT_TRUE(model.setHover(4));
    // 16 works give a scroll maximum of 1, so the value 5 is clamped to 1.
    model.setScrollValue(5);
    EXPECT_EQ(model.scrollValue(), 1);
    EXPECT_EQ(model.hoverIndex(), 0) << "scrolling hides the hover frame";
    // With one column scrolled off, pixel column 4 shows grid column 5, row 0: 5 * 3 + 0 + 1 = 16,
    // the last work.
    EXPECT_EQ(model.cellIndexAt(4 * cell + 1, 0), 16);
}

TEST_F(WorkBrowser, CaptionsShowDisplayNamesOrFileNamesInTheSameOrder) {
    addWork("ST_b.dtz", "本棚");
    addWork("ST_a.dtz");
    showWorks();
    // Cells stay in file-name order whatever their captions are; a work with no display name shows
    // its file name without the extension.
    EXPECT_THAT(captions(model), ElementsAre("ST_a", "本棚"));
    EXPECT_TRUE(fs::exists(fixture.samples() / "ST_a.dtz._")) << "a missing rule file is made";
    // setShowFileNames swaps every caption to the full file name and back, without re-reading the
    // folder.
    model.setShowFileNames(true);
    EXPECT_THAT(captions(model), ElementsAre("ST_a.dtz", "ST_b.dtz"));
    model.setShowFileNames(false);
    EXPECT_THAT(captions(model), ElementsAre("ST_a", "本棚"));
}

// The shipped samples keep their Japanese names in their rule files; the
// English interface shows English ones, unless the user renamed the work.
TEST(WorkBrowserNames, ShippedSamplesShowEnglishNamesInTheEnglishInterface) {
    // Both fixtures get the same three works and rule files; only the interface language differs
    // between the two passes.
    for (const bool english : {true, false}) {
        testing::SampleFixture fixture(english);
        WorkBrowserModel model{fixture.state.shell, fixture.state.samples, fixture.state.work};
        for (const auto& [file, name] :
             {std::pair{"ST_bookshelf.dtz", "本棚"}, std::pair{"ST_wine_rack.dtz", "私のラック"},
              std::pair{"ST_own.dtz", "本棚"}}) {
            fixture.temp.write(std::string("works/") + file, "\"[data]\"\r\n");
            fixture.temp.write(std::string("data/def/") + file + "._",
                               std::string("\"[H1.0.2]\"\r\n\"[Name.]\"\r\n\"") + name + "\"\r\n");
        }
        model.setFpath((fixture.temp / "works").string());
        // Only ST_bookshelf, whose rule file holds its shipped name, is shown in English; ST_own
        // holds the same name under another file and keeps it, as does the renamed wine rack.
        if (english)
            EXPECT_THAT(captions(model), ElementsAre("Bookshelf", "本棚", "私のラック"));
        else
            EXPECT_THAT(captions(model), ElementsAre("本棚", "本棚", "私のラック"));
    }
}

TEST_F(WorkBrowser, NewWorksOfTheListAreMarked) {
    addWork("ST_new.dtz", "新作");
    addWork("ST_old.dtz", "旧作");
    addWork("ST_same.dtz", "同日");
    SampleState& samples = fixture.state.samples;
    samples.lastUpdateDate = "2011/05/05";
    // Each entry pairs a date with a file name; an entry dated on or after lastUpdateDate marks
    // its work, and an earlier one does not.
    samples.newWorks = {
        {"2011/05/05", "ST_same.dtz"}, {"2011/05/04", "ST_old.dtz"}, {"2012/01/01", "ST_new.dtz"}};
    samples.newWorkCount = 3;
    showWorks();
    // Marked captions gain the [新] prefix; the captions follow file-name order, not the order of
    // the list.
    EXPECT_THAT(captions(model), ElementsAre("[新]新作", "旧作", "[新]同日"));
    EXPECT_TRUE(model.cells()[0].isNew);
    EXPECT_FALSE(model.cells()[1].isNew);

    samples.newWorkCount = 1; // entries past the count are not part of the list
    model.setShowFileNames(true);
    // Only the first entry now counts, so ST_new loses its mark, and the prefix goes on file-name
    // captions as well.
    EXPECT_THAT(captions(model), ElementsAre("ST_new.dtz", "ST_old.dtz", "[新]ST_same.dtz"));
}

TEST_F(WorkBrowser, ThumbnailsAreFoundWithoutRegardToTheCaseOfTheTag) {
    addWork("ST_a.dtz");
    addWork("st_box.dtz");
    addWork("ST_none.dtz");
    fixture.temp.write("works/img/ST_aimg0.bmp", "BM");
    fixture.temp.write("works/img/ST_boximg0.bmp", "BM");
    showWorks();
    // A thumbnail is looked up in the img subfolder as the file stem followed by img0.bmp;
    // st_box.dtz finds ST_boximg0.bmp even though its tag case differs.
    EXPECT_EQ(model.cells()[0].thumbnail, fixture.temp / "works/img/ST_aimg0.bmp");
    EXPECT_EQ(model.cells()[1].thumbnail, fixture.temp / "works/img/ST_boximg0.bmp");
    // A work with no image gets an empty path, not an error.
    EXPECT_EQ(model.cells()[2].thumbnail, fs::path());
}

TEST_F(WorkBrowser, TheHoveredThumbnailTakesTheOneBorder) {
    addWork("ST_a.dtz");
    addWork("ST_b.dtz");
    addWork("ST_c.dtz");
    showWorks();
    model.clickThumbnail(1);
    EXPECT_EQ(model.borderedIndex(), 1);
    // Only one cell is bordered at a time: hovering a work moves the border off the selected one
    // without changing the selection.
    model.setHover(3);
    EXPECT_EQ(model.borderedIndex(), 3) << "the selected one loses its border";
    EXPECT_EQ(model.selectedIndex(), 1);
    // Hover index 0 means no cell, and the border stays on the last hovered work.
    model.setHover(0);
    EXPECT_EQ(model.borderedIndex(), 3) << "leaving the grid keeps the last border";
    model.clickCaption(2);
    EXPECT_EQ(model.borderedIndex(), 2);
}

TEST_F(WorkBrowser, OnlyAPictureClickChoosesTheWorkAndTellsTheHost) {
    addWork("ST_a.dtz");
    addWork("ST_b.dtz");
    showWorks();
    const std::string folder = (fixture.temp / "works").string();

    // Clicking a caption moves the selection but leaves the chosen work empty.
    model.clickCaption(2);
    EXPECT_EQ(model.selectedIndex(), 2);
    EXPECT_EQ(fixture.state.work.workFileName, "");

    // An index past the two cells returns false and leaves the selection where it was.
    EXPECT_FALSE(model.clickThumbnail(3)) << "past the list";
    EXPECT_EQ(model.selectedIndex(), 2);

    EXPECT_TRUE(model.clickThumbnail(1));
    EXPECT_EQ(model.selectedIndex(), 1);
    EXPECT_EQ(fixture.state.work.workFileName, "ST_a.dtz");
    // Without a display name, the work title is the full file name.
    EXPECT_EQ(fixture.state.work.workTitle, "ST_a.dtz");
    EXPECT_EQ(fixture.state.shell.settings.currentWorkFolder, folder);

    EXPECT_TRUE(model.doubleClickCaption(2));
    EXPECT_EQ(fixture.state.work.workFileName, "ST_b.dtz");
    EXPECT_FALSE(model.doubleClickCaption(3)) << "past the list";

    const int rebuilds = model.rebuildCount();
    // Selecting the tab already shown still reads the folder once more and resets the selection to
    // 0.
    model.selectTab(0);
    EXPECT_EQ(model.rebuildCount(), rebuilds + 1) << "the same tab again reads the folder once";
    EXPECT_EQ(model.selectedIndex(), 0);
}

TEST_F(WorkBrowser, MyWorksListsEveryWorkTheUserSavedAndChoosesItFromThere) {
    addWork("ST_a.dtz");
    showWorks();
    const fs::path mine = fixture.temp / "mine";
    fixture.state.shell.settings.userDataPath = mine.string();
    // The My works tab lists the .dtz and .dtf files of userDataPath whatever their tag; app.sys
    // is not listed, and neither is .dtz with its empty stem.
    for (const char* name : {"my desk 1500.dtz", "ST_b.dtf", "app.sys", ".dtz", "Old.DTF"})
        fixture.temp.write("mine/" + std::string(name), "\"[data]\"\r\n");
    // Saved from the desk sample, whose display name it shares.
    fixture.temp.write("data/def/my desk 1500.dtz._", "\"[H1.0.2]\"\r\n\"[Name.]\"\r\n\"机\"\r\n");
    fixture.temp.write("mine/img/my desk 1500img0.bmp", "BM");

    model.selectTab(myWorksTab);
    // The order ignores case: m, O, S. In byte order, Old.DTF and ST_b.dtf would come before my
    // desk 1500.dtz.
    EXPECT_THAT(fileNames(model), ElementsAre("my desk 1500.dtz", "Old.DTF", "ST_b.dtf"));
    // Here the caption is the file stem, even though a rule file beside the samples holds a
    // display name for it.
    EXPECT_EQ(model.cells()[0].caption, "my desk 1500");
    // Thumbnails are looked up in the img folder under userDataPath, not under the works folder.
    EXPECT_EQ(model.cells()[0].thumbnail, mine / "img" / "my desk 1500img0.bmp");
    EXPECT_TRUE(model.cells()[1].thumbnail.empty());

    EXPECT_TRUE(model.clickThumbnail(1));
    EXPECT_EQ(fixture.state.work.workFileName, "my desk 1500.dtz");
    EXPECT_EQ(fixture.state.shell.settings.currentWorkFolder, mine.string());
    // The categories still list the folder the browser points at.
    model.selectTab(0);
    EXPECT_THAT(fileNames(model), ElementsAre("ST_a.dtz"));
    // Choosing from My works does not move the folder the category tabs read.
    EXPECT_EQ(model.listedFolder(), (fixture.temp / "works").string());
}

} // namespace
} // namespace hozokko
