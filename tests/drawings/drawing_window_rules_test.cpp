// The dimension drawing window's own rules: the layout of its cells, drag
// panning with its limits, the wheel zoom and the drawing header's dates.
#include <gtest/gtest.h>

#include "drawings/drawing_texts.h"
#include "drawings/drawing_window_rules.h"
#include "shell/language_table.h"

namespace hozokko {
namespace {

TEST(DrawingWindowRules, TheLayoutFollowsTheWindowInCellsOfFifteenTwips) {
    DrawingLayoutInput input;
    input.innerWidth = 15000;
    input.innerHeight = 11000;
    const auto layout = layoutDrawingWindow(input);
    ASSERT_TRUE(layout.has_value());
    // floor((15000 - 10 - 255) * 0.5 / 15) * 15 and floor((11000 - 510 - 750) * 0.5 / 15) * 15.
    EXPECT_EQ(layout->top, (SurfaceRect{10, 760, 7365, 4860}));
    // The rows stack down from the 750-twip tool strip. The top view starts at 750 + 10 = 760, its
    // horizontal bar at 760 + 4860 = 5620, and the front view follows the 255-twip bar at 5875.
    EXPECT_EQ(layout->hScroll1, (SurfaceRect{10, 5620, 7365, 255}));
    EXPECT_EQ(layout->front, (SurfaceRect{10, 5875, 7365, 4860}));
    // The left cells end at 10 + 7365 = 7375, where the vertical bars start. The side view and the
    // header start after the bars' 255 twips, at 7630.
    EXPECT_EQ(layout->side, (SurfaceRect{7630, 5875, 7365, 4860}));
    EXPECT_EQ(layout->hScroll2, (SurfaceRect{7630, 5620, 7365, 255}));
    EXPECT_EQ(layout->vScroll1, (SurfaceRect{7375, 760, 255, 4860}));
    EXPECT_EQ(layout->vScroll2, (SurfaceRect{7375, 5875, 255, 4860}));
    EXPECT_EQ(layout->header, (SurfaceRect{7630, 760, 7365, 4860}));
    EXPECT_EQ(layout->toolStrip, (SurfaceRect{0, 0, 15000, 750}));

    // Too small for the grid: the window keeps its layout.
    input.innerHeight = 1450;
    EXPECT_FALSE(layoutDrawingWindow(input).has_value());
    input.innerHeight = 1500;
    EXPECT_TRUE(layoutDrawingWindow(input).has_value());
}

// Each pan grows by the down point minus the up point. The top view moves the first two pans and
// the front view the first and third. In the side view x moves the fourth and y the third.
TEST(DrawingWindowRules, DragPanningKeepsThePansWithinTheirRange) {
    struct Case {
        const char* name;
        int view;
        ViewPoint down, up;
        ViewPans before, after;
        bool hide;
    };
    const ViewPans start{7400, 10, -20, 30};
    const std::vector<Case> cases{
        {"top view within range",
         topView,
         {100, 100},
         {60, 130},
         start,
         {7440, -20, -20, 30},
         true},
        {"top view across beyond 7500: no pan at all",
         topView,
         {300, 100},
         {100, 50},
         start,
         start,
         false},
        {"top view down beyond -7500: across only",
         topView,
         {100, 0},
         {90, 7600},
         start,
         {7410, 10, -20, 30},
         false},
        {"front view clamps across and still pans down",
         frontView,
         {300, 100},
         {100, 50},
         start,
         {7500, 10, 30, 30},
         true},
        {"side view clamps", sideView, {0, 0}, {-9000, 9000}, start, {7400, 10, -7500, 7500}, true},
        {"halves round to even", frontView, {0.5f, 2.5f}, {0, 0}, {0, 0, 0, 0}, {0, 0, 2, 0}, true},
        {"a plain click changes nothing", sideView, {5, 5}, {5, 5}, start, start, false},
    };
    // In the first case, down (100, 100) and up (60, 130) add 40 across and −30 down, so 7400
    // becomes 7440 and 10 becomes −20. In the top view, passing ±7500 across drops the whole drag,
    // and passing it down drops only the down part. The front and side views clamp instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DragPanResult result = dragPan(c.view, c.down, c.up, c.before);
        EXPECT_EQ(result.pans, c.after);
        EXPECT_EQ(result.hideLabelBox, c.hide);
    }
}

// A step of −120 raises the zoom by one and +120 lowers it, within 1 to 100. The third argument at
// 11, 12 or 13 lets the zoom move; at 3 or 0 the zoom stays.
TEST(DrawingWindowRules, TheWheelZoomsOnlyOverTheViews) {
    EXPECT_EQ(wheelZoom(50, -120, 11), 51);
    EXPECT_EQ(wheelZoom(50, 120, 13), 49);
    EXPECT_EQ(wheelZoom(100, -120, 12), 100);
    EXPECT_EQ(wheelZoom(1, 120, 12), 1);
    EXPECT_EQ(wheelZoom(50, -120, 3), 50);
    EXPECT_EQ(wheelZoom(50, -120, 0), 50);
}

// A date before 2007 and an empty DateTime are both replaced by today. From 2007 on, the date is
// kept with its time of day.
TEST(DrawingWindowRules, CreatedDatesBefore2007BecomeToday) {
    const DateTime today{2026, 5, 4};
    struct Case {
        DateTime created;
        DateTime kept;
    };
    for (const Case c :
         {Case{{2006, 12, 31}, today}, Case{DateTime{}, today}, Case{{2007, 1, 1}, {2007, 1, 1}},
          Case{{2007, 1, 1, 9, 30}, {2007, 1, 1, 9, 30}}, Case{{2020, 3, 4}, {2020, 3, 4}}})
        EXPECT_EQ(keptCreatedDate(c.created, today), c.kept) << toIsoText(c.created);
}

TEST(DrawingWindowRules, HeaderFieldsLoadAndStoreWithTheirDates) {
    WorkHeader header;
    header.title = "本棚";
    header.author = "山田";
    header.notes[0] = "SPF 1x4";
    header.notes[8] = "last";
    header.notes[9] = "kept";
    header.createdDate = {2006, 12, 31};
    header.updatedDate = {};
    header.scrollTopH = 10;
    header.scrollTopV = -20;
    header.scrollFrontV = 30;
    header.scrollSideH = -40;
    const DateTime opened{2026, 5, 4};
    // Loading also writes the replacement creation date back into the header and shows it as
    // yyyy/mm/dd. An empty update date gives empty text.
    HeaderFields fields = loadHeaderFields(header, opened);
    EXPECT_EQ(fields.title, "本棚");
    EXPECT_EQ(fields.author, "山田");
    EXPECT_EQ(fields.notes[0], "SPF 1x4");
    EXPECT_EQ(fields.notes[8], "last");
    EXPECT_EQ(fields.pans, (ViewPans{10, -20, 30, -40}));
    EXPECT_EQ(header.createdDate, opened);
    EXPECT_EQ(fields.createdText, "2026/05/04");
    EXPECT_EQ(fields.updatedText, "");

    // The snapshot is taken after loading, so the date written by the load does not count as a
    // change here.
    const WorkHeader snapshot = header;
    EXPECT_FALSE(headerChanged(snapshot, header));
    fields.title = "新しい本棚";
    fields.notes[3] = "note";
    fields.pans.sideH = 5;
    const DateTime closed{2026, 5, 6};
    // Storing copies the edited fields and pans back and stamps the update date with the closing
    // time. It leaves the creation date and the tenth note as they were.
    storeHeaderFields(header, fields, closed);
    EXPECT_EQ(header.title, "新しい本棚");
    EXPECT_EQ(header.notes[3], "note");
    EXPECT_EQ(header.notes[9], "kept");
    EXPECT_EQ(header.scrollSideH, 5);
    EXPECT_EQ(header.updatedDate, closed);
    EXPECT_EQ(header.createdDate, opened);
    EXPECT_TRUE(headerChanged(snapshot, header));
    // Opening again shows the day it was closed.
    EXPECT_EQ(loadHeaderFields(header, {2026, 6, 1}).updatedText, "2026/05/06");
}

TEST(DrawingWindowRules, TheCaptionNamesTheProgramAndItsVersion) {
    LanguageTable japanese;
    selectJapanese(japanese);
    // The caption is the program name, two blanks, "Ver." and the build's version macro.
    EXPECT_EQ(drawingWindowCaption(japanese, "ほぞっこ"),
              std::string("ほぞっこ  Ver.") + HOZOKKO_VERSION);
    EXPECT_DOUBLE_EQ(activatedWindowSize(900).width, 1197);
}

} // namespace
} // namespace hozokko
