/*
 * Parses the cross-section of a plugin file: profiles, wireframes and models repeated at an
 * interval. SectionContent::Read takes these blocks in any order and returns at the first thing
 * that is none of them, leaving it to the caller. It opens and closes each block itself, so the
 * readers it calls handle just the inside. Faces and lines both go through ReadPolyline, whose
 * empty result ends the loops that collect them.
 */
#include "plugintypes/track/section_content.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/language.h"

namespace maravel {
namespace {

// A block of two Vertex blocks or more. Empty when it does not stand at the cursor.
template <class Vertex, class ReadKeys>
std::vector<Vertex> ReadPolyline(DataReader& in, std::string_view block, ReadKeys readKeys) {
  const char* const start = in.Cursor();
  std::vector<Vertex> vertices;
  if (!in.TryBegin(block)) return vertices;
  while (in.TryBegin("Vertex")) {
    Vertex& vertex = vertices.emplace_back();
    in.TryRead("IgnoreCant", vertex.ignoreCant);
    in.Read("Coord", vertex.coord);
    readKeys(vertex);
    in.End();
  }
  // Because a short block throws, an empty result can only mean that the block was absent.
  if (vertices.size() < 2) throw CSynErr(start, LanguageTexts.TwoVertexNeeded);
  in.End();
  return vertices;
}

// Midway between the normals of the edges that meet in the vertex.
Vector2 SmoothNormal(const CProfileFace& face, std::size_t index) {
  // A quarter turn of the edge: (1, 0) gives (0, 1), so the order of the vertices decides which
  // side the normal points to.
  const auto normalOfEdge = [&](std::size_t from) {
    const Vector2 edge = face[from + 1].coord - face[from].coord;
    return Normalize(Vector2{-edge.y, edge.x});
  };
  // An end vertex has one edge and takes its normal alone. The sum is not of unit length; ReadFace
  // normalizes it.
  Vector2 sum;
  if (index > 0) sum += normalOfEdge(index - 1);
  if (index + 1 < face.size()) sum += normalOfEdge(index);
  return sum;
}

CProfileFace ReadFace(DataReader& in, bool textured) {
  std::vector<bool> hasNormal;
  CProfileFace face = ReadPolyline<CProfileVertex>(in, "Face", [&](CProfileVertex& vertex) {
    hasNormal.push_back(in.TryRead("Normal", vertex.normal));
    in.TryRead("Diffuse", vertex.diffuse);
    if (textured) in.Read("TexU", vertex.texU);
  });
  // Waits until the whole face is read, since a smooth normal also needs the vertex after it.
  for (std::size_t i = 0; i < face.size(); ++i) {
    face[i].normal = Normalize(hasNormal[i] ? face[i].normal : SmoothNormal(face, i));
  }
  return face;
}

CProfile ReadProfile(DataReader& in) {
  CProfile profile;
  in.Begin("Material");
  const bool textured = in.Require<bool>("UseTexture");
  if (textured) {
    in.Read("TexFileName", profile.texFileName);
    in.Read("TexVPerMeter", profile.texVPerMeter);
  }
  in.End();
  for (CProfileFace face; !(face = ReadFace(in, textured)).empty();) profile.faces.push_back(std::move(face));
  return profile;
}

CWireframeLine ReadLine(DataReader& in) {
  return ReadPolyline<CWireframeVertex>(
      in, "Line", [&](CWireframeVertex& vertex) { in.TryRead("Diffuse", vertex.diffuse); });
}

CWireframe ReadWireframe(DataReader& in) {
  CWireframe wireframe;
  in.TryRead("MinInterval", wireframe.minInterval);
  in.TryRead("MaxInterval", wireframe.maxInterval);
  for (CWireframeLine line; !(line = ReadLine(in)).empty();) wireframe.lines.push_back(std::move(line));
  return wireframe;
}

CIntervalModel ReadIntervalModel(DataReader& in) {
  CIntervalModel entry;
  in.TryRead("IgnoreCant", entry.ignoreCant);
  in.Read("ModelFileName", entry.model.fileName);
  in.TryRead("ModelScale", entry.model.scale);
  in.Read("Interval", entry.interval);
  in.TryRead("Offset", entry.offset);
  // The same start that a reset of the phases gives.
  entry.counter = entry.offset;
  return entry;
}

}  // namespace

void SectionContent::Read(DataReader& in) {
  // The step closes the block just read; the return skips it, as no block is open then.
  for (;; in.End()) {
    if (in.TryBegin("Profile")) {
      profiles.push_back(ReadProfile(in));
    } else if (in.TryBegin("Wireframe")) {
      wireframes.push_back(ReadWireframe(in));
    } else if (in.TryBegin("Interval")) {
      intervalModels.push_back(ReadIntervalModel(in));
    } else {
      return;
    }
  }
}

}  // namespace maravel
