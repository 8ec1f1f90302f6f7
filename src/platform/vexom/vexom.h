// The vexom engine's flat API: every engine object is reached through a
// 32-bit handle (0 = none) and these d3d* functions. Calls that answer
// success return non-zero; calls that make or return an object return a new
// reference the caller releases with d3dRelease; calls on a handle that names
// no object of the right kind fail. Where several kinds share a name the
// function carries a suffix: FC face, FM frame, MB mesh builder, MS mesh,
// LT light. Reference frames given as 0 mean the frame's parent for
// placement (positions, orientations, rotations, velocities) and the scene
// for ray picks.
//
// Each engine (each d3dInit) owns the objects made through its device record
// and those made from them (copies, faces, meshes, picks, loaded parts):
// names and counts of one engine never see another's objects. Objects made
// with a record that names no running engine, and views, belong to no
// engine; they are found and counted through such a record (or nullptr).
// Handles name their engine, so calls that take only handles need no record;
// a handle of an engine that is gone, or of an object that is gone, names
// nothing. An engine's objects kept after d3dQuit keep working until they are
// released.
#pragma once

#include <string>

#include "platform/vexom/rgba_image.h"
#include "platform/vexom/vexom_types.h"

namespace hozokko::vexom {

// ---- Every object ---------------------------------------------------------
int32_t d3dAddRef(Handle object);           // the new count; 0 when there is no object
int32_t d3dRelease(Handle object);          // the count left; 0 once the object is gone
const char* d3dGetClassName(Handle object); // "" when there is no object
Handle d3dClone(Handle object);
std::string d3dGetName(Handle object);
int32_t d3dSetName(Handle object, const std::string& name);
int32_t d3dGetItemData(Handle object);
int32_t d3dSetItemData(Handle object, int32_t data);
int32_t d3dGetObjectCount(); // every object alive, of any engine or none (leak checks)
// Objects alive in the record's engine (without one: those of no engine).
int32_t d3dGetObjectCount(DeviceRecord* record);
// An engine colour from the program's 0x00BBGGRR colour and an alpha 0..1.
Colour d3dConvertColor(int32_t bgr, float alpha);

// ---- Views: the image targets devices draw into ---------------------------
// Views belong to no engine: several engines may draw into one view.
Handle d3dCreateView(int32_t width, int32_t height);
int32_t d3dSetViewSize(Handle view, int32_t width, int32_t height); // 0 x 0: minimised
const RgbaImage* d3dGetViewImage(Handle view); // valid until the view changes size

// ---- Device, viewport and scene (through the device record) ---------------
int32_t d3dInit(Handle view, DeviceRecord* record, int32_t driverFlags);
int32_t d3dInit2(Handle view, DeviceRecord* record, int32_t driverFlags);
int32_t d3dQuit(DeviceRecord* record);
int32_t d3dRender(DeviceRecord* record);
int32_t d3dRender2(DeviceRecord* record);
int32_t d3dTick(DeviceRecord* record, float delta); // moves frames, then renders
int32_t d3dClear(DeviceRecord* record);
// A copy of the device's image; valid until the next call or d3dQuit.
const RgbaImage* d3dGetPicture(DeviceRecord* record);
Handle d3dPick(DeviceRecord* record, int32_t x, int32_t y);
int32_t d3dGetDxVersion(DeviceRecord* record);
int32_t d3dSelectDriver(DeviceRecord* record, const std::string& name);
int32_t d3dUpdateDriver(DeviceRecord* record);
int32_t d3dAddSearchPath(DeviceRecord* record, const std::string& folder);
std::string d3dGetSearchPath(DeviceRecord* record);
int32_t d3dSetSearchPath(DeviceRecord* record, const std::string& folders);
float d3dGetBack(DeviceRecord* record);
int32_t d3dSetBack(DeviceRecord* record, float distance);
float d3dGetFront(DeviceRecord* record);
int32_t d3dSetFront(DeviceRecord* record, float distance);
float d3dGetField(DeviceRecord* record);
int32_t d3dSetField(DeviceRecord* record, float field);
Colour d3dGetBackColor(DeviceRecord* record);
int32_t d3dSetBackColor(DeviceRecord* record, Colour colour);
int32_t d3dSetImage(DeviceRecord* record, Handle texture); // background picture; 0 removes
int32_t d3dGetBufferCount(DeviceRecord* record);
int32_t d3dSetBufferCount(DeviceRecord* record, int32_t count);
Handle d3dGetCamera(DeviceRecord* record);
int32_t d3dSetCamera(DeviceRecord* record, Handle frame);
int32_t d3dGetColorModel(DeviceRecord* record);
int32_t d3dSetColorModel(DeviceRecord* record, int32_t model);
int32_t d3dConfigure(DeviceRecord* record, int32_t x, int32_t y, int32_t width, int32_t height);
int32_t d3dGetDeviceWidth(DeviceRecord* record);
int32_t d3dGetDeviceHeight(DeviceRecord* record);
int32_t d3dGetDeviceType(DeviceRecord* record);
int32_t d3dGetDither(DeviceRecord* record);
int32_t d3dSetDither(DeviceRecord* record, int32_t dither);
// Fog is kept, not drawn: the settings are stored on the scene and read back,
// and images look the same whatever they are.
Colour d3dGetFogColor(DeviceRecord* record);
int32_t d3dSetFogColor(DeviceRecord* record, Colour colour);
int32_t d3dGetFogEnable(DeviceRecord* record);
int32_t d3dSetFogEnable(DeviceRecord* record, int32_t enable);
int32_t d3dGetFogMode(DeviceRecord* record);
int32_t d3dSetFogMode(DeviceRecord* record, int32_t mode);
int32_t d3dGetFogParams(DeviceRecord* record, float* start, float* end, float* density);
int32_t d3dSetFogParams(DeviceRecord* record, float start, float end, float density);
// The record's engine's object with the name (the first found when several share it).
Handle d3dGetNamedObject(DeviceRecord* record, const std::string& name);
int32_t d3dGetPlane(DeviceRecord* record, float* left, float* right, float* bottom, float* top);
int32_t d3dSetPlane(DeviceRecord* record, float left, float right, float bottom, float top);
int32_t d3dGetProjection(DeviceRecord* record);
int32_t d3dSetProjection(DeviceRecord* record, int32_t type);
int32_t d3dGetDeviceQuality(DeviceRecord* record);
int32_t d3dSetDeviceQuality(DeviceRecord* record, int32_t quality);
int32_t d3dGetDeviceShades(DeviceRecord* record);
int32_t d3dSetDeviceShades(DeviceRecord* record, int32_t shades);
int32_t d3dGetRenderMode(DeviceRecord* record);
int32_t d3dSetRenderMode(DeviceRecord* record, int32_t mode);
int32_t d3dGetTextureQuality(DeviceRecord* record);
int32_t d3dSetTextureQuality(DeviceRecord* record, int32_t quality);
int32_t d3dGetUniformScaling(DeviceRecord* record);
int32_t d3dSetUniformScaling(DeviceRecord* record, int32_t uniform);
int32_t d3dGetViewportX(DeviceRecord* record);
int32_t d3dGetViewportY(DeviceRecord* record);
int32_t d3dGetViewportWidth(DeviceRecord* record);
int32_t d3dGetViewportHeight(DeviceRecord* record);
// Scene point to pixel: out.x / out.w and out.y / out.w are the pixel, out.w
// the camera distance (1 for parallel views), out.z / out.w the depth from 0
// at the front plane to 1 at the back plane.
int32_t d3dSceneToViewport(DeviceRecord* record, const Vector* scene, Vector4* out);
int32_t d3dViewportToScene(DeviceRecord* record, const Vector4* in, Vector* scene);

// ---- Making objects -------------------------------------------------------
Handle d3dCreateFace(DeviceRecord* record);
// parent 0: a free frame. Without a running engine the frame joins the parent's.
Handle d3dCreateFrame(DeviceRecord* record, Handle parent);
Handle d3dCreateInterpolator(DeviceRecord* record);
Handle d3dCreateLight(DeviceRecord* record, int32_t type, Colour colour);
Handle d3dCreateLightRGB(DeviceRecord* record, int32_t type, float red, float green, float blue);
Handle d3dCreateMaterial(DeviceRecord* record, float power);
Handle d3dCreateMesh(DeviceRecord* record);
Handle d3dCreateMeshBuilder(DeviceRecord* record);
Handle d3dCreateProgressiveMesh(DeviceRecord* record);
Handle d3dCreateShadow(DeviceRecord* record, Handle visual, Handle light, float px, float py,
                       float pz, float nx, float ny, float nz);
Handle d3dCreateTexture(DeviceRecord* record, const ImageDescriptor* image);
Handle d3dCreateWrap(DeviceRecord* record, int32_t type, Handle reference, float ox, float oy,
                     float oz, float dx, float dy, float dz, float ux, float uy, float uz, float ou,
                     float ov, float su, float sv);
Handle d3dLoadTexture(DeviceRecord* record, const std::string& file);
Handle d3dLoadResTexture(DeviceRecord* record, int32_t module, const std::string& name,
                         const std::string& type);

// ---- Frames ---------------------------------------------------------------
int32_t d3dAddChild(Handle frame, Handle child);
int32_t d3dDeleteChild(Handle frame, Handle child);
int32_t d3dAddVisual(Handle frame, Handle visual);
int32_t d3dDeleteVisual(Handle frame, Handle visual);
// Puts `replacement` where `visual` is in the frame's list, keeping the order
// in which the visuals are drawn.
int32_t d3dReplaceVisual(Handle frame, Handle visual, Handle replacement);
int32_t d3dAddLight(Handle frame, Handle light);
int32_t d3dDeleteLight(Handle frame, Handle light);
int32_t d3dAddRotation(Handle frame, int32_t combine, float x, float y, float z, float theta);
int32_t d3dAddScale(Handle frame, int32_t combine, float sx, float sy, float sz);
int32_t d3dAddTransform(Handle frame, int32_t combine, const Matrix* matrix);
int32_t d3dAddTranslation(Handle frame, int32_t combine, float x, float y, float z);
int32_t d3dGetBoxEnable(Handle frame);
int32_t d3dSetBoxEnable(Handle frame, int32_t enable);
int32_t d3dGetBoxFM(Handle frame, Box* box);
int32_t d3dSetBox(Handle frame, const Box* box);
int32_t d3dGetHierarchyBox(Handle frame, Box* box);
Handle d3dGetChild(Handle frame, int32_t index);
int32_t d3dGetChildCount(Handle frame);
Handle d3dGetVisual(Handle frame, int32_t index);
int32_t d3dGetVisualCount(Handle frame);
Handle d3dGetLight(Handle frame, int32_t index);
int32_t d3dGetLightCount(Handle frame);
Handle d3dGetParent(Handle frame);
Handle d3dGetScene(Handle frame);
Colour d3dGetColorFM(Handle frame);
int32_t d3dSetColorFM(Handle frame, Colour colour);
int32_t d3dFrameToScene(Handle frame, const Vector* local, Vector* scene);
int32_t d3dSceneToFrame(Handle frame, const Vector* scene, Vector* local);
int32_t d3dGetAxes(Handle frame, Vector* direction, Vector* up);
int32_t d3dSetAxes(Handle frame, float dx, float dy, float dz, float ux, float uy, float uz);
int32_t d3dGetInheritAxes(Handle frame);
int32_t d3dSetInheritAxes(Handle frame, int32_t inherit);
int32_t d3dGetOrientation(Handle frame, Handle reference, Vector* direction, Vector* up);
int32_t d3dSetOrientation(Handle frame, Handle reference, float dx, float dy, float dz, float ux,
                          float uy, float uz);
int32_t d3dGetPosition(Handle frame, Handle reference, Vector* position);
int32_t d3dSetPosition(Handle frame, Handle reference, float x, float y, float z);
int32_t d3dGetRotation(Handle frame, Handle reference, Vector* axis, float* theta);
int32_t d3dSetRotation(Handle frame, Handle reference, float x, float y, float z, float theta);
int32_t d3dGetVelocity(Handle frame, Handle reference, Vector* velocity, int32_t withRotation);
int32_t d3dSetVelocity(Handle frame, Handle reference, float x, float y, float z,
                       int32_t withRotation);
int32_t d3dGetTransform(Handle frame, Matrix* matrix);
int32_t d3dLookAt(Handle frame, Handle reference, Handle target, int32_t constraint);
int32_t d3dMove(Handle frame, float delta);
// options: loadFirst, loadByName (selector: a C string) or loadByPosition
// (selector: an int32_t).
int32_t d3dLoadFM(Handle frame, const std::string& file, const void* selector, int32_t options);
Handle d3dGetMaterialFM(Handle frame);
int32_t d3dSetMaterialFM(Handle frame, Handle material);
int32_t d3dGetMaterialMode(Handle frame);
int32_t d3dSetMaterialMode(Handle frame, int32_t mode);
Handle d3dGetTextureFM(Handle frame);
int32_t d3dSetTextureFM(Handle frame, Handle texture);
int32_t d3dGetTextureTopoFM(Handle frame, int32_t* wrapU, int32_t* wrapV);
int32_t d3dSetTextureTopoFM(Handle frame, int32_t wrapU, int32_t wrapV);
int32_t d3dGetSortMode(Handle frame);
int32_t d3dSetSortMode(Handle frame, int32_t mode);
int32_t d3dGetZBufferMode(Handle frame);
int32_t d3dSetZBufferMode(Handle frame, int32_t mode);
Handle d3dRayPick(Handle frame, Handle reference, const Ray* ray, int32_t flags);

// ---- Mesh builders --------------------------------------------------------
int32_t d3dAddVertexMB(Handle builder, float x, float y, float z); // index, or -1
int32_t d3dAddNormal(Handle builder, float x, float y, float z);   // index, or -1
// A face over vertices with normals (a normal index of -1: the face's own
// normal); the new face's index, or -1 when an index is out of range.
int32_t d3dAddFaceIndexed(Handle builder, int32_t count, const int32_t* vertices,
                          const int32_t* normals);
int32_t d3dAddMesh(Handle builder, Handle mesh);
int32_t d3dAddMeshBuilder(Handle builder, Handle other);
int32_t d3dAddFace(Handle builder, Handle face);
int32_t d3dAddFrame(Handle builder, Handle frame);
int32_t d3dSetColorMB(Handle builder, Colour colour);
int32_t d3dGetColorSource(Handle builder);
int32_t d3dSetColorSource(Handle builder, int32_t source);
Handle d3dCreateFaceMB(Handle builder);
Handle d3dCreateMeshMB(Handle builder);
Handle d3dGetFace(Handle builder, int32_t index);
int32_t d3dGetFaceCount(Handle builder);
int32_t d3dGenerateNormals(Handle builder);
int32_t d3dGenerateNormals2(Handle builder, float creaseAngle, int32_t flags);
int32_t d3dGetBoxMB(Handle builder, Box* box);
int32_t d3dGetVertexMB(Handle builder, int32_t index, Vector* position);
int32_t d3dSetVertex(Handle builder, int32_t index, float x, float y, float z);
int32_t d3dGetVertexCountMB(Handle builder);
int32_t d3dGetNormalMB(Handle builder, int32_t index, Vector* normal);
int32_t d3dSetNormal(Handle builder, int32_t index, float x, float y, float z);
int32_t d3dGetNormalCount(Handle builder);
int32_t d3dGetTextureCoordMB(Handle builder, int32_t index, float* u, float* v);
int32_t d3dSetTextureCoordMB(Handle builder, int32_t index, float u, float v);
Colour d3dGetVertexColor(Handle builder, int32_t index);
int32_t d3dSetVertexColor(Handle builder, int32_t index, Colour colour);
int32_t d3dLoadMB(Handle builder, const std::string& file, const void* selector, int32_t options);
// Writes a text mesh file; options: 1 normals, 2 texture coordinates,
// 4 materials, 8 texture names. The format word is kept for callers: files
// are always text.
int32_t d3dSaveMB(Handle builder, const std::string& file, int32_t format, int32_t options);
int32_t d3dSetMaterialMB(Handle builder, Handle material);
int32_t d3dSetTextureMB(Handle builder, Handle texture);
int32_t d3dSetTextureTopoMB(Handle builder, int32_t wrapU, int32_t wrapV);
int32_t d3dGetPerspective(Handle builder);
int32_t d3dSetPerspective(Handle builder, int32_t on);
int32_t d3dGetQualityMB(Handle builder);
int32_t d3dSetQualityMB(Handle builder, int32_t quality);
int32_t d3dScaleMB(Handle builder, float sx, float sy, float sz);
int32_t d3dTranslateMB(Handle builder, float x, float y, float z);

// ---- Meshes ---------------------------------------------------------------
// Face data: per face its vertex indices, each face led by its count when
// vertexPerFace is 0. The new group's index, or -1.
int32_t d3dAddGroup(Handle mesh, int32_t vertexCount, int32_t faceCount, int32_t vertexPerFace,
                    const int32_t* faceData);
int32_t d3dGetGroupCount(Handle mesh);
// *dataSize is the room in `data` on entry (data may be null) and the size of
// the face data on return.
int32_t d3dGetGroup(Handle mesh, int32_t group, int32_t* vertexCount, int32_t* faceCount,
                    int32_t* vertexPerFace, int32_t* dataSize, int32_t* data);
int32_t d3dGetVertices(Handle mesh, int32_t group, int32_t first, int32_t count, MeshVertex* out);
int32_t d3dSetVertices(Handle mesh, int32_t group, int32_t first, int32_t count,
                       const MeshVertex* vertices);
Colour d3dGetGroupColor(Handle mesh, int32_t group);
int32_t d3dSetGroupColor(Handle mesh, int32_t group, Colour colour);
int32_t d3dGetGroupMapping(Handle mesh, int32_t group);
int32_t d3dSetGroupMapping(Handle mesh, int32_t group, int32_t mapping);
Handle d3dGetGroupMaterial(Handle mesh, int32_t group);
int32_t d3dSetGroupMaterial(Handle mesh, int32_t group, Handle material);
int32_t d3dGetGroupQuality(Handle mesh, int32_t group);
int32_t d3dSetGroupQuality(Handle mesh, int32_t group, int32_t quality);
Handle d3dGetGroupTexture(Handle mesh, int32_t group);
int32_t d3dSetGroupTexture(Handle mesh, int32_t group, Handle texture);
int32_t d3dGetBoxMS(Handle mesh, Box* box);
int32_t d3dScaleMS(Handle mesh, float sx, float sy, float sz);
int32_t d3dTranslateMS(Handle mesh, float x, float y, float z);

// ---- Faces ----------------------------------------------------------------
int32_t d3dAddVertexFC(Handle face, float x, float y, float z);
int32_t d3dAddVertexAndNormal(Handle face, float x, float y, float z, float nx, float ny, float nz);
Colour d3dGetColorFC(Handle face);
int32_t d3dSetColorFC(Handle face, Colour colour);
int32_t d3dGetNormalFC(Handle face, Vector* normal);
int32_t d3dGetVertexFC(Handle face, int32_t index, Vector* position, Vector* normal);
int32_t d3dGetVertexCountFC(Handle face);
int32_t d3dGetVertexIndex(Handle face, int32_t which); // builder vertex index, or -1
int32_t d3dGetTextureCoordFC(Handle face, int32_t index, float* u, float* v);
int32_t d3dSetTextureCoordFC(Handle face, int32_t index, float u, float v);
Handle d3dGetMaterialFC(Handle face);
int32_t d3dSetMaterialFC(Handle face, Handle material);
Handle d3dGetTextureFC(Handle face);
int32_t d3dSetTextureFC(Handle face, Handle texture);
int32_t d3dGetTextureTopoFC(Handle face, int32_t* wrapU, int32_t* wrapV);
int32_t d3dSetTextureTopoFC(Handle face, int32_t wrapU, int32_t wrapV);

// ---- Lights ---------------------------------------------------------------
Colour d3dGetColorLT(Handle light);
int32_t d3dSetColorLT(Handle light, Colour colour);
int32_t d3dGetType(Handle light);
int32_t d3dSetType(Handle light, int32_t type);
float d3dGetConstantAtt(Handle light);
int32_t d3dSetConstantAtt(Handle light, float value);
float d3dGetLinearAtt(Handle light);
int32_t d3dSetLinearAtt(Handle light, float value);
float d3dGetQuadraticAtt(Handle light);
int32_t d3dSetQuadraticAtt(Handle light, float value);
float d3dGetRange(Handle light);
int32_t d3dSetRange(Handle light, float value);
float d3dGetUmbra(Handle light);
int32_t d3dSetUmbra(Handle light, float angle);
float d3dGetPenumbra(Handle light);
int32_t d3dSetPenumbra(Handle light, float angle);
Handle d3dGetEnableFrame(Handle light);
int32_t d3dSetEnableFrame(Handle light, Handle frame);

// ---- Materials ------------------------------------------------------------
int32_t d3dGetEmissive(Handle material, float* red, float* green, float* blue);
int32_t d3dSetEmissive(Handle material, float red, float green, float blue);
float d3dGetPower(Handle material);
int32_t d3dSetPower(Handle material, float power);
int32_t d3dGetSpecular(Handle material, float* red, float* green, float* blue);
int32_t d3dSetSpecular(Handle material, float red, float green, float blue);

// ---- Textures -------------------------------------------------------------
int32_t d3dGetTextureWidth(Handle texture);
int32_t d3dGetTextureHeight(Handle texture);
int32_t d3dGetTextureColors(Handle texture);
int32_t d3dSetTextureColors(Handle texture, int32_t colours);
int32_t d3dGetTextureShades(Handle texture);
int32_t d3dSetTextureShades(Handle texture, int32_t shades);
int32_t d3dGetDecalScale(Handle texture);
int32_t d3dSetDecalScale(Handle texture, int32_t scale);
int32_t d3dGetDecalTransparency(Handle texture);
int32_t d3dSetDecalTransparency(Handle texture, int32_t transparency);
Colour d3dGetDecalTranspColor(Handle texture);
int32_t d3dSetDecalTranspColor(Handle texture, Colour colour);
int32_t d3dGetDecalOrigin(Handle texture, float* x, float* y);
int32_t d3dSetDecalOrigin(Handle texture, float x, float y);
int32_t d3dGetDecalSize(Handle texture, float* width, float* height);
int32_t d3dSetDecalSize(Handle texture, float width, float height);
int32_t d3dGenerateMIPMap(Handle texture);

// ---- Wraps ----------------------------------------------------------------
// Sets the texture coordinates of a mesh builder's (or mesh's) vertices.
int32_t d3dApply(Handle wrap, Handle target);
// The same with the target placed by a frame (wrap and frame in the scene).
int32_t d3dApplyRelative(Handle wrap, Handle frame, Handle target);

// ---- Pick results ---------------------------------------------------------
int32_t d3dPickedCount(Handle pick);
int32_t d3dPickedFaceInfo(Handle pick, int32_t index, PickDescriptor* info);
Handle d3dPickedFrame(Handle pick, int32_t index);
Handle d3dPickedObject(Handle pick, int32_t index);
int32_t d3dRayPickedCount(Handle pick);
int32_t d3dRayPickedFaceInfo(Handle pick, int32_t index, PickDescriptor* info);
Handle d3dRayPickedFrame(Handle pick, int32_t index);
Handle d3dRayPickedObject(Handle pick, int32_t index);

// ---- Interpolators --------------------------------------------------------
int32_t d3dAttachObject(Handle interpolator, Handle object);
int32_t d3dDetachObject(Handle interpolator, Handle object);
int32_t d3dInterpolatorGetAttachedCount(Handle interpolator);
Handle d3dInterpolatorGetAttachedObject(Handle interpolator, int32_t index);
float d3dGetIndex(Handle interpolator);
int32_t d3dSetIndex(Handle interpolator, float index);
// Plays the recorded keys at `index` onto `object`, or onto every attached
// object when it is 0.
int32_t d3dInterpolate(Handle interpolator, float index, Handle object, int32_t options);
int32_t d3dInterpolatorSetBack(Handle interpolator, float distance);
int32_t d3dInterpolatorSetBackColor(Handle interpolator, Colour colour);
int32_t d3dInterpolatorSetField(Handle interpolator, float field);
// Fog colour and fog parameter keys are played onto a scene's kept fog
// settings (not drawn).
int32_t d3dInterpolatorSetFogColor(Handle interpolator, Colour colour);
int32_t d3dInterpolatorSetFront(Handle interpolator, float distance);
int32_t d3dInterpolatorSetFogParams(Handle interpolator, float start, float end, float density);
int32_t d3dInterpolatorSetPlane(Handle interpolator, float left, float right, float bottom,
                                float top);
// Keyed views of other kinds are not provided: these return 0.
Handle d3dInterpolatorGetFrame(Handle interpolator);
Handle d3dInterpolatorGetLight(Handle interpolator);
Handle d3dInterpolatorGetMaterial(Handle interpolator);
Handle d3dInterpolatorGetMesh(Handle interpolator);
Handle d3dInterpolatorGetTexture(Handle interpolator);

// ---- Progressive meshes (shown at full detail) ----------------------------
int32_t d3dPMeshAbort(Handle pmesh);
Handle d3dPMeshCreateMesh(Handle pmesh);
Handle d3dPMeshDuplicate(Handle pmesh);
int32_t d3dPMeshLoad(Handle pmesh, const std::string& file, const void* selector, int32_t options);
int32_t d3dPMeshGetBox(Handle pmesh, Box* box);
int32_t d3dPMeshGetLoadStatus(Handle pmesh, int32_t* loaded, int32_t* total, int32_t* renderable);
float d3dPMeshGetDetail(Handle pmesh);
int32_t d3dPMeshSetDetail(Handle pmesh, float detail);
float d3dPMeshGetMinDetail(Handle pmesh);
int32_t d3dPMeshSetMinDetail(Handle pmesh, float detail);
int32_t d3dPMeshGetFaceDetail(Handle pmesh);
int32_t d3dPMeshSetFaceDetail(Handle pmesh, int32_t faces);
int32_t d3dPMeshGetVertexDetail(Handle pmesh);
int32_t d3dPMeshSetVertexDetail(Handle pmesh, int32_t vertices);
int32_t d3dPMeshGetFaceDetailRange(Handle pmesh, int32_t* minimum, int32_t* maximum);
int32_t d3dPMeshGetVertexDetailRange(Handle pmesh, int32_t* minimum, int32_t* maximum);
int32_t d3dPMeshGetQuality(Handle pmesh);
int32_t d3dPMeshSetQuality(Handle pmesh, int32_t quality);

} // namespace hozokko::vexom
