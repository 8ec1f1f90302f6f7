// Value types and constants of the vexom engine API: handles, vectors, boxes,
// matrices, rays, pick descriptors, image descriptors and the device record.
#pragma once

#include <cstdint>

namespace hozokko::vexom {

// A counted reference to an engine object; 0 means none.
using Handle = int32_t;

// Engine colours are 32-bit ARGB (alpha in the top byte; 255 is opaque).
using Colour = uint32_t;

struct Vector {
    float x = 0, y = 0, z = 0;
};

// A projected point: x / w and y / w are the pixel, w the distance along the
// camera axis.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Box {
    Vector min, max;
};

// Row-vector convention: a point p maps to p * m, the translation is row 3.
struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct Ray {
    Vector direction;
    Vector position;
};

// What a pick knows about one hit.
struct PickDescriptor {
    int32_t faceIndex = -1;
    int32_t groupIndex = -1;
    Vector position; // scene coordinates (ray picks: the reference frame's)
    float u = 0, v = 0;
    Vector normal;
    Colour colour = 0;
};

// One vertex of a mesh group.
struct MeshVertex {
    Vector position;
    Vector normal;
    float u = 0, v = 0;
    Colour colour = 0xFFFFFFFF;
};

// A caller-owned picture handed to the engine to make a texture. Pixels are
// little-endian words of `depth` bits masked into channels; 8-bit pictures
// index `palette` (0x00RRGGBB entries).
struct ImageDescriptor {
    int32_t width = 0;
    int32_t height = 0;
    int32_t aspectX = 1;
    int32_t aspectY = 1;
    int32_t depth = 24;
    int32_t rgb = 1;
    int32_t bytesPerLine = 0;
    const uint8_t* buffer = nullptr;
    uint32_t redMask = 0xFF0000;
    uint32_t greenMask = 0x00FF00;
    uint32_t blueMask = 0x0000FF;
    uint32_t alphaMask = 0;
    int32_t paletteSize = 0;
    const uint32_t* palette = nullptr;
};

// Used only by Init2; lies directly after the device record.
struct DirectDrawBlock {
    int32_t lpDD = 0;
    int32_t lpDDSBack = 0;
    int32_t nBitDepth = 0;
    int32_t filled = 0;
};

// The device information record: every call that works on the device,
// viewport or scene takes its address. All words are 32-bit.
struct DeviceRecord {
    Handle window = 0; // the view the device draws into
    Handle engine = 0;
    Handle clipper = 0;
    Handle device = 0;
    Handle viewport = 0;
    Handle scene = 0;
    Handle camera = 0;
    int32_t driverFlags = 0;
    // Where the DirectDraw block is: a 32-bit word cannot hold an address
    // here, so it holds the block's offset from the start of the record.
    int32_t directDrawBlock = 0;
    int32_t reserved[5] = {};
    DirectDrawBlock directDraw;
};

// Render quality word: shade mode in bits 0-2, lighting, fill mode.
inline constexpr int32_t shadeFlat = 0;
inline constexpr int32_t shadeGouraud = 1;
inline constexpr int32_t shadePhong = 2;
inline constexpr int32_t shadeMask = 7;
inline constexpr int32_t lightOff = 0;
inline constexpr int32_t lightOn = 8;
inline constexpr int32_t lightMask = 0x38;
inline constexpr int32_t fillPoints = 0;
inline constexpr int32_t fillWireframe = 64;
inline constexpr int32_t fillSolid = 128;
inline constexpr int32_t fillMask = 0x1C0;
inline constexpr int32_t qualityWireframe = fillWireframe;
inline constexpr int32_t qualityFlat = shadeFlat | lightOn | fillSolid;
inline constexpr int32_t qualityGouraud = shadeGouraud | lightOn | fillSolid;

// Render mode bits of the device.
inline constexpr int32_t renderBlendedTransparency = 1;
inline constexpr int32_t renderSortedTransparency = 2;
inline constexpr int32_t renderNoSortedAlphaDepthWrite = 4;

// Projection types.
inline constexpr int32_t projectPerspective = 0;
inline constexpr int32_t projectOrthographic = 1;
inline constexpr int32_t projectRightHandPerspective = 2;
inline constexpr int32_t projectRightHandOrthographic = 3;

// Light types.
inline constexpr int32_t lightAmbient = 0;
inline constexpr int32_t lightPoint = 1;
inline constexpr int32_t lightSpot = 2;
inline constexpr int32_t lightDirectional = 3;
inline constexpr int32_t lightParallelPoint = 4;

// Wrap types.
inline constexpr int32_t wrapFlat = 0;
inline constexpr int32_t wrapCylinder = 1;
inline constexpr int32_t wrapSphere = 2;
inline constexpr int32_t wrapChrome = 3;

// How a frame's new transform combines with the old one.
inline constexpr int32_t combineReplace = 0;
inline constexpr int32_t combineBefore = 1;
inline constexpr int32_t combineAfter = 2;

// Load options: which object of the file to load.
inline constexpr int32_t loadFirst = 0;
inline constexpr int32_t loadByName = 16;
inline constexpr int32_t loadByPosition = 32;

// Normal generation flags.
inline constexpr int32_t normalsPrecompact = 1;
inline constexpr int32_t normalsUseCreaseAngle = 2;

// Ray pick flags.
inline constexpr int32_t rayPickBoundingBoxesOnly = 1;
inline constexpr int32_t rayPickNearestOnly = 2;

// Colour source of a mesh builder.
inline constexpr int32_t colourFromFace = 0;
inline constexpr int32_t colourFromVertex = 1;

// Texture filtering (texture quality of the device).
inline constexpr int32_t textureNearest = 0;
inline constexpr int32_t textureLinear = 1;

// Interpolation options.
inline constexpr int32_t interpolateOpen = 1;
inline constexpr int32_t interpolateClosed = 2;
inline constexpr int32_t interpolateLinear = 4;
inline constexpr int32_t interpolateSpline = 8;
inline constexpr int32_t interpolateVertexColour = 64;
inline constexpr int32_t interpolateNearest = 256;

} // namespace hozokko::vexom
