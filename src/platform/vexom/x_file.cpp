// Reading and writing DirectX text mesh files. The text is first read into a
// tree of data objects (type, name, the numbers and strings in order, nested
// objects and references); meshes and frames are then taken from the tree.
// Commas and semicolons only separate values, so files that are loose about
// them still read.
#include "platform/vexom/x_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>

#include "base/item_writer.h"

namespace hozokko::vexom {

namespace {

// One parsed data object. Its numbers and its strings are kept in two separate lists, each in file
// order, so the order between a number and a string is not kept; references are the names read
// from "{ name }" inside the body.
struct Node {
    std::string type;
    std::string name;
    std::vector<double> numbers;
    std::vector<std::string> strings;
    std::vector<Node> children;
    std::vector<std::string> references;
};

// end is returned only when the text runs out. error covers an unclosed string or GUID, a run of
// number characters that does not parse whole, and any character that starts no token.
enum class TokenKind { end, open, close, number, string, identifier, error };

// A default Token is an end token; text holds an identifier or a string without its quotes, and
// number is set only for number tokens.
struct Token {
    TokenKind kind = TokenKind::end;
    std::string text;
    double number = 0;
};

// Holds a reference to the text, which must outlive the tokenizer; at_ is the byte offset of the
// next unread character.
class Tokenizer {
public:
    explicit Tokenizer(const std::string& text, size_t start) : text_(text), at_(start) {}

    // Separators, comments and GUIDs are skipped first, then the first remaining character alone
    // decides the token kind.
    Token next() {
        // A loop, not a call per GUID: a run of "<...>" must not deepen the stack.
        for (;;) {
            skipSeparators();
            if (at_ >= text_.size() || text_[at_] != '<')
                break;
            // A GUID: not needed.
            const size_t end = text_.find('>', at_);
            // A "<" with no ">" after it is an error, not the end of the text.
            if (end == std::string::npos)
                return {TokenKind::error, {}, 0};
            at_ = end + 1;
        }
        if (at_ >= text_.size())
            return {};
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            return {TokenKind::open, "{", 0};
        }
        if (c == '}') {
            ++at_;
            return {TokenKind::close, "}", 0};
        }
        if (c == '"') {
            // Strings have no escapes: the next quote ends the string, so a string can never
            // contain a quote.
            const size_t end = text_.find('"', at_ + 1);
            if (end == std::string::npos)
                return {TokenKind::error, {}, 0};
            Token t{TokenKind::string, text_.substr(at_ + 1, end - at_ - 1), 0};
            at_ = end + 1;
            return t;
        }
        // Numbers are tested before identifiers, so a token starting with a digit, sign or dot is
        // always read as a number, even though identifiers may also contain those characters.
        if (isNumberStart(c)) {
            size_t end = at_ + 1;
            while (end < text_.size() && isNumberChar(text_[end]))
                ++end;
            double value = 0;
            // std::from_chars does not accept a leading '+', so it is stepped over: "+1.5" is
            // parsed as "1.5"; a '+' inside an exponent such as "1e+3" is still parsed.
            const auto [stop, error] =
                std::from_chars(text_.data() + at_ + (c == '+' ? 1 : 0), text_.data() + end, value);
            // The whole scanned run must parse: "1-2" is scanned as one run, from_chars stops at
            // the '-', and the result is an error rather than two numbers.
            if (error != std::errc() || stop != text_.data() + end)
                return {TokenKind::error, {}, 0};
            at_ = end;
            return {TokenKind::number, {}, value};
        }
        // Bytes 0x80 and above count as identifier characters, so names in multibyte encodings
        // stay in one token.
        if (isIdentifierChar(c)) {
            size_t end = at_ + 1;
            while (end < text_.size() && isIdentifierChar(text_[end]))
                ++end;
            Token t{TokenKind::identifier, text_.substr(at_, end - at_), 0};
            at_ = end;
            return t;
        }
        return {TokenKind::error, {}, 0};
    }

    // Returns the next token without consuming it by restoring the saved offset; GUIDs and
    // separators skipped on the way are skipped again by the next call.
    Token peek() {
        const size_t saved = at_;
        Token t = next();
        at_ = saved;
        return t;
    }

private:
    static bool isNumberStart(char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }
    static bool isNumberChar(char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    }
    static bool isIdentifierChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
    }
    // Commas and semicolons are skipped just like white space; "#" and "//" comments run to the
    // end of the line.
    void skipSeparators() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';') {
                ++at_;
            } else if (c == '#' || (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/')) {
                while (at_ < text_.size() && text_[at_] != '\n')
                    ++at_;
            } else {
                break;
            }
        }
    }

    const std::string& text_;
    size_t at_;
};

// Bounds the recursion of readBody and readFrame: both start at depth 0 and fail once the depth
// passes this value.
constexpr int maximumNesting = 64;

// Reads the body of an object after its "{"; false on malformed text.
bool readBody(Tokenizer& tokens, Node& node, int depth) {
    // Stops a deeply nested file from exhausting the stack before any other check is made.
    if (depth > maximumNesting)
        return false;
    for (;;) {
        Token t = tokens.next();
        switch (t.kind) {
        case TokenKind::close:
            return true;
        case TokenKind::number:
            node.numbers.push_back(t.number);
            break;
        case TokenKind::string:
            node.strings.push_back(std::move(t.text));
            break;
        // An empty "{ }" is accepted and ignored; anything other than exactly one identifier
        // between the braces fails the whole body.
        case TokenKind::open: {
            // A reference: "{ name }".
            Token name = tokens.next();
            if (name.kind == TokenKind::close)
                break;
            if (name.kind != TokenKind::identifier || tokens.next().kind != TokenKind::close)
                return false;
            node.references.push_back(std::move(name.text));
            break;
        }
        // A nested object: its type, then an optional name, then "{" is required.
        case TokenKind::identifier: {
            Node child;
            child.type = std::move(t.text);
            Token after = tokens.next();
            if (after.kind == TokenKind::identifier) {
                child.name = std::move(after.text);
                after = tokens.next();
            }
            if (after.kind != TokenKind::open)
                return false;
            if (!readBody(tokens, child, depth + 1))
                return false;
            node.children.push_back(std::move(child));
            break;
        }
        // The text ended, or held an unreadable token, before this body's closing brace.
        case TokenKind::end:
        case TokenKind::error:
            return false;
        }
    }
}

// Skips a template definition after its name (braces nest).
bool skipTemplate(Tokenizer& tokens) {
    Token t = tokens.next();
    if (t.kind == TokenKind::identifier)
        t = tokens.next();
    if (t.kind != TokenKind::open)
        return false;
    int open = 1;
    while (open > 0) {
        t = tokens.next();
        if (t.kind == TokenKind::end || t.kind == TokenKind::error)
            return false;
        open += t.kind == TokenKind::open ? 1 : (t.kind == TokenKind::close ? -1 : 0);
    }
    return true;
}

// Reads numbers in order, failing once they run out.
class NumberReader {
public:
    explicit NumberReader(const std::vector<double>& numbers) : numbers_(numbers) {}
    bool take(double& out) {
        if (at_ >= numbers_.size())
            return false;
        out = numbers_[at_++];
        return true;
    }
    bool takeFloat(float& out) {
        double d;
        if (!take(d))
            return false;
        out = static_cast<float>(d);
        return true;
    }
    // A whole count no larger than the numbers left can hold (each item needs
    // at least `perItem` numbers), so a bad count cannot ask for a huge
    // allocation. The bound is checked on the double, before converting, and
    // by division, so no count can wrap it. A count of items that are no
    // numbers (perItem 0) only has to fit an int32.
    bool takeCount(size_t perItem, size_t& out) {
        double d;
        if (!take(d) || !(d >= 0) || d != std::floor(d))
            return false;
        // Computed after take has consumed the count itself, so the count is not counted as one of
        // the numbers left.
        const size_t left = numbers_.size() - at_;
        const double bound = perItem == 0 ? static_cast<double>(std::numeric_limits<int32_t>::max())
                                          : static_cast<double>(left / perItem);
        if (d > bound)
            return false;
        out = static_cast<size_t>(d);
        return true;
    }
    // The fraction is dropped by the cast (3.7 reads as 3); negative values and values above 2e9
    // are refused.
    bool takeIndex(int32_t& out) {
        double d;
        if (!take(d) || d < 0 || d > 2e9)
            return false;
        out = static_cast<int32_t>(d);
        return true;
    }

private:
    const std::vector<double>& numbers_;
    size_t at_ = 0;
};

// Layout: the face count, then for each face its corner count followed by that many indices, each
// of which must be below limit. A face with zero corners is accepted.
bool readFaces(NumberReader& in, size_t limit, std::vector<std::vector<int32_t>>& faces) {
    size_t count = 0;
    if (!in.takeCount(1, count))
        return false;
    faces.resize(count);
    for (auto& face : faces) {
        size_t corners = 0;
        if (!in.takeCount(1, corners))
            return false;
        face.resize(corners);
        for (int32_t& index : face)
            if (!in.takeIndex(index) || static_cast<size_t>(index) >= limit)
                return false;
    }
    return true;
}

// Needs 11 numbers in this order: RGBA, power, specular RGB, emissive RGB; any further numbers are
// ignored. If several TextureFilename children have a string, the last one wins.
bool readMaterial(const Node& node, XMaterial& m) {
    NumberReader in(node.numbers);
    m.name = node.name;
    if (!in.takeFloat(m.red) || !in.takeFloat(m.green) || !in.takeFloat(m.blue) ||
        !in.takeFloat(m.alpha) || !in.takeFloat(m.power) || !in.takeFloat(m.specular.r) ||
        !in.takeFloat(m.specular.g) || !in.takeFloat(m.specular.b) || !in.takeFloat(m.emissive.r) ||
        !in.takeFloat(m.emissive.g) || !in.takeFloat(m.emissive.b))
        return false;
    for (const Node& child : node.children)
        if (child.type == "TextureFilename" && !child.strings.empty())
            m.textureFile = child.strings.front();
    return true;
}

using MaterialsByName = std::map<std::string, XMaterial>;

// Vertices come in groups of 3 numbers and the faces index into them; child objects of unknown
// type are ignored, and count is reused for each list.
bool readMesh(const Node& node, const MaterialsByName& named, XMesh& mesh) {
    mesh.name = node.name;
    NumberReader in(node.numbers);
    size_t count = 0;
    if (!in.takeCount(3, count))
        return false;
    mesh.vertices.resize(count);
    for (Vector& v : mesh.vertices)
        if (!in.takeFloat(v.x) || !in.takeFloat(v.y) || !in.takeFloat(v.z))
            return false;
    if (!readFaces(in, mesh.vertices.size(), mesh.faces))
        return false;
    for (const Node& child : node.children) {
        NumberReader data(child.numbers);
        // The face normals index the normal list, not the vertices; the check against the faces is
        // made after every child has been read.
        if (child.type == "MeshNormals") {
            if (!data.takeCount(3, count))
                return false;
            mesh.normals.resize(count);
            for (Vector& n : mesh.normals)
                if (!data.takeFloat(n.x) || !data.takeFloat(n.y) || !data.takeFloat(n.z))
                    return false;
            if (!readFaces(data, mesh.normals.size(), mesh.faceNormals))
                return false;
        } else if (child.type == "MeshTextureCoords") {
            // There must be exactly one coordinate pair for each vertex, or the mesh fails.
            if (!data.takeCount(2, count) || count != mesh.vertices.size())
                return false;
            mesh.texCoords.resize(count);
            for (auto& [u, v] : mesh.texCoords)
                if (!data.takeFloat(u) || !data.takeFloat(v))
                    return false;
        } else if (child.type == "MeshVertexColors") {
            // Each entry is an index followed by RGBA, 5 numbers in all. An entry whose index is
            // out of range is still consumed but dropped.
            if (!data.takeCount(5, count))
                return false;
            for (size_t i = 0; i < count; ++i) {
                int32_t index = 0;
                float r, g, b, a;
                if (!data.takeIndex(index) || !data.takeFloat(r) || !data.takeFloat(g) ||
                    !data.takeFloat(b) || !data.takeFloat(a))
                    return false;
                // Clamps to 0..1 and rounds: 0.5 gives 127.5 + 0.5 = 128. The four bytes are
                // packed as ARGB, matching Colour.
                auto byte = [](float f) {
                    return static_cast<Colour>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f);
                };
                if (static_cast<size_t>(index) < mesh.vertices.size())
                    mesh.vertexColours.push_back(
                        {index, byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b)});
            }
        } else if (child.type == "MeshMaterialList") {
            // The material count uses perItem 0 because the materials are child objects, not
            // numbers; each face index must be below that count.
            size_t materialCount = 0, indexCount = 0;
            if (!data.takeCount(0, materialCount) || !data.takeCount(1, indexCount))
                return false;
            mesh.faceMaterials.resize(indexCount);
            for (int32_t& m : mesh.faceMaterials)
                if (!data.takeIndex(m) || static_cast<size_t>(m) >= materialCount)
                    return false;
            // Materials written inside the list come first, then named top-level materials that
            // the list references; unknown references are skipped. Example: a count of 2 with one
            // inline material and one unknown reference leaves 1 material, so the mesh fails.
            for (const Node& material : child.children) {
                if (material.type != "Material")
                    continue;
                XMaterial m;
                if (!readMaterial(material, m))
                    return false;
                mesh.materials.push_back(std::move(m));
            }
            for (const std::string& reference : child.references) {
                const auto it = named.find(reference);
                if (it != named.end())
                    mesh.materials.push_back(it->second);
            }
            if (mesh.materials.size() < materialCount)
                return false;
        }
    }
    // Normal lists that do not match the faces are dropped, not trusted.
    if (mesh.faceNormals.size() != mesh.faces.size()) {
        mesh.normals.clear();
        mesh.faceNormals.clear();
    } else {
        for (size_t f = 0; f < mesh.faces.size(); ++f)
            if (mesh.faceNormals[f].size() != mesh.faces[f].size()) {
                mesh.normals.clear();
                mesh.faceNormals.clear();
                break;
            }
    }
    return true;
}

// What reading a mesh can produce, counted before it is read: the numbers,
// references and objects of its whole subtree.
size_t sizeOf(const Node& node) {
    size_t size = node.numbers.size() + node.references.size() + node.children.size();
    for (const Node& child : node.children)
        size += sizeOf(child);
    return size;
}

// The meshes a frame can name and what is left of the file's geometry limit.
// Every read of a mesh spends from it, a copy through a reference as much as
// the mesh itself, so a file of many references cannot grow without bound.
struct MeshSource {
    const MaterialsByName& named;
    const std::map<std::string, const Node*>& meshesByName;
    size_t left = xGeometryLimit;
    bool exhausted = false;

    // Example: with 100 left and a mesh of size 120, exhausted is set and left stays 100; on
    // success left shrinks by the size.
    bool spend(const Node& mesh) {
        const size_t size = sizeOf(mesh);
        if (size > left) {
            exhausted = true;
            return false;
        }
        left -= size;
        return true;
    }
};

// Matrix numbers fill the rows in order: i = 13 goes to m[3][1], the y translation under the
// row-vector convention. A later FrameTransformMatrix overwrites an earlier one, and meshes
// written inside the frame must read or the frame fails.
bool readFrame(const Node& node, MeshSource& source, XFrame& frame, int depth) {
    if (depth > maximumNesting)
        return false;
    frame.name = node.name;
    for (const Node& child : node.children) {
        if (child.type == "FrameTransformMatrix") {
            if (child.numbers.size() < 16)
                return false;
            for (int i = 0; i < 16; ++i)
                frame.transform.m[i / 4][i % 4] =
                    static_cast<float>(child.numbers[static_cast<size_t>(i)]);
        } else if (child.type == "Mesh") {
            XMesh mesh;
            if (!source.spend(child) || !readMesh(child, source.named, mesh))
                return false;
            frame.meshes.push_back(std::move(mesh));
        } else if (child.type == "Frame") {
            XFrame sub;
            if (!readFrame(child, source, sub, depth + 1))
                return false;
            frame.frames.push_back(std::move(sub));
        }
    }
    // Referenced meshes are appended after all of the frame's own meshes. A referenced mesh that
    // fails to read is skipped, but its size has already been spent.
    for (const std::string& reference : node.references) {
        const auto it = source.meshesByName.find(reference);
        if (it == source.meshesByName.end())
            continue;
        if (!source.spend(*it->second))
            return false;
        XMesh mesh;
        if (readMesh(*it->second, source.named, mesh))
            frame.meshes.push_back(std::move(mesh));
    }
    return true;
}

// Depth first: a frame's own meshes come before those of its sub-frames. The pointers point into
// the frames and stay valid only while those frames are unchanged.
void collectMeshes(const XFrame& frame, std::vector<const XMesh*>& out) {
    for (const XMesh& mesh : frame.meshes)
        out.push_back(&mesh);
    for (const XFrame& sub : frame.frames)
        collectMeshes(sub, out);
}

// error may be null; the reason is then discarded.
std::optional<XFile> refuse(std::string* error, std::string reason) {
    if (error)
        *error = std::move(reason);
    return std::nullopt;
}

} // namespace

// Only "xof " and "txt " are checked; the version and float-size fields are not. Tokens start at
// offset 16, after the header.
std::optional<XFile> parseXFile(const std::string& text, std::string* error) {
    // "xof 0302txt 0032": the magic, the version, the format, the float size.
    if (text.size() < 16 || text.compare(0, 4, "xof ") != 0 || text.compare(8, 4, "txt ") != 0)
        return refuse(error, "not a DirectX text mesh file");
    Tokenizer tokens(text, 16);
    std::vector<Node> top;
    // At top level every object must begin with an identifier; template definitions are skipped,
    // and every other object is kept as a Node.
    for (;;) {
        Token t = tokens.next();
        if (t.kind == TokenKind::end)
            break;
        if (t.kind != TokenKind::identifier)
            return refuse(error, "the text is not a list of data objects");
        if (t.text == "template") {
            if (!skipTemplate(tokens))
                return refuse(error, "a template is not closed");
            continue;
        }
        Node node;
        node.type = std::move(t.text);
        Token after = tokens.next();
        if (after.kind == TokenKind::identifier) {
            node.name = std::move(after.text);
            after = tokens.next();
        }
        if (after.kind != TokenKind::open || !readBody(tokens, node, 0))
            return refuse(error, "the data object \"" + node.type + "\" cannot be read");
        top.push_back(std::move(node));
    }

    // The first pass indexes named materials and meshes so that references can be resolved
    // regardless of where they appear in the file; a later object with the same name replaces an
    // earlier one, and a material that fails to read is left out.
    MaterialsByName named;
    std::map<std::string, const Node*> meshesByName;
    for (const Node& node : top) {
        if (node.type == "Material" && !node.name.empty()) {
            XMaterial m;
            if (readMaterial(node, m))
                named[node.name] = m;
        } else if (node.type == "Mesh" && !node.name.empty()) {
            // Pointers into top stay valid because top is not changed after this loop.
            meshesByName[node.name] = &node;
        }
    }
    MeshSource source{named, meshesByName};
    XFile file;
    // Only top-level Mesh and Frame objects become objects of the file; top-level Materials are
    // used only through references.
    for (const Node& node : top) {
        XObject object;
        bool read = true;
        if (node.type == "Mesh") {
            read = source.spend(node) && readMesh(node, named, object.mesh);
        } else if (node.type == "Frame") {
            object.isFrame = true;
            read = readFrame(node, source, object.frame, 0);
        } else {
            continue;
        }
        // Checked before read so that running over the geometry limit is reported as such rather
        // than as a count mismatch.
        if (source.exhausted)
            return refuse(error, "the file holds more geometry than one file may (" +
                                     std::to_string(xGeometryLimit) + " values)");
        if (!read)
            return refuse(error, "a mesh or frame does not match its counts");
        file.objects.push_back(std::move(object));
    }
    return file;
}

std::optional<XFile> readXFile(const std::string& path, std::string* error) {
    // Binary mode keeps the bytes unchanged, including "\r", which the tokenizer treats as a
    // separator.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refuse(error, "the file cannot be opened");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseXFile(text, error);
}

// The pointers point into file and are valid only while it lives and is unchanged.
std::vector<const XMesh*> allMeshes(const XFile& file) {
    std::vector<const XMesh*> out;
    for (const XObject& object : file.objects) {
        if (object.isFrame)
            collectMeshes(object.frame, out);
        else
            out.push_back(&object.mesh);
    }
    return out;
}

namespace {

std::string number(float value) {
    return formatSingle(value);
}

// Writes the count, then each face as "n;i,j,k" followed by ";," or, for the last face, ";;".
// Example: faces {0,1,2} and {2,3,0} give "2;", "3;0,1,2;," and "3;2,3,0;;". No faces gives just
// "0;".
void writeIndexedFaces(std::ostringstream& out, const std::vector<std::vector<int32_t>>& faces) {
    out << "  " << faces.size() << ";\n";
    for (size_t f = 0; f < faces.size(); ++f) {
        out << "  " << faces[f].size() << ";";
        for (size_t k = 0; k < faces[f].size(); ++k)
            out << (k ? "," : "") << faces[f][k];
        out << (f + 1 < faces.size() ? ";,\n" : ";;\n");
    }
}

} // namespace

// An unnamed mesh is written as "mesh". Each optional section is written only when its option is
// set and its list is not empty; vertex colours are never written.
std::string writeXMesh(const XMesh& mesh, const XWriteOptions& options) {
    std::ostringstream out;
    out << "xof 0302txt 0032\n\n";
    out << "Mesh " << (mesh.name.empty() ? "mesh" : mesh.name) << " {\n";
    out << "  " << mesh.vertices.size() << ";\n";
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector& v = mesh.vertices[i];
        out << "  " << number(v.x) << ";" << number(v.y) << ";" << number(v.z)
            << (i + 1 < mesh.vertices.size() ? ";,\n" : ";;\n");
    }
    writeIndexedFaces(out, mesh.faces);
    // Normals are written together with faceNormals; on reading back, they are dropped unless they
    // match the faces.
    if (options.normals && !mesh.normals.empty()) {
        out << "  MeshNormals {\n  " << mesh.normals.size() << ";\n";
        for (size_t i = 0; i < mesh.normals.size(); ++i) {
            const Vector& n = mesh.normals[i];
            out << "  " << number(n.x) << ";" << number(n.y) << ";" << number(n.z)
                << (i + 1 < mesh.normals.size() ? ";,\n" : ";;\n");
        }
        writeIndexedFaces(out, mesh.faceNormals);
        out << "  }\n";
    }
    if (options.texCoords && !mesh.texCoords.empty()) {
        out << "  MeshTextureCoords {\n  " << mesh.texCoords.size() << ";\n";
        for (size_t i = 0; i < mesh.texCoords.size(); ++i)
            out << "  " << number(mesh.texCoords[i].first) << ";"
                << number(mesh.texCoords[i].second)
                << (i + 1 < mesh.texCoords.size() ? ";,\n" : ";;\n");
        out << "  }\n";
    }
    // The written material count is materials.size(), so reading the file back needs every face
    // material index to be below it.
    if (options.materials && !mesh.materials.empty()) {
        out << "  MeshMaterialList {\n  " << mesh.materials.size() << ";\n  "
            << mesh.faceMaterials.size() << ";\n";
        // Face material indices end with a single ";", not ";;"; this reads back because the
        // reader treats semicolons and commas only as separators.
        for (size_t i = 0; i < mesh.faceMaterials.size(); ++i)
            out << "  " << mesh.faceMaterials[i]
                << (i + 1 < mesh.faceMaterials.size() ? ",\n" : ";\n");
        for (const XMaterial& m : mesh.materials) {
            out << "  Material {\n   " << number(m.red) << ";" << number(m.green) << ";"
                << number(m.blue) << ";" << number(m.alpha) << ";;\n   " << number(m.power)
                << ";\n   " << number(m.specular.r) << ";" << number(m.specular.g) << ";"
                << number(m.specular.b) << ";;\n   " << number(m.emissive.r) << ";"
                << number(m.emissive.g) << ";" << number(m.emissive.b) << ";;\n";
            if (options.textureNames && !m.textureFile.empty())
                out << "   TextureFilename {\n    \"" << m.textureFile << "\";\n   }\n";
            out << "  }\n";
        }
        out << "  }\n";
    }
    out << "}\n";
    return out.str();
}

} // namespace hozokko::vexom
