/*
 * Checks DecodeXFile on model files read from disk and on small ones spelled out here in text,
 * binary and compressed form. Helper functions build the bytes, DecodeXFile turns them into a mesh
 * or a DecodeError, and the tests judge the outcome. A mesh is compared with what assimp makes of
 * the file, with numbers worked out by hand, or with the mesh of a second, plainer spelling of the
 * same scene. An error is judged by its reason and sometimes its line, so a line break added to or
 * dropped from a helper's text shifts the numbers that the tests expect.
 */
#include "platform/formats/x_file.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <sstream>

#include "support/command.h"
#include "support/files.h"

namespace maravel {
namespace {

using testing::ElementsAre;

Path TestModel(std::string_view name) { return Path("/usr/share/assimp/models/X") / name; }

// Throws on a refusal, so a test that expects a mesh fails with the reason and the line instead of
// going on without one.
MeshData Decode(std::string_view bytes) {
  Decoded<MeshData> decoded = DecodeXFile(bytes);
  if (const auto* error = std::get_if<DecodeError>(&decoded)) {
    throw std::runtime_error(std::string(error->reason) + " in line " + std::to_string(error->line));
  }
  // Moving the variant lets the mesh be moved out of it rather than copied.
  return std::get<MeshData>(std::move(decoded));
}

std::string Text(const std::string& body) { return "xof 0302txt 0064\n" + body; }

// The view is returned after the decoded value is gone, so the reason has to live in storage that
// outlasts the DecodeError.
std::string_view Refusal(std::string_view bytes) {
  const Decoded<MeshData> decoded = DecodeXFile(bytes);
  return std::holds_alternative<DecodeError>(decoded) ? std::get<DecodeError>(decoded).reason : "";
}

// One that faces -z, with further blocks inside it.
std::string Triangle(const std::string& children = "") {
  // The edges (0,1,0) and (1,0,0) have the cross product (0,0,-1). The children follow the faces,
  // and the newline at the end makes a triangle without line breaks in its children exactly one
  // line long.
  return "Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; " + children + " }\n";
}

// Writes the diffuse colour (red, 0, 0, 1), the power 5, the specular colour (0, 1, 0) and the
// emissive colour (0, 0, 1), in that order. Only the red part varies, so tests can tell materials
// apart by it.
std::string Red(const std::string& red, const std::string& name = "", const std::string& children = "") {
  return "Material " + name + "{" + red + ";0;0;1;; 5; 0;1;0;; 0;0;1;;" + children + "}\n";
}

// The axes are the first three rows of the matrix, each with its fourth number, and the origin
// begins the last row, whose closing 1 is added here.
std::string Transform(const std::string& axes, const std::string& origin) {
  return "FrameTransformMatrix {" + axes + "," + origin + ",1;;}";
}

// Copies the value as it lies in memory, so T decides the width: callers name std::uint16_t where
// a plain literal would come out as an int.
template <class T>
std::string Bytes(T value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

// In small blocks, so that each leans on the ones before it.
std::string Compress(const std::string& file) {
  constexpr std::size_t kHeader = 16, kBlock = 5000;
  // Keeps the letter that tells text from binary and the four digits at the end: "xof 0302txt
  // 0064" becomes "xof 0302tzip0064". The size that follows is that of the whole unpacked file,
  // its 16-byte header included.
  std::string packed = file.substr(0, 9) + "zip" + file.substr(12, 4) + Bytes<std::uint32_t>(file.size());
  for (std::size_t at = kHeader; at < file.size(); at += kBlock) {
    const auto* const source = reinterpret_cast<const Bytef*>(file.data());
    const auto size = static_cast<std::uint16_t>(std::min(kBlock, file.size() - at));
    // Twice the input is ample room even for data that does not shrink, so a single call with
    // Z_FINISH completes the block.
    std::string block(2 * kBlock, '\0');
    // The fields left out are zero, which makes zlib use its own allocator. The cast is there
    // because next_in is not declared const.
    z_stream stream{const_cast<Bytef*>(source + at), size, 0, reinterpret_cast<Bytef*>(block.data()),
                    2 * kBlock};
    // Negative window bits give a raw deflate stream, without the header and checksum of zlib.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Hands over all of the body that came before, of which zlib keeps what fits its window; for
    // the first block that is nothing. It has to come before deflate, and a reader must offer the
    // same earlier bytes when it inflates the block.
    deflateSetDictionary(&stream, source + kHeader, at - kHeader);
    deflate(&stream, Z_FINISH);
    // Each block starts with its unpacked size and its packed size, both in 16 bits. The packed
    // size counts the two letters "CK" as well, hence the 2.
    packed +=
        Bytes(size) + Bytes<std::uint16_t>(stream.total_out + 2) + "CK" + block.substr(0, stream.total_out);
    deflateEnd(&stream);
  }
  return packed;
}

// Neither figure depends on how a reader splits or orders its vertices, so the results of two
// different readers can be compared by them.
struct Outline {
  std::size_t triangles = 0;
  // Empty until the first point, so that the origin does not slip into the box of a model that
  // lies elsewhere.
  std::optional<Box> box;

  // Both branches of a conditional must agree in type; the cast to void matches the assignment to
  // Include, which returns nothing.
  void Include(Vector3 point) { box ? box->Include(point) : void(box = Box::Around(point)); }
};

Outline OutlineByAssimp(const Path& model) {
  const TemporaryDirectory directory;
  // The first option bakes the transforms of the nodes into the vertices and the second splits
  // faces into triangles, as the decoded mesh has them.
  OutputOf({"assimp", "export", model, directory / "out.obj", "-ptv", "-tri"});
  Outline outline;
  std::istringstream lines(directory.Read("out.obj"));
  for (std::string line; std::getline(lines, line);) {
    // Adds one for a face line and zero for any other; after triangulation a face is one triangle.
    outline.triangles += line.starts_with("f ");
    // Lines such as "vn 0 1 0" fail at the first number, so only positions give 3. The z is
    // negated because assimp turns the left-handed coordinates of the format into right-handed
    // ones.
    if (Vector3 p; std::sscanf(line.c_str(), "v %f %f %f", &p.x, &p.y, &p.z) == 3)
      outline.Include({p.x, p.y, -p.z});
  }
  return outline;
}

TEST(XFile, AgreesWithAssimpOnItsTestModels) {
  for (const char* name : {"BCN_Epileptic.X", "TestFormatDetection", "Testwuson.X", "anim_test.x",
                           "fromtruespace_bin32.x", "kwxport_test_cubewithvcolors.x", "test.x",
                           "test_cube_binary.x", "test_cube_compressed.x", "test_cube_text.x"}) {
    SCOPED_TRACE(name);
    const MeshData mesh = Decode(ReadFile(TestModel(name)).value());
    Outline ours{mesh.indices.size() / 3};
    // Walks the indices rather than the vertices, so a vertex that no triangle uses cannot widen
    // the box; at() throws on an index beyond the vertices.
    for (const std::uint32_t index : mesh.indices) ours.Include(mesh.vertices.at(index).position);
    const Outline theirs = OutlineByAssimp(TestModel(name));
    EXPECT_EQ(ours.triangles, theirs.triangles);
    // The tolerance grows with the model: a radius of 100 allows a distance of 0.001.
    EXPECT_LT(Distance(ours.box->min, theirs.box->min), theirs.box->Radius() * 1e-5f);
    EXPECT_LT(Distance(ours.box->max, theirs.box->max), theirs.box->Radius() * 1e-5f);
  }
}

TEST(XFile, CompressionChangesNothing) {
  for (const char* name : {"Testwuson.X", "fromtruespace_bin32.x"}) {
    const std::string file = ReadFile(TestModel(name)).value();
    EXPECT_TRUE(Decode(Compress(file)) == Decode(file)) << name;
  }
}

// The tokens of a binary file.
std::string Token(int code) { return Bytes<std::uint16_t>(code); }
// The length is a 32-bit count of bytes and no terminator follows the text. Names go with code 1
// and quoted strings with code 2.
std::string Counted(int code, const std::string& text) {
  return Token(code) + Bytes<int>(text.size()) + text;
}
// The tokens 10 and 11 stand where the text form has its braces. The block gets no name; tests
// that need one put the tokens together themselves.
std::string BinaryBlock(const std::string& type, const std::string& body) {
  return Counted(1, type) + Token(10) + body + Token(11);
}
// Writes each value in the width of its own type, so the values of one list must share a type: an
// int among doubles would take 4 bytes instead of 8 and shift all that follow. At least one value
// is needed, since the fold has no result for none.
template <class... T>
std::string List(int code, T... values) {
  return Token(code) + Bytes<int>(sizeof...(values)) + (Bytes(values) + ...);
}

TEST(XFile, ReadsBinaryDoublesFromListsThatCutAcrossFields) {
  const std::string material =
      BinaryBlock("Material", List(7, 0.5, 0., 0., 1., 5., 0., 1., 0., 0., 0., 1.) +
                                  BinaryBlock("TextureFilename", Counted(2, "a.png") + Token(20)));
  // The nine coordinates come as four and five, so the second vertex has its x in one list and its
  // y and z in the next; the face is cut after its first index. Adding 0. makes the float NAN a
  // double, and it has to be read as 0 for the meshes to agree.
  const std::string mesh = Token(3) + Bytes(3) + List(7, 0., NAN + 0., 0., 0.) + List(7, 1., 0., 1., 0., 0.) +
                           List(6, 1, 3, 0) + List(6, 1, 2) +
                           BinaryBlock("MeshMaterialList", List(6, 1, 1, 0) + material);
  EXPECT_EQ(Decode("xof 0303bin 0064" + BinaryBlock("Mesh", mesh)),
            Decode(Text(Triangle("MeshMaterialList {1;1;0;;" + Red("0.5", "", "TextureFilename{\"a.png\";}") +
                                 "}"))));
}

// A reference is a name, and perhaps a GUID, in braces.
TEST(XFile, ReadsReferencesInBinaryFilesAsInText) {
  // The coordinates stand in the same integer list as the counts and indices, so integers must do
  // where the format has floats.
  const std::string mesh = Counted(1, "Mesh") + Counted(1, "BoxL") + Token(10) +
                           List(6, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 3, 0, 1, 2) + Token(11);
  const std::string shift = BinaryBlock(
      "FrameTransformMatrix", List(7, 1., 0., 0., 0., 0., 1., 0., 0., 0., 0., 1., 0., 3., 0., 0., 1.));
  // The GUID after the name must be stepped over: the text to compare with has none.
  const std::string reference =
      Token(10) + Counted(1, "BoxL") + Token(5) + std::string(16, '\x8D') + Token(11);
  const MeshData binary = Decode("xof 0303bin 0064" + BinaryBlock("Frame", mesh) + Counted(1, "Frame") +
                                 Token(10) + shift + reference + Token(11));
  const std::string box = "Mesh BoxL {3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;}";
  EXPECT_EQ(binary, Decode(Text("Frame {" + box + "} Frame {" +
                                Transform("1,0,0,0, 0,1,0,0, 0,0,1,0", "3,0,0") + box + "}")));
  // Equal meshes could both lack a copy; six indices prove that both triangles are there.
  EXPECT_EQ(binary.indices.size(), 6);
}

TEST(XFile, ForgivesWhatPeopleAndExportersWrite) {
  const MeshData plain = Decode(Text(Triangle()));
  // Each body is the plain triangle in disguise. Separators may be missing, doubled or swapped,
  // and comments may cut a vector in two. Spellings of NaN and infinity count as 0, as does
  // 1e-999, and their # starts no comment. Stray closing braces are passed over, and so are blocks
  // of other kinds, even with a brace inside a string or comment. The byte 7B is the code of an
  // opening brace, but must not open a block as the second half of a two-byte character.
  for (const std::string& body : std::vector<std::string>{
           "mESH name{3,,0,0,0,0,1,0;;;1 0 0;1;3;0;1;2,;}",
           "# {\r\nMesh // }\r\n{3;# 7\n0;0;0;// 8\n0;1# 9\n;0;1;0;0;1;3;0,1,2}",
           "Mesh {3; -1.#IND00;1.#QNAN0;-1.#INF; .0;1e0;0.; +0.1E+1;1e-999;0.00000000000000000000; "
           "1;3.0;0,1,2;}",
           "template Mesh {<3D82AB44-62DA-11cf-AB39-0020AF71E433> array Vector v[n]; [...]} Header{1;0;1;}" +
               Triangle(),
           "}" + Triangle() + "}\n\x1A",
           Triangle("0,1,2; Skin_#1 { \"}\" a_#2 { 1.#IND00; } // }\n # }\n { \x96\x7B } }"),
           "Frame \x93\xFA\x96\x7B { Frame \xE8\xBB\x8A{ Mesh{0;0;} "
           "{<8D82AB44-62DA-11CF-AB39-0020AF71E433>} " +
               Triangle() + "}}",
           Triangle("MeshNormals {1; 1;0;0; 0;} MeshTextureCoords {0;} MeshMaterialList {0;1;-1;}"),
       }) {
    EXPECT_EQ(Decode(Text(body)), plain) << body;
  }
  EXPECT_EQ(Decode("\xEF\xBB\xBF" + Text(Triangle())), plain);
  // Pins down the mesh that the cases were compared with: without normals in the file they follow
  // from the corners, and without a material the surface is white.
  EXPECT_EQ(plain.vertices[0].normal, -kAxisZ);
  EXPECT_EQ(plain.subsets.at(0).material.diffuse, ToColorF(kWhite));
}

TEST(XFile, AppliesNestedTransformsToPositionsAndNormals) {
  const std::string slanted = Triangle("MeshNormals {1; 3;2;0; 1; 3;0,0,0;}");
  const std::string stretch = Transform("1,0,0,0, 0,0.5,0,0, 0,0,1,0", "1,0,0");
  // Turns x into -z and z into x. It is written after the frame inside it and must apply to that
  // frame all the same.
  const std::string turn = Transform("0,0,-1,0, 0,1,0,0, 1,0,0,0", "0,10,0");
  const MeshData mesh = Decode(Text("Frame { Frame {" + stretch + slanted + "}" + turn + "}" + Triangle()));
  // The inner transform comes first: (0,1,0) is stretched and moved to (1,0.5,0), then turned to
  // (0,0.5,-1) and raised by 10.
  EXPECT_EQ(mesh.vertices.at(1).position, (Vector3{0, 10.5f, -1}));
  // A normal is divided by the stretch, not multiplied: (3,2,0) becomes (3,4,0), which is
  // (0.6,0.8,0) at unit length, and the turn makes that (0,0.8,-0.6).
  EXPECT_LT(Distance(mesh.vertices[1].normal, {0, 0.8f, -0.6f}), 1e-6f);
  // The last triangle stands outside the frames and keeps its place.
  EXPECT_EQ(mesh.vertices.at(4).position, kAxisY);
  EXPECT_THAT(mesh.indices, ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST(XFile, PlacesWhatAFrameRefersToAsIfItWereWrittenThere) {
  const std::string box =
      "Mesh BoxL {3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshMaterialList {1;1;0;{Paint}}}";
  const std::string lid = "Frame {" + Transform("1,0,0,0, 0,1,0,0, 0,0,1,0", "0,0,2") +
                          Triangle("MeshMaterialList {1;1;0;" + Red("0.5") + "}") + "}";
  const std::string up = Transform("1,0,0,0, 0,1,0,0, 0,0,1,0", "0,5,0");
  const std::string aside = Transform("0,0,-1,0, 0,1,0,0, 1,0,0,0", "3,0,0");
  // Both frames have transforms of their own, so a copy put in the wrong frame, or moved by the
  // wrong matrix, gives a different mesh.
  const auto decode = [&](const std::string& first, const std::string& second) {
    return Decode(Text(Red("0.25", "Paint") + "Frame First {" + up + first + "} Frame {" + aside + second +
                       "} AnimationSet Story {}"));
  };
  const MeshData inFull = decode(box + lid, box + lid);
  ASSERT_EQ(inFull.subsets.size(), 4);
  // Indices 0 to 5 belong to the first frame, so number 6 is the first corner of the second box:
  // the origin, moved to (3,0,0).
  EXPECT_EQ(inFull.vertices.at(inFull.indices.at(6)).position, (Vector3{3, 0, 0}));
  EXPECT_EQ(decode(box + lid, "{BoxL}" + lid), inFull);
  EXPECT_EQ(decode("{BoxL}" + lid, box + lid), inFull);  // Named before it is written.
  // A frame comes with its own transform and all that it holds; a material or what is skipped adds nothing.
  const MeshData frameInFull = decode(box + lid, "Frame {" + up + box + lid + "}");
  EXPECT_EQ(decode(box + lid, "{ First }"), frameInFull);
  // Story is written only after the frame that names it, and naming it is no error although it
  // holds nothing to draw.
  EXPECT_EQ(decode(box + lid, "{First}{Paint}{Story}"), frameInFull);
  const std::string paint = Red("0.25", "Paint");
  EXPECT_EQ(Decode(Text(paint + box + "Frame {" + up + "{BoxL}}")),
            Decode(Text(paint + box + "Frame {" + up + box + "}")));
}

TEST(XFile, KeepsEveryMaterialInItsPlaceAndSortsFacesByThem) {
  const MeshData mesh =
      Decode(Text(Red("0.1", "Paint_#1 ", "TextureFileName {\"dir\\\\\x95\x5C\\\\a.png\";}") +
                  "Mesh {5; 0;0;0; 0;1;0; 1;1;0; 2;1;0; 1;0;0; 4; 5;0,1,2,3,4; 3;4,3,2; 2;0,1; 3;2,1,0;"
                  "MeshMaterialList {5; 2; 2,0; {Paint_#1} {Paint_#1}" +
                  Red("0.2", "", "TextureFilename {\"\";}") + "{ Late }}}" +
                  Triangle("MeshMaterialList {1;1;0;{Late}}") + Red("0.3", "Late")));
  // The red part identifies the material, followed by the first index and the number of indices.
  std::vector<std::tuple<float, int, int>> subsets;
  for (const MaterialRange& s : mesh.subsets)
    subsets.emplace_back(s.material.diffuse.r, s.firstIndex, s.indexCount);
  // Only two of the four faces are given a material, 2 and 0, and the rest repeat the last.
  // Material 0 thus gets the two triangles, or 6 indices, and a face of two corners that yields
  // none; material 2 gets the pentagon as three triangles, or 9. Five materials are announced but
  // four given, so a white one fills the gap. Empty ranges stay, which keeps each material at its
  // own number.
  EXPECT_EQ(subsets,
            (decltype(subsets){
                {0.1f, 0, 6}, {0.1f, 6, 0}, {0.2f, 6, 9}, {0.3f, 15, 0}, {1, 15, 0}, {0.3f, 15, 3}}));
  EXPECT_THAT(mesh.indices, ElementsAre(4, 3, 2, 2, 1, 0, 0, 1, 2, 0, 2, 3, 0, 3, 4, 5, 6, 7));
  // Doubled backslashes become single ones, but the byte 5C after 95 is half of a character and
  // must not be paired with the backslash behind it.
  EXPECT_EQ(mesh.subsets[1].textureName, "dir\\\x95\x5C\\a.png");
  EXPECT_EQ(
      mesh.subsets[2].material,
      (Material{.diffuse = {0.2f, 0, 0, 1}, .specular = {0, 1, 0, 1}, .emissive = {0, 0, 1, 1}, .power = 5}));
}

TEST(XFile, SplitsVerticesByNormalAndFillsInMissingAttributes) {
  const MeshData mesh =
      Decode(Text("Mesh {4; 0;0;0; 0;1;0; 1;0;0; 1;1;0; 2; 3;0,1,2; 3;2,1,3;"
                  "MeshNormals {3; 0;0;-1; 0;1;0; 0;0;-1; 2; 3;0,0,0; 3;2,1,1;}"
                  "MeshTextureCoords {2; 0;0; 0.25;0.75;} MeshVertexColors {2; 1;0;1;0;1;; 9;1;1;1;1;;}"
                  "MeshMaterialList {1;1;0;" +
                  Red("1") + "}}" + Triangle()));
  // Corners share a vertex when position and normal agree in value: normals 0 and 2 are equal, so
  // vertex 2 serves both faces. Vertex 1 meets a second normal and is copied to number 4, behind
  // the four of the file, while vertex 3 keeps its number.
  EXPECT_THAT(mesh.indices, ElementsAre(0, 1, 2, 2, 4, 3, 5, 6, 7));
  EXPECT_EQ(mesh.vertices[4], (MeshVertex{kAxisY, kAxisY, {0.25f, 0.75f}}));
  // Only two texture coordinates are given for four vertices, so the last two get zero.
  EXPECT_EQ(mesh.vertices[3].uv, Vector2{});
  constexpr Color kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
  // Vertex 1 has a green of its own, which its copy at 4 inherits. The others show the red of the
  // material, and the entry for vertex 9, which does not exist, is ignored.
  EXPECT_THAT(mesh.colors, ElementsAre(kRed, kGreen, kRed, kRed, kGreen, kWhite, kWhite, kWhite));
}

TEST(XFile, HoldsMoreVerticesThanSixteenBitsCountAndFramesOfAnyDepth) {
  // More than 65,535, so in 16 bits the index 65536 would wrap round to 0. As a depth of nesting,
  // it would strain the stack of a reader that calls itself for each frame.
  constexpr int kCount = 70'000;
  std::string frames, vertices;
  for (int i = 0; i < kCount; ++i) {
    frames += "Frame{";
    vertices += std::to_string(i) + ";0;0;,";
  }
  const MeshData mesh =
      Decode(Text(frames + "Mesh {70000;" + vertices + "1;3;0,65536,69999;}" + std::string(kCount, '}')));
  // The x of a vertex is its own number, so it tells which one was fetched. All lie on one line,
  // and the triangle is kept although it has no area.
  EXPECT_EQ(mesh.vertices.at(mesh.indices.at(2)).position.x, 69'999);
}

// Frame L0 holds a triangle and each further frame Ln holds the references, with % standing for n - 1.
std::string Chain(int length, const std::string& references) {
  std::string chain = "Frame L0 {" + Triangle() + "}";
  for (int n = 1; n < length; ++n) {
    std::string held = references;
    // Ends because the digits put in hold no % themselves. For n = 3, "{L%}{L%}" becomes
    // "{L2}{L2}".
    for (std::size_t at; (at = held.find('%')) != std::string::npos;)
      held.replace(at, 1, std::to_string(n - 1));
    chain += "Frame L" + std::to_string(n) + " {" + held + "}";
  }
  return chain;
}

TEST(XFile, RefusesBrokenFilesWithAReason) {
  // A few cases need arithmetic. The four FF bytes announce nearly 4 GiB with no data behind them.
  // An axis and an origin of 3e38 add up to 6e38, beyond the range of a float. Two references per
  // frame double the copies, so the last of 40 frames alone would hold 2^39 triangles, while 70
  // frames with one reference each fail by depth instead. A material list that names a frame finds
  // nothing, since only a material will do.
  const std::pair<std::string, const char*> cases[] = {
      {"", "not a .x file"},
      {ReadFile(TestModel("OV_GetNextToken")).value(), "corrupt"},
      {"xof 0303abc 0032", "neither text nor binary"},
      {"xof 0303tzip0032\xFF\xFF\xFF\xFF", "too large"},
      {Text("Frame {}"), "no mesh"},
      {Text("Frame {" + Triangle()), "cut short"},
      {Text("Mesh {4000000000; 0;0;0;}"), "count"},
      {Text("Mesh {-1;}"), "count"},
      {Text("Mesh {1; 0;zero;0; 0;}"), "number"},
      {Text("Mesh {1; 0;0;0; 1; 3;0,0,1;}"), "vertex"},
      {Text(Triangle("MeshNormals {1; 0;0;1; 1; 3;0,0,1;}")), "normal"},
      {Text(Triangle("MeshMaterialList {1;1;1;" + Red("1") + "}")), "material"},
      {Text(Triangle("MeshMaterialList {2000000000;1;0;}")), "too large"},
      {Text("Frame {" + Transform("3e38,0,0,0, 0,1,0,0, 0,0,1,0", "3e38,0,0") + Triangle() + "}"),
       "out of range"},
      {Text("Frame {" + Triangle() + "{Nothing}}"), "names nothing"},
      {Text(Triangle("MeshMaterialList {1;1;0;{Nothing}}") + "Frame Nothing {}"), "names nothing"},
      {Text("Frame A {" + Triangle() + "Frame { {A} }}"), "refers to itself"},
      {Text("Frame A {" + Triangle() + "{B}} Frame B {{A}}"), "refers to itself"},
      {Text("Frame A {" + Triangle() + "{ A"), "not closed"},
      {Text(Chain(70, "{L%}")), "too deep"},
      {Text(Chain(40, "{L%}{L%}")), "too large"},
  };
  for (const auto& [bytes, reason] : cases) EXPECT_THAT(Refusal(bytes), testing::HasSubstr(reason)) << bytes;
  EXPECT_EQ(std::get<DecodeError>(DecodeXFile(Text("Mesh {1;\n0;0;\nx;0;}"))).line, 4);
}

// A material M and a triangle, then frames that each hold references to the one before, M for the first;
// the top level refers to the last. Copies of copies multiply, and references to a material place nothing.
struct Multiplying {
  std::vector<std::pair<std::string, int>> frames;  // Name and number of references held, innermost first.
  int atTop = 0;

  std::string Write(bool binary) const {
    const auto reference = [binary](const std::string& name) {
      return binary ? Token(10) + Counted(1, name) + Token(11) : "{" + name + "}\n";
    };
    const auto times = [&](const std::string& name, int count) {
      std::string references;
      for (int i = 0; i < count; ++i) references += reference(name);
      return references;
    };
    std::string file = binary ? "xof 0303bin 0064" + Counted(1, "Material") + Counted(1, "M") + Token(10) +
                                    List(7, 1., 0., 0., 1., 5., 0., 1., 0., 0., 0., 1.) + Token(11) +
                                    BinaryBlock("Mesh", List(6, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 3, 0, 1, 2))
                              : Text(Red("1", "M") + Triangle());
    // The innermost frame refers to the material, so however often it is copied, no geometry comes
    // of it.
    std::string previous = "M";
    for (const auto& [name, count] : frames) {
      file += binary ? Counted(1, "Frame") + Counted(1, name) + Token(10) + times(previous, count) + Token(11)
                     : "Frame " + name + " {\n" + times(previous, count) + "}\n";
      previous = name;
    }
    return file + times(previous, atTop);
  }
};

// Each copy of a frame costs what it holds, so that no shape of a small file keeps the reader busy for long.
TEST(XFile, CountsEveryCopyOfAReferenceAgainstTheBudget) {
  // The first shape asks for 50,000 x 24,000 = 1.2 billion references to M, the second for 49,000
  // x 220 x 220, about 2.4 billion. Neither places a triangle, so a budget for geometry alone
  // would not stop them.
  const Multiplying tooLarge[] = {
      {{{"B", 50'000}}, 24'000},
      {{{"C", 49'000}, {"B", 220}}, 220},
  };
  for (const Multiplying& shape : tooLarge) {
    for (const bool binary : {false, true}) {
      const std::string file = shape.Write(binary);
      const Decoded<MeshData> decoded = DecodeXFile(file);
      ASSERT_TRUE(std::holds_alternative<DecodeError>(decoded)) << binary;
      const DecodeError error = std::get<DecodeError>(decoded);
      EXPECT_THAT(error.reason, testing::HasSubstr("too large"));
      if (binary) continue;
      std::istringstream lines(file);
      std::string line;
      // Lines count from 1, so reading as many lines as the number says leaves the reported one,
      // which must be a reference alone on its line.
      for (int n = 0; n < error.line; ++n) std::getline(lines, line);
      EXPECT_THAT(line, testing::MatchesRegex("\\{[A-Z]\\}")) << "line " << error.line;
    }
  }
  // 90,000 references are within the budget and must add nothing to the one triangle.
  for (const bool binary : {false, true}) {
    EXPECT_EQ(Decode(Multiplying{{{"B", 300}}, 300}.Write(binary)), Decode(Text(Triangle()))) << binary;
  }
}

// A face of no corners holds no vertex but is still kept, so each copy of a mesh of many costs as many.
TEST(XFile, CountsFacesWithoutCornersInEveryCopy) {
  std::string noCorners = "100000;";
  for (int i = 0; i < 100'000; ++i) noCorners += "0,";
  // The faces stand once in the mesh itself and once in its normals, which have a list of faces of
  // their own.
  const std::string meshes[] = {
      "Mesh E { 0;; " + noCorners + "; }\n",
      "Mesh E { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshNormals { 0;; " + noCorners + "; } }\n",
  };
  for (const std::string& mesh : meshes) {
    std::string file = Text(mesh);
    // 400 copies of 100,000 faces make 40 million.
    for (int i = 0; i < 400; ++i) file += "{E}\n";
    const Decoded<MeshData> decoded = DecodeXFile(Compress(file));
    const auto* const error = std::get_if<DecodeError>(&decoded);
    EXPECT_TRUE(error && error->reason == "the model is too large" && error->line > 2) << mesh.substr(0, 70);
  }
}

// Words, braces and the names of blocks that we pass over cost from the budgets, and names are short: a small
// compressed file of endless ones would keep the reader busy for seconds.
TEST(XFile, RefusesEndlessWordsBracesAndNames) {
  std::string tokens, names;
  for (int i = 0; i < 15'000'000; ++i) tokens += "1 {}";
  for (int i = 0; i <= 100'000; ++i) names += "Unknown n" + std::to_string(i) + " {}\n";
  // The longest name that is accepted, as the last check shows; one more letter is refused, and a
  // second word inside the braces counts towards the length too.
  const std::string longest(1024, 'n');
  const std::pair<std::string, const char*> cases[] = {
      {Text(Triangle(tokens)), "too large"},
      {Text(names + Triangle()), "too large"},
      {Text("Mesh " + longest + "n {}"), "name is too long"},
      {Text("Frame {" + Triangle() + "{" + longest + " n}}"), "name is too long"},
  };
  for (const auto& [bytes, reason] : cases) {
    // Cuts the message short, since the first file alone is some 60 MB.
    EXPECT_THAT(Refusal(bytes), testing::HasSubstr(reason)) << bytes.substr(0, 40);
  }
  EXPECT_EQ(Decode(Text(Red("1", longest) + Triangle("MeshMaterialList {1;1;0;{" + longest + "}}"))),
            Decode(Text(Triangle("MeshMaterialList {1;1;0;" + Red("1") + "}"))));
}

// A reference is placed once the whole file is read, and is reported where it stands.
TEST(XFile, NamesTheLineOfWhatGoesWrongWhateverEndsTheLines) {
  // CR LF counts as one line end, and so does a lone CR, even in the last file, where the triangle
  // ends in LF. Blank lines before or after a reference must neither hide nor shift its line.
  const std::pair<std::string, int> cases[] = {
      {Text("Frame {\n" + Triangle() + "{ Nothing }\n}"), 4},
      {Text("Frame {\n" + Triangle() + "\n{ Nothing }\n}\n\n"), 5},
      {Text(Triangle("\nMeshMaterialList {1;1;0;\n{Nothing}}")), 4},
      {"xof 0302txt 0064\r\nMesh {1;\r\n0;0;\r\nx;0;}", 4},
      {"xof 0302txt 0064\rMesh {1;\r0;0;\rx;0;}", 4},
      {"xof 0302txt 0064\rFrame {\r" + Triangle() + "{ Nothing }\r}", 4},
  };
  for (const auto& [bytes, line] : cases) {
    const Decoded<MeshData> decoded = DecodeXFile(bytes);
    ASSERT_TRUE(std::holds_alternative<DecodeError>(decoded)) << bytes;
    EXPECT_EQ(std::get<DecodeError>(decoded).line, line) << bytes;
  }
}

TEST(XFile, RefusesAFileCutAnywhere) {
  for (const char* name : {"test_cube_text.x", "test_cube_binary.x", "test_cube_compressed.x"}) {
    const std::string file = ReadFile(TestModel(name)).value();
    // Leaves off at least three bytes, since a smaller cut might remove nothing but a line end.
    // Adding to size rather than subtracting from file.size() keeps the unsigned numbers from
    // wrapping.
    for (std::size_t size = 0; size + 2 < file.size(); ++size) {
      ASSERT_NE(Refusal(file.substr(0, size)), "") << name << " cut to " << size;
    }
  }
}

}  // namespace
}  // namespace maravel
