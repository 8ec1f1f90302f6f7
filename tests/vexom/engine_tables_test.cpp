// Engine tables: the names, counts and handles of each engine are its own, a
// handle of an object or engine that is gone names nothing, and objects made
// from an object join its engine.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vexom/vexom.h"

namespace hozokko::vexom::testing {
namespace {

// An engine started on a small view of its own, quit when it goes.
struct Engine {
    // started records whether d3dInit returned 1, so the fixture can assert on it after
    // construction.
    Engine() : view(d3dCreateView(32, 24)) { started = d3dInit(view, &record, 0) == 1; }
    ~Engine() {
        // The engine is quit before the view it was started on is released, mirroring the order in
        // which they were made.
        d3dQuit(&record);
        d3dRelease(view);
    }
    // Copying is deleted because two copies would each quit the same record and release the same
    // view.
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Handle view = 0;
    DeviceRecord record;
    bool started = false;
};

// Two engines side by side, as the main view and a thumbnail renderer.
class VexomEngineTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The baseline is taken before either engine starts, so teardown expects every engine
        // object, including each engine's own scene and camera, to be gone.
        baseline_ = d3dGetObjectCount();
        first = std::make_unique<Engine>();
        second = std::make_unique<Engine>();
        ASSERT_TRUE(first->started && second->started);
    }

    void TearDown() override {
        // Kept handles are released while both engines still run. Then each engine quits, and only
        // then is the count compared.
        for (Handle h : owned_)
            d3dRelease(h);
        first.reset();
        second.reset();
        EXPECT_EQ(d3dGetObjectCount(), baseline_) << "engine objects left alive";
    }

    Handle keep(Handle h) {
        owned_.push_back(h);
        return h;
    }

    // A mesh builder with one triangle, made through a record (nullptr: of
    // no engine) and kept until the end of the test.
    Handle namedBuilder(DeviceRecord* record, const std::string& name) {
        // The builder is kept, so the fixture, not the test, drops the creating reference.
        const Handle builder = keep(d3dCreateMeshBuilder(record));
        for (const Vector v : {Vector{0, 1, 0}, Vector{1, 0, 0}, Vector{0, 0, 0}})
            d3dAddVertexMB(builder, v.x, v.y, v.z);
        const int32_t corners[3] = {0, 1, 2};
        d3dAddFaceIndexed(builder, 3, corners, nullptr);
        // The name goes into the table of the builder's engine, or the shared one when it has no
        // engine.
        d3dSetName(builder, name);
        return builder;
    }

    std::unique_ptr<Engine> first, second;

private:
    int32_t baseline_ = 0;
    std::vector<Handle> owned_;
};

TEST_F(VexomEngineTables, EachEngineFindsOnlyItsOwnObjectByName) {
    struct Case {
        const char* owner;
        DeviceRecord* record;
    };
    const Case cases[] = {
        {"first engine", &first->record},
        {"second engine", &second->record},
        {"no engine", nullptr},
    };
    std::vector<Handle> made;
    for (const Case& c : cases)
        made.push_back(namedBuilder(c.record, "shelf"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each lookup hands out a new reference, released at once; the builders stay alive through
        // keep.
        const Handle found = d3dGetNamedObject(cases[i].record, "shelf");
        EXPECT_EQ(found, made[i]) << cases[i].owner;
        d3dRelease(found);
    }
    // "drawer" exists only in the second engine's table, so the other two lookups return 0 and
    // there is nothing to release.
    namedBuilder(&second->record, "drawer");
    EXPECT_EQ(d3dGetNamedObject(&first->record, "drawer"), 0);
    EXPECT_EQ(d3dGetNamedObject(nullptr, "drawer"), 0);
}

TEST_F(VexomEngineTables, ObjectsMadeFromAnObjectCountInItsEngineOnly) {
    DeviceRecord* const record = &second->record;
    const Handle builder = namedBuilder(record, "shelf");
    const Ray ray{{0, 0, 1}, {0, 0, 0}};
    struct Case {
        const char* made;
        std::function<Handle()> make;
    };
    // Each case makes one object from the second engine's record, builder or scene. It must add
    // exactly one to that engine's count and nothing to the first engine's or the unowned count.
    const Case cases[] = {
        {"a mesh builder", [&] { return d3dCreateMeshBuilder(record); }},
        {"a copy", [&] { return d3dClone(builder); }},
        {"a new face of a builder", [&] { return d3dCreateFaceMB(builder); }},
        {"a face of a builder", [&] { return d3dGetFace(builder, 0); }},
        {"a mesh of a builder", [&] { return d3dCreateMeshMB(builder); }},
        {"a pick", [&] { return d3dPick(record, 16, 12); }},
        {"a ray pick", [&] { return d3dRayPick(record->scene, 0, &ray, 0); }},
        {"a frame made without a record under the scene",
         [&] { return d3dCreateFrame(nullptr, record->scene); }},
    };
    for (const Case& c : cases) {
        // Counts are read per case because the objects of earlier cases are still kept.
        const int32_t before = d3dGetObjectCount(record);
        const int32_t firstBefore = d3dGetObjectCount(&first->record);
        const int32_t unownedBefore = d3dGetObjectCount(nullptr);
        const Handle made = keep(c.make());
        ASSERT_NE(made, 0) << c.made;
        EXPECT_EQ(d3dGetObjectCount(record), before + 1) << c.made;
        EXPECT_EQ(d3dGetObjectCount(&first->record), firstBefore) << c.made;
        EXPECT_EQ(d3dGetObjectCount(nullptr), unownedBefore) << c.made;
    }
}

TEST_F(VexomEngineTables, AQuitEnginesHandlesNameNothingAndTheOthersCarryOn) {
    Engine third;
    ASSERT_TRUE(third.started);
    const Handle builder = d3dCreateMeshBuilder(&third.record);
    // This copy holds the old engine's handles after quitting clears the record.
    const DeviceRecord old = third.record;
    // The builder is released before the quit, so its handle is dead regardless of the engine.
    d3dRelease(builder);
    const Handle kept = namedBuilder(&second->record, "shelf");
    const int32_t secondCount = d3dGetObjectCount(&second->record);

    d3dQuit(&third.record);
    // A new engine on the same record and view may take the old one's place.
    ASSERT_EQ(d3dInit(third.view, &third.record, 0), 1);
    // The restarted engine makes new objects, which may land in slots the old handles once named.
    namedBuilder(&third.record, "shelf");
    for (const Handle h :
         {old.engine, old.clipper, old.device, old.viewport, old.scene, old.camera, builder}) {
        EXPECT_STREQ(d3dGetClassName(h), "") << h;
        EXPECT_EQ(d3dAddRef(h), 0) << h;
    }

    // The second engine is untouched: the same count, the same builder found by name, and a render
    // that still returns 1.
    EXPECT_EQ(d3dGetObjectCount(&second->record), secondCount);
    const Handle found = d3dGetNamedObject(&second->record, "shelf");
    EXPECT_EQ(found, kept);
    d3dRelease(found);
    EXPECT_EQ(d3dRender(&second->record), 1);
}

TEST_F(VexomEngineTables, AnObjectKeptAfterItsEngineQuitsWorksUntilReleased) {
    auto third = std::make_unique<Engine>();
    ASSERT_TRUE(third->started);
    // The builder holds its own reference, so it outlives the engine that made it.
    const Handle builder = d3dCreateMeshBuilder(&third->record);
    third.reset();
    EXPECT_EQ(d3dAddVertexMB(builder, 1, 2, 3), 0);
    // After the engine quit, the builder still takes a vertex, and its count becomes 1.
    EXPECT_EQ(d3dGetVertexCountMB(builder), 1);
    // This was the only reference, so the release returns 0 and destroys the object.
    EXPECT_EQ(d3dRelease(builder), 0);
    EXPECT_STREQ(d3dGetClassName(builder), "");
}

TEST_F(VexomEngineTables, HandlesThatNameNothingFindNothing) {
    const Handle released = d3dCreateMeshBuilder(&first->record);
    d3dRelease(released);
    // A new object may take the released builder's slot.
    const Handle reused = keep(d3dCreateFrame(&first->record, 0));
    ASSERT_STREQ(d3dGetClassName(reused), "Frame");
    struct Case {
        const char* what;
        Handle handle;
    };
    const Case cases[] = {
        {"none", 0},          {"negative", -1},       {"lowest", INT_MIN},
        {"highest", INT_MAX}, {"released", released},
    };
    // Each dead or out-of-range handle is refused by every call with an empty name or 0.
    for (const Case& c : cases) {
        EXPECT_STREQ(d3dGetClassName(c.handle), "") << c.what;
        EXPECT_EQ(d3dAddRef(c.handle), 0) << c.what;
        // The refused release must not reach the frame now in the released builder's slot. That
        // frame is still kept, and the teardown count would catch a double release.
        EXPECT_EQ(d3dRelease(c.handle), 0) << c.what;
        EXPECT_EQ(d3dSetName(c.handle, "x"), 0) << c.what;
    }
}

TEST_F(VexomEngineTables, StartingFailsWhenNoEngineNumberIsLeft) {
    constexpr size_t plenty = 1000;
    std::vector<std::unique_ptr<DeviceRecord>> running;
    // Engines are started on the first engine's view until one is refused. The cap of 1000 stops
    // the loop if no limit is hit.
    while (running.size() < plenty) {
        auto record = std::make_unique<DeviceRecord>();
        if (d3dInit(first->view, record.get(), 0) != 1) {
            EXPECT_EQ(record->engine, 0) << "a refused start leaves the record empty";
            break;
        }
        running.push_back(std::move(record));
    }
    // The limit must be reached below the cap, and at least one extra engine must have started
    // besides the fixture's two.
    EXPECT_LT(running.size(), plenty);
    ASSERT_FALSE(running.empty());
    // Quitting one engine frees a number for the next.
    d3dQuit(running.back().get());
    // The record just quit is reused for the new start, and it is quit with the rest below.
    EXPECT_EQ(d3dInit(first->view, running.back().get(), 0), 1);
    for (const auto& record : running)
        d3dQuit(record.get());
}

} // namespace
} // namespace hozokko::vexom::testing
