// Tests of the cut-layout drawing through the recording surface: piece
// outlines, end views, warnings, labels, cut-backs, angles, remaining length.
#include "cutlayout/layout_drawing.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recording_surface.h"
#include "shell/language_table.h"

namespace hozokko {
namespace {

using Kind = DrawCall::Kind;

// Type number of every piece addPart makes. Only palette entry 3 is filled in the fixture; entry 7
// is left at 0.
constexpr int16_t pieceType = 3;
// Fill and contrast differ, so a test can tell a piece's fill apart from its label colour.
constexpr Colour pieceColour = 0x00336699;
constexpr Colour pieceContrast = 0x00CC9966;

// One pixel per layout millimetre at 96 pixels per inch: 15 twips per
// millimetre, the window's default zoom, and device points equal user points.
class LayoutDrawingTest : public ::testing::Test {
protected:
    // The scale is set to the surface's own pixel size, so drawn coordinates equal layout
    // millimetres. With Japanese selected, the remaining length reads 残り.
    LayoutDrawingTest() : surface(DeviceSize::fromPixels(4000, 3000, 96)) {
        surface.setScale({0, 0, 4000, 3000});
        selectJapanese(shell.language);
        shell.uiFontName = "ＭＳ ゴシック";
        shell.uiFontNameProportional = "ＭＳ Ｐゴシック";
        shell.palette.paletteColour[pieceType] = pieceColour;
        shell.palette.paletteContrast[pieceType] = pieceContrast;
        // Settings are taken after the fonts and palette are set, from the shell as it then
        // stands.
        settings = defaultDrawingSettings(shell);
        // Materials 0, 1 and 2 are lumber 38 by 89, a 12-mm board 910 wide and a 24-mm bar 910
        // long; tests refer to them by index.
        addMaterial("2x4", 38, 89, 1820, "1");
        addMaterial("合板", 12, 910, 1820, "5");
        addMaterial("丸棒", 24, 24, 910, "4");
    }

    void addMaterial(const std::string& name, float thickness, float width, float length,
                     const std::string& group) {
        MaterialRecord m;
        // The number is the count before the push, so it equals the material's index in
        // workMaterials.
        m.number = static_cast<int16_t>(materials.materialCount());
        m.name = name;
        m.thickness = thickness;
        m.width = width;
        m.length = length;
        m.groupType = group;
        materials.workMaterials.push_back(m);
    }

    int16_t addStock(int16_t material) {
        const MaterialRecord& m = materials.workMaterials[static_cast<std::size_t>(material)];
        // Takes the next free stock slot and counts it; highestStock is kept equal to stockCount.
        const int16_t index = layout.stockCount++;
        StockRecord& s = layout.stocks[static_cast<std::size_t>(index)];
        s.material = material;
        s.materialName = m.name;
        s.thickness = m.thickness;
        s.width = m.width;
        s.length = m.length;
        layout.highestStock = layout.stockCount;
        return index;
    }

    // A piece at x and `top` below its row's top; y is made absolute by draw().
    LayoutPart& addPart(int16_t stock, float x, float top, float length, float width) {
        // Pre-increment, so piece indices start at 1 and slot 0 of layoutParts stays unused.
        const int16_t index = ++layout.layoutCount;
        LayoutPart& p = layout.layoutParts[static_cast<std::size_t>(index)];
        p.key = "P" + std::to_string(index);
        p.stock = stock;
        p.x = x;
        p.length = length;
        p.width = width;
        // initialWidth equal to width means no narrower shared cut, and with 90-degree ends the
        // offsets alone draw no slant.
        p.initialWidth = width;
        p.typeNumber = pieceType;
        p.endAngles = {90, 90, 0, 0, 0};
        // rowOffsets grows with the index, so slot i holds piece i's offset; draw() turns it into
        // y once row tops are known.
        rowOffsets.resize(static_cast<std::size_t>(index) + 1);
        rowOffsets[static_cast<std::size_t>(index)] = top;
        return p;
    }

    LayoutDrawingResult draw() {
        // Row tops are computed first, since a piece's y is its row's top plus its offset.
        layoutRows(layout, placement);
        for (int i = 1; i < static_cast<int>(rowOffsets.size()); ++i) {
            LayoutPart& p = layout.layoutParts[static_cast<std::size_t>(i)];
            p.y = layout.stockRows[static_cast<std::size_t>(p.stock)].top +
                  rowOffsets[static_cast<std::size_t>(i)];
        }
        // Emptied so that a later draw() leaves y as it is; tests that redraw after a change rely
        // on the pieces keeping their places.
        rowOffsets.clear();
        return drawLayout(surface, layout, placement, materials, shell, settings);
    }

    const StockRow& row(int stock) const {
        return layout.stockRows[static_cast<std::size_t>(stock)];
    }

    // The outline drawn right after the piece's fill, without its closing point.
    std::vector<SurfacePoint> pieceOutline(Colour fill) const {
        // Scans pairs of calls, so the polyline must come directly after the fill. The first match
        // wins, and an empty vector means no such piece was drawn.
        const std::vector<DrawCall>& calls = surface.calls();
        for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
            if (calls[i].kind == Kind::polygon && calls[i].fill.colour == fill &&
                calls[i + 1].kind == Kind::polyline) {
                std::vector<SurfacePoint> points = calls[i + 1].points;
                points.pop_back();
                return points;
            }
        }
        return {};
    }

    std::vector<SurfacePoint> pieceFill(Colour fill) const {
        // Returns the first polygon of this colour, so with several pieces of one colour only the
        // first one's fill is seen.
        for (const DrawCall& call : surface.callsOfKind(Kind::polygon))
            if (call.fill.colour == fill)
                return call.points;
        return {};
    }

    // Em of the number font at list size 8 and divisor k, in pixels.
    static double em(double k) { return 8.0 * 15 / k * 96 / 72; }

    std::optional<DrawCall> onlyText(const std::string& text) const {
        // Returns the first text equal to the argument, or nullopt; later duplicates are not
        // looked at.
        const std::vector<DrawCall> found = surface.textsEqualTo(text);
        if (found.empty())
            return std::nullopt;
        return found.front();
    }

    bool hasLine(SurfacePoint a, SurfacePoint b, LineStyle style) const {
        for (const DrawCall& call : surface.callsOfKind(Kind::line)) {
            // A line matches in either direction, but only with the given pen style.
            const bool same = (call.points[0] == a && call.points[1] == b) ||
                              (call.points[0] == b && call.points[1] == a);
            if (same && call.pen.style == style)
                return true;
        }
        return false;
    }

    RecordingSurface surface;
    LayoutTables layout;
    PlacementState placement;
    MaterialTables materials;
    ShellState shell;
    LayoutDrawingSettings settings;
    // Offsets below the row top, one per piece, indexed like layoutParts and used up by draw().
    std::vector<float> rowOffsets;
};

// Pairs the flat list into points: x0, y0, x1, y1 and so on.
std::vector<SurfacePoint> points(std::initializer_list<double> xy) {
    std::vector<SurfacePoint> out;
    for (auto it = xy.begin(); it != xy.end(); it += 2)
        out.push_back({*it, *(it + 1)});
    return out;
}

struct OutlineCase {
    const char* name;
    int16_t rotated;
    std::array<float, 9> endOffsets;
    std::array<float, 2> endAngles;
    // Corners relative to the piece's (x, y); L = 600, W = 300.
    std::vector<SurfacePoint> corners;
};

// Example, ends at 60 and 120: the left end moves the top corner in by e5 = 7 and the bottom one
// by e7 = 40; the right end cuts the top back by e1 to 570 and the bottom by e3 to 595. Rotated,
// the left end's offsets lie along the top edge and the right end's along the bottom.
TEST_F(LayoutDrawingTest, PieceOutlinesFollowAngledEndsAndRotation) {
    // Offsets chosen all different so that a mixed-up index shows:
    // e1 = e2 = 30, e3 = e4 = 5 (right end), e5 = e6 = 7, e7 = e8 = 40 (left end).
    const std::array<float, 9> paired{0, 30, 30, 5, 5, 7, 7, 40, 40};
    // Negative offsets must draw the same outline as positive ones.
    const std::array<float, 9> negative{0, -30, -30, -5, -5, -7, -7, -40, -40};
    // No offsets pair up: neither end counts as angled, whatever its angle.
    const std::array<float, 9> unpaired{0, 30, 31, 5, 6, 7, 8, 40, 41};
    const double L = 600;
    const double W = 300;
    const std::vector<OutlineCase> cases = {
        {"both ends", 0, paired, {60, 120}, points({7, 0, L - 30, 0, L - 5, W, 40, W})},
        {"right end", 0, paired, {90, 120}, points({0, 0, L - 30, 0, L - 5, W, 0, W})},
        {"left end", 0, paired, {60, 90}, points({7, 0, L, 0, L, W, 40, W})},
        {"rotated, both ends", 1, paired, {60, 120}, points({0, 40, L, 7, L, W - 30, 0, W - 5})},
        {"rotated, right end", 1, paired, {90, 120}, points({0, 0, L, 0, L, W - 30, 0, W - 5})},
        {"rotated, left end", 1, paired, {60, 90}, points({0, 40, L, 7, L, W, 0, W})},
        {"offsets taken as lengths",
         0,
         negative,
         {60, 120},
         points({7, 0, L - 30, 0, L - 5, W, 40, W})},
        {"square ends", 0, paired, {90, 90}, points({0, 0, L, 0, L, W, 0, W})},
        {"rotated, square ends", 1, paired, {90, 90}, points({0, 0, L, 0, L, W, 0, W})},
        {"unpaired offsets", 0, unpaired, {60, 120}, points({0, 0, L, 0, L, W, 0, W})},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables and an empty recording, so only its own piece can be
        // found.
        layout = LayoutTables{};
        surface.forget();
        // A board stock, 910 wide, so the 300-wide piece fits in one row.
        const int16_t board = addStock(1);
        LayoutPart& part = addPart(board, 100, 50, static_cast<float>(L), static_cast<float>(W));
        part.rotated = c.rotated;
        part.endOffsets = c.endOffsets;
        part.endAngles = {c.endAngles[0], c.endAngles[1], 0, 0, 0};
        draw();
        std::vector<SurfacePoint> expected;
        for (const SurfacePoint& corner : c.corners)
            expected.push_back({100 + corner.x, row(0).top + 50 + corner.y});
        EXPECT_EQ(pieceOutline(pieceColour), expected);
        EXPECT_EQ(pieceFill(pieceColour), expected);
    }
}

TEST_F(LayoutDrawingTest, SharedCutOfANarrowerPieceFillsFromTheCutOnly) {
    const int16_t board = addStock(1);
    LayoutPart& part = addPart(board, 100, 0, 600, 300);
    // Offset 5 (25) on square ends draws no slant. With sharedCut and initialWidth 250 below the
    // width of 300, it only moves where the fill begins, from 100 to 125, while the outline keeps
    // the full rectangle.
    part.endOffsets = {0, 0, 0, 0, 0, 25, 0, 0, 0};
    part.sharedCut = true;
    part.initialWidth = 250;
    draw();
    const double top = row(0).top;
    EXPECT_EQ(pieceFill(pieceColour), points({125, top, 700, top, 700, top + 300, 125, top + 300}));
    EXPECT_EQ(pieceOutline(pieceColour),
              points({100, top, 700, top, 700, top + 300, 100, top + 300}));
}

TEST_F(LayoutDrawingTest, PieceColourComesFromThePaletteAndWoodWithoutOne) {
    const int16_t board = addStock(1);
    addPart(board, 0, 0, 600, 300);
    LayoutPart& plain = addPart(board, 700, 0, 600, 300);
    plain.typeNumber = 7; // its palette entry is 0
    LayoutPart& damaged = addPart(board, 1400, 0, 300, 300);
    damaged.typeNumber = 999; // beyond the palette
    draw();
    // Only the type-3 piece has the palette colour: one fill with four corners.
    EXPECT_EQ(pieceFill(pieceColour).size(), 4u);
    std::vector<DrawCall> wood;
    // Picks wood-coloured polygons that start on the row top at the x of the other two pieces, 700
    // and 1400.
    for (const DrawCall& call : surface.callsOfKind(Kind::polygon))
        if (call.fill.colour == layoutWoodColour && call.points[0].y == row(0).top &&
            call.points[0].x >= 700 && call.points[0].x < 1820)
            wood.push_back(call);
    // The type whose entry is 0 and the type past the palette are both drawn in wood.
    EXPECT_EQ(wood.size(), 2u);
    // The label of a coloured type is in its contrast colour, else black.
    ASSERT_TRUE(onlyText("600 (3)"));
    EXPECT_EQ(onlyText("600 (3)")->textColour, pieceContrast);
    ASSERT_TRUE(onlyText("600 (7)"));
    EXPECT_EQ(onlyText("600 (7)")->textColour, blackColour);
}

TEST_F(LayoutDrawingTest, EndViewIsACircleForRoundBarsAndARectangleOtherwise) {
    const int16_t bar = addStock(2);
    const int16_t lumber = addStock(0);
    addPart(bar, 0, 0, 400, 24);
    addPart(bar, 401, 0, 300, 24);
    addPart(lumber, 0, 0, 400, 89);
    draw();

    // Once per row, however many pieces it holds.
    const StockRow& barRow = row(bar);
    const std::vector<DrawCall> ellipses = surface.callsOfKind(Kind::ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    // The circle starts 150 past the bar stock's 910 end, at 1060, and spans the 24-mm diameter
    // down from the row top.
    EXPECT_EQ(ellipses[0].points[0], (SurfacePoint{910 + 150, barRow.top}));
    EXPECT_EQ(ellipses[0].points[1], (SurfacePoint{910 + 150 + 24, barRow.top + 24}));
    EXPECT_EQ(ellipses[0].fill.colour, layoutWoodColour);
    EXPECT_EQ(surface.textsEqualTo("24mm").size(), 1u);
    // One remaining length per row, bar and lumber, whatever the number of pieces.
    EXPECT_EQ(surface.textsContaining("残り").size(), 2u);

    const StockRow& lumberRow = row(lumber);
    // The lumber section is 38 wide, its thickness, and starts 150 past the 1820 end; it runs from
    // row top to row bottom.
    const std::vector<SurfacePoint> section =
        points({1820 + 150, lumberRow.top, 1820 + 150 + 38, lumberRow.top, 1820 + 150 + 38,
                lumberRow.bottom, 1820 + 150, lumberRow.bottom});
    bool found = false;
    for (const DrawCall& call : surface.callsOfKind(Kind::polygon))
        found = found || call.points == section;
    EXPECT_TRUE(found);

    // The thickness stands above the section, with two ticks one text line high
    // and dotted leaders from the stock's end.
    ASSERT_TRUE(onlyText("38mm"));
    // em(8) is 20 pixels, so the text's top is 30 above the row: the tick height plus 10.
    EXPECT_EQ(onlyText("38mm")->points[0], (SurfacePoint{1970, lumberRow.top - em(8) - 10}));
    EXPECT_TRUE(hasLine({1970, lumberRow.top}, {1970, lumberRow.top - em(8)}, LineStyle::solid));
    // Ticks at 1970 and 1970 + 38 = 2008 mark the thickness.
    EXPECT_TRUE(hasLine({2008, lumberRow.top}, {2008, lumberRow.top - em(8)}, LineStyle::solid));
    // The leader runs from 20 past the stock's end to 10 short of the section.
    EXPECT_TRUE(hasLine({1840, lumberRow.bottom}, {1960, lumberRow.bottom}, LineStyle::dotted));
}

TEST_F(LayoutDrawingTest, OverLengthPieceShowsTheRedWarningUnderItsRow) {
    const int16_t lumber = addStock(0);
    addPart(lumber, 0, 0, 1000, 89);
    // This piece ends at 1901, past the 1820 stock. The warning comes from the flag set next, not
    // from the length.
    LayoutPart& tooLong = addPart(lumber, 1001, 0, 900, 89);
    tooLong.warning = true;
    draw();
    const std::vector<DrawCall> warnings = surface.textsEqualTo(overLengthWarning);
    ASSERT_FALSE(warnings.empty());
    // The text starts 2 past the stock's end and 2 below the row, in red, not bold, at the k = 7
    // size.
    EXPECT_EQ(warnings[0].points[0], (SurfacePoint{1822, row(0).bottom + 2}));
    EXPECT_EQ(warnings[0].textColour, redColour);
    EXPECT_FALSE(warnings[0].font.bold);
    EXPECT_DOUBLE_EQ(warnings[0].font.points, 8.0 * 15 / 7);

    // Only the flag is cleared; the piece still runs past the end, yet no warning is drawn.
    layout.layoutParts[2].warning = false;
    surface.forget();
    draw();
    EXPECT_TRUE(surface.textsEqualTo(overLengthWarning).empty());
}

TEST_F(LayoutDrawingTest, FullWidthPieceShowsOnlyItsLengthOutsideTheStock) {
    const int16_t lumber = addStock(0);
    // 89 wide, the whole stock width, so the label has no type number and stands outside the
    // piece.
    addPart(lumber, 0, 0, 600, 89);
    draw();
    EXPECT_TRUE(surface.textsContaining("(3)").empty());
    const std::optional<DrawCall> label = onlyText("600");
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->font.bold);
    EXPECT_EQ(label->textColour, blackColour);
    // Centred on x + 3 + (length + 1) / 2, its foot 3 above the piece.
    const double width = 3 * em(5) / 2;
    // With the piece at 0, em(5) is 32 and the three half-width characters are 48 wide: 3 + 300.5
    // - 24 = 279.5.
    EXPECT_DOUBLE_EQ(label->points[0].x, 3 + 601.0 / 2 - width / 2);
    // Its top is 3 + 32 = 35 above the row top.
    EXPECT_DOUBLE_EQ(label->points[0].y, row(0).top - 3 - em(5));
}

TEST_F(LayoutDrawingTest, FullWidthPieceBelowItsRowTopHasItsLengthUnderTheRow) {
    const int16_t lumber = addStock(0);
    // Two below the row top, the piece no longer starts at it, and its label goes under the row
    // instead.
    addPart(lumber, 0, 2, 600, 89);
    draw();
    const std::optional<DrawCall> label = onlyText("600");
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(label->points[0].y, row(0).bottom + 3);
}

struct LabelCase {
    const char* name;
    int16_t material;
    float length;
    float width;
    const char* text;
    double k; // divisor of the font size actually used
    bool bold;
    bool inside; // vertically centred in the piece, else foot 3 above it
};

// At k = 5, 600 (3) is 7 × 16 = 112 pixels and fits 600. 80 (3) needs 96 > 80 and 100 (3) needs
// 112 > 100, so both drop to k = 10 (em 16). The 細材 stock is 20 wide, below the 32-pixel line, so
// its label goes above, plain and black.
TEST_F(LayoutDrawingTest, PieceLabelFitsTheFullTextOrHalvesItOrMovesAbove) {
    // Em of k = 5 is 32 pixels; "600 (3)" is 7 half-width characters.
    const std::vector<LabelCase> cases = {
        {"board piece, label fits", 1, 600, 300, "600 (3)", 5, true, true},
        {"board piece shorter than its label", 1, 80, 300, "80 (3)", 10, true, true},
        {"lumber piece shorter than its label", 0, 100, 89, "100 (3)", 10, true, true},
        {"line higher than the stock", 3, 600, 10, "600 (3)", 5, false, false},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        layout = LayoutTables{};
        surface.forget();
        // Cuts the list back to the three fixture materials, so the added one is always material
        // 3.
        materials.workMaterials.resize(3);
        addMaterial("細材", 10, 20, 1820, "1");
        const int16_t stock = addStock(c.material);
        addPart(stock, 50, 0, c.length, c.width);
        draw();
        const std::optional<DrawCall> label = onlyText(c.text);
        ASSERT_TRUE(label);
        EXPECT_DOUBLE_EQ(label->font.points, 8.0 * 15 / c.k);
        EXPECT_EQ(label->font.bold, c.bold);
        EXPECT_EQ(label->textColour, c.bold ? pieceContrast : blackColour);
        const double height = 8.0 * 15 / c.k * 96 / 72;
        const double top = row(0).top;
        // Inside, the text is centred on row top + 3 + width / 2; otherwise its foot stands 3
        // above the row top.
        const double expectedTop = c.inside ? top + 3 + c.width / 2 - height / 2 : top - 3 - height;
        EXPECT_DOUBLE_EQ(label->points[0].y, expectedTop);
        // Half an em per character, since every label here is half-width.
        const double textWidth = 0.5 * height * static_cast<double>(std::string(c.text).size());
        // With the piece at x 50, the text is centred on 53 + (length + 1) / 2.
        EXPECT_DOUBLE_EQ(label->points[0].x, 50 + 3 + (c.length + 1) / 2 - textWidth / 2);
    }
}

struct RemainingCase {
    const char* lengthFormat;
    bool japanese;
    const char* text;
};

TEST_F(LayoutDrawingTest, RemainingLengthFollowsTheDisplayFormatAndLanguage) {
    // Column 1 is widened so that entry 323 exists to hold the English prefix.
    shell.language.languageTable[1].resize(400);
    shell.language.languageTable[1][323] = "Rest ";
    // 1820 - 1007.4 = 812.6: the whole-number format rounds it to 813, and the one-decimal format
    // keeps 812.6. The Japanese text ends in mm and a space, the English one in mm alone.
    const std::vector<RemainingCase> cases = {
        {"###0", true, "残り813mm "},
        {"###0.0", true, "残り812.6mm "},
        {"###0", false, "Rest 813mm"},
    };
    for (const RemainingCase& c : cases) {
        SCOPED_TRACE(c.text);
        layout = LayoutTables{};
        surface.forget();
        shell.language.languageCode = c.japanese ? "JP" : "EN";
        shell.language.languageColumn = c.japanese ? 0 : 1;
        settings.lengthFormat = c.lengthFormat;
        const int16_t lumber = addStock(0);
        addPart(lumber, 0, 0, 1007.4f, 89);
        draw();
        EXPECT_FLOAT_EQ(layout.stocks[0].remaining, 1820 - 1007.4f);
        const std::optional<DrawCall> remaining = onlyText(c.text);
        ASSERT_TRUE(remaining);
        const double em7 = em(7);
        // em(7) is about 22.9 pixels: the text starts half an em past the stock's end and one em
        // above the row bottom.
        EXPECT_DOUBLE_EQ(remaining->points[0].x, 1820 + em7 / 2);
        EXPECT_DOUBLE_EQ(remaining->points[0].y, row(0).bottom - em7);
    }
}

TEST_F(LayoutDrawingTest, StockWithFreePlacementShowsNoRemainingLength) {
    const int16_t board = addStock(1);
    layout.stocks[static_cast<std::size_t>(board)].freePlacement = 1;
    addPart(board, 0, 0, 600, 300);
    draw();
    // A free-placement stock draws no 残り text at all.
    EXPECT_TRUE(surface.textsContaining("残り").empty());
}

TEST_F(LayoutDrawingTest, RemainingLengthIsDrawnOverTheRowsLastPiece) {
    // The second piece runs past the stock's end, where the text stands.
    const int16_t lumber = addStock(0);
    // The second piece spans 1500 to 2100, over the 1820 end where the remaining length is
    // written.
    addPart(lumber, 0, 0, 400, 89);
    addPart(lumber, 1500, 0, 600, 89);
    draw();
    const auto& calls = surface.calls();
    const auto isRemaining = [](const DrawCall& call) {
        return call.kind == Kind::text && call.text.find("残り") != std::string::npos;
    };
    const auto remaining = std::find_if(calls.begin(), calls.end(), isRemaining);
    ASSERT_NE(remaining, calls.end());
    const auto lastPolygon = std::find_if(calls.rbegin(), calls.rend(), [](const DrawCall& call) {
        return call.kind == Kind::polygon;
    });
    // rend() - lastPolygon - 1 turns the reverse iterator into the forward index of the last
    // polygon. The text must come after it so that no fill paints over it.
    EXPECT_GT(remaining - calls.begin(), calls.rend() - lastPolygon - 1);
}

TEST_F(LayoutDrawingTest, StepAtASquareEndGetsASolidLineAndItsDimensionAbove) {
    const int16_t lumber = addStock(0);
    LayoutPart& part = addPart(lumber, 100, 0, 600, 89);
    // Offset 1 alone (30) at a square right end is a step, not a slant.
    part.endOffsets = {0, 30, 0, 0, 0, 0, 0, 0, 0};
    draw();
    const double top = row(0).top;
    // The step's line crosses the piece at 700 - 30 = 670, over its full height.
    EXPECT_TRUE(hasLine({670, top}, {670, top + 89}, LineStyle::solid));
    // Extension lines rise 20 from the end at 700 and from the step at 670, and the dimension line
    // joins them 12 above the top.
    EXPECT_TRUE(hasLine({700, top}, {700, top - 20}, LineStyle::solid));
    EXPECT_TRUE(hasLine({670, top}, {670, top - 20}, LineStyle::solid));
    EXPECT_TRUE(hasLine({700, top - 12}, {670, top - 12}, LineStyle::solid));
    const std::optional<DrawCall> value = onlyText("30");
    ASSERT_TRUE(value);
    // The text's foot stays above the dimension line.
    EXPECT_LT(value->points[0].y + em(8), top - 12);
}

TEST_F(LayoutDrawingTest, CutBackPlacesFollowTheEndAngleAndRotation) {
    {
        // A step at an end above 90 degrees: the line across is dotted.
        const int16_t lumber = addStock(0);
        LayoutPart& part = addPart(lumber, 100, 0, 600, 89);
        // Offsets 1 (30) and 4 (5) do not pair, so the 120 end is not angled and is drawn as a
        // step.
        part.endOffsets = {0, 30, 0, 0, 5, 0, 0, 0, 0};
        part.endAngles = {90, 120, 0, 0, 0};
        draw();
        EXPECT_TRUE(hasLine({670, row(0).top}, {670, row(0).top + 89}, LineStyle::dotted));
    }
    {
        // An angled end above 90 degrees: the dimension stands below the piece.
        layout = LayoutTables{};
        surface.forget();
        const int16_t board = addStock(1);
        LayoutPart& part = addPart(board, 100, 0, 600, 300);
        // Offsets 1 to 4, all 20, pair up, so the 135 end is angled. Its dimension line spans 40,
        // from 660 to 700, below the piece, with its text 13 below the bottom.
        part.endOffsets = {0, 20, 20, 20, 20, 0, 0, 0, 0};
        part.endAngles = {90, 135, 0, 0, 0};
        draw();
        const double bottom = row(0).top + 300;
        EXPECT_TRUE(hasLine({700, bottom}, {700, bottom + 20}, LineStyle::solid));
        EXPECT_TRUE(hasLine({660, bottom + 12}, {700, bottom + 12}, LineStyle::solid));
        ASSERT_TRUE(onlyText("40"));
        EXPECT_DOUBLE_EQ(onlyText("40")->points[0].y, bottom + 13);
    }
    {
        // A rotated piece: the left end's cut-back runs down from its top edge,
        // right of the piece; a left cut shared with the piece before is not dimensioned.
        layout = LayoutTables{};
        surface.forget();
        const int16_t board = addStock(1);
        // Rotated, 300 long and 600 wide, the piece ends at x 400. The cut-back's extension lines
        // therefore run 20 to the right of it, at the top and at top + 25.
        LayoutPart& part = addPart(board, 100, 0, 300, 600);
        part.rotated = 1;
        part.endOffsets = {0, 0, 0, 0, 0, 25, 0, 0, 0};
        draw();
        const double top = row(0).top;
        EXPECT_TRUE(hasLine({400, top}, {420, top}, LineStyle::solid));
        EXPECT_TRUE(hasLine({400, top + 25}, {420, top + 25}, LineStyle::solid));
        EXPECT_TRUE(hasLine({100, top + 25}, {400, top + 25}, LineStyle::solid));
        ASSERT_TRUE(onlyText("25"));
        // The 25 stands at 413, between the piece's end at 400 and the extension lines' end at
        // 420.
        EXPECT_DOUBLE_EQ(onlyText("25")->points[0].x, 413);

        // Once shared with the piece before, the left cut loses its dimension text.
        layout.layoutParts[1].sharedCut = true;
        surface.forget();
        draw();
        EXPECT_FALSE(onlyText("25"));
    }
}

TEST_F(LayoutDrawingTest, EndAnglesShowTheAcuteAngleUnlessSquare) {
    const int16_t board = addStock(1);
    LayoutPart& part = addPart(board, 100, 0, 600, 300);
    // Both ends are angled: the right end's 40s pair at offsets 1 and 2, and the left end's 30s at
    // 7 and 8.
    part.endOffsets = {0, 40, 40, 0, 0, 0, 0, 30, 30};
    part.endAngles = {45, 120, 0, 0, 0};
    LayoutPart& square = addPart(board, 800, 0, 600, 300);
    square.endAngles = {89.6f, 180, 0, 0, 0};
    draw();
    const double top = row(0).top;
    const double em8 = em(8);

    const std::optional<DrawCall> left = onlyText(" 45ﾟ");
    ASSERT_TRUE(left);
    // The left text, led by a space, starts half the left cut-back (30 / 2) into the piece, one
    // line above the piece's bottom.
    EXPECT_DOUBLE_EQ(left->points[0].x, 100 + 30.0 / 2);
    EXPECT_DOUBLE_EQ(left->points[0].y, top + 300 - 1 - em8);

    const std::optional<DrawCall> right = onlyText("60ﾟ");
    ASSERT_TRUE(right);
    // 120 is shown as its acute 60. With em(8) at 20, x is 700 - 10 - 30 = 660, and the top is 3
    // below the row top.
    EXPECT_DOUBLE_EQ(right->points[0].x, 700 - 40.0 / 4 - 1.5 * em8);
    EXPECT_DOUBLE_EQ(right->points[0].y, top + 3);

    // 89.6 made whole is 90, and 180 is square too: no more angle texts.
    EXPECT_EQ(surface.textsContaining("ﾟ").size(), 2u);
}

TEST_F(LayoutDrawingTest, WidthLabelStandsLeftOfTheRowOrInsideThePiece) {
    const int16_t lumber = addStock(0);
    const int16_t board = addStock(1);
    // Lumber 89 wide fills its row, so its width goes left of the row, one em(5) before x 0,
    // centred on the row.
    addPart(lumber, 0, 0, 600, 89);
    addPart(board, 0, 0, 200, 300);
    // Board pieces 200 long at 0 and 600 long at 300, 400 below the row top; both show 300 inside.
    addPart(board, 300, 400, 600, 300);
    draw();
    const std::optional<DrawCall> full = onlyText("89");
    ASSERT_TRUE(full);
    EXPECT_DOUBLE_EQ(full->points[0].x, -em(5));
    EXPECT_DOUBLE_EQ(full->points[0].y, row(0).top + 3 + 89.0 / 2 - em(5) / 2);

    const std::vector<DrawCall> inside = surface.textsEqualTo("300");
    ASSERT_EQ(inside.size(), 2u);
    // A short piece: k = 6; a long one keeps the remaining length's k = 7.
    EXPECT_DOUBLE_EQ(inside[0].points[0].x, 3);
    EXPECT_DOUBLE_EQ(inside[0].font.points, 8.0 * 15 / 6);
    EXPECT_DOUBLE_EQ(inside[1].points[0].x, 303);
    EXPECT_DOUBLE_EQ(inside[1].font.points, 8.0 * 15 / 7);
    EXPECT_FALSE(inside[1].font.bold);
}

TEST_F(LayoutDrawingTest, StockLabelOncePerMaterialAboveItsFirstRow) {
    const int16_t first = addStock(0);
    const int16_t second = addStock(0);
    const int16_t board = addStock(1);
    addPart(first, 0, 0, 600, 89);
    addPart(second, 0, 0, 600, 89);
    addPart(board, 0, 0, 600, 300);
    draw();
    // Two 2x4 rows in succession share one label, on the first of them.
    const std::vector<DrawCall> lumberLabels = surface.textsEqualTo("2x4 (1820mm) ");
    ASSERT_EQ(lumberLabels.size(), 1u);
    EXPECT_TRUE(lumberLabels[0].font.bold);
    EXPECT_EQ(lumberLabels[0].font.face, "ＭＳ ゴシック");
    const double em4 = 8.0 * 15 / 4 * 96 / 72;
    // em4 is 8 × 15 / 4 points, 40 pixels, so the label starts 80 left of the rows and 40 + 100 /
    // 3 above the first row's top.
    EXPECT_DOUBLE_EQ(lumberLabels[0].points[0].x, -2 * em4);
    EXPECT_DOUBLE_EQ(lumberLabels[0].points[0].y, row(first).top - em4 - 100.0 / 3);
    EXPECT_EQ(surface.textsEqualTo("合板 (1820mm) ").size(), 1u);
}

TEST_F(LayoutDrawingTest, EveryPieceIsDrawnAndShownAgain) {
    const int16_t first = addStock(0);
    const int16_t second = addStock(0);
    // shown values of 2 and 0 are counts left over from a merge.
    addPart(first, 0, 0, 1820, 89).shown = 2;
    addPart(second, 0, 0, 1820, 89).shown = 0;
    draw();
    // Drawing resets every piece's shown to 1, so both lengths are labelled.
    EXPECT_EQ(layout.layoutParts[1].shown, 1);
    EXPECT_EQ(layout.layoutParts[2].shown, 1);
    EXPECT_EQ(surface.textsEqualTo("1820").size(), 2u);
}

TEST_F(LayoutDrawingTest, RowFilterLeavesOtherRowsOutInTheirPlaces) {
    const int16_t lumber = addStock(0);
    const int16_t board = addStock(1);
    addPart(lumber, 0, 0, 600, 89);
    addPart(board, 0, 0, 700, 300);
    // Filter by thickness with 12 selected: only the 12-mm board row is drawn.
    settings.rowFilter.mode = RowFilter::Mode::byThickness;
    settings.rowFilter.selectedIndex = 1;
    settings.rowFilter.selectedText = "12";
    draw();
    EXPECT_TRUE(surface.textsContaining("2x4").empty());
    // The lumber row's stock label and its 600 piece are both left out.
    EXPECT_TRUE(surface.textsContaining("600").empty());
    ASSERT_TRUE(onlyText("700 (3)"));
    // The board's row keeps its place below the hidden lumber row.
    EXPECT_EQ(row(board).top, row(lumber).bottom + 110);
}

TEST_F(LayoutDrawingTest, RowsOutOfViewArePassedOverAsIfDrawn) {
    // Two runs of 2x4 stocks around a board: the label of each run stands
    // on its first row only.
    const int16_t stocks[] = {addStock(0), addStock(0), addStock(1), addStock(0), addStock(0)};
    // Stocks 0, 1, 3 and 4 are 2x4 and stock 2 is the board, with pieces 300 wide against 89.
    for (const int16_t stock : stocks)
        addPart(stock, 0, 0, 600, stock == 2 ? 300.0f : 89.0f);
    // draw() empties rowOffsets, so a copy is kept to place the pieces again for the second pass.
    std::vector<float> offsets(rowOffsets.begin(), rowOffsets.end());
    draw();
    const std::vector<DrawCall> whole = surface.calls();

    surface.forget();
    rowOffsets.assign(offsets.begin(), offsets.end());
    // Rows 1, 2 and 4 are in view; rows 0 and 3, which carry the two runs' labels, are out.
    settings.rowsInView = [](int16_t stock) { return stock >= 1 && stock != 3; };
    draw();
    const std::vector<DrawCall>& part = surface.calls();
    // Every call drawn is a call of the whole pass, in its order, and the
    // second 2x4 row (the first of its run in view) has no label of its own.
    std::size_t at = 0;
    // Greedy match: each call of the partial pass must turn up, by kind, points and text, further
    // on in the whole pass.
    for (const DrawCall& call : part) {
        while (at < whole.size() &&
               !(whole[at].kind == call.kind && whole[at].points == call.points &&
                 whole[at].text == call.text))
            ++at;
        ASSERT_LT(at, whole.size()) << "a call the whole pass does not make: " << call.text;
        ++at;
    }
    // Rows 1 and 4 are not the first of their runs, so no 2x4 label is drawn; the board row in
    // view keeps its own label.
    EXPECT_EQ(surface.textsContaining("2x4").size(), 0u);
    EXPECT_EQ(surface.textsContaining("合板").size(), 1u);
    // Rows out of view draw nothing.
    EXPECT_LT(part.size(), whole.size());
}

TEST_F(LayoutDrawingTest, NothingIsDrawnWithoutPartsOrWhileHidden) {
    addStock(0);
    // A stock without pieces draws nothing.
    EXPECT_FALSE(draw().drawn);
    addPart(0, 0, 0, 600, 89);
    settings.windowVisible = false;
    // A hidden window records no calls at all.
    EXPECT_FALSE(draw().drawn);
    EXPECT_TRUE(surface.calls().empty());

    settings.windowVisible = true;
    const LayoutDrawingResult result = draw();
    EXPECT_TRUE(result.drawn);
    // A drawn pass begins by clearing the surface.
    EXPECT_EQ(surface.calls().front().kind, Kind::clear);
    // CInt(scale height / 10 * zoom + 100) with height 3000 and zoom 15.
    EXPECT_EQ(result.verticalScrollMaximum, 4600);
}

} // namespace
} // namespace hozokko
