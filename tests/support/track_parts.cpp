/*
 * Loads track part plugins into the program's global lists and computes pieces of curved track to
 * build them on.
 */
#include "support/track_parts.h"

#include "foundation/core/command_line.h"
#include "foundation/core/format.h"

namespace maravel {

StockTrackParts::StockTrackParts() {
  using enum PluginKind;
  // The lists look for their files under the program's directory, so it points at the data while
  // they load.
  const ScopedValue stock(ProgramDirectory, DataDirectory());
  for (const PluginKind kind : {Rail, Tie, Girder, Pier, Line, Pole}) {
    CPluginList& list = PluginsOf(kind);
    list.LoadAll();
    list.Find(kind == Pole ? "Basic_NG_Single" : list.GetDefaultName())->Select();
  }
}

CPlugin& TrackPartRig::LoadPart(PluginKind kind, std::string_view body) {
  CPluginList& list = PluginsOf(kind);
  const std::string header =
      Format(R"(PluginHeader{ MaravelVersion = 2.13; PluginType = %s; PluginName = "Part"; )"
             R"(PluginAuthor = "Us"; Description = "Made up."; } )",
             list.GetTypeName());
  list.LoadOne(Write(list.GetFileName(), header + std::string(body)), "Test", Edition::Second);
  // The plugin just loaded is the last in its list.
  return *list.Plugins().back()->EnsureLoaded();
}

TrackPiece CurvePiece(Vector3 origin, float radius, float cant, float from, float length) {
  // The curve's centre lies at radius along x from the origin. At distance 0 the direction is z
  // and the position is the origin; after a quarter turn the direction is x and the position is
  // radius further along both x and z. A positive cant lowers the inner side.
  const auto at = [&](float distance) {
    const float turn = distance / radius;
    const Vector3 direction{std::sin(turn), 0, std::cos(turn)};
    const Vector3 inward = Cross(kAxisY, direction);
    const Vector3 right = inward * std::cos(cant) - kAxisY * std::sin(cant);
    return PieceEnd::Canted({origin + radius * (kAxisX - inward), right, Cross(direction, right)}, direction);
  };
  return {at(from), at(from + length), length};
}

}  // namespace maravel
