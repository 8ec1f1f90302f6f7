// Turns DirectX text mesh files into engine objects and mesh builders back
// into such files; loads texture pictures by name.
#pragma once

#include <optional>
#include <string>

#include "platform/vexom/scene_objects.h"
#include "platform/vexom/x_file.h"

namespace hozokko::vexom {

// A texture of `table` from a BMP file found through the search path; empty
// on failure.
Ref<TextureObject> loadTextureFile(const std::string& name, const SearchPath* searchPath,
                                   ObjectTable& table);

// The mesh or top-level object a load asks for: the first (options 0), the
// one named by `selector` (a C string; loadByName) or the one at the position
// `selector` points to (an int32_t; loadByPosition). nullptr when none is.
const XMesh* selectMesh(const XFile& file, const void* selector, int32_t options);
const XObject* selectObject(const XFile& file, const void* selector, int32_t options);

// Replaces the geometry by a mesh of a file (materials and textures included,
// made in `table`).
void geometryFromXMesh(const XMesh& mesh, const SearchPath* searchPath, ObjectTable& table,
                       Geometry& out);

// Finds the file through the search path, reads it and replaces the geometry
// by the mesh the load asks for. Returns that mesh's name, or nullopt when the
// file or the mesh cannot be had (the geometry is then unchanged).
std::optional<std::string> loadMeshGeometry(const std::string& file, const SearchPath* searchPath,
                                            const void* selector, int32_t options,
                                            ObjectTable& table, Geometry& out);
XMesh xMeshFromGeometry(const Geometry& geometry, const std::string& name);

// Fills a frame from a top-level object: a frame gives its transform, meshes
// and child frames; a mesh becomes a visual of the frame. What is made joins
// the frame's table.
void loadIntoFrame(FrameObject& frame, const XObject& object, const SharedSearchPath& searchPath);

} // namespace hozokko::vexom
