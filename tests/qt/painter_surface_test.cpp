// Tests of the QPainter surface through its files: PNG pixels, PDF pages,
// SVG text, the font substitution and a failed write.
#include "platform/qt/painter_surface.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/qt/surface_export.h"
#include "platform/surface_polygons.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

// Fixture giving each test its own folder under the system temporary directory, named by the run's
// random seed and the test's name, so the files of one test never meet those of another; every
// file the test writes goes inside it.
class PainterSurfaceTest : public ::testing::Test {
protected:
    PainterSurfaceTest() {
        folder =
            fs::temp_directory_path() /
            ("hozokko_qt_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // create_directories also makes any missing parents. The missing-folder test relies on
        // this folder existing while a subfolder inside it does not.
        fs::create_directories(folder);
    }
    // Runs after the test body even when an ASSERT has ended it early, so the folder and
    // everything written into it are always removed.
    ~PainterSurfaceTest() override { fs::remove_all(folder); }

    // Reads the whole file as bytes. Binary mode keeps the PDF and SVG bytes exactly as written. A
    // file that cannot be opened gives an empty string, which the callers' checks then fail on.
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
};

TEST_F(PainterSurfaceTest, PngHasItsSizeAndTheFilledPolygonInItsColour) {
    const fs::path file = folder / "layout.png";
    const std::string error = writePng(file, 300, 200, 96, [](Surface& surface) {
        // Layout millimetres from (-100, -50), two per pixel.
        surface.setScale({-100, -50, 600, 400});
        surface.setFill({0x0080C0FF, FillStyle::solid}); // stored as BGR: orange
        // The scale puts user (-100, -50) at pixel (0, 0) and 600 x 400 units over 300 x 200
        // pixels, two units a pixel. The box corners (0, 0) and (200, 100) therefore land on
        // pixels ((0+100)/2, (0+50)/2) = (50, 25) and ((200+100)/2, (100+50)/2) = (150, 75).
        const std::array<double, 8> box{0, 0, 200, 0, 200, 100, 0, 100};
        fillPolygon(surface, mapToDevice(surface), box);
    });
    ASSERT_EQ(error, "");
    const QImage image(QString::fromStdString(file.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 300);
    EXPECT_EQ(image.height(), 200);
    // The box covers pixels (50, 25) to (150, 75).
    EXPECT_EQ(image.pixelColor(100, 50), QColor(0xFF, 0xC0, 0x80));
    // Pixel (20, 10) is above and left of the box, and (160, 50) is right of its edge at 150; both
    // keep the white background.
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(160, 50), QColor(Qt::white));
    // No file with the ".partial" suffix may be left beside the finished image.
    EXPECT_FALSE(fs::exists(folder / "layout.png.partial"));
}

TEST_F(PainterSurfaceTest, PdfHasOnePagePerDrawnSheet) {
    const fs::path file = folder / "layout.pdf";
    int drawn = 0;
    // The callback gets the page number and returns whether another page follows. Pages 1 and 2
    // return true and page 3 returns false, so exactly three sheets are drawn.
    const std::string error = writePdf(file, PdfPageSetup{}, [&](Surface& surface, int page) {
        ++drawn;
        surface.setFont({"ＭＳ ゴシック", 12, true});
        surface.text(100, 100, "木取り図 " + std::to_string(page));
        return page < 3;
    });
    ASSERT_EQ(error, "");
    EXPECT_EQ(drawn, 3);
    const std::string pdf = contents(file);
    ASSERT_GE(pdf.size(), 5u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The search includes the newline so "/Type /Pages", whose next character is 's', is not
    // counted as a page.
    std::size_t pages = 0;
    for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos;
         at = pdf.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_EQ(pages, 3u);
}

TEST_F(PainterSurfaceTest, SvgHoldsTheDrawnShapesAndText) {
    const fs::path file = folder / "layout.svg";
    const std::string error = writeSvg(file, 400, 300, 96, [](Surface& surface) {
        surface.setPen({0x000000, 1, LineStyle::dotted});
        surface.line(10, 10, 200, 10);
        surface.setTextColour(0x0000FF);
        surface.setFont({"ＭＳ Ｐゴシック", 10, false});
        surface.text(10, 50, "813mm");
        surface.text(10, 80, "残り");
    });
    ASSERT_EQ(error, "");
    // Text stays text, split by script as Qt writes it.
    const std::string svg = contents(file);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find(">813mm</text>"), std::string::npos);
    EXPECT_NE(svg.find("残"), std::string::npos);
    EXPECT_NE(svg.find("#ff0000"), std::string::npos); // 0x0000FF stored as BGR is red
}

// Each case checks both the name mapping and that the painter's font really resolves to that
// family. The latter holds only where those fonts are installed.
TEST_F(PainterSurfaceTest, FontNamesOfTheDataMapToInstalledFonts) {
    struct Case {
        const char* face;
        const char* family;
    };
    const std::array<Case, 4> cases{{
        {"ＭＳ ゴシック", "Noto Sans Mono CJK JP"},
        {"ＭＳ Ｐゴシック", "Noto Sans CJK JP"},
        {"ＭＳ 明朝", "Noto Serif CJK JP"},
        {"MS Sans Serif", "DejaVu Sans"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(substituteFontFamily(c.face), c.family);
        const QFontInfo installed(painterFont({c.face, 10, false}));
        EXPECT_EQ(installed.family().toStdString(), c.family);
    }
}

TEST_F(PainterSurfaceTest, TextMetricsAreInUserUnitsOfTheScale) {
    QImage image(400, 200, QImage::Format_RGB32);
    // 3780 dots per metre is 96.012 per inch, which gives 16 pixels for a 12-point em.
    image.setDotsPerMeterX(3780); // 96 pixels per inch
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    PainterSurface surface(painter, DeviceSize::fromPixels(400, 200, 96));
    surface.setScale({0, 0, 800, 400});            // two units per pixel
    surface.setFont({"ＭＳ ゴシック", 12, false}); // 16 pixels an em
    const double height = surface.textHeight();
    // 16 pixels at two units a pixel is 32 units. The bounds 28.8 to 51.2 leave room for the line
    // spacing a font adds around the em.
    EXPECT_GT(height, 2 * 16 * 0.9);
    EXPECT_LT(height, 2 * 16 * 1.6);
    // The fixed-pitch face: a full-width character is two half-width ones.
    EXPECT_NEAR(surface.textWidth("残"), surface.textWidth("12"), 0.01);
    // Two half-width digits of half an em each are 16 pixels, or 32 units at two units a pixel.
    EXPECT_NEAR(surface.textWidth("12"), 2 * 2 * 8, 0.5);
}

// The error must name the full path, and no partial file may remain at it.
TEST_F(PainterSurfaceTest, WriteIntoAMissingFolderFailsNamingTheFile) {
    const fs::path file = folder / "no such folder" / "layout.png";
    const std::string error = writePng(file, 10, 10, 96, [](Surface&) {});
    EXPECT_NE(error.find(file.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace hozokko
