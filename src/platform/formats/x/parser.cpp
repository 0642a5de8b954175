#include <algorithm>
#include <span>
#include <unordered_set>

#include "platform/formats/x/scene.h"
#include "platform/formats/x/tokens.h"
#include "platform/system/code_page.h"

namespace maravel {
namespace {

// Far beyond any real model. They bound what a small compressed file can make us allocate.
constexpr std::size_t kMaxNumbers = 30'000'000;
constexpr std::size_t kMaxObjects = 100'000;
constexpr std::size_t kMaxTextureName = 1024;
constexpr std::size_t kMaxName = 1024;  // Of a frame, a mesh, a material, any block or a reference.
// References within instanced frames within instanced frames...: real files hold one level, if any.
constexpr std::size_t kMaxReferenceDepth = 64;

constexpr std::string_view kAbsurdCount = "a count is larger than the file can hold";
constexpr std::string_view kTooLarge = "the model is too large";
constexpr std::string_view kNameTooLong = "a name is too long";

// `Type name {`. A reference, `{ name }`, has no type.
struct Block {
  std::string_view type;
  std::string name;

  bool Is(std::string_view wanted) const { return EqualsNoCase(type, wanted); }
};

bool CanBeType(std::string_view word) { return !word.empty() && static_cast<unsigned char>(word[0]) >= 'A'; }

std::string WithSingleBackslashes(std::string_view name) {
  std::string result;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    result += c;
    if (IsLeadByte(c) && i + 1 < name.size()) {
      result += name[++i];
    } else if (c == '\\' && name.substr(i + 1).starts_with('\\')) {
      ++i;
    }
  }
  return result;
}

template <class Tokens>
class Parser {
 public:
  explicit Parser(Tokens tokens) : in_(tokens) {}

  XScene Parse() && {
    try {
      ReadFrames();
      PlaceReferences();
    } catch (DecodeError& error) {
      if (error.line == 0) error.line = in_.Line();  // A reference placed at the end knows its own.
      throw;
    }
    return std::move(scene_);
  }

 private:
  // Without recursion, so that no depth of frames overflows the stack. The top level is frame 0 and its own
  // parent: a stray closing brace there changes nothing.
  void ReadFrames() {
    std::size_t frame = 0;
    for (Block block;;) {
      const XToken::Kind kind = ReadUpToBrace(block);
      if (kind == XToken::Kind::End) return RefuseUnless(frame == 0 && block.type.empty(), kCutShort);
      if (kind == XToken::Kind::Close) {
        if (frame != 0) extents_[frame].Close(scene_);
        frame = scene_.frames[frame].parent;
      } else if (block.Is("Frame")) {
        Spend(objectsLeft_, 1);
        if (!block.name.empty()) namedFrames_[block.name] = scene_.frames.size();
        scene_.frames.push_back({.parent = frame});
        extents_.push_back({.firstMesh = scene_.meshes.size()});
        frame = scene_.frames.size() - 1;
      } else if (block.Is("FrameTransformMatrix") && frame != 0) {
        ReadTransform(scene_.frames[frame].transform);
      } else if (block.Is("Mesh")) {
        Spend(objectsLeft_, 1);
        if (!block.name.empty()) namedMeshes_[block.name] = scene_.meshes.size();
        ReadMesh(scene_.meshes.emplace_back(XMesh{.frame = frame}));
      } else if (block.Is("Material")) {
        ReadMaterial(block.name);
      } else if (block.type.empty()) {
        ReadReference(frame);
      } else {
        // A name that a reference may give is kept, and so costs an object.
        if (!block.name.empty() && otherNames_.insert(block.name).second) Spend(objectsLeft_, 1);
        in_.SkipBlock();
      }
    }
  }

  void ReadTransform(Matrix4& matrix) {
    for (auto& row : matrix.m) {
      for (float& element : row) element = in_.Float();
    }
    in_.SkipBlock();
  }

  void ReadMesh(XMesh& mesh) {
    ReadVectors(mesh.positions);
    ReadFaces(mesh.faces);
    for (Block block; NextChild(block);) {
      if (block.Is("MeshMaterialList")) {
        ReadMaterialList(mesh);
        continue;
      }
      if (block.Is("MeshNormals")) {
        ReadVectors(mesh.normals);
        ReadFaces(mesh.normalFaces);
      } else if (block.Is("MeshTextureCoords") && mesh.uvs.empty()) {  // Further ones are further layers.
        mesh.uvs.resize(ReadCount(2));
        for (Vector2& uv : mesh.uvs) uv = {in_.Float(), in_.Float()};
      } else if (block.Is("MeshVertexColors")) {
        ReadVertexColors(mesh);
      }
      in_.SkipBlock();
    }
  }

  void ReadVectors(std::vector<Vector3>& vectors) {
    vectors.resize(ReadCount(3));
    for (Vector3& vector : vectors) vector = {in_.Float(), in_.Float(), in_.Float()};
  }

  void ReadFaces(XFaces& faces) {
    faces = {.sizes = std::vector<std::uint32_t>(ReadCount(1))};
    faces.corners.reserve(std::min(3 * faces.sizes.size(), in_.NumbersLeft()));
    for (std::uint32_t& size : faces.sizes) {
      size = ReadCount(1);
      for (std::uint32_t i = 0; i < size; ++i) faces.corners.push_back(in_.Integer());
    }
  }

  void ReadVertexColors(XMesh& mesh) {
    for (std::uint32_t left = ReadCount(5); left > 0; --left) {
      const std::uint32_t position = in_.Integer();
      const Color color = ToColor({in_.Float(), in_.Float(), in_.Float(), in_.Float()});
      if (position >= mesh.positions.size()) continue;
      mesh.colors.resize(mesh.positions.size());
      mesh.colors[position] = color;
    }
  }

  void ReadMaterialList(XMesh& mesh) {
    const std::uint32_t declared = in_.Integer();
    mesh.faceMaterials.resize(ReadCount(1));
    for (std::uint32_t& material : mesh.faceMaterials) material = in_.Integer();
    for (Block block; NextChild(block);) {
      if (block.Is("Material")) {
        mesh.materials.push_back(ReadMaterial(block.name));
      } else if (block.type.empty()) {
        mesh.materials.push_back(ReadMaterialReference());
      } else {
        in_.SkipBlock();
      }
    }
    // Materials that are promised and missing still take their numbers.
    if (declared <= mesh.materials.size()) return;
    Spend(objectsLeft_, declared - mesh.materials.size());
    mesh.materials.resize(declared);
  }

  XMaterial ReadMaterial(const std::string& name) {
    Spend(objectsLeft_, 1);
    XMaterial read;
    read.material.diffuse = {in_.Float(), in_.Float(), in_.Float(), in_.Float()};
    read.material.power = in_.Float();
    read.material.specular = {in_.Float(), in_.Float(), in_.Float(), 1};
    read.material.emissive = {in_.Float(), in_.Float(), in_.Float(), 1};
    for (Block block; NextChild(block); in_.SkipBlock()) {
      if (!block.Is("TextureFilename") || !read.textureName.empty()) continue;
      read.textureName = WithSingleBackslashes(in_.String());
      RefuseUnless(read.textureName.size() <= kMaxTextureName, "a texture's name is too long");
    }
    if (!name.empty()) scene_.namedMaterials[name] = read;
    return read;
  }

  XMaterial ReadMaterialReference() {
    Spend(objectsLeft_, 1);
    const int line = in_.Line();
    const std::string name = ReadReferenceName();
    const auto known = scene_.namedMaterials.find(name);
    return known != scene_.namedMaterials.end() ? known->second
                                                : XMaterial{.definedLaterAs = name, .line = line};
  }

  // What a reference names may come later in the file, so it is placed once all is read. One that holds
  // only a GUID names nothing that we could find, and is passed over as before.
  void ReadReference(std::size_t frame) {
    Spend(objectsLeft_, 1);
    const int line = in_.Line();
    std::string name = ReadReferenceName();
    if (name.empty()) return;
    scene_.meshes.push_back({.frame = frame, .instanceOf = std::move(name), .line = line});
    hasReferences_ = true;
  }

  std::string ReadReferenceName() {
    std::string name;
    for (XToken token; (token = in_.Next()).kind != XToken::Kind::Close;) {
      RefuseUnless(token.kind == XToken::Kind::Word, "a reference's name is not closed");
      AppendWord(name, token.word);
    }
    return name;
  }

  // A word costs a number, for it could stand where one does, and a name is looked up and copied again and
  // again: else a small compressed file of words or of one long name kept us busy for seconds.
  void AppendWord(std::string& name, std::string_view word) {
    Spend(numbersLeft_, 1);
    RefuseUnless(name.size() + word.size() <= kMaxName, kNameTooLong);
    name += word;
  }

  // A reference held by a frame stands for a copy of the mesh or frame that it names, as if that were
  // written there. Meshes keep the order in which the file shows them, so that material numbers do too.
  // Every copy of a reference costs an object, even one that names a material and places nothing: else
  // a frame that holds many and is copied many times costs the product of the two and nothing of the
  // budget.
  void PlaceReferences() {
    extents_[0].Close(scene_);
    CompleteMaterials();
    if (!hasReferences_) return;
    const std::vector<XMesh> written = std::move(scene_.meshes);
    const std::vector<Target> targets = FindTargets(written);
    scene_.meshes.clear();
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (written[i].instanceOf.empty()) {
        scene_.meshes.push_back(written[i]);  // A later reference may still copy it.
      } else {
        PlaceReference(written, targets, i, written[i].frame, {});
      }
    }
  }

  // What each written reference names, looked up once: a name may be as long as the file.
  struct Target {
    enum class Kind { None, Mesh, Frame } kind = Kind::None;
    std::size_t index = 0;
  };

  std::vector<Target> FindTargets(std::span<const XMesh> written) const {
    std::vector<Target> targets(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      const std::string& name = written[i].instanceOf;
      if (name.empty()) continue;
      if (const auto mesh = namedMeshes_.find(name); mesh != namedMeshes_.end()) {
        targets[i] = {Target::Kind::Mesh, mesh->second};
      } else if (const auto frame = namedFrames_.find(name); frame != namedFrames_.end()) {
        targets[i] = {Target::Kind::Frame, frame->second};
      } else if (!scene_.namedMaterials.contains(name) && !otherNames_.contains(name)) {
        throw DecodeError{"a reference names nothing in the file", written[i].line};
      }  // A material or an animation means nothing to a frame.
    }
    return targets;
  }

  // A material named before its definition is filled in before its mesh can be copied, so that no copy
  // carries the name.
  void CompleteMaterials() {
    for (XMesh& mesh : scene_.meshes) {
      for (XMaterial& material : mesh.materials) {
        if (material.definedLaterAs.empty()) continue;
        const auto found = scene_.namedMaterials.find(material.definedLaterAs);
        if (found == scene_.namedMaterials.end())
          throw DecodeError{"a reference names nothing in the file", material.line};
        material = found->second;
      }
    }
  }

  // `instancing` holds the frames whose copies are being made, outermost first and none for a reference
  // where the file writes it; `holder` is the frame of the copy that holds this reference. What passes a
  // budget is reported at the reference being placed.
  void PlaceReference(std::span<const XMesh> written, std::span<const Target> targets, std::size_t at,
                      std::size_t holder, std::vector<std::size_t> instancing) {
    const XMesh& reference = written[at];
    const auto refuseUnless = [&](bool sound, std::string_view reason) {
      if (!sound) throw DecodeError{reason, reference.line};
    };
    // Where it is written, it was paid for as it was read.
    if (!instancing.empty()) Spend(objectsLeft_, 1, reference.line);

    const Target target = targets[at];
    if (target.kind == Target::Kind::Mesh) return PlaceCopy(written[target.index], holder, reference.line);
    if (target.kind == Target::Kind::None) return;
    const std::size_t source = target.index;
    const FrameExtent& extent = extents_[source];
    const bool withinItself = source <= reference.frame && reference.frame < extent.endFrame;
    refuseUnless(!withinItself && std::ranges::find(instancing, source) == instancing.end(),
                 "a frame refers to itself");
    refuseUnless(instancing.size() < kMaxReferenceDepth, "references lead too deep");
    instancing.push_back(source);

    // Parents come before their children in the file, and so in the copy.
    std::vector<std::size_t> copyOf(extent.endFrame - source);
    for (std::size_t i = source; i < extent.endFrame; ++i) {
      Spend(objectsLeft_, 1, reference.line);
      const XFrame& original = scene_.frames[i];
      copyOf[i - source] = scene_.frames.size();
      scene_.frames.push_back({i == source ? holder : copyOf[original.parent - source], original.transform});
    }
    for (std::size_t i = extent.firstMesh; i < extent.endMesh; ++i) {
      const XMesh& mesh = written[i];
      const std::size_t copyFrame = copyOf[mesh.frame - source];
      if (mesh.instanceOf.empty()) {
        PlaceCopy(mesh, copyFrame, reference.line);
      } else {
        PlaceReference(written, targets, i, copyFrame, instancing);
      }
    }
  }

  // A copy costs what reading the mesh did: a face of no corners is still a number.
  void PlaceCopy(const XMesh& mesh, std::size_t frame, int line) {
    Spend(objectsLeft_, 1 + mesh.materials.size(), line);
    Spend(numbersLeft_,
          3 * (mesh.positions.size() + mesh.normals.size()) + mesh.faces.sizes.size() +
              mesh.faces.corners.size() + mesh.normalFaces.sizes.size() + mesh.normalFaces.corners.size() +
              2 * mesh.uvs.size() + mesh.colors.size() + mesh.faceMaterials.size(),
          line);
    scene_.meshes.push_back(mesh);
    scene_.meshes.back().frame = frame;
  }

  // Enters the next block within the current one, or leaves the current one and returns false.
  bool NextChild(Block& block) {
    const XToken::Kind kind = ReadUpToBrace(block);
    RefuseUnless(kind != XToken::Kind::End, kCutShort);
    return kind == XToken::Kind::Open;
  }

  // Surplus numbers before the type are passed over. A name may be several words.
  XToken::Kind ReadUpToBrace(Block& block) {
    block = {};
    for (;;) {
      const XToken token = in_.Next();
      if (token.kind != XToken::Kind::Word) {
        Spend(numbersLeft_, 1);  // A brace too, or endless empty blocks would cost nothing.
        return token.kind;
      }
      if (!block.type.empty()) {
        AppendWord(block.name, token.word);
        continue;
      }
      Spend(numbersLeft_, 1);
      if (CanBeType(token.word)) block.type = token.word;
    }
  }

  std::uint32_t ReadCount(std::size_t numbersEach) {
    const std::uint32_t count = in_.Integer();
    RefuseUnless(count * numbersEach <= in_.NumbersLeft(), kAbsurdCount);
    Spend(numbersLeft_, count * numbersEach);
    return count;
  }

  // In a text file, a line of 0 stands for where the cursor is.
  static void Spend(std::size_t& budget, std::size_t amount, int line = 0) {
    if (amount > budget) throw DecodeError{kTooLarge, line};
    budget -= amount;
  }

  // What a frame holds as the file writes it: frames [its own index + 1, endFrame), meshes [firstMesh,
  // endMesh).
  struct FrameExtent {
    std::size_t firstMesh = 0, endFrame = 0, endMesh = 0;

    void Close(const XScene& scene) {
      endFrame = scene.frames.size();
      endMesh = scene.meshes.size();
    }
  };

  Tokens in_;
  XScene scene_;
  std::vector<FrameExtent> extents_{1};
  std::unordered_map<std::string, std::size_t> namedMeshes_, namedFrames_;
  std::unordered_set<std::string> otherNames_;
  bool hasReferences_ = false;
  std::size_t numbersLeft_ = kMaxNumbers;
  std::size_t objectsLeft_ = kMaxObjects;
};

}  // namespace

XScene ParseXText(std::string_view text) { return Parser(XTextTokens(text)).Parse(); }

XScene ParseXBinary(std::string_view bytes, bool doubles) {
  return Parser(XBinaryTokens(bytes, doubles)).Parse();
}

}  // namespace maravel
