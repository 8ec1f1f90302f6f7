// The main window's own decisions: leaving a tab, the size slider's range,
// the wheel and the selection of picked parts.
#include <gtest/gtest.h>

#include "design/design_state.h"
#include "design/main_window_flow.h"
#include "shell/language_table.h"
#include "work/part_record.h"
#include "work/work_save.h"

namespace hozokko {
namespace {

// Only tabChooseWork is guarded. With nothing selected it refuses, and once a work is selected it
// asks to open it. After chosenWork is set from workKey the tab can be left freely, until a
// different work is selected.
TEST(MainWindowFlow, LeavingTheFirstTabNeedsAChosenWorkAndOpensOnlyANewOne) {
    MainWindowFlow flow;
    EXPECT_EQ(leaveTab(flow, tabChooseWork), TabLeaving::refuse);
    EXPECT_EQ(leaveTab(flow, tabResize), TabLeaving::go);
    flow.selectedFolder = "/samples";
    flow.selectedWork = "ST_shelf.dtz";
    EXPECT_EQ(leaveTab(flow, tabChooseWork), TabLeaving::openWork);
    flow.chosenWork = workKey(flow);
    EXPECT_EQ(leaveTab(flow, tabChooseWork), TabLeaving::go);
    flow.selectedWork = "ST_box.dtz";
    EXPECT_EQ(leaveTab(flow, tabChooseWork), TabLeaving::openWork);
}

// Only the larger of W and H counts. The expected values move in proportion: 20000 gives 60, 15000
// gives 45, and the default 32767 gives 98.
TEST(MainWindowFlow, SizeSliderMaxFollowsTheLargerOfWidthAndHeight) {
    DesignState design;
    EXPECT_EQ(sizeSliderMax(design), 98); // default Max 32767 tenths
    design.sizeControls[ruleW].max = 20000;
    design.sizeControls[ruleH].max = 15000;
    design.sizeControls[ruleD].max = 30000; // depth does not count
    EXPECT_EQ(sizeSliderMax(design), 60);
    design.sizeControls[ruleW].max = 10000;
    EXPECT_EQ(sizeSliderMax(design), 45);
}

// The arguments are the slider value, its minimum, its maximum, the step and the wheel delta. A
// negative delta raises the value and a positive one lowers it. The result is clamped to 3 to 60,
// so 59 + 5 stops at 60, and a zero delta leaves it unchanged.
TEST(MainWindowFlow, WheelStepsTheSliderWithinItsRange) {
    EXPECT_EQ(wheelZoom(10, 3, 60, 1, -120), 11); // towards the user: closer
    EXPECT_EQ(wheelZoom(10, 3, 60, 1, 120), 9);
    EXPECT_EQ(wheelZoom(60, 3, 60, 1, -120), 60); // at Max nothing more
    EXPECT_EQ(wheelZoom(3, 3, 60, 1, 120), 3);
    EXPECT_EQ(wheelZoom(59, 3, 60, 5, -120), 60);
    EXPECT_EQ(wheelZoom(10, 3, 60, 1, 0), 10);
}

// Three parts, none selected at first. In selected, -1 marks a selected part and 0 an unselected
// one.
class PickedParts : public ::testing::Test {
protected:
    void SetUp() override { work.partCount = 3; }
    int16_t selected(int i) const { return work.parts[static_cast<std::size_t>(i)].selected; }
    WorkTables work;
};

// The return value tells whether the selection changed. Clicking part 3 clears part 2, and
// clicking the current part again changes nothing.
TEST_F(PickedParts, APlainClickSelectsThePartAlone) {
    EXPECT_TRUE(selectPickedPart(work, 2, false));
    EXPECT_EQ(selected(2), -1);
    EXPECT_EQ(work.currentPart, 2);
    EXPECT_TRUE(selectPickedPart(work, 3, false));
    EXPECT_EQ(selected(2), 0);
    EXPECT_EQ(selected(3), -1);
    EXPECT_EQ(selectedPartCount(work), 1);
    // The current part clicked again stays selected.
    EXPECT_FALSE(selectPickedPart(work, 3, false));
    EXPECT_EQ(selected(3), -1);
}

// Index 0 and any index above partCount are ignored, with or without Shift.
TEST_F(PickedParts, ABackgroundClickChangesNothing) {
    selectPickedPart(work, 1, false);
    EXPECT_FALSE(selectPickedPart(work, 0, false));
    EXPECT_FALSE(selectPickedPart(work, 4, true)); // beyond the parts
    EXPECT_EQ(selected(1), -1);
    EXPECT_EQ(work.currentPart, 1);
}

TEST_F(PickedParts, ShiftClickTogglesOtherPartsAndKeepsTheCurrentOne) {
    selectPickedPart(work, 1, false);
    EXPECT_TRUE(selectPickedPart(work, 3, true));
    EXPECT_EQ(selectedPartCount(work), 2);
    EXPECT_EQ(work.currentPart, 1) << "a part added with Shift does not become current";
    EXPECT_FALSE(selectPickedPart(work, 1, true)) << "the current part stays selected";
    EXPECT_EQ(selected(1), -1);
    EXPECT_TRUE(selectPickedPart(work, 3, true));
    EXPECT_EQ(selected(3), 0);
    EXPECT_EQ(selectedPartCount(work), 1);
}

// Only textured parts are pickable. Hits are scanned front to back, indices of 0 or above the
// three parts are skipped, and 0 means none was found.
TEST_F(PickedParts, PartsWithoutTextureCannotBePicked) {
    work.parts[1].textured = true;
    work.parts[3].textured = true;
    struct Case {
        std::vector<int32_t> hits; // front to back
        int32_t picked;
    };
    const Case cases[] = {
        {{2, 3}, 3},    // the untextured part in front is passed over
        {{1, 3}, 1},    // the first textured one wins
        {{2}, 0},       // nothing pickable under the mouse
        {{}, 0},        // nothing hit
        {{9, 0, 3}, 3}, // no such parts
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstPickablePart(work, c.hits), c.picked) << c.hits.size();
}

// The thumbnail is the work's name without .dtz, plus img0.bmp, inside img under the folder. A
// work in the sample folder, with or without a trailing slash, sends its picture to the user
// folder instead. An empty work folder or user folder gives an empty path.
TEST(MainWindowFlow, TheThumbnailGoesIntoTheImageFolderBesideTheWorks) {
    EXPECT_EQ(thumbnailPath("/w/data/def", "ST_shelf.dtz"),
              std::filesystem::path("/w/data/def/img/ST_shelfimg0.bmp"));
    // A sample's own picture is never overwritten: the user's folder gets it.
    struct Case {
        const char* workFolder;
        const char* userFolder;
        const char* expected;
    };
    const Case cases[] = {
        {"/w/data/def", "/w/data", "/w/data/img/ST_shelfimg0.bmp"},
        {"/w/data/def/", "/w/data", "/w/data/img/ST_shelfimg0.bmp"},
        {"/home/me/works", "/w/data", "/home/me/works/img/ST_shelfimg0.bmp"},
        {"/w/data/def", "", ""},
        {"", "/w/data", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thumbnailTarget(c.workFolder, "/w/data/def", c.userFolder, "ST_shelf.dtz"),
                  std::filesystem::path(c.expected))
            << c.workFolder;
}

// All four must be true. Each false case drops one of them.
TEST(MainWindowFlow, OnlyShiftCtrlAltWithTheLeftButtonRevealsTheHiddenTools) {
    EXPECT_TRUE(revealsHiddenTools(true, true, true, true));
    EXPECT_FALSE(revealsHiddenTools(false, true, true, true));
    EXPECT_FALSE(revealsHiddenTools(true, true, true, false));
    EXPECT_FALSE(revealsHiddenTools(true, false, true, true));
}

// The space and the semicolon stay inside the single argument, so the address reaches the program
// whole. With no program path the program stays empty.
TEST(MainWindowFlow, TheBrowserGetsTheAddressAsOneArgument) {
    const std::string hostile = "https://x.example/a b;rm -rf ~";
    const BrowserLaunch launch = browserLaunch("/usr/bin/firefox", hostile);
    EXPECT_EQ(launch.program, "/usr/bin/firefox");
    ASSERT_EQ(launch.arguments.size(), 1u);
    EXPECT_EQ(launch.arguments[0], hostile);
    EXPECT_TRUE(browserLaunch("", hostile).program.empty());
}

// The Japanese label puts the work name after a fixed prefix and " : ". For English only the code
// is set, and the texts still come out non-empty. drawingName drops the .dtz extension.
TEST(MainWindowFlow, TextsInJapaneseAndEnglish) {
    LanguageTable japanese;
    selectJapanese(japanese);
    EXPECT_EQ(workLabel(japanese, "本棚"), "作品名 : 本棚");
    EXPECT_EQ(mainWindowTexts(japanese).chooseWorkFirst,
              "先に図面サンプルから作品を選択して下さい。");
    LanguageTable english;
    english.languageCode = "EN";
    const MainWindowTexts texts = mainWindowTexts(english);
    EXPECT_EQ(texts.viewTop, "Top");
    EXPECT_FALSE(texts.chooseWorkFirst.empty());
    EXPECT_EQ(drawingName("ST_shelf.dtz"), "ST_shelf");
}

} // namespace
} // namespace hozokko
