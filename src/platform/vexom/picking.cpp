// Ray casting against the visuals of a frame hierarchy.
#include "platform/vexom/picking.h"

#include <algorithm>
#include <cmath>

#include "platform/vexom/scene_traversal.h"

namespace hozokko::vexom {

namespace {

struct TriangleHit {
    float t = 0, u = 0, v = 0; // distance and barycentric weights of b and c
};

// Moller-Trumbore; a ray through an edge or corner counts as a hit.
bool intersect(Vector origin, Vector direction, Vector a, Vector b, Vector c, TriangleHit& hit) {
    // The tolerance lets a hit just outside an edge count, so a ray through the edge shared by two
    // triangles of a fan is not lost to rounding on both sides.
    constexpr float edgeTolerance = 1e-6f;
    const Vector e1 = b - a, e2 = c - a;
    const Vector p = cross(direction, e2);
    const float det = dot(e1, p);
    // A near-zero determinant means the ray runs parallel to the triangle's plane. Its absolute
    // value is tested, so both windings are hit; any culling is left to the caller.
    if (std::fabs(det) < 1e-20f)
        return false;
    const float inverse = 1.0f / det;
    const Vector s = origin - a;
    const float u = dot(s, p) * inverse;
    if (u < -edgeTolerance || u > 1 + edgeTolerance)
        return false;
    const Vector q = cross(s, e1);
    const float v = dot(direction, q) * inverse;
    if (v < -edgeTolerance || u + v > 1 + edgeTolerance)
        return false;
    // t may be negative for a triangle behind the origin; the caller rejects it against
    // query.nearest.
    hit = {dot(e2, q) * inverse, u, v};
    return true;
}

// Slab test: it returns the entry distance, or 0 when the origin is inside. For example, origin
// z=-5, direction z=+1 and box z in [-1,1] give a=4, b=6, so t=4; origin z=0 gives a=-1, so t=0.
bool intersectBox(Vector origin, Vector direction, const Box& box, float& t) {
    float t0 = -1e30f, t1 = 1e30f;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of slabs can only hit if its origin lies between them; this
        // also avoids dividing by zero.
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    // t1 < 0 means the whole box is behind the origin.
    if (t0 > t1 || t1 < 0)
        return false;
    t = std::max(t0, 0.0f);
    return true;
}

struct Query {
    Vector origin;    // scene coordinates
    Vector direction; // scene coordinates; the ray's parameter is its distance
    // Hits count only with nearest <= t; a hit is kept only while t < the best so far, which
    // starts at farthest.
    float nearest = 0;
    float farthest = 1e30f;
    bool frontFacesOnly = false;
    bool boxesOnly = false;
    // pickAtPixel leaves this at its default value.
    Matrix toReport; // scene to the coordinates hits are reported in
};

// The nearest hit on one instance, if any.
bool hitInstance(const Query& query, const VisualInstance& instance, PickHit& out) {
    const Geometry& g = *instance.geometry;
    // Only the ray moves into model space. An affine map keeps the ray parameter, so model-space t
    // values can be compared across instances and reused with query.origin and query.direction.
    const Matrix toModel = affineInverse(instance.world);
    const Vector origin = transformPoint(query.origin, toModel);
    const Vector direction = transformDirection(query.direction, toModel);
    bool found = false;
    float best = query.farthest;
    if (query.boxesOnly) {
        float t = 0;
        if (g.vertexCount() > 0 && intersectBox(origin, direction, g.bounds(), t) &&
            t >= query.nearest && t <= best) {
            best = t;
            found = true;
            out.descriptor = {};
            out.descriptor.groupIndex = instance.group;
        }
    } else {
        const std::vector<Vector>& vertices = g.vertices();
        const std::vector<Vector>& faceNormals = g.faceNormals();
        for (int32_t f = 0; f < g.faceCount(); ++f) {
            // Faces whose normal points along the ray, or lies edge-on to it, are skipped.
            if (query.frontFacesOnly && dot(faceNormals[static_cast<size_t>(f)], direction) >= 0)
                continue;
            const std::span<const Corner> corners = g.cornersOf(f);
            // Each polygon is split into a fan from corner 0: a quad gives (0,1,2) and (0,2,3).
            for (size_t k = 2; k < corners.size(); ++k) {
                const Corner& ca = corners[0];
                const Corner& cb = corners[k - 1];
                const Corner& cc = corners[k];
                TriangleHit hit;
                if (!intersect(origin, direction, vertices[static_cast<size_t>(ca.vertex)],
                               vertices[static_cast<size_t>(cb.vertex)],
                               vertices[static_cast<size_t>(cc.vertex)], hit) ||
                    hit.t < query.nearest || hit.t >= best)
                    continue;
                best = hit.t;
                found = true;
                PickDescriptor& d = out.descriptor;
                d.faceIndex = f;
                d.groupIndex = instance.group;
                // w is corner a's weight, since u and v belong to b and c.
                const float w = 1 - hit.u - hit.v;
                const auto& uv = g.texCoords();
                // Texture coordinates are read per vertex, not per corner.
                const TexCoord ta = uv[static_cast<size_t>(ca.vertex)];
                const TexCoord tb = uv[static_cast<size_t>(cb.vertex)];
                const TexCoord tc = uv[static_cast<size_t>(cc.vertex)];
                d.u = ta.u * w + tb.u * hit.u + tc.u * hit.v;
                d.v = ta.v * w + tb.v * hit.u + tc.v * hit.v;
                auto normalOf = [&](const Corner& c) {
                    // A corner without a valid normal falls back to the face normal.
                    return g.validNormal(c.normal) ? g.normals()[static_cast<size_t>(c.normal)]
                                                   : faceNormals[static_cast<size_t>(f)];
                };
                const Vector n = normalOf(ca) * w + normalOf(cb) * hit.u + normalOf(cc) * hit.v;
                // The normal goes to scene space through the world's normal matrix, then into the
                // report coordinates, and is normalised last.
                d.normal = normalised(transformDirection(
                    transformDirection(n, normalMatrix(instance.world)), query.toReport));
                d.colour = g.faces()[static_cast<size_t>(f)].colour;
            }
        }
    }
    if (!found)
        return false;
    out.distance = best;
    // The position is rebuilt in scene space from the shared ray parameter and only then mapped to
    // the report coordinates.
    out.descriptor.position = transformPoint(query.origin + query.direction * best, query.toReport);
    // These Refs add references, so returned hits keep the visual and the frame alive.
    out.visual = Ref<Object>(instance.visual);
    out.frame = Ref<FrameObject>(instance.frame);
    return true;
}

std::vector<PickHit> run(const Query& query, FrameObject& root, bool nearestOnly) {
    std::vector<VisualInstance> instances;
    collectVisuals(root, instances);
    std::vector<PickHit> hits;
    for (const VisualInstance& instance : instances) {
        PickHit hit;
        if (!hitInstance(query, instance, hit))
            continue;
        // One entry per visual in a frame: its nearest group.
        const auto same = std::find_if(hits.begin(), hits.end(), [&](const PickHit& h) {
            return h.visual == hit.visual && h.frame == hit.frame;
        });
        if (same == hits.end())
            hits.push_back(std::move(hit));
        else if (hit.distance < same->distance)
            *same = std::move(hit);
    }
    // A stable sort keeps collection order among hits at equal distance.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const PickHit& a, const PickHit& b) { return a.distance < b.distance; });
    // Even with nearestOnly, every instance is tested before the list is cut.
    if (nearestOnly && hits.size() > 1)
        hits.resize(1);
    return hits;
}

} // namespace

std::vector<PickHit> pickAtPixel(const Projection& projection, FrameObject& scene, int32_t x,
                                 int32_t y) {
    // x1 and y1 are exclusive bounds.
    if (x < projection.x0 || x >= projection.x1 || y < projection.y0 || y >= projection.y1)
        return {};
    // The ray passes through the pixel's centre.
    const Ray ray =
        projection.cameraRay(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    Query query;
    query.origin = transformPoint(ray.position, projection.cameraWorld);
    query.direction = transformDirection(ray.direction, projection.cameraWorld);
    // The direction is not normalised here, so the front and back planes bound the parameter of
    // the ray that cameraRay returns.
    query.nearest = projection.front;
    query.farthest = projection.back;
    query.frontFacesOnly = true;
    return run(query, scene, false);
}

std::vector<PickHit> pickAlongRay(FrameObject& root, const Ray& ray, const Matrix& referenceWorld,
                                  int32_t flags) {
    Query query;
    query.origin = transformPoint(ray.position, referenceWorld);
    // Normalising makes t, and so the reported distance, a length in scene units.
    query.direction = normalised(transformDirection(ray.direction, referenceWorld));
    query.boxesOnly = (flags & rayPickBoundingBoxesOnly) != 0;
    query.toReport = affineInverse(referenceWorld);
    return run(query, root, (flags & rayPickNearestOnly) != 0);
}

} // namespace hozokko::vexom
