// What the renderer puts on the screen: coverage, depth, blending order,
// fill modes, textures, lighting and clipping at the front plane.
#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"

namespace hozokko::vexom::testing {
namespace {

class VexomRendering : public EngineFixture {
protected:
    // Counts the pixels of the whole view that equal the colour exactly, with tolerance 0. It is
    // used where a number of pixels matters rather than a place.
    int32_t countPixels(RgbaPixel colour) const {
        int32_t n = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                n += near(pixel(x, y), colour, 0) ? 1 : 0;
        return n;
    }
};

TEST_F(VexomRendering, ASolidBoxCoversItsFrontFaceExactly) {
    // Front face at z = 9 with half-size 1: 200 / 9 = 22.2 pixels each way.
    addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    ASSERT_EQ(d3dRender(&record), 1);
    EXPECT_TRUE(pixelIs(pixel(100, 50), red));
    // With the front face at z 9, the edges fall at 100 ± 22.2, that is 77.8 and 122.2, so columns
    // 78 and 121 are the outermost red ones and 77 and 122 the first black ones. Rows 28 and 71
    // follow the same way from row 50.
    for (const auto& [x, y] : {std::pair{78, 50}, {121, 50}, {100, 28}, {100, 71}})
        EXPECT_TRUE(pixelIs(pixel(x, y), red)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{77, 50}, {122, 50}, {100, 27}, {100, 72}})
        EXPECT_TRUE(pixelIs(pixel(x, y), black)) << x << ", " << y;
}

// Parameterised on insertion order, so the depth result must come out the same whichever box is
// added first.
class VexomDepth : public EngineFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(VexomDepth, TheNearerBoxHidesTheFartherWhateverTheOrder) {
    const bool nearFirst = GetParam();
    if (nearFirst)
        addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    // The big box's front face is at z 16, giving a half-width of 200 × 4 / 16 = 50 pixels. Column
    // 60 lies inside it but outside the small box's 22 pixels, and column 20 lies outside both.
    addBox({0, 0, 20}, {4, 4, 4}, D3DRMCreateColorRGB(0, 1, 0));
    if (!nearFirst)
        addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    d3dRender(&record);
    EXPECT_TRUE(pixelIs(pixel(100, 50), red));
    EXPECT_TRUE(pixelIs(pixel(60, 50), green));
    EXPECT_TRUE(pixelIs(pixel(20, 50), black));
}

// ::testing::Bool() runs the depth test once with nearFirst false and once with it true.
INSTANTIATE_TEST_SUITE_P(VexomInsertionOrder, VexomDepth, ::testing::Bool());

TEST_F(VexomRendering, SeeThroughFacesBlendBackToFrontAfterTheOpaqueOnes) {
    // Added in the worst order: nearest see-through square first, the opaque
    // background last.
    addSquare({0, 0, 10}, 1, D3DRMCreateColorRGBA(1, 0, 0, 0.5f));
    addSquare({0, 0, 20}, 4, D3DRMCreateColorRGBA(0, 1, 0, 0.5f));
    addBox({0, 0, 40}, {30, 30, 1}, D3DRMCreateColorRGB(0, 0, 1));
    d3dRender(&record);
    // Blue, under green at one half, under red at one half.
    EXPECT_TRUE(pixelIs(pixel(100, 50), {128, 64, 63, 255}));
    // Column 70 is 30 pixels from the centre: outside the red square's 200 × 1 / 10 = 20 pixels
    // but inside the green one's 200 × 4 / 20 = 40.
    EXPECT_TRUE(pixelIs(pixel(70, 50), {0, 128, 127, 255}));
    EXPECT_TRUE(pixelIs(pixel(10, 50), blue));
}

TEST_F(VexomRendering, WithoutBlendingAlphaIsIgnored) {
    // Render mode 0 is the case without blending, so the half alpha below must leave the square
    // fully red.
    d3dSetRenderMode(&record, 0);
    addSquare({0, 0, 10}, 1, D3DRMCreateColorRGBA(1, 0, 0, 0.5f));
    d3dRender(&record);
    EXPECT_TRUE(pixelIs(pixel(100, 50), red));
}

TEST_F(VexomRendering, ZeroAlphaDrawsNothing) {
    // A fully transparent square in front must leave the green square behind it showing unchanged.
    addSquare({0, 0, 10}, 1, D3DRMCreateColorRGBA(1, 0, 0, 0));
    addSquare({0, 0, 20}, 4, D3DRMCreateColorRGB(0, 1, 0));
    d3dRender(&record);
    EXPECT_TRUE(pixelIs(pixel(100, 50), green));
}

TEST_F(VexomRendering, BackFacesAreNotDrawn) {
    const Handle square = addSquare({0, 0, 10}, 1, D3DRMCreateColorRGB(1, 0, 0));
    d3dScaleMB(square, -1, 1, 1); // mirrored: its corners now run anticlockwise
    d3dRender(&record);
    EXPECT_EQ(countPixels(red), 0);
}

TEST_F(VexomRendering, WireframeDrawsTheEdgesOnly) {
    d3dSetDeviceQuality(&record, qualityWireframe);
    addSquare({0, 0, 10}, 1, D3DRMCreateColorRGB(1, 1, 1));
    d3dRender(&record);
    // Edges at x = 80 and 120, y = 30 and 70; no diagonal, no fill.
    for (const auto& [x, y] : {std::pair{80, 50}, {119, 50}, {100, 30}, {100, 69}}) {
        // The square's half-size 1 at z 10 maps to 20 pixels, so its edges are at columns 80 and
        // 120 and rows 30 and 70. Each probe allows one pixel across its edge: sideways for the
        // side edges (y 50), and up or down for the top and bottom.
        bool found = false;
        for (int32_t d = -1; d <= 1; ++d)
            found = found || near(pixel(x + (y == 50 ? d : 0), y + (y == 50 ? 0 : d)), white, 0);
        EXPECT_TRUE(found) << x << ", " << y;
    }
    EXPECT_TRUE(pixelIs(pixel(100, 50), black));
    // (90, 40) lies on the diagonal from (80, 30) to (120, 70), and (110, 40) lies on the other
    // one, so both possible diagonals are probed.
    EXPECT_TRUE(pixelIs(pixel(90, 40), black));
    EXPECT_TRUE(pixelIs(pixel(110, 40), black));
    const int32_t edgePixels = countPixels(white);
    // Four edges of about 40 pixels make about 160 in all; the range allows for how the corners
    // and end pixels come out.
    EXPECT_GE(edgePixels, 150);
    EXPECT_LE(edgePixels, 170);
}

TEST_F(VexomRendering, PointModeDrawsTheCorners) {
    d3dSetDeviceQuality(&record, fillPoints);
    addSquare({0, 0, 10}, 1, D3DRMCreateColorRGB(1, 1, 1));
    d3dRender(&record);
    // Exactly four white pixels, one per corner, with the top left one at (80, 30).
    EXPECT_EQ(countPixels(white), 4);
    EXPECT_TRUE(pixelIs(pixel(80, 30), white));
}

TEST_F(VexomRendering, TexturesMapTheirCornersToTheFaceCorners) {
    // 2 x 2 texels: red, green on top; blue, white below.
    const uint8_t bgr[] = {0,   0, 255, 0,   255, 0,   0, 0,  // red, green, padding
                           255, 0, 0,   255, 255, 255, 0, 0}; // blue, white, padding
    // Each texel row holds two texels of three bytes in blue, green, red order plus 2 bytes of
    // padding, which is why bytesPerLine is 8.
    ImageDescriptor picture;
    picture.width = 2;
    picture.height = 2;
    picture.bytesPerLine = 8;
    picture.buffer = bgr;
    const Handle texture = keep(d3dCreateTexture(&record, &picture));
    ASSERT_NE(texture, 0);
    const Handle square = addSquare({0, 0, 10}, 1, D3DRMCreateColorRGB(1, 1, 1));
    d3dSetTextureMB(square, texture);
    // With and without perspective correction, the corner texels must land in the same quadrants.
    for (const bool perspective : {false, true}) {
        d3dSetPerspective(square, perspective);
        d3dRender(&record);
        // The probes sit 15 pixels inside each corner of the square that spans columns 80 to 120
        // and rows 30 to 70, one probe in each texel's quarter.
        EXPECT_TRUE(pixelIs(pixel(85, 35), red));
        EXPECT_TRUE(pixelIs(pixel(115, 35), green));
        EXPECT_TRUE(pixelIs(pixel(85, 65), blue));
        EXPECT_TRUE(pixelIs(pixel(115, 65), white));
    }
    // The face colour tints the texture.
    d3dSetColorMB(square, D3DRMCreateColorRGB(1, 0, 0));
    d3dRender(&record);
    // The red face colour multiplies each texel: the white texel comes out red and the green texel
    // comes out black.
    EXPECT_TRUE(pixelIs(pixel(115, 65), red));
    EXPECT_TRUE(pixelIs(pixel(115, 35), black));
}

TEST_F(VexomRendering, LightsShadeFacesByHowTheyFaceThem) {
    d3dSetDeviceQuality(&record, qualityGouraud);
    const Handle lights = keep(d3dCreateFrame(&record, record.scene));
    const Handle ambient = keep(d3dCreateLightRGB(&record, lightAmbient, 0.5f, 0.5f, 0.5f));
    d3dAddLight(lights, ambient);
    addSquare({0, 0, 10}, 1, D3DRMCreateColorRGB(1, 1, 1));
    d3dRender(&record);
    // Ambient light at 0.5 on a white face gives 0.5 × 255, about 128.
    EXPECT_TRUE(pixelIs(pixel(100, 50), {128, 128, 128, 255}));
    // A light shining away from the camera falls straight on the square.
    const Handle sun = keep(d3dCreateLightRGB(&record, lightDirectional, 0.5f, 0.5f, 0.5f));
    const Handle sunFrame = keep(d3dCreateFrame(&record, record.scene));
    d3dAddLight(sunFrame, sun);
    d3dRender(&record);
    // The ambient 0.5 plus the directional 0.5 at full incidence reach 1, so the square comes out
    // white.
    EXPECT_TRUE(pixelIs(pixel(100, 50), white));
    // Turned to shine along x it grazes the square and adds nothing.
    d3dSetOrientation(sunFrame, 0, 1, 0, 0, 0, 1, 0);
    d3dRender(&record);
    EXPECT_TRUE(pixelIs(pixel(100, 50), {128, 128, 128, 255}));
}

TEST_F(VexomRendering, GouraudShadingBlendsCornerColours) {
    d3dSetDeviceQuality(&record, shadeGouraud | fillSolid);
    const Handle square = addSquare({0, 0, 10}, 1, 0);
    d3dSetColorSource(square, colourFromVertex);
    // Vertices 0 and 3 are black and 1 and 2 are white; the checks below show that 0 and 3 are the
    // left corners.
    for (int32_t i : {0, 3})
        d3dSetVertexColor(square, i, D3DRMCreateColorRGB(0, 0, 0));
    for (int32_t i : {1, 2})
        d3dSetVertexColor(square, i, D3DRMCreateColorRGB(1, 1, 1));
    d3dRender(&record);
    // Left edge black, right edge white, halfway grey.
    EXPECT_LT(pixel(81, 50).r, 10);
    EXPECT_GT(pixel(119, 50).r, 245);
    // Column 100 lies midway between the edges at 80 and 120, so its red should be about half of
    // 255.
    EXPECT_NEAR(pixel(100, 50).r, 128, 4);
}

TEST_F(VexomRendering, FacesThroughTheFrontPlaneAreClipped) {
    // A floor from behind the camera to far ahead, below eye level.
    const Handle floor = keep(d3dCreateMeshBuilder(&record));
    // The floor lies at y -1. Its corners at z -5 are behind the camera, so the face crosses the
    // front plane.
    for (const Vector v : {Vector{-50, -1, -5}, {-50, -1, 200}, {50, -1, 200}, {50, -1, -5}})
        d3dAddVertexMB(floor, v.x, v.y, v.z);
    const int32_t face[4] = {0, 1, 2, 3};
    d3dAddFaceIndexed(floor, 4, face, nullptr);
    d3dSetColorMB(floor, D3DRMCreateColorRGB(0, 1, 0));
    place(floor, {0, 0, 0});
    d3dRender(&record);
    EXPECT_TRUE(pixelIs(pixel(100, 99), green)); // just ahead, at the bottom
    // Row 52 is about 2 pixels below the centre row. At 1 unit below the eye that is about z = 200
    // × 1 / 2 = 100, which is inside the floor's reach of 200.
    EXPECT_TRUE(pixelIs(pixel(100, 52), green)); // far away, near the horizon
    EXPECT_TRUE(pixelIs(pixel(100, 48), black)); // above the horizon
}

TEST_F(VexomRendering, TheSameSceneGivesTheSamePixels) {
    d3dSetDeviceQuality(&record, qualityGouraud);
    const Handle light = keep(d3dCreateLightRGB(&record, lightDirectional, 1, 1, 1));
    const Handle lightFrame = keep(d3dCreateFrame(&record, record.scene));
    d3dSetOrientation(lightFrame, 0, -1, -1, 1, 0, 1, 0);
    d3dAddLight(lightFrame, light);
    // Twenty boxes in a 5 by 4 grid, each one unit deeper than the last, alternating between
    // opaque and half transparent. This mixes depth testing with blending in one frame.
    for (int i = 0; i < 20; ++i)
        addBox({static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 2, 12.0f + i},
               {0.6f, 0.6f, 0.6f}, D3DRMCreateColorRGBA(0.8f, 0.5f, 0.2f, i % 2 ? 0.5f : 1.0f));
    d3dRender(&record);
    const std::vector<uint32_t> first = d3dGetViewImage(view)->pixels;
    d3dRender(&record);
    EXPECT_EQ(d3dGetViewImage(view)->pixels, first);
    // d3dGetPicture must hand back the same pixels as the view image.
    const RgbaImage* picture = d3dGetPicture(&record);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixels, first);
}

TEST_F(VexomRendering, AMinimisedViewDrawsNothingAndComesBack) {
    addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    d3dSetViewSize(view, 0, 0);
    // With a view of zero size, d3dRender returns 0 instead of drawing.
    EXPECT_EQ(d3dRender(&record), 0);
    d3dSetViewSize(view, 100, 50);
    EXPECT_EQ(d3dRender(&record), 1);
    EXPECT_EQ(d3dGetViewportWidth(&record), 100);
    // In the 100 by 50 view the centre pixel is (50, 25).
    EXPECT_TRUE(pixelIs(pixel(50, 25), red));
}

} // namespace
} // namespace hozokko::vexom::testing
