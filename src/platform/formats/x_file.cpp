/*
 * Reads the sixteen-byte header of a .x file to choose between the text and the binary parser,
 * inflates what follows it where the format says so, and merges the parsed scene into one mesh. A
 * DecodeError thrown on the way is caught at the end and returned as the result.
 */
#include "platform/formats/x_file.h"

#include "platform/formats/byte_reader.h"
#include "platform/formats/x/scene.h"

namespace maravel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // Text editors add it unasked.

// The header is four fields of four characters, as in "xof 0303txt 0032".
XScene Parse(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  ByteReader in(bytes);
  RefuseUnless(in.Take(4) == "xof ", "it is not a .x file");
  const std::string_view version = in.Take(4), format = in.Take(4), floatBits = in.Take(4);
  RefuseUnless(!in.Failed(), kCutShort);
  RefuseUnless(version.starts_with("03"), "its version is unknown");
  RefuseUnless(floatBits == "0032" || floatBits == "0064", "its size of floats is unknown");

  // Only the binary parser is told: text spells its numbers out, so there the field is checked and
  // then has no effect.
  const bool doubles = floatBits == "0064";
  if (format == "txt ") return ParseXText(in.Rest());
  if (format == "bin ") return ParseXBinary(in.Rest(), doubles);
  if (format == "tzip") return ParseXText(InflateX(in.Rest()));
  if (format == "bzip") return ParseXBinary(InflateX(in.Rest()), doubles);
  throw DecodeError{"it is neither text nor binary"};
}

}  // namespace

Decoded<MeshData> DecodeXFile(std::string_view bytes) {
  try {
    return MergeXScene(Parse(bytes));
  } catch (const DecodeError& error) {
    return error;
  }
}

}  // namespace maravel
