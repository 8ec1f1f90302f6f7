// An engine started on a small view through the scene objects, with scripted
// dialogs that record every message. Every test ends by checking that the
// objects it made gave their engine objects back.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/scripted_dialogs.h"
#include "platform/vexom/vexom.h"
#include "scene/scene_objects.h"
#include "shell/shell_state.h"

namespace hozokko::testing {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        baseline_ = vexom::d3dGetObjectCount();
        view = vexom::d3dCreateView(160, 120);
        language.languageCode = "JP";
        d3d = std::make_unique<Direct3DRM>(SceneMessages{&dialogs, &language});
        ASSERT_TRUE(d3d->Init(view, 18));
    }

    void TearDown() override {
        d3d.reset();
        vexom::d3dRelease(view);
        EXPECT_EQ(vexom::d3dGetObjectCount(), baseline_) << "engine objects left alive";
    }

    ScriptedDialogs dialogs;
    LanguageTable language;
    vexom::Handle view = 0;
    std::unique_ptr<Direct3DRM> d3d;

private:
    int32_t baseline_ = 0;
};

} // namespace hozokko::testing
