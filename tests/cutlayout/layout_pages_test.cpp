// Tests of the printed cut-layout pages through the recording surface: where
// rows start and break, the header sizes, the colour schemes and the
// material list with its runs, prices and total, over more than one page
// when it is long.
#include "cutlayout/layout_pages.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cutlayout/layout_rows.h"
#include "platform/recording_surface.h"
#include "shell/language_table.h"

namespace hozokko {
namespace {

using Kind = DrawCall::Kind;

// Every test piece uses this palette slot. The constructor gives it a known colour and contrast,
// so the colour scheme test can recognise the piece's fill and its label's text colour by these
// values.
constexpr int16_t pieceType = 3;
constexpr Colour pieceColour = 0x00336699;
constexpr Colour pieceContrast = 0x00CC9966;

// An A4 landscape sheet at 96 pixels per inch.
DeviceSize a4(bool landscape) {
    // Swapping the pixel sizes turns the sheet, so the header test can check that the page keeps
    // 794/1123 or 1123/794 as its aspect.
    return landscape ? DeviceSize::fromPixels(1123, 794, 96)
                     : DeviceSize::fromPixels(794, 1123, 96);
}

class LayoutPagesTest : public ::testing::Test {
protected:
    // Japanese is selected because the tests search for the Japanese page texts. Text and number
    // fonts are fixed at 8 points, which the list-size test scales its expectations from.
    LayoutPagesTest() {
        selectJapanese(shell.language);
        shell.palette.paletteColour[pieceType] = pieceColour;
        shell.palette.paletteContrast[pieceType] = pieceContrast;
        settings.drawing = defaultDrawingSettings(shell);
        settings.drawing.textFont = {"Sans", 8};
        settings.drawing.numberFont = {"Sans", 8};
        settings.workTitle = "本棚";
        settings.printed = {2024, 5, 6, 7, 8, 0};
        // addStock indexes workMaterials by the material number, so the order of pushes matters:
        // 2x4 becomes material 0 and 1x4 material 1.
        for (const char* name : {"2x4", "1x4"}) {
            MaterialRecord m;
            m.number = static_cast<int16_t>(materials.materialCount());
            m.name = name;
            m.groupType = "1";
            materials.workMaterials.push_back(m);
        }
    }

    // A stock of 1820 x 89 x 38 with one piece of 900 as wide as it.
    void addStock(int16_t material, int32_t price = 0) {
        // Stocks are 0-based (the post-increment gives the old count as the new index), but layout
        // parts are 1-based: the pre-increment below leaves slot 0 unused, and layOut walks
        // 1..layoutCount.
        const int16_t s = layout.stockCount++;
        StockRecord& stock = layout.stocks[static_cast<std::size_t>(s)];
        stock = {};
        stock.material = material;
        stock.materialName = materials.workMaterials[static_cast<std::size_t>(material)].name;
        stock.length = 1820;
        stock.width = 89;
        stock.thickness = 38;
        stock.price = price;
        layout.highestStock = layout.stockCount;
        LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(++layout.layoutCount)];
        part = {};
        part.stock = s;
        part.length = 900;
        part.width = 89;
        part.typeNumber = pieceType;
        part.endAngles = {90, 90, 0, 0, 0};
    }

    // layoutRows computes the stock rows from the stocks and placement.rowSpacing. Then each part
    // is put on its row's top, so drawn pieces sit on their stocks. render calls this on every
    // page, so a change to the layout or the spacing between renders takes effect.
    void layOut() {
        layoutRows(layout, placement);
        for (int i = 1; i <= layout.layoutCount; ++i) {
            LayoutPart& part = layout.layoutParts[static_cast<std::size_t>(i)];
            part.y = layout.stockRows[static_cast<std::size_t>(part.stock)].top;
        }
    }

    // renderPage returns the total number of pages, which the tests compare with pageCount and
    // with the "Page:n/m" counter.
    int render(RecordingSurface& surface, int page) {
        layOut();
        return renderPage(surface, layout, materials, shell, settings, page, false);
    }

    // The tops (user units) of the stock outlines drawn: closed rectangles
    // from x 0 as long as a stock.
    static std::vector<double> rowTops(const RecordingSurface& surface) {
        // A polyline of five points is a closed rectangle (four corners and the return to the
        // first). Its first point at x 0 and its second at x 1820 pick out the stock outlines from
        // the other rectangles. The first point's y is the row top.
        std::vector<double> tops;
        for (const DrawCall& call : surface.callsOfKind(Kind::polyline)) {
            const SurfacePoint a = surface.toUser(call.points[0]);
            const SurfacePoint b = surface.toUser(call.points[1]);
            if (call.points.size() == 5 && std::abs(a.x) < 0.01 && std::abs(b.x - 1820) < 0.01)
                tops.push_back(a.y);
        }
        return tops;
    }

    static double userLine(const RecordingSurface& surface, const Font& font) {
        // Points become device pixels at ppi/72 and are then turned into user height. For example,
        // 8 points at 96 per inch is about 10.67 pixels.
        return surface.pixelsToUserHeight(font.points * surface.device().pixelsPerInchY / 72);
    }

    ShellState shell;
    MaterialTables materials;
    LayoutTables layout;
    PlacementState placement;
    PrintPageSettings settings;
};

TEST_F(LayoutPagesTest, FirstRowStartsBelowTheHeaderAsTheRowSpacingAndTextSizeSay) {
    struct Case {
        double textSize;
        const char* rowSpacing;
        bool oneTextLine; // else rowSpacing - 100
    };
    for (const Case& c : {Case{14, "100", true}, Case{8, "100", false}, Case{8, "200", false},
                          Case{14, "50", true}}) {
        SCOPED_TRACE(c.rowSpacing);
        // Each case starts from an empty layout with a single stock. The spacing goes into both
        // settings and placement, because the pages read the former and layoutRows the latter.
        layout = {};
        addStock(0);
        settings.drawing.textFont.size = c.textSize;
        settings.rowSpacing = c.rowSpacing;
        placement.rowSpacing = c.rowSpacing;
        RecordingSurface surface(a4(true));
        render(surface, 1);
        const std::vector<double> tops = rowTops(surface);
        ASSERT_EQ(tops.size(), 1u);
        const Font heading = surface.textsContaining("2x4 (1820mm)").at(0).font;
        // Size 14 puts the first row one heading line down, whether the spacing is "100" or "50".
        // Size 8 puts it at spacing − 100: 0 for "100" and 100 for "200".
        const double expected = c.oneTextLine
                                    ? userLine(surface, {heading.face, heading.points, false})
                                    : std::stod(c.rowSpacing) - 100;
        EXPECT_NEAR(tops[0], expected, 0.01);
    }
}

// Fifteen stocks give 7, 7 and 1 rows. Fourteen still give three pages: the third holds no row,
// only the material list.
TEST_F(LayoutPagesTest, RowsBreakIntoPagesAndTheCounterCountsThem) {
    struct Case {
        int stocks;
        std::vector<std::size_t> rowsPerPage;
    };
    // Seven rows of 89 fit on a landscape page of W 1900; the list needs
    // room of its own.
    for (const Case& c : {Case{15, {7, 7, 1}}, Case{14, {7, 7, 0}}, Case{3, {3}}}) {
        SCOPED_TRACE(c.stocks);
        layout = {};
        for (int i = 0; i < c.stocks; ++i)
            addStock(0, 100);
        const int pages = static_cast<int>(c.rowsPerPage.size());
        for (int page = 1; page <= pages; ++page) {
            RecordingSurface surface(a4(true));
            EXPECT_EQ(render(surface, page), pages);
            const std::string counter =
                "Page:" + std::to_string(page) + "/" + std::to_string(pages);
            EXPECT_EQ(surface.textsContaining(counter).size(), 1u) << counter;
            const std::vector<double> tops = rowTops(surface);
            EXPECT_EQ(tops.size(), c.rowsPerPage[static_cast<std::size_t>(page - 1)]);
            // The page's bottom in user units, from the scale the page set on the surface.
            const double bottomEdge = surface.scale().top + surface.scale().height;
            for (double top : tops)
                EXPECT_LT(top + 89 + 100, bottomEdge + 100 - 32);
            // The total appears only once, on the last page.
            EXPECT_EQ(surface.textsContaining("材料代合計").size(), page == pages ? 1u : 0u);
        }
        RecordingSurface counting(a4(true));
        // A fresh surface counts the same pages that render reported, on rows already laid out by
        // render.
        EXPECT_EQ(pageCount(counting, layout, materials, shell, settings), pages);
    }
}

TEST_F(LayoutPagesTest, NoStocksLeaveAnEmptyPageAndNoPages) {
    RecordingSurface surface(a4(true));
    // With no stocks the page count is 0, and the surface receives only its clear.
    EXPECT_EQ(render(surface, 1), 0);
    ASSERT_EQ(surface.calls().size(), 1u);
    EXPECT_EQ(surface.calls()[0].kind, Kind::clear);
}

TEST_F(LayoutPagesTest, HeaderSizesFollowTheOrientation) {
    addStock(0);
    for (const bool landscape : {true, false}) {
        settings.landscape = landscape;
        RecordingSurface surface(a4(landscape));
        render(surface, 1);
        EXPECT_EQ(surface.textsEqualTo("木取り図").at(0).font.points, landscape ? 16 : 8);
        EXPECT_EQ(surface.textsEqualTo("作品名  本棚").at(0).font.points, landscape ? 11 : 5.5);
        EXPECT_EQ(surface.textsContaining("作成日 2024/05/06 07:08  Page:1/1").size(), 1u);
        // The page keeps the sheet's aspect.
        EXPECT_NEAR(surface.scale().height / surface.scale().width,
                    landscape ? 794.0 / 1123 : 1123.0 / 794, 1e-9);
    }
}

TEST_F(LayoutPagesTest, ColourSchemesChangeFillsAndTexts) {
    addStock(0);
    struct Case {
        ColourSchemes schemes;
        Fill pieceFill;
        Colour textColour;
        // The stock beyond its pieces and the cross-section.
        long woodFills;
    };
    // Only the first case keeps the contrast colour for piece labels; the others print black text.
    // Grey printing removes both wood fills. Hatching keeps a single wood fill. Each case expects
    // exactly one polygon in the piece fill.
    const Case cases[] = {
        {{}, {pieceColour, FillStyle::solid}, pieceContrast, 2},
        {{true, false, false}, {pieceColour, FillStyle::solid}, blackColour, 2},
        {{false, true, false}, {printGreyColour, FillStyle::solid}, blackColour, 0},
        {{false, false, true}, {pieceColour, FillStyle::diagonalCross}, blackColour, 1},
        {{false, true, true}, {printGreyColour, FillStyle::diagonalCross}, blackColour, 0},
    };
    for (const Case& c : cases) {
        settings.schemes = c.schemes;
        RecordingSurface surface(a4(true));
        render(surface, 1);
        const auto polygons = surface.callsOfKind(Kind::polygon);
        const auto filledWith = [&](const Fill& fill) {
            return std::count_if(polygons.begin(), polygons.end(),
                                 [&](const DrawCall& call) { return call.fill == fill; });
        };
        EXPECT_EQ(filledWith(c.pieceFill), 1);
        EXPECT_EQ(filledWith({layoutWoodColour, FillStyle::solid}), c.woodFills);
        EXPECT_EQ(surface.textsEqualTo("900 (3)").at(0).textColour, c.textColour);
    }
}

TEST_F(LayoutPagesTest, MaterialListHasRunsPricesAndTotal) {
    // 2x4, 2x4, 1x4, 2x4: three runs.
    addStock(0, 1280);
    addStock(0, 1280);
    addStock(1, 500);
    addStock(0, 1280);
    addStock(0, 1280);
    RecordingSurface surface(a4(true));
    render(surface, 1);
    // A run is a stretch of consecutive stocks of one material. 2x4 stocks on each side of the 1x4
    // therefore form separate runs: two at 1,280, one at 500, then two at 1,280. That gives three
    // "＠" lines and a total of 4 × 1,280 + 500 = 5,620.
    const auto runLines = surface.textsContaining("＠");
    ASSERT_EQ(runLines.size(), 3u);
    // The fields are padded to a fixed width, as the leading spaces on the 500 line show.
    EXPECT_NE(runLines[0].text.find("＠1,280 ×      2本 =       2,560"), std::string::npos)
        << runLines[0].text;
    EXPECT_NE(runLines[1].text.find("   ＠500 ×      1本 =         500"), std::string::npos);
    EXPECT_EQ(surface.textsContaining("材料代合計  ￥5,620").size(), 1u);
    EXPECT_EQ(surface.textsContaining("(材料マスターの単価を元に算出しています｡)").size(), 1u);
}

TEST_F(LayoutPagesTest, ThreeStocksAt1280AndANarrowPrintWidth) {
    for (int i = 0; i < 3; ++i)
        addStock(0, 1280);
    // At a print width of 899 or less, fonts scale by a flat 2. Otherwise they scale by
    // twipsPerUnitX/5. Either way the run line is 8·f points and the "材料名" heading 9·f.
    for (const double width : {1900.0, 899.0}) {
        settings.printWidth = width;
        RecordingSurface surface(a4(true));
        // The list and the total are on the last page, whose number pageCount gives.
        render(surface, pageCount(surface, layout, materials, shell, settings));
        const auto line = surface.textsContaining("＠1,280 ×      3本 =       3,840");
        ASSERT_EQ(line.size(), 1u);
        const double f = width <= 899 ? 2 : surface.twipsPerUnitX() / 5;
        EXPECT_NEAR(line[0].font.points, 8 * f, 1e-9);
        EXPECT_NEAR(surface.textsEqualTo("材料名").at(0).font.points, 9 * f, 1e-9);
        // 3 × 1,280 = 3,840.
        EXPECT_EQ(surface.textsContaining("￥3,840").size(), 1u);
    }
}

TEST_F(LayoutPagesTest, ManyStocksSumInWholeYenWithSeparators) {
    // 900 stocks at 3,000,000 yen: the total passes what 32 bits hold.
    for (int i = 0; i < 900; ++i)
        addStock(static_cast<int16_t>(i / 450), 3'000'000);
    RecordingSurface counting(a4(true));
    // pageCount reads the laid-out rows, so the layout is done here as render would do it.
    layOut();
    const int pages = pageCount(counting, layout, materials, shell, settings);
    RecordingSurface surface(a4(true));
    render(surface, pages);
    EXPECT_EQ(surface.textsContaining("￥2,700,000,000").size(), 1u);
}

TEST_F(LayoutPagesTest, AMaterialListLongerThanAPageGoesOnOverTheNextPages) {
    struct Case {
        int stocks;
        bool landscape;
        int listPages;
    };
    // Stocks of two materials by turns: a run each, priced apart.
    for (const Case& c : {Case{20, true, 1}, Case{300, true, 10}, Case{300, false, 4}}) {
        SCOPED_TRACE(std::to_string(c.stocks) + (c.landscape ? " landscape" : " portrait"));
        layout = {};
        settings.landscape = c.landscape;
        for (int i = 0; i < c.stocks; ++i)
            addStock(static_cast<int16_t>(i % 2), 1000 + i);
        layOut();
        RecordingSurface counting(a4(c.landscape));
        // Portrait pages are taller and hold more list lines: 300 runs take 4 list pages in
        // portrait against 10 in landscape.
        const int pages = pageCount(counting, layout, materials, shell, settings);

        std::set<std::string> listed;
        int listPages = 0;
        for (int page = 1; page <= pages; ++page) {
            RecordingSurface surface(a4(c.landscape));
            EXPECT_EQ(render(surface, page), pages);
            EXPECT_EQ(
                surface
                    .textsContaining("Page:" + std::to_string(page) + "/" + std::to_string(pages))
                    .size(),
                1u);
            const std::vector<DrawCall> lines = surface.textsContaining("＠");
            if (!lines.empty()) {
                // Each page carrying part of the list repeats the "材料名" heading.
                ++listPages;
                EXPECT_EQ(surface.textsEqualTo("材料名").size(), 1u) << page;
            }
            const double bottomEdge = surface.scale().top + surface.scale().height;
            for (const DrawCall& line : lines) {
                // insert fails on a line already seen, so a run printed on two pages is caught.
                EXPECT_TRUE(listed.insert(line.text).second) << line.text;
                // The line's top plus one line of its font must fit above the page's bottom edge.
                EXPECT_LE(surface.toUser(line.points[0]).y + userLine(surface, line.font),
                          bottomEdge)
                    << "page " << page << ": " << line.text;
            }
            EXPECT_EQ(surface.textsContaining("材料代合計").size(), page == pages ? 1u : 0u);
        }
        EXPECT_EQ(static_cast<int>(listed.size()), c.stocks);
        EXPECT_EQ(listPages, c.listPages);
    }
}

} // namespace
} // namespace hozokko
