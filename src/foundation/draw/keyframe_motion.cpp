/*
 * Load parses the whole text into names and keys before it loads a single mesh, and empties the
 * motion again if anything in the text is wrong. Update then draws each part at the pose blended
 * from two neighbouring keys, placed by the root frame, and moves the shared time on. The keys lie
 * in one array, frame after frame, so the number of parts must stay as it was when they were read.
 */
#include "foundation/draw/keyframe_motion.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "foundation/core/log.h"

namespace maravel {
namespace {

using Quaternion = std::array<float, 4>;

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::size_t kMaxNameLength = 259;

void Skip(std::string_view& text, std::string_view characters) {
  // At the end of the text the search returns npos, and removing more than the view holds is
  // undefined, hence the minimum.
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

// Returns an empty word at the end of the text. The word is a view into that text, which must
// outlive it.
std::string_view ReadWord(std::string_view& text) {
  Skip(text, kBlanks);
  const std::string_view word = text.substr(0, text.find_first_of(kBlanks));
  text.remove_prefix(word.size());
  return word;
}

template <class T>
bool ReadNumber(std::string_view& text, T& number) {
  // from_chars accepts neither leading blanks nor a plus sign, so they are skipped here together
  // with the commas.
  Skip(text, " \t\r\n,+");
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  text.remove_prefix(end - text.data());
  // from_chars also reads "inf" and "nan", which would spoil every pose made from them.
  return error == std::errc() && std::isfinite(number);
}

bool ReadKey(std::string_view& text, CKeyframeMotion::Key& key) {
  auto& [x, y, z, w] = key.rotation;
  for (float* number : {&key.position.x, &key.position.y, &key.position.z, &x, &y, &z, &w}) {
    if (!ReadNumber(text, *number)) return false;
  }
  return true;
}

// By the shorter way round.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  const float cosine = std::inner_product(a.begin(), a.end(), b.begin(), 0.0f);
  const float angle = Acos(std::abs(cosine)), sine = std::sin(angle);
  // Nearly equal rotations would divide by a sine close to 0, so they blend linearly. A quaternion
  // and its negative are the same rotation, and a negative cosine therefore flips b: with b = -a
  // and t = 0.25 the result is 0.75a + 0.25a = a.
  const auto weight = [&](float share) { return sine > 1e-4f ? std::sin(share * angle) / sine : share; };
  const float ofA = weight(1 - t), ofB = std::copysign(weight(t), cosine);
  Quaternion between;
  for (int i = 0; i < 4; ++i) between[i] = a[i] * ofA + b[i] * ofB;
  return between;
}

}  // namespace

bool CKeyframeMotion::Load(const Path& file) {
  Free();
  const std::optional<std::string> text = ReadFile(file, kMaxTextFileBytes);
  if (!text) Log("can't open %s.\n", PathText(file));
  if (text && Read(*text, file.parent_path())) return true;
  Free();
  return false;
}

// Nothing is allocated for a count: a file that overstates one runs out of text first.
bool CKeyframeMotion::Read(std::string_view text, const Path& directory) {
  int partCount = 0;
  if (!ReadNumber(text, partCount) || partCount <= 0) return false;
  std::vector<std::string_view> names;
  while (std::ssize(names) < partCount) {
    names.push_back(ReadWord(text));
    if (names.back().empty() || names.back().size() > kMaxNameLength) return false;
  }

  if (!ReadNumber(text, frameCount_) || frameCount_ <= 0) return false;
  while (keys_.size() < names.size() * frameCount_) {
    if (!ReadKey(text, keys_.emplace_back())) return false;
  }

  // A part whose mesh is missing stays unseen, as in any model.
  for (const std::string_view name : names) parts_.emplace_back().Load(ResolvePath(directory, name));
  return true;
}

// The speed and the root's placement survive, so they carry over to the next file.
void CKeyframeMotion::Free() {
  parts_.clear();
  keys_.clear();
  frameCount_ = 0;
  time_ = 0;
}

Matrix4 CKeyframeMotion::Interpolate(const Key& a, const Key& b, float t) {
  const auto [x, y, z, w] = Slerp(a.rotation, b.rotation, t);
  const Vector3 axis{x, y, z};
  // The angle depends only on the ratio of the axis length to w, so the blended quaternion need
  // not have unit length: lengths of 1 and 1 give 90 degrees.
  Matrix4 pose = Matrix4::Rotation(axis, 2 * std::atan2(Length(axis), w));
  pose.SetRow(3, Lerp(a.position, b.position, t));
  return pose;
}

Matrix4 CKeyframeMotion::Pose(int part, bool loop) const {
  const int frame = std::clamp(ToInt(time_), 0, frameCount_ - 1);
  // With 10 frames, frame 9 blends toward frame 0 in a loop and toward itself otherwise, which
  // holds the pose.
  const int next = frame + 1 < frameCount_ ? frame + 1 : loop ? 0 : frame;
  return Interpolate(keys_[frame * parts_.size() + part], keys_[next * parts_.size() + part],
                     time_ - static_cast<float>(frame));
}

bool CKeyframeMotion::Update(bool loop) {
  if (parts_.empty()) return false;
  const Matrix4 root = root_.GetWorldMatrix();
  for (int part = 0; part < PartCount(); ++part) parts_[part].DrawPlain(Pose(part, loop) * root);

  const auto length = static_cast<float>(frameCount_);
  time_ += speed_;
  // With 10 frames a time of 10.03 is one lap and becomes 0.03; with a negative speed, -0.05 is
  // lap -1 and becomes 9.95. The time wraps even without looping, so a caller that goes on after
  // true sees the motion start over.
  const float laps = std::floor(time_ / length);
  time_ -= laps * length;
  return laps != 0 && !loop;
}

}  // namespace maravel
