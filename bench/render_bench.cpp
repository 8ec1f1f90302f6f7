// Rendering speed of the 3D view: the largest work the program holds (999
// parts, each a textured box of 10 vertices and 6 faces) drawn at 1280 x 800
// solid, as wireframe and see-through, as the main view sets the engine up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vexom/retained_mode_utility.h"
#include "platform/vexom/vexom.h"

namespace {

using namespace hozokko::vexom;

// A wood-like picture: rings of light and dark brown with a little noise.
std::vector<uint8_t> woodPicture(int32_t size) {
    std::vector<uint8_t> bgr(static_cast<size_t>(size) * size * 3);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            noise = noise * 1103515245 + 12345;
            const float ring = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.3f +
                                                      std::sin(static_cast<float>(y) * 0.05f) * 3);
            const float shade = 0.75f + 0.25f * ring + static_cast<float>(noise >> 28) / 150.0f;
            uint8_t* p = &bgr[(static_cast<size_t>(y) * size + x) * 3];
            p[2] = static_cast<uint8_t>(std::fmin(255.0f, 222 * shade));
            p[1] = static_cast<uint8_t>(std::fmin(255.0f, 170 * shade));
            p[0] = static_cast<uint8_t>(std::fmin(255.0f, 110 * shade));
        }
    return bgr;
}

class LargeWork {
public:
    enum class Look { solid, wireframe, seeThrough };

    LargeWork(Look look, int slider) {
        view_ = d3dCreateView(1280, 800);
        d3dInit(view_, &record_, 18);
        d3dSetRenderMode(&record_, renderBlendedTransparency | renderSortedTransparency);
        d3dSetDeviceQuality(&record_, look == Look::wireframe ? qualityWireframe : qualityGouraud);
        d3dSetTextureQuality(&record_, textureLinear);
        d3dSetBackColor(&record_, D3DRMCreateColorRGBA(1, 1, 1, 0));
        keep(d3dCreateLightRGB(&record_, lightAmbient, 0.9f, 0.9f, 0.9f));
        d3dAddLight(record_.scene, handles_.back());
        const Handle lightFrame = keep(d3dCreateFrame(&record_, record_.scene));
        d3dSetOrientation(lightFrame, 0, -1, -1, -1, 0, 1, 0);
        d3dAddLight(lightFrame, keep(d3dCreateLightRGB(&record_, lightDirectional, 0.1f, 0.1f, 0.1f)));

        const std::vector<uint8_t> wood = woodPicture(128);
        ImageDescriptor picture;
        picture.width = picture.height = 128;
        picture.bytesPerLine = 128 * 3;
        picture.buffer = wood.data();
        const Handle texture = keep(d3dCreateTexture(&record_, &picture));
        const Handle material = keep(d3dCreateMaterial(&record_, 30));

        // The work frame in front of the camera as the main view places it,
        // turned a little as a user would look at it. Slider 10 of 240 is the
        // default display scale; 30 is three times closer.
        const Handle work = keep(d3dCreateFrame(&record_, record_.scene));
        d3dSetPosition(work, 0, 0, 0, 60);
        d3dSetOrientation(work, 0, 0.5f, -0.35f, 1, 0, 1, 0);
        const float scale = static_cast<float>(slider) / 240.0f;
        const float alpha = look == Look::seeThrough ? 0.4f : 1.0f;
        uint32_t seed = 1;
        auto random = [&seed] {
            seed = seed * 1664525 + 1013904223;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        // Boards (90 x 18) and square lumber (45 x 45) along the three axes,
        // all inside a work of 1000 mm each way.
        for (int part = 0; part < 999; ++part) {
            const Handle box = keep(d3dCreateMeshBuilder(&record_));
            const bool board = random() < 0.6f;
            const float length = 200 + 700 * random();
            const float w = board ? 45 : 22.5f, t = board ? 9 : 22.5f;
            const float corners[8][3] = {{w, 0, t},  {-w, 0, t},  {-w, 0, -t},  {w, 0, -t},
                                         {w, -length, t}, {-w, -length, t}, {-w, -length, -t},
                                         {w, -length, -t}};
            for (const auto& c : corners)
                d3dAddVertexMB(box, c[0], c[1], c[2]);
            d3dAddVertexMB(box, 0, 0, 0);
            d3dAddVertexMB(box, 0, -length, 0);
            const int32_t faces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                         {3, 0, 4, 7}, {0, 3, 2, 1}, {4, 5, 6, 7}};
            for (const auto& f : faces)
                d3dAddFaceIndexed(box, 4, f, nullptr);
            d3dGenerateNormals2(box, 4, normalsPrecompact | normalsUseCreaseAngle);
            d3dSetColorMB(box, D3DRMCreateColorRGBA(0.9f, 0.75f, 0.55f, alpha));
            d3dSetMaterialMB(box, material);
            d3dSetTextureMB(box, texture);
            for (int32_t i = 0; i < 8; ++i)
                d3dSetTextureCoordMB(box, i, (i & 2) ? 1.0f : 0.0f, (i & 4) ? 1.0f : 0.0f);
            d3dSetPerspective(box, 1);
            const Handle partFrame = keep(d3dCreateFrame(&record_, work));
            // Turn the part's length (from 0 down to -length along its y) onto
            // one of the axes, rolled by a quarter turn or not.
            const int axis = static_cast<int>(random() * 3);
            d3dAddRotation(partFrame, combineReplace, 0, 1, 0, random() < 0.5f ? 0 : 1.5708f);
            if (axis == 0) // onto 0..length along x
                d3dAddRotation(partFrame, combineAfter, 0, 0, 1, 1.5708f);
            else if (axis == 2) // onto -length..0 along z
                d3dAddRotation(partFrame, combineAfter, 1, 0, 0, 1.5708f);
            float offset[3] = {(1000 - 90) * random() - 455, (1000 - 90) * random() - 455,
                               (1000 - 90) * random() - 455};
            const float centre = (500 - length / 2) * (2 * random() - 1);
            offset[axis] = axis == 0 ? centre - length / 2 : centre + length / 2;
            d3dAddTranslation(partFrame, combineAfter, offset[0], offset[1], offset[2]);
            d3dAddScale(partFrame, combineAfter, scale, scale, scale);
            d3dAddVisual(partFrame, box);
        }
        d3dRender(&record_);
    }

    ~LargeWork() {
        for (Handle h : handles_)
            d3dRelease(h);
        d3dQuit(&record_);
        d3dRelease(view_);
    }

    void render() { d3dRender(&record_); }
    void dump(const std::string& path) {
        const RgbaImage* image = d3dGetViewImage(view_);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image->bytes()), image->pixels.size() * 4);
    }

private:
    Handle keep(Handle h) {
        handles_.push_back(h);
        return h;
    }

    DeviceRecord record_;
    Handle view_ = 0;
    std::vector<Handle> handles_;
};

void renderLargeWork(benchmark::State& state, LargeWork::Look look, int slider = 10) {
    LargeWork work(look, slider);
    for (auto _ : state)
        work.render();
    if (const char* dump = std::getenv("RENDER_DUMP"))
        work.dump(std::string(dump) + std::to_string(int(look)) + "_" + std::to_string(slider) +
                  ".rgba");
}

void BM_Render999PartsSolid(benchmark::State& state) {
    renderLargeWork(state, LargeWork::Look::solid);
}
void BM_Render999PartsWireframe(benchmark::State& state) {
    renderLargeWork(state, LargeWork::Look::wireframe);
}
void BM_Render999PartsSeeThrough(benchmark::State& state) {
    renderLargeWork(state, LargeWork::Look::seeThrough);
}

void BM_Render999PartsSolidThreeTimesCloser(benchmark::State& state) {
    renderLargeWork(state, LargeWork::Look::solid, 30);
}

BENCHMARK(BM_Render999PartsSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render999PartsSolidThreeTimesCloser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render999PartsWireframe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render999PartsSeeThrough)->Unit(benchmark::kMillisecond);

} // namespace
