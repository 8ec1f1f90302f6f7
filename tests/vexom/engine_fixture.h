// A small engine scene for the engine tests: a view, an engine started on it
// with a black background and unlit drawing, and helpers that add boxes and
// squares. Every test ends by checking that no engine object was left alive.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/vexom/retained_mode_utility.h"
#include "platform/vexom/vexom.h"

namespace hozokko::vexom::testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr int32_t width = 200;
    static constexpr int32_t height = 100;

    void SetUp() override {
        baseline_ = d3dGetObjectCount();
        view = d3dCreateView(width, height);
        ASSERT_EQ(d3dInit(view, &record, 0), 1);
        d3dSetBackColor(&record, D3DRMCreateColorRGB(0, 0, 0));
        d3dSetDeviceQuality(&record, fillSolid); // flat, unlit: colours as given
        d3dSetRenderMode(&record, renderBlendedTransparency | renderSortedTransparency);
    }

    void TearDown() override {
        for (Handle h : owned_)
            d3dRelease(h);
        d3dQuit(&record);
        d3dRelease(view);
        EXPECT_EQ(d3dGetObjectCount(), baseline_) << "engine objects left alive";
    }

    // Keeps a handle until the end of the test.
    Handle keep(Handle h) {
        owned_.push_back(h);
        return h;
    }

    // A box centred on `centre` with half-sizes `half`, faces outward, in a
    // new frame under the scene.
    Handle addBox(Vector centre, Vector half, Colour colour) {
        const Handle builder = keep(d3dCreateMeshBuilder(&record));
        const float a = half.x, b = half.y, c = half.z;
        const Vector corners[8] = {{a, b, -c}, {a, -b, -c}, {-a, -b, -c}, {-a, b, -c},
                                   {a, b, c},  {a, -b, c},  {-a, -b, c},  {-a, b, c}};
        for (const Vector& v : corners)
            d3dAddVertexMB(builder, v.x, v.y, v.z);
        const int32_t faces[6][4] = {{0, 1, 2, 3}, {3, 2, 6, 7}, {7, 6, 5, 4},
                                     {4, 5, 1, 0}, {0, 3, 7, 4}, {5, 6, 2, 1}};
        for (const auto& face : faces)
            d3dAddFaceIndexed(builder, 4, face, nullptr);
        d3dSetColorMB(builder, colour);
        place(builder, centre);
        return builder;
    }

    // A square facing the camera (corners clockwise as seen), with texture
    // coordinates (0, 0) at its top left and (1, 1) at its bottom right.
    Handle addSquare(Vector centre, float half, Colour colour) {
        const Handle builder = keep(d3dCreateMeshBuilder(&record));
        d3dAddVertexMB(builder, -half, half, 0);
        d3dAddVertexMB(builder, half, half, 0);
        d3dAddVertexMB(builder, half, -half, 0);
        d3dAddVertexMB(builder, -half, -half, 0);
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int32_t i = 0; i < 4; ++i)
            d3dSetTextureCoordMB(builder, i, uv[i][0], uv[i][1]);
        const int32_t face[4] = {0, 1, 2, 3};
        d3dAddFaceIndexed(builder, 4, face, nullptr);
        d3dSetColorMB(builder, colour);
        place(builder, centre);
        return builder;
    }

    void place(Handle visual, Vector at) {
        const Handle frame = keep(d3dCreateFrame(&record, record.scene));
        d3dSetPosition(frame, 0, at.x, at.y, at.z);
        d3dAddVisual(frame, visual);
    }

    RgbaPixel pixel(int32_t x, int32_t y) const { return d3dGetViewImage(view)->pixel(x, y); }

    DeviceRecord record;
    Handle view = 0;

private:
    int32_t baseline_ = 0;
    std::vector<Handle> owned_;
};

inline bool near(RgbaPixel a, RgbaPixel b, int tolerance = 1) {
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline ::testing::AssertionResult pixelIs(RgbaPixel actual, RgbaPixel expected, int tolerance = 1) {
    if (near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

inline constexpr RgbaPixel black{0, 0, 0, 255};
inline constexpr RgbaPixel red{255, 0, 0, 255};
inline constexpr RgbaPixel green{0, 255, 0, 255};
inline constexpr RgbaPixel blue{0, 0, 255, 255};
inline constexpr RgbaPixel white{255, 255, 255, 255};

} // namespace hozokko::vexom::testing
