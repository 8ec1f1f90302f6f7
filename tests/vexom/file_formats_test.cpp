// The engine's file formats: DirectX text meshes (loading into builders,
// frames and progressive meshes, saving and loading back) and BMP pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "platform/vexom/bmp_reader.h"
#include "platform/vexom/x_file.h"

namespace hozokko::vexom::testing {
namespace {

namespace fs = std::filesystem;

// A red triangle with normals and texture coordinates, a second mesh, and a
// frame holding a copy of the first through a reference.
constexpr const char* meshFile = R"(xof 0302txt 0032
template Header {
 <3D82AB43-62DA-11cf-AB39-0020AF71E433>
 WORD major;
 WORD minor;
 DWORD flags;
}
Header { 1; 0; 1; }
// a comment
Mesh tri {
 3;
 0.0; 0.0; 0.0;,
 1.0; 0.0; 0.0;,
 0.0; 1.0; 0.0;;
 1;
 3; 0, 2, 1;;
 MeshNormals { 1; 0.0; 0.0; -1.0;; 1; 3; 0, 0, 0;; }
 MeshTextureCoords { 3; 0.0; 0.0;, 1.0; 0.0;, 0.0; 1.0;; }
 MeshMaterialList {
  1; 1; 0;;
  Material { 1.0; 0.0; 0.0; 1.0;; 5.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0;; }
 }
}
Mesh quad {
 4;
 -1; -1; 0;, -1; 1; 0;, 1; 1; 0;, 1; -1; 0;;
 1;
 4; 0, 1, 2, 3;;
}
Frame holder {
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1;; }
 { quad }
}
)";

class VexomFiles : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Named by the run's random seed and the test's name, so tests and runs never share a
        // folder.
        folder =
            fs::temp_directory_path() /
            ("vexom_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // Every test starts with the same model file in its fresh folder.
        write("model.x", meshFile);
    }
    void TearDown() override {
        // The folder goes first; the engine, and the check that nothing is left alive, follow.
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode writes the bytes as given. The temporary stream closes, and so flushes, at
        // the end of the statement, before any load reads the file.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    fs::path folder;
};

TEST_F(VexomFiles, LoadingABuilderTakesTheMeshAsked) {
    const std::string path = (folder / "model.x").string();
    const Handle builder = keep(d3dCreateMeshBuilder(&record));
    // loadFirst takes the first mesh, tri, with 3 vertices, 1 face and the 1 normal its normals
    // list holds.
    ASSERT_EQ(d3dLoadMB(builder, path, nullptr, loadFirst), 1);
    EXPECT_EQ(d3dGetVertexCountMB(builder), 3);
    EXPECT_EQ(d3dGetFaceCount(builder), 1);
    EXPECT_EQ(d3dGetNormalCount(builder), 1);
    const Handle face = keep(d3dGetFace(builder, 0));
    // The face carries the red of its material.
    EXPECT_EQ(d3dGetColorFC(face), 0xFFFF0000u);
    // The face lists its corners as 0, 2, 1, so the order is kept: corner 1 is vertex 2.
    EXPECT_EQ(d3dGetVertexIndex(face, 1), 2);
    const Handle material = keep(d3dGetMaterialFC(face));
    // The power is 5, the value after the material's four colour components.
    EXPECT_FLOAT_EQ(d3dGetPower(material), 5);
    float u = 0, v = 0;
    // Vertex 1 has texture coordinates (1, 0).
    d3dGetTextureCoordMB(builder, 1, &u, &v);
    EXPECT_FLOAT_EQ(u, 1);

    // Loading again replaces the builder's contents: quad's 4 vertices, not 3 + 4.
    ASSERT_EQ(d3dLoadMB(builder, path, "quad", loadByName), 1);
    EXPECT_EQ(d3dGetVertexCountMB(builder), 4);
    const int32_t first = 0;
    // loadByPosition takes a pointer to an index; 0 names tri again.
    ASSERT_EQ(d3dLoadMB(builder, path, &first, loadByPosition), 1);
    EXPECT_EQ(d3dGetVertexCountMB(builder), 3);
    // An unknown name loads nothing and returns 0.
    EXPECT_EQ(d3dLoadMB(builder, path, "none", loadByName), 0);
}

TEST_F(VexomFiles, FilesAreFoundThroughTheSearchPath) {
    // Entries are separated by ';'. The missing first folder is passed over, and the file is found
    // in the second.
    d3dSetSearchPath(&record, "/no/such/folder;" + folder.string());
    const Handle builder = keep(d3dCreateMeshBuilder(&record));
    EXPECT_EQ(d3dLoadMB(builder, "model.x", nullptr, loadFirst), 1);
    // A builder of no engine has no search path, so the same relative name is not found.
    const Handle stranger = keep(d3dCreateMeshBuilder(nullptr));
    EXPECT_EQ(d3dLoadMB(stranger, "model.x", nullptr, loadFirst), 0);
}

TEST_F(VexomFiles, BrokenFilesLoadNothing) {
    const Handle builder = keep(d3dCreateMeshBuilder(&record));
    struct Case {
        const char* name;
        std::string text;
    };
    // Drops the 16-character text header, so each case can put its own header in front of the
    // mesh.
    const std::string mesh = std::string(meshFile).substr(16);
    // The cases are a binary header before a text body, no header at all, a face index of 3 among
    // 3 vertices, the model cut at 300 characters, and a count of 2000000000 followed by one
    // vertex.
    for (const Case& c : {Case{"binary", "xof 0302bin 0032" + mesh},
                          {"no header", "Mesh m { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; }"},
                          {"index past the vertices",
                           "xof 0302txt 0032 Mesh m { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,3;; }"},
                          {"cut short", std::string(meshFile).substr(0, 300)},
                          {"huge count", "xof 0302txt 0032 Mesh m { 2000000000; 0;0;0;; }"}}) {
        SCOPED_TRACE(c.name);
        write("broken.x", c.text);
        // The same file and builder are reused for every case; each load must return 0.
        EXPECT_EQ(d3dLoadMB(builder, (folder / "broken.x").string(), nullptr, loadFirst), 0);
    }
    EXPECT_EQ(d3dLoadMB(builder, (folder / "missing.x").string(), nullptr, loadFirst), 0);
}

TEST_F(VexomFiles, AFrameLoadsItsTransformAndMeshes) {
    const Handle frame = keep(d3dCreateFrame(&record, record.scene));
    // holder's matrix has its translation in the last row, (5, 0, 0). Its reference to quad
    // becomes the frame's one visual, with 4 vertices.
    ASSERT_EQ(d3dLoadFM(frame, (folder / "model.x").string(), "holder", loadByName), 1);
    EXPECT_EQ(d3dGetVisualCount(frame), 1);
    Vector position;
    d3dGetPosition(frame, 0, &position);
    EXPECT_FLOAT_EQ(position.x, 5);
    const Handle visual = keep(d3dGetVisual(frame, 0));
    EXPECT_EQ(d3dGetVertexCountMB(visual), 4);
}

TEST_F(VexomFiles, ASavedBuilderLoadsBackTheSame) {
    // The colour has alpha 0.8, so the reload below also checks that alpha survives.
    const Handle box = addBox({0, 0, 0}, {1, 2, 3}, D3DRMCreateColorRGBA(0.2f, 0.4f, 0.6f, 0.8f));
    d3dGenerateNormals2(box, 0.5f, normalsUseCreaseAngle);
    d3dSetTextureCoordMB(box, 5, 0.25f, 0.75f);
    const std::string path = (folder / "saved.x").string();
    ASSERT_EQ(d3dSaveMB(box, path, 0, 15), 1);
    const Handle loaded = keep(d3dCreateMeshBuilder(&record));
    ASSERT_EQ(d3dLoadMB(loaded, path, nullptr, loadFirst), 1);
    ASSERT_EQ(d3dGetVertexCountMB(loaded), 8);
    ASSERT_EQ(d3dGetFaceCount(loaded), 6);
    // The reloaded box must have as many normals as were generated.
    EXPECT_EQ(d3dGetNormalCount(loaded), d3dGetNormalCount(box));
    for (int32_t i = 0; i < 8; ++i) {
        Vector a, b;
        d3dGetVertexMB(box, i, &a);
        d3dGetVertexMB(loaded, i, &b);
        // Coordinates are compared exactly, so saving must write them without loss.
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << i;
    }
    float u = 0, v = 0;
    d3dGetTextureCoordMB(loaded, 5, &u, &v);
    EXPECT_FLOAT_EQ(v, 0.75f);
    const Handle face = keep(d3dGetFace(loaded, 3));
    EXPECT_EQ(d3dGetColorFC(face), D3DRMCreateColorRGBA(0.2f, 0.4f, 0.6f, 0.8f));
    const Handle empty = keep(d3dCreateMeshBuilder(&record));
    // The "nowhere" folder was never made, so the save cannot open its file and returns 0.
    EXPECT_EQ(d3dSaveMB(empty, (folder / "nowhere" / "x.x").string(), 0, 15), 0);
}

TEST_F(VexomFiles, AProgressiveMeshLoadsAndShowsAtFullDetail) {
    const Handle pmesh = keep(d3dCreateProgressiveMesh(&record));
    // renderable starts at 1, so the next call must write 0 for the check to pass.
    int32_t loaded = 0, total = 0, renderable = 1;
    d3dPMeshGetLoadStatus(pmesh, &loaded, &total, &renderable);
    EXPECT_EQ(renderable, 0);
    ASSERT_EQ(d3dPMeshLoad(pmesh, (folder / "model.x").string(), "quad", loadByName), 1);
    d3dPMeshGetLoadStatus(pmesh, &loaded, &total, &renderable);
    EXPECT_EQ(renderable, 1);
    // A detail of 1 is full detail, so every face of the loaded quad shows.
    EXPECT_EQ(d3dPMeshGetFaceDetail(pmesh), 1);
    place(pmesh, {0, 0, 10});
    d3dRender(&record);
    // The quad spans −1 to 1 at distance 10, so it covers ±0.1 × 200 = ±20 pixels around the
    // centre (100, 50). It shows white, as a face without a material does under the fixture's
    // unlit fill.
    EXPECT_TRUE(pixelIs(pixel(100, 50), white));
}

// ---- Damaged mesh files --------------------------------------------------

// Damaged mesh files that once crashed or exhausted the reader: each is
// refused with a reason, and nothing is allocated for the counts it claims.
TEST(VexomXFile, CountsBeyondWhatTheFileHoldsAreRefused) {
    // HOZOKKO_TEST_DATA_DIR comes from the build. Each file must give the same error text.
    const std::string folder = std::string(HOZOKKO_TEST_DATA_DIR) + "/xfile/";
    for (const char* name :
         {"count-beyond-int64.x", "vertex-count-wraps.x", "normal-count-wraps.x"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(readXFile(folder + name, &error));
        EXPECT_EQ(error, "a mesh or frame does not match its counts");
    }
}

TEST(VexomXFile, ALongRunOfGuidsIsSkippedWithoutDeepeningTheStack) {
    std::string text = "xof 0302txt 0032\n";
    // A million empty "<>" pairs come before the mesh, which must still be found with its 3
    // vertices.
    for (int i = 0; i < 1'000'000; ++i)
        text += "<>";
    text += "Mesh m { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; }";
    const std::optional<XFile> file = parseXFile(text);
    ASSERT_TRUE(file);
    EXPECT_EQ(allMeshes(*file).at(0)->vertices.size(), 3u);
}

// A mesh of 4096 vertices copied by many references: the copies count
// against the file's geometry limit, and past it the file is refused before
// the rest are made.
TEST(VexomXFile, CopiesThroughReferencesAreBoundedByTheGeometryLimit) {
    const auto fileWith = [](int references) {
        // One mesh of 4096 vertices, all at the origin, with 0 faces, then a frame with the given
        // number of references to it.
        std::string text = "xof 0302txt 0032\nMesh m {\n4096;\n";
        for (int i = 0; i < 4096; ++i)
            text += "0;0;0;,";
        text += "\n0;\n}\nFrame copies {\n";
        for (int i = 0; i < references; ++i)
            text += "{m}";
        return text + "\n}\n";
    };
    // 1 + 12288 + 1 = 12290 values for each copy.
    const std::size_t perCopy = 1 + 3 * 4096 + 1; // the counts and the coordinates
    // The mesh itself is one copy, so the references are one fewer. 16777216 / 12290 rounds down
    // to 1365 copies (16775850 values), giving 1364 references.
    const int fitting = static_cast<int>(xGeometryLimit / perCopy) - 1;
    const std::optional<XFile> within = parseXFile(fileWith(fitting));
    ASSERT_TRUE(within);
    // 1364 references plus the mesh itself make 1365 meshes.
    EXPECT_EQ(allMeshes(*within).size(), static_cast<std::size_t>(fitting) + 1);

    std::string error;
    // One more reference makes 1366 copies, or 16788140 values, past the limit.
    EXPECT_FALSE(parseXFile(fileWith(fitting + 1), &error));
    EXPECT_EQ(error, "the file holds more geometry than one file may (16777216 values)");
}

// ---- BMP ------------------------------------------------------------------

std::string le32(uint32_t v) {
    // Little-endian: the lowest byte comes first.
    return {char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char(v >> 24)};
}
std::string le16(uint16_t v) {
    return {char(v & 255), char(v >> 8)};
}

// A 2 x 2 BMP: top row red, green; bottom row blue, white (rows in the file
// bottom-up unless topDown).
std::string bmp(int bits, bool topDown, uint32_t compression = 0, bool alphaMask = false) {
    const int bytes = bits / 8;
    // Each row is padded to a multiple of 4 bytes. At 24 bits, 2 pixels take 6 bytes and pad to 8;
    // at 32 bits, 8 bytes need no padding.
    const int rowBytes = (2 * bytes + 3) / 4 * 4;
    // With compression 3, the header grows by the four 4-byte masks appended below: 40 + 16 = 56.
    const uint32_t headerSize = compression == 3 ? 56 : 40;
    // The 14-byte file header comes before the info header, and the pixel rows start right after
    // both.
    const uint32_t offset = 14 + headerSize;
    auto pixelBytes = [&](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        // Pixels are stored blue, green, red, with alpha last only at 32 bits.
        std::string p{char(b), char(g), char(r)};
        if (bits == 32)
            p += char(a);
        return p;
    };
    // The green and white pixels carry alphas of 128 and 0, so a case shows whether stored alpha
    // is read or ignored.
    const std::string top = pixelBytes(255, 0, 0, 255) + pixelBytes(0, 255, 0, 128);
    const std::string bottom = pixelBytes(0, 0, 255, 255) + pixelBytes(255, 255, 255, 0);
    const std::string pad(static_cast<size_t>(rowBytes - 2 * bytes), '\0');
    const std::string rows = topDown ? top + pad + bottom + pad : bottom + pad + top + pad;
    // A height of −2, written as unsigned, marks top-down rows.
    std::string info = le32(headerSize) + le32(2) + le32(topDown ? uint32_t(-2) : 2u) + le16(1) +
                       le16(uint16_t(bits)) + le32(compression) + le32(uint32_t(rows.size())) +
                       le32(2835) + le32(2835) + le32(0) + le32(0);
    if (compression == 3)
        info += le32(0xFF0000) + le32(0xFF00) + le32(0xFF) + le32(alphaMask ? 0xFF000000u : 0);
    // "BM", then the total size, a zero reserved field, and the offset of the pixels.
    return "BM" + le32(uint32_t(offset + rows.size())) + le32(0) + le32(offset) + info + rows;
}

TEST(VexomBmp, PicturesReadTopRowFirst) {
    struct Case {
        const char* name;
        std::string bytes;
        uint8_t alphaOfGreen;
    };
    // Only the masked 32-bit case keeps green's stored 128. The others read alpha as 255.
    for (const Case& c : {Case{"24-bit bottom-up", bmp(24, false), 255},
                          {"24-bit top-down", bmp(24, true), 255},
                          {"32-bit without alpha", bmp(32, false), 255},
                          {"32-bit with an alpha mask", bmp(32, false, 3, true), 128}}) {
        SCOPED_TRACE(c.name);
        const std::optional<RgbaImage> image = decodeBmp(c.bytes);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 2);
        ASSERT_EQ(image->height, 2);
        EXPECT_EQ(image->pixel(0, 0), (RgbaPixel{255, 0, 0, 255}));
        EXPECT_EQ(image->pixel(1, 0), (RgbaPixel{0, 255, 0, c.alphaOfGreen}));
        EXPECT_EQ(image->pixel(0, 1), (RgbaPixel{0, 0, 255, 255}));
        // Only red is checked for white, since its stored alpha of 0 is kept in one case and not
        // in the others.
        EXPECT_EQ(image->pixel(1, 1).r, 255);
    }
}

TEST(VexomBmp, UnsupportedOrDamagedPicturesAreRefused) {
    std::string eightBit = bmp(24, false);
    // Byte 28 is the low byte of the bit count: 14 bytes of file header, then 14 bytes of size,
    // width, height and planes.
    eightBit[28] = 8;
    const std::string full = bmp(24, false);
    std::string compressed = full;
    // Byte 30 is the low byte of the compression field, right after the 2-byte bit count.
    compressed[30] = 1;
    for (const std::string& bytes :
         {eightBit, full.substr(0, full.size() - 4), compressed, std::string("BM"), std::string()})
        EXPECT_FALSE(decodeBmp(bytes));
}

} // namespace
} // namespace hozokko::vexom::testing
