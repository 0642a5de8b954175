// Walks a data file in the order of its grammar. `Try...` consumes nothing and changes nothing when its
// item is not there; everything else throws CSynErr at the cursor.
//
//   in.Begin("TieInfo");
//   height_ = in.Require<float>("Height");
//   flattenCant_ = in.Optional("FlattenCant", false);
//   in.End();
#pragma once

#include <array>
#include <tuple>
#include <vector>

#include "foundation/core/format.h"
#include "foundation/data/scanner.h"
#include "foundation/data/syntax_error.h"

namespace maravel {

// `Key = n;` where the list that follows under `listKey` holds another number of values: thrown at the count.
[[noreturn]] void ThrowCountMismatch(const char* countAt, std::string_view countKey, int count,
                                     std::string_view listKey, std::size_t found);

// `Key = n;` whose n lies outside lowest to highest: thrown at `at`, with the bounds.
[[noreturn]] void ThrowOutOfRange(const char* at, long long value, long long lowest, long long highest);
// Of a value that has to index one of `count` things.
void RequireIndex(const char* at, long long value, long long count);

class DataReader {
 public:
  // The text ends in a NUL and outlives the reader.
  explicit DataReader(const char* text) : start_(text), cursor_(SkipBlank(text)) {}
  // From `offset` on. A NUL byte that stands before the end of the string stops the readers as the end
  // would: one that stops a statement is named as such.
  explicit DataReader(const std::string& text, std::size_t offset = 0)
      : start_(text.c_str() + offset), end_(text.c_str() + text.size()), cursor_(SkipBlank(start_)) {}

  // Keep it to report an error at an item that turns out wrong, or to go back there.
  const char* Cursor() const { return cursor_; }
  void Seek(const char* cursor) { cursor_ = cursor; }

  bool AtEnd() const { return *cursor_ == '\0'; }
  void RequireEndOfText() const { Check(AtEnd()); }
  [[noreturn]] void Fail() const;
  // Says what was expected at the cursor, and what stands there instead: a key out of its place, or one
  // that is missing before the next.
  [[noreturn]] void FailExpecting(std::string_view expected) const;

  // Blocks: `Name{ ... }` and `Name "title"{ ... }`.

  bool TryBegin(std::string_view name) {
    return Accept(BeginBlock(cursor_, name)) || NoteMalformed(ReadKeyword(cursor_, name));
  }
  void Begin(std::string_view name) {
    if (!TryBegin(name)) FailAtItem(ReadKeyword(cursor_, name), Format("%s{", name));
  }
  std::optional<std::string> TryBeginNamed(std::string_view name);
  std::string BeginNamed(std::string_view name);
  bool TryEnd() { return Accept(EndBlock(cursor_)); }
  void End() {
    if (!TryEnd()) FailExpecting("}");
  }

  // The DatafileHeader block. Gives the file's version, or nothing when the text does not begin with one.
  // A byte order mark before it throws: the file was saved as UTF-8.
  std::optional<float> TryHeader(std::string_view type, float oldest, float newest = kMaravelVersion);
  float Header(std::string_view type, float oldest, float newest = kMaravelVersion);

  // Statements: `Key = value, value;`. The values may be of mixed kinds.

  template <class... T>
  bool TryRead(std::string_view key, T&... values) {
    const char* cursor = ReadKeyEquals(cursor_, key);
    if (!cursor) return NoteMalformed(ReadKeyword(cursor_, key));
    std::tuple<T...> read{};
    std::size_t left = sizeof...(T);
    std::apply(
        [&](T&... value) { ((cursor = ReadSymbol(ReadValue(cursor, value), --left ? ',' : ';')), ...); },
        read);
    if (!cursor) return NoteMalformed(true);
    std::tie(values...) = std::move(read);
    return Accept(cursor);
  }

  template <class... T>
  void Read(std::string_view key, T&... values) {
    if (!TryRead(key, values...)) FailAtKey(key);
  }

  template <class T>
  T Require(std::string_view key) {
    T value{};
    Read(key, value);
    return value;
  }

  template <class T>
  T Optional(std::string_view key, T fallback) {
    TryRead(key, fallback);
    return fallback;
  }

  template <class T>
  std::optional<T> Try(std::string_view key) {
    T value{};
    return TryRead(key, value) ? std::optional(std::move(value)) : std::nullopt;
  }

  template <class T, std::size_t N>
  bool TryArray(std::string_view key, std::array<T, N>& values, Fill fill = Fill::No) {
    std::array<T, N> read{};
    if (!Accept(ReadStatement<T>(cursor_, key, read, fill))) return NoteMalformed(ReadKeyword(cursor_, key));
    values = std::move(read);
    return true;
  }

  template <class T, std::size_t N>
  void ReadArray(std::string_view key, std::array<T, N>& values, Fill fill = Fill::No) {
    if (!TryArray(key, values, fill)) FailAtKey(key);
  }

  // A point given as plain numbers, `Key = x, y;` or `Key = x, y, z;`. The same point in parentheses,
  // `Key = (x, y);`, reads too: plugins made for this program used to be written so.
  bool TryNumbers(std::string_view key, Vector2& value) {
    return TryRead(key, value.x, value.y) || TryRead(key, value);
  }
  bool TryNumbers(std::string_view key, Vector3& value) {
    return TryRead(key, value.x, value.y, value.z) || TryRead(key, value);
  }

  template <class T>
  T RequireNumbers(std::string_view key) {
    T value{};
    if (!TryNumbers(key, value)) FailAtKey(key);
    return value;
  }

  // Like TryRead, but once the key has been seen, a malformed statement throws where it goes wrong.
  template <class... T>
  bool TryValues(std::string_view key, T&... values) {
    if (!TryKey(key)) return false;
    std::size_t left = sizeof...(T);
    ((values = Value<T>(), Symbol(--left ? ',' : ';')), ...);
    return true;
  }

  // One value or more. Once the key has been seen, a malformed value throws.
  template <class T>
  bool TryList(std::string_view key, std::vector<T>& values) {
    if (!TryKey(key)) return false;
    values.clear();
    do {
      values.push_back(Value<T>());
    } while (TrySymbol(','));
    Symbol(';');
    return true;
  }

  // The pieces of a statement, for grammars of their own.

  bool TryKeyword(std::string_view name) { return Accept(ReadKeyword(cursor_, name)); }
  bool TryKey(std::string_view key) { return Accept(ReadKeyEquals(cursor_, key)); }
  void Key(std::string_view key) {
    if (!TryKey(key)) FailExpecting(key);
  }
  bool TrySymbol(char symbol) { return Accept(ReadSymbol(cursor_, symbol)); }
  // A symbol that is missing is reported after what comes before it, on that line, not at whatever follows.
  void Symbol(char symbol) {
    if (!TrySymbol(symbol)) FailMissing(symbol);
  }

  template <class T>
  bool TryValue(T& value) {
    return Accept(ReadValue(cursor_, value));
  }

  template <class T>
  T Value() {
    T value{};
    Check(TryValue(value));
    return value;
  }

 private:
  bool Accept(const char* next) {
    if (next) cursor_ = next;
    return next != nullptr;
  }
  void Check(bool found) const {
    if (!found) Fail();
  }
  // A statement that was tried where its key stands, and whose equals sign, values or brace did not read.
  // Should the cursor stay there, the fault is in that statement, not in a key that was expected next. Gives
  // false, for the Try that failed.
  bool NoteMalformed(bool keySeen) {
    if (keySeen) malformedAt_ = cursor_;
    return false;
  }
  // A statement whose key is there but whose values are not is a plain syntax error; without the key, the
  // key was expected.
  [[noreturn]] void FailAtKey(std::string_view key) const { FailAtItem(ReadKeyEquals(cursor_, key), key); }
  [[noreturn]] void FailAtItem(const char* itemFound, std::string_view expected) const {
    if (itemFound) Fail();
    FailExpecting(expected);
  }
  [[noreturn]] void FailMissing(char symbol) const;
  // When a NUL byte that is not the end of the text stands on the line ahead of the cursor, it stopped
  // whatever failed there.
  void FailAtNul() const;

  const char* start_;
  const char* end_ = nullptr;  // Unknown, for a text that ends at its first NUL.
  const char* cursor_;
  const char* malformedAt_ = nullptr;
};

}  // namespace maravel
