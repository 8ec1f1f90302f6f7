// ProgressiveMesh members, forwarded to the engine; the load figures all come
// from one engine query, the detail ranges from two.
#include "scene/progressive_mesh.h"

#include "platform/vexom/vexom.h"
#include "scene/mesh.h"

namespace hozokko {

using namespace vexom;

// Any load still running is stopped before the base destructor releases the handle; an object
// without a handle skips the call.
ProgressiveMesh::~ProgressiveMesh() {
    if (lp() != 0)
        d3dPMeshAbort(lp());
}

// The copy is a separate engine object whose handle the new ProgressiveMesh adopts, unlike a C++
// copy, which shares the engine object.
ProgressiveMesh ProgressiveMesh::Clone() const {
    return ProgressiveMesh(cloneHandle(), messages());
}

bool ProgressiveMesh::Abort() {
    return d3dPMeshAbort(lp()) != 0;
}
// The new Mesh adopts the handle the engine returns and passes these messages on.
Mesh ProgressiveMesh::CreateMesh() {
    return Mesh(d3dPMeshCreateMesh(lp()), messages());
}
float ProgressiveMesh::Detail() const {
    return d3dPMeshGetDetail(lp());
}
void ProgressiveMesh::setDetail(float detail) {
    d3dPMeshSetDetail(lp(), detail);
}
ProgressiveMesh ProgressiveMesh::Duplicate() const {
    return ProgressiveMesh(d3dPMeshDuplicate(lp()), messages());
}
int32_t ProgressiveMesh::FaceDetail() const {
    return d3dPMeshGetFaceDetail(lp());
}
void ProgressiveMesh::setFaceDetail(int32_t faces) {
    d3dPMeshSetFaceDetail(lp(), faces);
}
bool ProgressiveMesh::GetBox(Box& box) const {
    return d3dPMeshGetBox(lp(), &box) != 0;
}

// On failure a warning titled "ProgressiveMesh.Load" is shown and false is returned.
bool ProgressiveMesh::Load(const std::string& fileName) {
    if (d3dPMeshLoad(lp(), fileName, nullptr, loadFirst) != 0)
        return true;
    messages().show("オブジェクトをロードできません。", "ProgressiveMesh.Load",
                    MessageIcon::warning);
    return false;
}

// One engine query fills all three figures; LoadSize, TotalSize and Renderable each run it again,
// so figures read by separate calls can come from different moments of a load.
ProgressiveMesh::LoadStatus ProgressiveMesh::status() const {
    LoadStatus s;
    d3dPMeshGetLoadStatus(lp(), &s.loaded, &s.total, &s.renderable);
    return s;
}

int32_t ProgressiveMesh::LoadSize() const {
    return status().loaded;
}
int32_t ProgressiveMesh::TotalSize() const {
    return status().total;
}
bool ProgressiveMesh::Renderable() const {
    return status().renderable != 0;
}

// The range query fills both bounds and only one is returned; both start at 0 so a bound the query
// leaves unwritten reads as 0.
int32_t ProgressiveMesh::MaxFaceDetail() const {
    int32_t minimum = 0, maximum = 0;
    d3dPMeshGetFaceDetailRange(lp(), &minimum, &maximum);
    return maximum;
}
int32_t ProgressiveMesh::MinFaceDetail() const {
    int32_t minimum = 0, maximum = 0;
    d3dPMeshGetFaceDetailRange(lp(), &minimum, &maximum);
    return minimum;
}
int32_t ProgressiveMesh::MaxVertexDetail() const {
    int32_t minimum = 0, maximum = 0;
    d3dPMeshGetVertexDetailRange(lp(), &minimum, &maximum);
    return maximum;
}
int32_t ProgressiveMesh::MinVertexDetail() const {
    int32_t minimum = 0, maximum = 0;
    d3dPMeshGetVertexDetailRange(lp(), &minimum, &maximum);
    return minimum;
}
float ProgressiveMesh::MinDetail() const {
    return d3dPMeshGetMinDetail(lp());
}
void ProgressiveMesh::setMinDetail(float detail) {
    d3dPMeshSetMinDetail(lp(), detail);
}
int32_t ProgressiveMesh::Quality() const {
    return d3dPMeshGetQuality(lp());
}
void ProgressiveMesh::setQuality(int32_t quality) {
    d3dPMeshSetQuality(lp(), quality);
}
int32_t ProgressiveMesh::VertexDetail() const {
    return d3dPMeshGetVertexDetail(lp());
}
void ProgressiveMesh::setVertexDetail(int32_t vertices) {
    d3dPMeshSetVertexDetail(lp(), vertices);
}

} // namespace hozokko
