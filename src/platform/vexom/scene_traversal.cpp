// Frame hierarchy walks.
#include "platform/vexom/scene_traversal.h"

namespace hozokko::vexom {

namespace {

constexpr int maximumVisualDepth = 8;

void visit(FrameObject& frame, const Matrix& parentWorld, int depth,
           std::vector<VisualInstance>& out) {
    // With row vectors a frame's world matrix is its local matrix times its parent's world matrix.
    const Matrix world = frame.local * parentWorld;
    for (const Ref<Object>& visual : frame.visuals) {
        if (auto* asFrame = dynamic_cast<FrameObject*>(visual.get())) {
            // Only frames reached as visuals go one level deeper, and after 8 such levels they are
            // skipped. Children keep the same depth because addChild refuses loops.
            if (depth < maximumVisualDepth)
                visit(*asFrame, world, depth + 1, out);
        } else if (auto* drawable = dynamic_cast<VisualObject*>(visual.get())) {
            const int32_t count = drawable->geometryCount();
            for (int32_t g = 0; g < count; ++g)
                if (const Geometry* geometry = drawable->geometryAt(g))
                    out.push_back({geometry, world, drawable, &frame, g});
        }
    }
    for (const Ref<FrameObject>& child : frame.children())
        visit(*child, world, depth, out);
}

void visitLights(const FrameObject& frame, const Matrix& parentWorld,
                 std::vector<LightInstance>& out) {
    const Matrix world = frame.local * parentWorld;
    // Only child frames are walked for lights, not frames hung as visuals. Position is the frame's
    // world origin (row 3), and direction is its world z axis (row 2) made unit length.
    for (const Ref<LightObject>& light : frame.lights) {
        LightInstance l;
        l.type = light->type;
        l.colour = light->colour;
        l.position = row(world, 3);
        l.direction = normalised(row(world, 2));
        l.range = light->range;
        l.constantAttenuation = light->constantAttenuation;
        l.linearAttenuation = light->linearAttenuation;
        l.quadraticAttenuation = light->quadraticAttenuation;
        l.umbra = light->umbra;
        l.penumbra = light->penumbra;
        out.push_back(l);
    }
    for (const Ref<FrameObject>& child : frame.children())
        visitLights(*child, world, out);
}

} // namespace

void collectVisuals(FrameObject& root, std::vector<VisualInstance>& out) {
    const FrameObject* parent = root.parent();
    // Starts from the parent's world matrix so a root that sits inside a larger hierarchy is still
    // placed correctly.
    visit(root, parent ? parent->world() : Matrix{}, 0, out);
}

void collectLights(const FrameObject& root, std::vector<LightInstance>& out) {
    const FrameObject* parent = root.parent();
    visitLights(root, parent ? parent->world() : Matrix{}, out);
}

void moveHierarchy(FrameObject& root, float delta) {
    // Each frame is moved before its children. move changes only a frame's own local matrix.
    root.move(delta);
    for (const Ref<FrameObject>& child : root.children())
        moveHierarchy(*child, delta);
}

} // namespace hozokko::vexom
