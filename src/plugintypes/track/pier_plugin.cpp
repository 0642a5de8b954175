/*
 * Loads a pier's settings, then stands its joint, head and base and fills the gap between head and
 * base with a shaft that widens downward. MakeShaft gives the whole shaft as one piece, which
 * SweepShaft cuts up for the profiles and DrawShaftModels passes on uncut for the interval models.
 * The two share the phases of the base class, so each resets them and neither depends on the other
 * having run.
 */
#include "plugintypes/track/pier_plugin.h"

#include <algorithm>

#include "foundation/data/data_reader.h"
#include "plugintypes/current_plugins.h"

namespace maravel {
namespace {

// A texture kinks across a quad that tapers much, so a shaft is cut into segments.
constexpr float kGrowthPerSegment = 0.2f;
constexpr float kLengthPerSegment = 50;
constexpr float kMaxSegments = 1000;

bool ReadSweepsUp(DataReader& in) {
  // Taken before the key is read, so that the error points at the statement itself.
  const char* const statement = in.Cursor();
  const std::string direction = in.Optional("Direction", Identifier{"Down"}).text;
  if (direction != "Up" && direction != "Down") throw CSynErr(statement);
  return direction == "Up";
}

// A negative taper counts as 0, so the scale at any depth from 0 down is at least 1.
float ReadTaper(DataReader& in, std::string_view key) { return std::max(in.Optional(key, 0.0f), 0.0f); }

void ReadPart(DataReader& in, std::string_view block, PartModel& model, std::string_view key,
              Vector3& offset) {
  in.Begin(block);
  in.Read("ModelFileName", model.fileName);
  in.TryRead("ModelScale", model.scale);
  in.Read(key, offset);
  in.End();
}

// A scale of 1.4 over 120 m asks for 3 segments by taper and 2 by length, and gets 3. The result
// is at least 1, since the scale is, and the cap comes before the conversion to int.
int CountSegments(Vector2 scale, float length) {
  const float forTaper = std::round((std::max(scale.x, scale.y) - 1) / kGrowthPerSegment) + 1;
  return ToInt(std::min(std::max(forTaper, std::round(length / kLengthPerSegment)), kMaxSegments));
}

}  // namespace

void CPierPlugin::ReadInfo(DataReader& in) {
  in.Begin("PierInfo");
  info_.tracks = TrackBundle::Read(in);
  info_.sweepsUp = ReadSweepsUp(in);
  in.Read("Interval", info_.interval);
  in.TryRead("Offset", info_.offset);
  in.Read("BuildMinAlt", info_.buildMinAlt);
  info_.taper = {ReadTaper(in, "TaperX"), ReadTaper(in, "TaperY"), ReadTaper(in, "TaperZ")};
  in.End();
  span_.spacing = info_.interval;

  ReadPart(in, "Joint", info_.joint, "JointToHeadLocal", info_.jointToHeadLocal);
  ReadPart(in, "Head", info_.head, "HeadToPierLocal", info_.headToPierLocal);
  ReadPart(in, "Base", info_.base, "BaseToPierLocal", info_.baseToPierLocal);
}

void CPierPlugin::LoadFiles() {
  for (PartModel* model : {&info_.joint, &info_.head, &info_.base}) model->mesh = GetMesh(model->fileName);
}

TrackPiece CPierPlugin::MakeShaft(Vector3 top, float length, Vector3 forward) const {
  // Right x up must be the way that the sweep goes, or the shaft is inside out.
  const Vector3 direction = info_.sweepsUp ? kAxisY : -kAxisY;
  // With forward along z this is +x for a downward sweep and -x for an upward one.
  const Vector3 right = Cross(forward, direction);
  const Vector2 scale = ScaleAtDepth(length);
  const PieceEnd upper = PieceEnd::Uncanted({top, right, forward}, direction);
  // The lengths of these two vectors carry the scale, and the interval models on the shaft take
  // their size from them.
  const PieceEnd lower =
      PieceEnd::Uncanted({top - length * kAxisY, right * scale.x, forward * scale.y}, direction);
  return info_.sweepsUp ? TrackPiece{lower, upper, length} : TrackPiece{upper, lower, length};
}

void CPierPlugin::SweepShaft(const TrackPiece& shaft, SweepMode mode) {
  if (!(shaft.length > 0)) return;
  ResetPhases();
  const int count = CountSegments(ScaleAtDepth(shaft.length), shaft.length);
  // Neighbouring segments get the same frame where they meet, which leaves no gap.
  const auto cut = [&](int index) {
    const float t = static_cast<float>(index) / static_cast<float>(count);
    return PieceEnd::Uncanted(Between(shaft.start.canted, shaft.end.canted, t), shaft.start.direction);
  };
  for (int i = 0; i < count; ++i) {
    TrackPiece segment{cut(i), cut(i + 1), shaft.length / static_cast<float>(count)};
    SweepPiece(segment, mode);
  }
}

// The shaft stays whole because the growth of the models' spacing starts afresh with each piece.
void CPierPlugin::DrawShaftModels(TrackPiece shaft, const Material* material) {
  if (!(shaft.length > 0)) return;
  ResetPhases();
  DrawIntervalModels(shaft, {}, material);
}

void CPierPlugin::BuildPier(Vector3 jointPosition, float depth) {
  const Vector3 head = jointPosition + info_.jointToHeadLocal;
  const Vector3 top = head + info_.headToPierLocal;
  const Vector2 scale = ScaleAtDepth(depth);
  // Subtracting the offset puts the base's joining point, not its origin, at the foot of the
  // shaft.
  CFrame base = info_.base.Stand(top - depth * kAxisY - info_.baseToPierLocal);
  // The base widens with the shaft's foot but keeps its height; at a taper of 0.05 and a depth of
  // 10 it is 1.5 times as wide.
  base.SetScale3(Vector3{scale.x, 1, scale.y} * info_.base.scale);

  DrawPartModel(info_.joint.Stand(jointPosition));
  DrawPartModel(info_.head.Stand(head));
  DrawPartModel(base);
  const TrackPiece shaft = MakeShaft(top, depth, kAxisZ);
  SweepShaft(shaft, SweepMode::Draw);
  DrawShaftModels(shaft);
}

void CPierPlugin::Select() {
  CurrentPierPlugin = this;
  AnnounceSelection(*this, Tracks().Describe());
}

}  // namespace maravel
