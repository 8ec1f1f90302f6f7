// A small work drawn solid, as a wire frame and see-through, held against
// reference pictures: a change of the builder or the renderer shows up here.
// On a mismatch the actual picture and a difference picture are written into
// the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/vexom/bmp_reader.h"
#include "platform/vexom/renderer.h"
#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

using namespace vexom;

constexpr int width = 120;
constexpr int height = 90;
// Per channel; and the share of pixels that may exceed it (edges that move
// by a pixel when the rasterizer's rounding changes).
constexpr int channelTolerance = 12;
constexpr double outlierShare = 0.01;

void writeBmp(const std::filesystem::path& path, const RgbaImage& image) {
    const int rowBytes = (image.width * 3 + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * image.height);
    uint8_t header[54] = {'B', 'M'};
    const auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(image.width));
    put32(22, static_cast<uint32_t>(image.height));
    header[26] = 1;
    header[28] = 24;
    put32(34, dataSize);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<char> row(static_cast<std::size_t>(rowBytes));
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const RgbaPixel p = image.pixel(x, y);
            row[static_cast<std::size_t>(x * 3)] = static_cast<char>(p.b);
            row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<char>(p.g);
            row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<char>(p.r);
        }
        out.write(row.data(), rowBytes);
    }
}

class SceneRender : public WorkSceneFixture {
protected:
    void SetUp() override {
        WorkSceneFixture::SetUp();
        scene->setViewSize(width, height);
        // Two upright sides and a shelf between them, and a dowel in front.
        const float quarter = 1.5707964f;
        addPart(board, 400, {7300, 7300, 7500}, 2, 0, 0, 0, quarter);
        addPart(board, 400, {7700, 7300, 7500}, 2, 0, 0, 0, quarter);
        addPart(board, 382, {7309, 7600, 7500}, 2, 0, 0, quarter, 0);
        addPart(dowel, 382, {7309, 7400, 7470}, 2, 0, 0, quarter, 0);
        scene->options.size3d = 22;
        scene->updateAllCorners();
        // Half a radian about Y and X so that three faces show.
        scene->setRotation(1, 1, 0, 0.5f);
        scene->tick(1);
        scene->setRotation(0, 1, 0, 0);
    }

    void expectMatchesReference(const std::string& name) {
        scene->refreshAllParts();
        const RgbaImage actual = scene->image();
        ASSERT_EQ(actual.width, width);
        const std::filesystem::path reference =
            std::filesystem::path(HOZOKKO_TEST_DATA_DIR) / "render" / (name + ".bmp");
        const std::filesystem::path written =
            std::filesystem::current_path() / ("render-" + name + "-actual.bmp");
        const std::optional<RgbaImage> expected = readBmp(reference.string());
        if (!expected || expected->width != width || expected->height != height) {
            writeBmp(written, actual);
            FAIL() << "no usable reference " << reference << "; the picture drawn now is "
                   << written;
        }
        RgbaImage difference(width, height, packRgba(255, 255, 255, 255));
        int outliers = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const RgbaPixel a = actual.pixel(x, y), e = expected->pixel(x, y);
                const int d =
                    std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
                if (d > channelTolerance) {
                    ++outliers;
                    difference.setPixel(x, y, {255, static_cast<uint8_t>(255 - d), 0, 255});
                }
            }
        if (outliers > static_cast<int>(outlierShare * width * height)) {
            const std::filesystem::path diff =
                std::filesystem::current_path() / ("render-" + name + "-difference.bmp");
            writeBmp(written, actual);
            writeBmp(diff, difference);
            ADD_FAILURE() << name << ": " << outliers << " pixels differ from " << reference
                          << "; actual picture " << written << ", differences " << diff;
        }
    }
};

TEST_F(SceneRender, SolidMatchesItsReference) {
    expectMatchesReference("solid");
}

TEST_F(SceneRender, WireframeMatchesItsReference) {
    scene->options.wireframe = true;
    expectMatchesReference("wireframe");
}

TEST_F(SceneRender, SeeThroughMatchesItsReference) {
    scene->setSeeThrough(true);
    expectMatchesReference("see-through");
}

// Drawn in bands on several threads the picture is the single-threaded one,
// pixel for pixel, in every look and at sizes whose rows do not divide into
// whole bands; bands of 16 rows put band edges through every part.
TEST_F(SceneRender, BandsOnSeveralThreadsDrawTheSingleThreadedPicture) {
    struct Look {
        const char* name;
        bool wireframe, seeThrough;
    };
    struct Banding {
        int32_t threads, rows;
    };
    for (const auto& [viewWidth, viewHeight, size] :
         {std::tuple{width, height, 22}, std::tuple{333, 217, 45}}) {
        scene->setViewSize(viewWidth, viewHeight);
        scene->options.size3d = size;
        for (const Look look : {Look{"solid", false, false}, Look{"wireframe", true, false},
                                Look{"see-through", false, true}}) {
            SCOPED_TRACE(std::string(look.name) + " at " + std::to_string(viewWidth));
            scene->options.wireframe = look.wireframe;
            scene->setSeeThrough(look.seeThrough);
            setRenderBanding(1, 4096);
            scene->refreshAllParts();
            const RgbaImage single = scene->image();
            ASSERT_EQ(single.width, viewWidth);
            for (const Banding banding : {Banding{3, 16}, Banding{2, 48}, Banding{0, 0}}) {
                setRenderBanding(banding.threads, banding.rows);
                ASSERT_TRUE(scene->render());
                const RgbaImage banded = scene->image();
                std::size_t differing = 0;
                for (std::size_t i = 0; i < banded.pixels.size(); ++i)
                    differing += banded.pixels[i] != single.pixels[i] ? 1 : 0;
                EXPECT_EQ(differing, 0u) << banding.threads << " threads, rows " << banding.rows;
            }
        }
    }
    setRenderBanding(0, defaultBandRows);
}

} // namespace
} // namespace hozokko::testing
