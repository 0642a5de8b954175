// Reads Train2.txt and the first edition's Train.txt.
#include <algorithm>

#include "foundation/data/language.h"
#include "plugin/model_reader.h"
#include "plugin/world.h"
#include "plugintypes/model/first_edition.h"
#include "plugintypes/train/link_parts.h"
#include "plugintypes/train/train_plugin.h"

namespace maravel {
namespace {

constexpr float kSecondsPerFrame = 1.0f / kFramesPerSecond;

// What every first-edition car has.
constexpr float kOldCouplerLength = 0.3f;
constexpr float kOldVelocityUnit = 10;  // km/h
constexpr float kOldAcceleration = 3.0f / kFramesPerSecond, kOldDeceleration = 4.0f / kFramesPerSecond;
constexpr float kOldEyeHeight = 2.5f;

// Negative speeds, rates and door times become 0 instead of failing. Only a negative length is an
// error; a length of 0 passes.
TrainInfo ReadTrainInfo(DataReader& in) {
  const auto readMagnitude = [&in](std::string_view key) { return std::max(0.0f, in.Require<float>(key)); };
  TrainInfo info;
  in.Begin("TrainInfo");
  in.Read("FrontLimit", info.frontLimit);
  // Kept from before the read, so that the error points at the TailLimit statement and not past
  // it.
  const char* const tailStatement = in.Cursor();
  in.Read("TailLimit", info.tailLimit);
  if (info.EntireLength() < 0) throw CSynErr(tailStatement, LanguageTexts.InvalidTrainLength);
  info.maxVelocity = readMagnitude("MaxVelocity");
  // The file gives km/h a second, while TrainInfo holds km/h a frame.
  info.maxAcceleration = readMagnitude("MaxAcceleration") * kSecondsPerFrame;
  info.maxDeceleration = readMagnitude("MaxDeceleration") * kSecondsPerFrame;
  info.tiltSpeed = std::clamp(in.Optional("TiltSpeed", 1.0f), 0.0f, 1.0f);
  info.doorClosingTime = std::max(0.0f, in.Optional("DoorClosingTime", 0.0f));
  in.End();
  return info;
}

// A missing block means that the car has no such cab; a block that is there but holds no joint is
// an error.
std::optional<CJoint3D> ReadCabin(ModelReader& in, std::string_view block) {
  if (!in.TryBegin(block)) return std::nullopt;
  const std::optional<CJoint3D> joint = CJoint3D::Parse(in);
  if (!joint) in.Fail();
  in.End();
  return joint;
}

CJoint3D OldCabin(const CTrainBody& body, float z, Vector3 direction) {
  return {.parent = &body,
          .attachCoord = {0, kOldEyeHeight, z},
          .dirLink = &body,
          .attachDir = direction,
          .upLink = &body};
}

}  // namespace

// Parts are loaded only after the whole text has parsed. The unseen axles come last, so LoadParts
// never tries to load a model for them.
bool CTrainPlugin::LoadBody(DataReader& text) {
  ModelReader in(text, *this);
  mipMap_ = CurrentSettings.trainMipMap;
  info_ = ReadTrainInfo(in);
  ReadDefinitions(in);
  ReadAssembly(in);
  in.RequireEndOfText();
  LoadParts();
  AddUnseenAxles();
  return true;
}

// A car that the file gives no axle still stands on the track, where it stands in its train: two unseen,
// silent axles carry it, as two carry a first-edition car. They lie a car's length apart, about its origin,
// so that its origin is where the midpoint of a car's first and last axles would be.
void CTrainPlugin::AddUnseenAxles() {
  if (!axles_.empty()) return;
  const float half = info_.EntireLength() / 2;
  // Rear first, the same rising order in z that ReadAssembly sorts by. Limits of 12 and -8 give a
  // length of 20, so the axles stand at -10 and 10.
  for (const float z : {-half, half}) {
    NameObject(*axles_.emplace_back(std::make_unique<CTrainAxle>("", z)));
    AddObjectSlot();
  }
}

void CTrainPlugin::ReadAssembly(ModelReader& in) {
  in.Begin("PrimaryAssembly");
  while (auto axle = CTrainAxle::Parse(in)) NameObject(*axles_.emplace_back(std::move(axle)));
  // Code that takes the first and last axles for the car's ends relies on this order. Axles with
  // equal z keep their order in the file. Sorting moves only the owning pointers, so the axles
  // already named stay at their addresses.
  std::ranges::stable_sort(axles_, {}, [](const auto& axle) { return axle->Coord().z; });
  while (auto body = CTrainBody::Parse(in)) NameObject(*bodies_.emplace_back(std::move(body)));
  while (auto part = ReadTrainLinkPart(in)) linkParts_.push_back(std::move(part));
  // Link parts are not named in the loop above because ReadTrainLinkPart names them itself.
  ReadEffects(in);
  frontCabin_ = ReadCabin(in, "FrontCabin");
  tailCabin_ = ReadCabin(in, "TailCabin");
  in.End();
}

void CTrainPlugin::LoadParts() {
  for (const auto& axle : axles_) axle->Load(*this);
  for (const auto& body : bodies_) body->Load(*this);
  for (const auto& part : linkParts_) part->Load(*this);
  LoadResources();
}

bool CTrainPlugin::LoadOldBody(OldFileReader& in) {
  const std::optional<float> scale = ReadOldScale(in);
  float wheelbase = 0, length = 0, velocity = 0;
  if (!scale || !in.ReadAll(wheelbase, length, velocity)) return false;
  // With a scale of 1, a wheelbase of 14 and a length of 20, the axles stand at 7 and -7 and the
  // car ends at 10.3 and -10.3.
  const float axleZ = *scale * wheelbase / 2, endZ = *scale * length / 2 + kOldCouplerLength;
  // The finite checks also catch NaN, which the comparison with 0 lets through.
  if (endZ < 0 || !std::isfinite(endZ) || !std::isfinite(axleZ)) return false;
  // A stored velocity of 12 becomes 120 km/h. The tilt and door fields keep their defaults.
  info_ = {endZ, -endZ, std::max(0.0f, kOldVelocityUnit * velocity), kOldAcceleration, kOldDeceleration};

  // The model faces backwards: its own -z end rests on the front axle.
  const auto& front = *axles_.emplace_back(std::make_unique<CTrainAxle>("Wheel1", axleZ));
  const auto& tail = *axles_.emplace_back(std::make_unique<CTrainAxle>("Wheel2", -axleZ));
  auto& body = *bodies_.emplace_back(std::make_unique<CTrainBody>("MainBody", kOldModelFileName, *scale));
  for (const auto& axle : axles_) NameObject(*axle);
  NameObject(body);
  // Aim needs this to keep the body upright: its line runs from front to tail, against the car's z
  // axis, and without the turn its up axis would point down.
  body.turn = true;
  body.RestOn({&front, {}, {-axleZ, 0}}, {&tail, {}, {axleZ, 0}});
  // The z and the direction are in the turned body's axes, so the front cab has the negative end
  // and looks along -z.
  frontCabin_ = OldCabin(body, -endZ, -kAxisZ);
  tailCabin_ = OldCabin(body, endZ, kAxisZ);

  for (std::size_t i = 0; i < axles_.size() + bodies_.size(); ++i) AddObjectSlot();
  mipMap_ = CurrentSettings.structMipMap;
  body.Load(*this);
  return true;
}

}  // namespace maravel
