// ProgressiveMesh: a loaded mesh whose detail can be set (shown at full
// detail by this engine).
#pragma once

#include <string>

#include "scene/scene_object.h"

namespace hozokko {

class Mesh;

// Holds the engine handle of a progressive mesh; the getters and setters pass straight to the
// engine, and LoadSize, TotalSize and Renderable read the load status.
class ProgressiveMesh : public NamedSceneObject {
public:
    ProgressiveMesh() = default;
    // With the default empty messages no warning is ever shown.
    explicit ProgressiveMesh(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    // Copies and moves use the base rules: a copy shares the engine object with a reference of its
    // own, while a moved-from object keeps handle 0.
    ProgressiveMesh(const ProgressiveMesh&) = default;
    ProgressiveMesh& operator=(const ProgressiveMesh&) = default;
    ProgressiveMesh(ProgressiveMesh&&) = default;
    ProgressiveMesh& operator=(ProgressiveMesh&&) = default;
    // Stops a load still going before the handle is given back.
    ~ProgressiveMesh() override;
    std::string_view className() const override { return "ProgressiveMesh"; }
    ProgressiveMesh Clone() const;

    bool Abort();
    hozokko::Mesh CreateMesh();
    float Detail() const;
    void setDetail(float detail);
    ProgressiveMesh Duplicate() const;
    int32_t FaceDetail() const;
    void setFaceDetail(int32_t faces);
    bool GetBox(vexom::Box& box) const;
    bool Load(const std::string& fileName);
    int32_t LoadSize() const;
    int32_t MaxFaceDetail() const;
    int32_t MaxVertexDetail() const;
    float MinDetail() const;
    void setMinDetail(float detail);
    int32_t MinFaceDetail() const;
    int32_t MinVertexDetail() const;
    int32_t Quality() const;
    void setQuality(int32_t quality);
    bool Renderable() const;
    int32_t TotalSize() const;
    int32_t VertexDetail() const;
    void setVertexDetail(int32_t vertices);

private:
    // The three figures the engine's load-status query reports; renderable is nonzero when the
    // mesh can be drawn.
    struct LoadStatus {
        int32_t loaded = 0, total = 0, renderable = 0;
    };
    // Reads all three figures in one engine call.
    LoadStatus status() const;
};

} // namespace hozokko
