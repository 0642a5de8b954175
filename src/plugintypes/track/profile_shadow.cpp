#include "plugintypes/track/profile_shadow.h"

#include <optional>

#include "foundation/device/device.h"
#include "foundation/draw/shadow_volume.h"

namespace maravel {
namespace {

// The line that a profile's vertex draws along the piece.
struct Ridge {
  Vector3 start, end;

  Ridge(const CProfileVertex& vertex, const TrackPiece& piece)
      : start(piece.start.Frame(vertex.ignoreCant).Point(vertex.coord)),
        end(piece.end.Frame(vertex.ignoreCant).Point(vertex.coord)) {}
  bool operator==(const Ridge&) const = default;
};

// Goes round every lit strip the same way: across its start, up its first ridge, across its end and back down
// its second. What two lit strips share would cancel, and is left out.
class Outline {
 public:
  explicit Outline(RunEnds ends) : ends_(ends) {}

  // `facedLight` is the strip's state on the piece before, and becomes that on this one.
  void AddStrip(const Ridge& a, const Ridge& b, bool& facedLight) {
    const bool continuesLit = facedLight && !ends_.first;
    facedLight = Dot(Cross(a.start - a.end, b.start - a.end), LightDirection) >= 0;
    if (!facedLight) {
      if (continuesLit) AddEdge(a.start, b.start);
      return;
    }
    if (!continuesLit) AddEdge(b.start, a.start);
    if (ends_.last) AddEdge(a.end, b.end);
    if (open_ != a) {
      Close();
      AddEdge(a.start, a.end);
    }
    open_ = b;
  }

  void Close() const {
    if (open_) AddEdge(open_->end, open_->start);
  }

 private:
  static void AddEdge(Vector3 from, Vector3 to) { SceneShadowVolume.AddQuad(from, to, LightDirection); }

  RunEnds ends_;
  std::optional<Ridge> open_;  // The second ridge of the last lit strip, which the next one may share.
};

}  // namespace

void CastProfileShadows(std::vector<CProfile>& profiles, const TrackPiece& piece, RunEnds ends) {
  Outline outline(ends);
  for (CProfile& profile : profiles) {
    for (CProfileFace& face : profile.faces) {
      Ridge previous(face.front(), piece);
      for (std::size_t i = 1; i < face.size(); ++i) {
        const Ridge next(face[i], piece);
        outline.AddStrip(previous, next, face[i].facedLight);
        previous = next;
      }
    }
  }
  outline.Close();
}

}  // namespace maravel
