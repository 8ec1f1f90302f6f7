// Scene objects own their engine handles: copies share, moves hand over,
// adopting replaces; wrapEngineObject picks the class by the engine's name.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/vexom/retained_mode_utility.h"
#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

using namespace vexom;

class SceneObjects : public SceneFixture {};

TEST_F(SceneObjects, AnObjectGivesItsHandleBackWhenItGoes) {
    const int32_t before = d3dGetObjectCount();
    {
        MeshBuilder builder = d3d->CreateMeshBuilder();
        ASSERT_NE(builder.lp(), 0);
        EXPECT_EQ(d3dGetObjectCount(), before + 1);
        // The copy is a second owner of the one engine object, so the count stays at before + 1.
        MeshBuilder copy = builder; // a second owner of the same builder
        EXPECT_EQ(copy.lp(), builder.lp());
        // Dropping one owner leaves the engine object alive for the copy.
        builder = MeshBuilder();
        EXPECT_EQ(copy.AddVertex(1, 2, 3), 0) << "the copy still works";
        // Moving hands the reference over and leaves the source at handle 0.
        MeshBuilder moved = std::move(copy);
        EXPECT_EQ(copy.lp(), 0);
        EXPECT_EQ(moved.VertexCount(), 1);
    }
    // The last owner leaving the block releases the builder.
    EXPECT_EQ(d3dGetObjectCount(), before);
}

TEST_F(SceneObjects, SettingLpAdoptsTheNewHandleAndReleasesTheOld) {
    const int32_t before = d3dGetObjectCount();
    Frame frame = d3d->CreateFrame(0);
    // Adopting the new frame releases the first one, so one frame stays counted.
    frame.setLp(d3dCreateFrame(nullptr, 0)); // the first frame is given back
    EXPECT_EQ(d3dGetObjectCount(), before + 1);
    // setLp(0) releases the held frame without taking another.
    frame.setLp(0);
    EXPECT_EQ(d3dGetObjectCount(), before);
}

TEST_F(SceneObjects, OwnAndSceneShareTheFrameWithAReferenceOfTheirOwn) {
    Frame parent = d3d->CreateFrame();
    {
        // Own gives another owner of the same frame, and Scene gives the scene frame, which shares
        // the Direct3DRM's handle.
        const Frame own = parent.Own();
        EXPECT_EQ(own.lp(), parent.lp());
        const Frame scene = d3d->Scene();
        EXPECT_EQ(scene.lp(), d3d->lp());
    }
    // parent outlives the other owners, and the scene still holds it.
    EXPECT_EQ(parent.ChildCount(), 0) << "still alive after the other owners went";
    EXPECT_EQ(d3d->Scene().ChildCount(), 2); // the camera and this frame
}

TEST_F(SceneObjects, WrapEngineObjectChoosesTheClassByTheEnginesName) {
    struct Case {
        Handle handle;
        std::string_view expected;
    };
    const Case cases[] = {
        {d3dCreateMeshBuilder(nullptr), "MeshBuilder"}, // the engine calls it "Builder"
        {d3dCreateFrame(nullptr, 0), "Frame"},
        {d3dCreateFace(nullptr), "Face"},
        {d3dCreateMesh(nullptr), "Mesh"},
        {d3dCreateLightRGB(nullptr, lightAmbient, 1, 1, 1), "Light"},
        {d3dCreateMaterial(nullptr, 5), "Material"},
        {d3dCreateInterpolator(nullptr), "Interpolator"},
        {d3dCreateProgressiveMesh(nullptr), "ProgressiveMesh"},
        {d3dCreateWrap(nullptr, wrapFlat, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1), "Wrap"},
    };
    for (const Case& c : cases) {
        // Each wrapper takes over the handle it is given; teardown's count check relies on these
        // wrappers giving them back.
        const std::unique_ptr<SceneObject> object = wrapEngineObject(c.handle);
        ASSERT_TRUE(object) << c.expected;
        EXPECT_EQ(object->className(), c.expected);
        EXPECT_EQ(object->lp(), c.handle);
    }
    // A view is no scene object: nothing is made and the reference goes back.
    const int32_t before = d3dGetObjectCount();
    // A view handle gives no object and its reference is released, so the count stays the same;
    // handle 0 gives no object.
    EXPECT_FALSE(wrapEngineObject(d3dCreateView(4, 4)));
    EXPECT_EQ(d3dGetObjectCount(), before);
    EXPECT_FALSE(wrapEngineObject(0));
}

TEST_F(SceneObjects, TexturesKeepTheImageTheEngineWasGiven) {
    vexom::RgbaImage picture(3, 2);
    picture.setPixel(2, 1, {10, 20, 30, 255});
    Texture texture = d3d->CreateTexture(picture);
    ASSERT_NE(texture.lp(), 0);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    // The descriptor shows 24-bit colour with red in the high byte, no alpha and no palette.
    const ImageDescriptor* image = texture.ImagePtr(picture);
    EXPECT_EQ(image->depth, 24);
    EXPECT_EQ(image->bytesPerLine, 12) << "3 x 3 bytes raised to a multiple of 4";
    EXPECT_EQ(image->redMask, 0xFF0000u);
    EXPECT_EQ(image->alphaMask, 0u);
    EXPECT_EQ(image->paletteSize, 0);
    // Row 1 starts at byte 12 and pixel 2 lies 2 * 3 = 6 bytes in, at 18; the bytes run blue,
    // green, red.
    const uint8_t* last = image->buffer + 12 + 2 * 3; // second row, third pixel: blue first
    EXPECT_EQ(last[0], 30);
    EXPECT_EQ(last[1], 20);
    EXPECT_EQ(last[2], 10);
}

TEST(SceneUtilities, ColoursAreBuiltAndSplitByChannel) {
    // Alpha is full, red 1 becomes 0xFF and green 0.5 becomes 0x80.
    EXPECT_EQ(D3DRMCreateColorRGB(1, 0.5f, 0), 0xFFFF8000u);
    EXPECT_EQ(D3DRMCreateColorRGBA(0, 0, 1, 0), 0x000000FFu);
    // 2 clamps to 0xFF, -1 clamps to 0 and alpha 1 gives 0xFF.
    EXPECT_EQ(D3DRMCreateColorRGBA(2, -1, 0, 1), 0xFFFF0000u) << "channels are clamped";
    const Colour c = D3DRMCreateColorRGB(0.2f, 0.4f, 0.6f);
    EXPECT_NEAR(D3DRMColorGetRed(c), 0.2f, 0.002f);
    EXPECT_NEAR(D3DRMColorGetGreen(c), 0.4f, 0.002f);
    EXPECT_NEAR(D3DRMColorGetBlue(c), 0.6f, 0.002f);
    // The program's own colours: 0x00BBGGRR and an alpha.
    EXPECT_EQ(d3dConvertColor(0x00112233, 1), 0xFF332211u);
}

TEST(SceneUtilities, VectorRotationReturnsAUnitVector) {
    // A quarter turn of (5, 0, 0) about Y gives (0, 0, -1): the result is scaled to unit length.
    const Vector turned = D3DRMVectorRotate({5, 0, 0}, {0, 1, 0}, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.z, -1, 1e-6f) << "unit length, whatever the input's";
    // The modulus of (3, 4, 0) is 5.
    EXPECT_FLOAT_EQ(D3DRMVectorModulus({3, 4, 0}), 5);
    const Vector scaled = D3DRMVectorScale({1, 2, 3}, 2);
    EXPECT_FLOAT_EQ(scaled.z, 6);
}

} // namespace
} // namespace hozokko::testing
