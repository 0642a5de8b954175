#include "layout/track/track_laying.h"

#include "foundation/core/scoped_value.h"
#include "layout/editing.h"
#include "layout/scene/scene.h"
#include "layout/track/curve_sweeper.h"
#include "layout/track/section_sweeper.h"
#include "layout/track/track_network.h"
#include "plugin/world.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/rail_plugin.h"

namespace maravel {
namespace {

// A sound piece needs two or three cuts; one between impossible ends would crumble into thousands.
constexpr int kMaxCuts = 6;

// Makes one rail way, as yet without frames, for each straight and each single arc of a track.
class CTrackBuilder {
 public:
  CTrackBuilder(TrackNetwork& network, const TrackPlugins& plugins, std::optional<TrackBundle> bundle,
                const CRailLink& start)
      : network_(network), plugins_(plugins), bundle_(bundle), start_(start) {}

  // Goes on from the last piece. Where a link has no connector, a new one is made.
  void BuildPiece(const CurvePoint& from, const CurvePoint& to, const CRailLink& finish,
                  std::vector<CRailWay*>& made, int cuts = 0) {
    const CTrackCurve curve = CTrackCurve::Fit(from, to);
    if (!start_.connector) start_ = network_.AddConnector(from.pos, from.dir).FreeLink(1);
    if (curve.compound && cuts < kMaxCuts) {
      BuildPiece(from, curve.middle, {}, made, cuts + 1);
      return BuildPiece(curve.middle, to, finish, made, cuts + 1);
    }
    CRailLink end = StillFree(finish);
    if (!end.connector) end = network_.AddConnector(to.pos, to.dir).FreeLink(0);
    start_.cant = end.cant = CurveCant(curve, from.dir, plugins_.rail);
    made.push_back(&network_.AddRailWay(start_, end, plugins_, bundle_));
    start_ = end.connector->FreeLink(1 - end.side);
  }

 private:
  // A loop that comes back to where it began may find its own start in the slot.
  CRailLink StillFree(CRailLink link) const {
    for (; link.connector && link.track < 2; ++link.track) {
      const bool isStart =
          link.connector == start_.connector && link.side == start_.side && link.track == start_.track;
      if (!isStart && !link.connector->Slot(link.side, link.track).railWay) return link;
    }
    return {};
  }

  TrackNetwork& network_;
  const TrackPlugins& plugins_;
  std::optional<TrackBundle> bundle_;
  CRailLink start_;
};

// Where the shared piers and poles of a centre line begin.
enum class SharedSpacing { FromJoinedTrack, FromOffsets };

class ChainLayer {
 public:
  ChainLayer(TrackNetwork& network, TrackChain chain, const TrackOptions& options)
      : network_(network),
        chain_(std::move(chain)),
        options_(options),
        plugins_(options.plugins),
        trackNum_(options.tracks.trackNum),
        endPoleLinks_(trackNum_) {
    state_.startPoleLinks.resize(trackNum_);
  }

  LaidTracks Lay(SharedSpacing spacing) {
    const std::size_t last = chain_.EndIndex(trackNum_);
    if (last == 0) return LaidTracks(trackNum_);
    const ScopedValue cant(TrackCantEnabled, options_.enableCant);
    CollectAttachments(chain_[0], chain_[last]);

    LaidTracks laid;
    for (int track = 0; track < trackNum_; ++track) laid.push_back(LayTrack(track));
    if (plugins_.GirderIsShared() || plugins_.PierIsShared() || plugins_.PoleIsShared())
      laid.push_back(LayCenterLine(spacing));
    return laid;
  }

 private:
  void CollectAttachments(CTrackCursor& head, CTrackCursor& tail) {
    for (CTrackCursor* point : {&head, &tail}) {
      if (std::ssize(point->ends) > trackNum_) point->ends.resize(trackNum_);
      for (CTrackNode& node : point->ends) pending_.push_back(&node);
    }
    head_ = &head;
    tail_ = &tail;
  }

  // Afterwards the node names the rail way that the new track continues.
  CRailLink CutInto(const CTrackNode* node) const {
    return node ? node->railWay->Split(*node, pending_) : CRailLink{};
  }

  std::vector<CRailWay*> LayTrack(int track) {
    const CTrackNode* const head = head_->Attachment(track);
    const CTrackNode* const tail = tail_->Attachment(track);
    const CRailLink start = CutInto(head), finish = CutInto(tail);
    ResetPlugins();
    if (head) {
      head->railWay->UpdateMapV(head->end);
      head->railWay->SumMapV(head->end, pierSum_, poleSum_);
      state_.startPoleLinks[track] = head->railWay->GetEndPoleLink(head->end);
    }
    if (tail) endPoleLinks_[track] = tail->railWay->GetEndPoleLink(tail->end);

    std::vector<CRailWay*> ways = BuildTrack(track, start, finish);
    if (!plugins_.PoleIsShared()) CloseWire(track);
    return ways;
  }

  std::vector<CRailWay*> LayCenterLine(SharedSpacing spacing) {
    ResetPlugins();
    if (spacing == SharedSpacing::FromJoinedTrack) {
      if (plugins_.pier) pierSum_.Resume(plugins_.pier->Span());
      if (plugins_.line) poleSum_.Resume(plugins_.line->Span());
    }
    std::vector<CRailWay*> ways = BuildTrack(trackNum_, {}, {});
    for (int track = 0; track < trackNum_ && plugins_.PoleIsShared(); ++track) CloseWire(track);
    return ways;
  }

  void ResetPlugins() const {
    plugins_.Stack(false).ResetPhases();
    if (plugins_.pier) plugins_.pier->Span().distance = plugins_.pier->Info().offset;
    if (!plugins_.line) return;
    plugins_.line->ResetPhases();
    plugins_.line->Span().distance = plugins_.line->Info().offset;
  }

  // A frame needs the cants of both its connectors, and a shared pole the lengths of its whole piece.
  std::vector<CRailWay*> BuildTrack(int track, const CRailLink& start, const CRailLink& finish) {
    MakeRailWays(track, start, finish);
    for (CRailConnector& connector : network_.Connectors()) {
      if (!connector.UpdateCant()) break;  // The new ones are in front.
    }

    state_.trackIndex = track;
    std::vector<CRailWay*> ways;
    for (const PieceTracks& piece : pieceLists_) {
      state_.currentPiece = &piece;
      for (CRailWay* way : piece.back()) way->BuildFrames();
      for (CRailWay* way : piece.back()) way->BuildFittings(state_);
      ways.insert(ways.end(), piece.back().begin(), piece.back().end());
    }
    return ways;
  }

  void MakeRailWays(int track, const CRailLink& start, const CRailLink& finish) {
    const std::vector<ChainPiece> pieces = chain_.Pieces(options_, track);
    pieceLists_.resize(pieces.size());
    CTrackBuilder builder(network_, plugins_,
                          track == trackNum_ ? std::optional(options_.tracks) : std::nullopt, start);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      builder.BuildPiece(pieces[i].start, pieces[i].end, i + 1 == pieces.size() ? finish : CRailLink{},
                         pieceLists_[i].emplace_back());
    }
  }

  // From the track's last pole to the first of the track that it joins.
  void CloseWire(int track) const {
    const CPoleLink &from = state_.startPoleLinks[track], &to = endPoleLinks_[track];
    if (plugins_.line && from.pole && to.pole && !from.IsSameArm(to) && !network_.FindLine(from, to))
      network_.AddLine(from, to, *plugins_.line);
  }

  TrackNetwork& network_;
  TrackChain chain_;
  const TrackOptions& options_;
  const TrackPlugins& plugins_;
  const int trackNum_;

  const CTrackCursor *head_ = nullptr, *tail_ = nullptr;
  std::vector<CTrackNode*> pending_;  // Their attachments, which every cut may move to another rail way.
  std::vector<PieceTracks> pieceLists_;
  TrackBuildState state_;
  std::vector<CPoleLink> endPoleLinks_;
  SpacingSum pierSum_, poleSum_;
};

}  // namespace

LaidTracks LayChain(TrackNetwork& network, TrackChain chain, const TrackOptions& options) {
  return ChainLayer(network, std::move(chain), options).Lay(SharedSpacing::FromJoinedTrack);
}

LaidTracks LayPlatformTracks(TrackNetwork& network, const TrackChain& chain, const TrackOptions& options) {
  return ChainLayer(network, chain, options).Lay(SharedSpacing::FromOffsets);
}

void BuildChain(TrackChain chain, const TrackOptions& options) {
  RecordUndo();
  LayChain(CurrentScene->Track(), std::move(chain), options);
  CurrentScene->RebuildModels();
}

}  // namespace maravel
