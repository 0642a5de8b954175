// The preview of a chain: its points and segments, and the curves that would be laid, with their radii.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/format.h"
#include "foundation/data/language.h"
#include "foundation/device/device.h"
#include "foundation/draw/batch.h"
#include "foundation/draw/text_cache.h"
#include "foundation/draw/view.h"
#include "layout/track/ground_labels.h"
#include "layout/track/picking.h"
#include "layout/track/track_chain.h"
#include "layout/view/camera.h"
#include "layout/view/helpers_3d.h"
#include "plugin/world.h"
#include "plugintypes/skin_plugin.h"
#include "ui/map_overlay.h"
#include "ui/overlay_areas.h"

namespace maravel {
namespace {

constexpr Color kStraightColor = 0xC0FF00FF;
constexpr Color kChordColor = 0xC0008000;
constexpr Color kJointColor = 0xC00000FF;
constexpr Color kSegmentColor = 0xC0FF0000;
constexpr Color kPointColor = 0xFFFF0000;
constexpr Color kDroppedPointColor = 0xFF0000FF;

constexpr int kLinesPerBlock = 256;
constexpr float kJointHalfWidth = 2;
constexpr float kLargestLabelledRadius = 10'000;
constexpr float kLabelScale = 0.003f;  // Metres a pixel, for each metre of the camera's distance.
constexpr float kLabelGap = 4;         // Pixels.
constexpr Point kHeadCountAt{4, 52}, kTailCountAt{4, 68};

class CTrackGuide {
 public:
  explicit CTrackGuide(CLineBatch& lines) : lines_(lines) {}

  // The radii of parallel tracks are written on lines of their own, side by side like the tracks.
  void BeginTrack(int track, int trackNum) {
    labelLines_ = static_cast<float>(trackNum);
    labelLine_ = static_cast<float>(track) - (labelLines_ - 1) / 2;
  }

  void DrawPiece(const CurvePoint& start, const CurvePoint& end, bool markEnd, bool labelRadius,
                 int depth = 0) {
    const CTrackCurve curve = CTrackCurve::Fit(start, end, depth);
    if (curve.shortStraight) return AddLine(start.pos, end.pos, kStraightColor);
    if (labelRadius && curve.IsArc() && curve.radius < kLargestLabelledRadius)
      LabelArc(start.pos, end.pos, curve);
    if (curve.compound) MarkJoint(curve.middle);
    if (markEnd) MarkJoint(end);
    DrawPiece(start, curve.middle, false, curve.compound, depth + 1);
    DrawPiece(curve.middle, end, false, curve.compound, depth + 1);
  }

  void MarkGround(const CTrackCursor& point, Color color) {
    if (!point.onSurface) return;
    DrawMarker(point.surfacePos, point.surfaceNormal, color, &lines_);
    lines_.Add(point.surfacePos, point.pos, color, WithAlpha(color, 0x80));
  }

  // In the scene and on the map.
  void AddLine(Vector3 from, Vector3 to, Color color) {
    lines_.Add(from, to, color, color);
    AddMapLine(from, color, to, color);
  }

 private:
  void MarkJoint(const CurvePoint& joint) {
    const Vector3 across = kJointHalfWidth * LevelRight(joint.dir);
    AddLine(joint.pos - across, joint.pos + across, kJointColor);
  }

  // Flat on the ground, on the side of the chord away from the arc, and turned to read from the camera.
  void LabelArc(Vector3 from, Vector3 to, const CTrackCurve& arc) {
    lines_.Add(from, to, kChordColor, kChordColor);
    const Vector3 center = (from + to) / 2;
    const Vector3 side = LevelRight(to - from);
    Vector3 along = Cross(side, kAxisY);
    if (Dot(along, Device->View().Column(0)) < 0) along = -along;
    const Vector3 up = Cross(along, GetViewEye().y < center.y ? -kAxisY : kAxisY);
    const Vector3 inward = Dot(side, arc.middle.pos - center) > 0 ? -side : side;

    std::string caption = Format("R = %.1f", arc.radius);
    const CTextCacheEntry& text = TextCache().Get(caption);
    const auto height = static_cast<float>(text.Height());
    // A label keeps as far from either end of its chord as it reaches out from it, so that the labels of
    // two curves that meet, at a corner of up to a right angle, stay apart.
    const float reach = labelLines_ * height + kLabelGap;
    const float chord = Length(Vector3{to.x - from.x, 0, to.z - from.z});
    const float scale =
        std::min(kLabelScale * CurrentCamera->dist, chord / (static_cast<float>(text.Width()) + 2 * reach));
    const Vector3 offset = (labelLines_ * height / 2 + kLabelGap) * inward + labelLine_ * height * side;
    const Vector3 at = center + scale * offset;
    labels_.push_back({.center = {at.x, at.z},
                       .along = Normalize(Vector2{along.x, along.z}),
                       .half = scale / 2 * Vector2{static_cast<float>(text.Width()), height},
                       .away = scale * height * Vector2{inward.x, inward.z}});
    pending_.push_back(
        {.text = std::move(caption), .height = at.y, .along = along, .up = up, .scale = scale});
  }

 public:
  // Once every curve is known, so that a label that would lie over an earlier one moves aside or goes.
  void DrawLabels() {
    const std::vector<bool> kept = PlaceGroundLabels(labels_);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      if (!kept[i]) continue;
      const PendingLabel& label = pending_[i];
      const Vector3 at{labels_[i].center.x, label.height, labels_[i].center.y};
      TextCache().Get(label.text).DrawBillboardUp(at, label.along, label.up, kBlack, label.scale);
    }
  }

 private:
  struct PendingLabel {
    std::string text;
    float height;
    Vector3 along, up;
    float scale;
  };

  CLineBatch& lines_;
  float labelLines_ = 1, labelLine_ = 0;  // The line is counted from the middle, to the right.
  std::vector<GroundLabel> labels_;
  std::vector<PendingLabel> pending_;  // Beside each of labels_, what to draw there.
};

void DrawAttachments(const CTrackCursor& point, int trackNum, const std::string& caption, Point at) {
  if (!point.IsAttaching()) return;
  {
    const ScopedState solid(*Device, {.lighting = true, .depthTest = true, .depthWrite = true});
    for (int track = 0; track < trackNum; ++track) {
      if (const CTrackNode* node = point.Attachment(track)) DrawLinkMarker(*node);
    }
  }
  PaintOverlayText(Format("%s: %d/%d", caption, point.AttachedCount(), trackNum), at, kWhite,
                   {.shadow = kBlack});
}

void DrawArrow(Vector3 pos) {
  const ScopedState solid(*Device, {.lighting = true, .depthTest = true, .depthWrite = true});
  SkinMarkers.arrow.SetTranslation(pos);
  SkinMarkers.arrow.RotateY(kTwoPi / kFramesPerSecond);
  SkinMarkers.arrow.DrawPlain();
}

}  // namespace

void TrackChain::Draw(const TrackOptions& options) const {
  if (IsEmpty()) return;
  const int trackNum = options.tracks.trackNum;
  const std::size_t last = EndIndex(trackNum);
  BeginOverlayLines();
  DrawAttachments(points_.front(), trackNum, LanguageTexts.JointSrc, kHeadCountAt);
  if (last > 0) DrawAttachments(points_[last], trackNum, LanguageTexts.JointDest, kTailCountAt);

  BeginOverlayLines();
  CLineBatch lines(kLinesPerBlock);
  DrawGuide(options, lines);
  lines.Draw();
  DrawArrow(points_[std::min(last + 1, Size() - 1)].pos);
}

void TrackChain::DrawGuide(const TrackOptions& options, CLineBatch& lines) const {
  const std::size_t last = EndIndex(options.tracks.trackNum);
  const std::size_t shown = std::min(last + 1, Size() - 1);  // One point beyond, which laying would drop.
  CTrackGuide guide(lines);
  for (int track = 0; track < options.tracks.trackNum; ++track) {
    guide.BeginTrack(track, options.tracks.trackNum);
    const std::vector<ChainPiece> pieces = Pieces(options, track);
    for (const ChainPiece& piece : pieces)
      guide.DrawPiece(piece.start, piece.end, &piece != &pieces.back(), true);
    const auto onGround = [&](const CTrackCursor& point) {
      return point.Attachment(track) ? point.pos - SurfaceLift(options) * kAxisY : point.pos;
    };
    for (std::size_t i = 0; i < shown; ++i)
      guide.AddLine(onGround(points_[i]), onGround(points_[i + 1]), kSegmentColor);
  }
  for (std::size_t i = 0; i <= shown; ++i)
    guide.MarkGround(points_[i], i > last ? kDroppedPointColor : kPointColor);
  guide.DrawLabels();
}

}  // namespace maravel
