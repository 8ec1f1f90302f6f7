// The peer of the render benchmarks: the same works (render_scenes.h), the
// same triangles at the same size, drawn by Mesa's software OpenGL (OSMesa,
// llvmpipe on every core) with Gouraud shading, a linear-filtered texture
// with perspective correction, and see-through faces sorted back to front and
// blended each frame as our renderer does. Each frame ends with glFinish so
// the pixels are in memory, as ours are. BM_PeerX is the peer of BM_X:
// scripts/bench.sh prints the ratio of the two.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "render_scenes.h"

namespace {

using namespace hozokko::bench;

constexpr int width = 1280, height = 800;

class PeerWork {
public:
    PeerWork(const std::vector<PartShape>& parts, Look look, int slider)
        : look_(look), pixels_(static_cast<size_t>(width) * height * 4) {
        {
            // Our engine lays the scene out: the peer draws its triangles.
            const LargeWork work(parts, look, slider);
            corners_ = work.worldTriangles();
        }
        context_ = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
        if (context_ == nullptr ||
            !OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, width, height))
            return;
        ready_ = true;
        glViewport(0, 0, width, height);
        // The engine's camera: at the origin looking along +z (left-handed),
        // half a unit across the longer side at unit distance, planes 1 and 100.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double half = 0.5, halfHigh = 0.5 * height / width;
        glFrustum(-half, half, -halfHigh, halfHigh, 1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glScalef(1, 1, -1);
        glClearColor(1, 1, 1, 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glShadeModel(GL_SMOOTH);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

        if (look != Look::wireframe) {
            // Ambient 0.9 and a directional light of 0.1 from (1, 1, 1),
            // specular power 30.
            const GLfloat ambient[] = {0.9f, 0.9f, 0.9f, 1}, none[] = {0, 0, 0, 1};
            const GLfloat light[] = {0.1f, 0.1f, 0.1f, 1}, toLight[] = {1, 1, 1, 0};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
            glLightfv(GL_LIGHT0, GL_AMBIENT, none);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, light);
            glLightfv(GL_LIGHT0, GL_SPECULAR, light);
            glLightfv(GL_LIGHT0, GL_POSITION, toLight);
            glEnable(GL_LIGHT0);
            glEnable(GL_LIGHTING);
            glEnable(GL_COLOR_MATERIAL);
            glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
            const GLfloat white[] = {1, 1, 1, 1};
            glMaterialfv(GL_FRONT, GL_SPECULAR, white);
            glMaterialf(GL_FRONT, GL_SHININESS, 30);

            const std::vector<uint8_t> bgr = woodPicture(128);
            std::vector<uint8_t> rgb(bgr.size());
            for (size_t i = 0; i < bgr.size(); i += 3)
                rgb[i] = bgr[i + 2], rgb[i + 1] = bgr[i + 1], rgb[i + 2] = bgr[i];
            glGenTextures(1, &texture_);
            glBindTexture(GL_TEXTURE_2D, texture_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 128, 128, 0, GL_RGB, GL_UNSIGNED_BYTE,
                         rgb.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glEnable(GL_TEXTURE_2D);
        } else {
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        }
        if (look == Look::seeThrough) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        chooseFrontFaces();
        drawn_ = corners_;
        order_.resize(corners_.size() / 3);
    }

    ~PeerWork() {
        if (context_ != nullptr)
            OSMesaDestroyContext(context_);
    }

    bool ready() const { return ready_; }

    void render() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (look_ == Look::seeThrough) {
            // Back to front by mean depth, each frame, as the engine sorts.
            std::iota(order_.begin(), order_.end(), 0);
            const auto depth = [&](size_t t) {
                return corners_[3 * t].position[2] + corners_[3 * t + 1].position[2] +
                       corners_[3 * t + 2].position[2];
            };
            std::stable_sort(order_.begin(), order_.end(),
                             [&](size_t a, size_t b) { return depth(a) > depth(b); });
            for (size_t i = 0; i < order_.size(); ++i)
                std::copy_n(&corners_[3 * order_[i]], 3, &drawn_[3 * i]);
        }
        drawArrays(drawn_);
        glFinish();
    }

private:
    void drawArrays(const std::vector<LargeWork::WorldCorner>& corners) {
        const GLsizei stride = sizeof(LargeWork::WorldCorner);
        glVertexPointer(3, GL_FLOAT, stride, corners.data()->position);
        glNormalPointer(GL_FLOAT, stride, corners.data()->normal);
        glTexCoordPointer(2, GL_FLOAT, stride, corners.data()->uv);
        glColorPointer(4, GL_FLOAT, stride, corners.data()->rgba);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    }

    // The engine's front faces are those the camera sees from outside: of
    // the two windings, the one whose nearest surfaces are drawn.
    void chooseFrontFaces() {
        double best = 2;
        GLenum bestWinding = GL_CCW;
        std::vector<float> depth(static_cast<size_t>(width) * height);
        for (const GLenum winding : {GL_CCW, GL_CW}) {
            glFrontFace(winding);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawArrays(corners_);
            glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
            double sum = 0;
            size_t covered = 0;
            for (const float d : depth)
                if (d < 1)
                    sum += d, ++covered;
            const double mean = covered > 0 ? sum / static_cast<double>(covered) : 2;
            if (mean < best)
                best = mean, bestWinding = winding;
        }
        glFrontFace(bestWinding);
    }

    Look look_;
    std::vector<uint8_t> pixels_;
    OSMesaContext context_ = nullptr;
    bool ready_ = false;
    GLuint texture_ = 0;
    std::vector<LargeWork::WorldCorner> corners_, drawn_;
    std::vector<size_t> order_;
};

void render(benchmark::State& state, const std::vector<PartShape>& parts, Look look, int slider) {
    PeerWork work(parts, look, slider);
    if (!work.ready()) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    for (auto _ : state)
        work.render();
}

void BM_PeerRenderLatticeSolid(benchmark::State& state) {
    render(state, latticeWork(), Look::solid, 4);
}
void BM_PeerRenderLatticeWireframe(benchmark::State& state) {
    render(state, latticeWork(), Look::wireframe, 4);
}
void BM_PeerRenderLatticeSeeThrough(benchmark::State& state) {
    render(state, latticeWork(), Look::seeThrough, 4);
}
void BM_PeerRenderPackedSolid(benchmark::State& state) {
    render(state, packedWork(), Look::solid, 10);
}
void BM_PeerRenderPackedSolidThreeTimesCloser(benchmark::State& state) {
    render(state, packedWork(), Look::solid, 30);
}
void BM_PeerRenderPackedWireframe(benchmark::State& state) {
    render(state, packedWork(), Look::wireframe, 10);
}
void BM_PeerRenderPackedSeeThrough(benchmark::State& state) {
    render(state, packedWork(), Look::seeThrough, 10);
}

BENCHMARK(BM_PeerRenderLatticeSolid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerRenderLatticeWireframe)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerRenderLatticeSeeThrough)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerRenderPackedSolid)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerRenderPackedSolidThreeTimesCloser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerRenderPackedWireframe)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeerRenderPackedSeeThrough)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
