/*
 * Reads the tie and girder layers and moves track frames down through a layer's height, levelling
 * them where the layer takes out the cant.
 */
#include "plugintypes/track/layer_plugins.h"

#include "foundation/data/data_reader.h"
#include "plugintypes/current_plugins.h"

namespace maravel {

void LayerPlugin::ApplyHeight(SectionFrame& frame, Vector3 forward) const {
  if (flattenCant_) {
    // Dropping the height of the right axis removes the roll, while up is rebuilt from forward and
    // so keeps the gradient. The frame then sinks along the new up.
    frame.right = Normalize(Vector3{frame.right.x, 0, frame.right.z});
    frame.up = Normalize(Cross(forward, frame.right));
  }
  frame.position -= height_ * frame.up;
}

void LayerPlugin::LowerFrames(TrackPiece& piece) const {
  for (PieceEnd* end : {&piece.start, &piece.end}) {
    end->level.position -= height_ * end->level.up;
    if (flattenCant_) {
      // Copied after the level frame has been lowered, so it must not be lowered again.
      end->canted = end->level;
    } else {
      end->canted.position -= height_ * end->canted.up;
    }
  }
}

void CTiePlugin::ReadInfo(DataReader& in) {
  in.Begin("TieInfo");
  in.Read("Height", height_);
  in.TryRead("FlattenCant", flattenCant_);
  in.End();
}

void CTiePlugin::Select() {
  CurrentTiePlugin = this;
  AnnounceSelection(*this);
}

void CGirderPlugin::ReadInfo(DataReader& in) {
  in.Begin("GirderInfo");
  in.Read("Height", height_);
  tracks_ = TrackBundle::Read(in);
  in.TryRead("FlattenCant", flattenCant_);
  in.End();
}

void CGirderPlugin::Select() {
  CurrentGirderPlugin = this;
  AnnounceSelection(*this, tracks_.Describe());
}

}  // namespace maravel
