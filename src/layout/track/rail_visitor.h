// Whatever is done along a rail way is done span by span, by a visitor that CRailWay's walks call.
#pragma once

#include <cstddef>

#include "layout/track/splitter.h"
#include "plugintypes/track/track_piece.h"

namespace maravel {

// The stretch between two frames, both facing the way of the walk.
struct RailSpan {
  CSplitter a, b;
  float distance = 0;  // Walked before it.
  float length = 0;
  std::size_t index = 0;  // Of the stored frame that carries its flags.
  RunEnds ends;

  TrackPiece Piece() const {
    return {PieceEnd::Canted({a.pos, a.right, a.up}, a.dir), PieceEnd::Canted({b.pos, b.right, b.up}, b.dir),
            length};
  }
};

class CRailVisitor {
 public:
  virtual ~CRailVisitor() = default;

  // False ends the walk before this span.
  virtual bool Accept(const RailSpan& /*span*/) { return true; }
  virtual void Visit(const RailSpan& span) = 0;
};

// A visitor that is no more than a function of the span.
template <class Function>
class SpanFunction final : public CRailVisitor {
 public:
  explicit SpanFunction(Function function) : function_(function) {}

  void Visit(const RailSpan& span) override { function_(span); }

 private:
  Function function_;
};

}  // namespace maravel
