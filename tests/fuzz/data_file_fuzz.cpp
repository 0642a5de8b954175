// Walks a text of any grammar with every reader, and checks that each value survives being written.
// Stock seeds: *.txt *.mv2
#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "fuzz/fuzz.h"

namespace maravel {
namespace {

void Put(DataWriter& out, const auto& value) { out.Write("Key", value); }
void Put(DataWriter& out, const FreeText& value) { out.Write("Key", value.text); }

// An error in reading back what we wrote ends the run, as the function lets no exception out.
template <class T>
void RequireRereadable(const T& value) noexcept {
  DataWriter out;
  Put(out, value);
  DataReader in(out.Text().c_str());
  in.Require<T>("Key");
  in.RequireEndOfText();
}

template <class T>
bool TryValue(DataReader& in) {
  T value{};
  if (!in.TryValue(value)) return false;
  RequireRereadable(value);
  return true;
}

template <class T>
void TryStatements(DataReader in, std::string_view key) {
  std::array<T, 4> values{};
  T first{}, second{};
  if (!in.TryRead(key, first, second)) in.TryArray(key, values, Fill::RepeatLast);
}

// Each reader gets a copy, so that all of them see the same place.
template <class... T>
void TryEveryKind(const DataReader& in, std::string_view key) {
  DataReader copy = in;
  (TryValue<T>(copy = in), ...);
  (TryStatements<T>(in, key), ...);
}

bool TryStep(DataReader& in) {
  Identifier word;
  DataReader(in).TryValue(word);
  TryEveryKind<int, float, bool, Color, ObjectId, Vector2, Vector3, Identifier, FreeText>(in, word.text);
  if (!word.text.empty()) {
    return in.TryBegin(word.text) || in.TryBeginNamed(word.text) || in.TryKey(word.text) || in.TryValue(word);
  }
  return in.TryEnd() || TryValue<FreeText>(in) || TryValue<float>(in) || in.TrySymbol(*in.Cursor());
}

}  // namespace

MARAVEL_FUZZ(bytes) {
  // Exactly as long as the text, so that a read past the NUL is caught.
  std::vector<char> text(bytes.size() + 1);
  std::copy(bytes.begin(), bytes.end(), text.begin());
  try {
    DataReader in(text.data());
    in.TryHeader("Layout", 1);
    while (!in.AtEnd() && TryStep(in)) {
    }
  } catch (const CSynErr& error) {
    Require(error.Position() >= text.data() && error.Position() <= &text.back());
    error.Describe("input", text.data());
  }
}

}  // namespace maravel
