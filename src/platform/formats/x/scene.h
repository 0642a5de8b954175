// A .x file as it is written, between parsing and merging. Its indices are not yet checked.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/formats/x_file.h"
#include "platform/math/matrix.h"

namespace maravel {

struct XMaterial {
  Material material{.diffuse = {1, 1, 1, 1}};
  std::string textureName;
  // Set in place of the rest when a name came before its definition; the parser fills it in at the end.
  std::string definedLaterAs;
  int line = 0;  // Where that name stands, in a text file.
};

struct XFaces {
  std::vector<std::uint32_t> sizes;
  std::vector<std::uint32_t> corners;  // Face after face.
};

struct XMesh {
  std::size_t frame = 0;
  std::string instanceOf;  // Set in place of the rest for a reference, `{ name }`, that a frame holds.
  int line = 0;            // Of the reference, in a text file.
  std::vector<Vector3> positions;
  XFaces faces;
  std::vector<Vector3> normals;
  XFaces normalFaces;
  std::vector<Vector2> uvs;                  // By position; may be too few.
  std::vector<std::optional<Color>> colors;  // By position; or empty.
  std::vector<std::uint32_t> faceMaterials;  // The last stands for all further faces.
  std::vector<XMaterial> materials;
};

struct XFrame {
  std::size_t parent = 0;
  Matrix4 transform;
};

struct XScene {
  std::vector<XFrame> frames{1};  // The first is the file itself; a parent comes before its children.
  std::vector<XMesh> meshes;
  std::unordered_map<std::string, XMaterial> namedMaterials;
};

// Each takes what follows the file's header, and throws DecodeError.
XScene ParseXText(std::string_view text);
XScene ParseXBinary(std::string_view bytes, bool doubles);
std::string InflateX(std::string_view bytes);

// Throws DecodeError too.
MeshData MergeXScene(XScene scene);

}  // namespace maravel
