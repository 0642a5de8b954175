/*
 * Turns text into lit pixels with FreeType. Measuring and rendering both run the same layout,
 * which splits the text into characters, looks up the glyph of each and hands it to a callback
 * with its place, so a measured size fits what is drawn. A glyph is rasterised the first time its
 * character occurs and kept from then on, under the character's code. The named face is opened at
 * once, the bitmap and fallback faces when a character first needs them.
 */
#include "platform/graphics/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <zlib.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/system/code_page.h"

namespace maravel {
namespace {

constexpr int kTabColumns = 8;
constexpr const char* kFallbackFamily = "VL Gothic";

// Outline fonts are ragged at these sizes, so the default is Shinonome. Fontconfig is commonly set to hide
// bitmap fonts: its files are opened directly.
struct BitmapFont {
  int height;
  const char *narrow, *wide;
};
constexpr BitmapFont kBitmapFonts[] = {{12, "shnm6x12r.pcf.gz", "shnmk12.pcf.gz"},
                                       {16, "shnm8x16r.pcf.gz", "shnmk16.pcf.gz"}};
constexpr const char* kBitmapDirectories[] = {"/usr/share/fonts/X11/misc/", "/usr/share/fonts/misc/",
                                              "/usr/share/X11/fonts/misc/"};

template <auto kFree>
struct FreeWith {
  void operator()(auto* object) const { kFree(object); }
};
using Library = std::unique_ptr<FT_LibraryRec_, FreeWith<FT_Done_FreeType>>;
using Pattern = std::unique_ptr<FcPattern, FreeWith<FcPatternDestroy>>;

// The bytes stand before the handle because members are destroyed in reverse: FreeType reads from
// them until the face is closed. A face without a handle stands for one that could not be opened,
// and Rasterise finds no glyph in it.
struct Face {
  std::vector<FT_Byte> file;  // Of a face that is read from memory.
  std::unique_ptr<FT_FaceRec_, FreeWith<FT_Done_Face>> handle;
  // Pixel rows from the top of the line down to the baseline.
  int baseline = 0;
};

struct Glyph {
  int advance = 0;
  std::vector<Point> pixels;  // The lit ones, from the top left of the character's cell.
};

// FreeType reads compressed files too, but inflates them again for every glyph.
std::vector<FT_Byte> Inflate(const std::string& path) {
  std::vector<FT_Byte> bytes;
  const std::unique_ptr<gzFile_s, FreeWith<gzclose>> file(gzopen(path.c_str(), "rb"));
  std::array<FT_Byte, 1 << 14> block;
  // Ends at the end of the file as well as on an error, where the count is negative. A file that
  // does not open gives no bytes, and OpenBitmapFace goes on to the next directory.
  for (int count; file && (count = gzread(file.get(), block.data(), block.size())) > 0;) {
    bytes.insert(bytes.end(), block.begin(), block.begin() + count);
  }
  return bytes;
}

Face OpenBitmapFace(FT_Library library, const char* name) {
  for (const std::string directory : kBitmapDirectories) {
    Face face{Inflate(directory + name)};
    FT_Face opened = nullptr;
    if (FT_New_Memory_Face(library, face.file.data(), std::ssize(face.file), 0, &opened) != 0) continue;
    face.handle.reset(opened);
    if (opened->num_charmaps == 0 || FT_Select_Size(opened, 0) != 0) continue;
    FT_Set_Charmap(opened, opened->charmaps[0]);  // JIS, which FreeType does not choose by itself.
    // FreeType's metrics are in 64ths of a pixel.
    face.baseline = static_cast<int>(opened->size->metrics.ascender / 64);
    return face;
  }
  return {};
}

bool IsOfFamily(const FcPattern* font, const FcChar8* family) {
  FcChar8* name = nullptr;
  // A font can carry several family names, for instance one for each language, and any of them
  // will do.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, family) == 0) return true;
  }
  return false;
}

enum class Match { Exact, Nearest };

// Fontconfig answers with the nearest font it has, whatever was asked for. Exact therefore
// compares the name of what was found, so that a face which is not installed comes back without a
// handle.
Face OpenOutlineFace(FT_Library library, const std::string& familyUtf8, Match match) {
  const auto* family = reinterpret_cast<const FcChar8*>(familyUtf8.c_str());
  const std::unique_ptr<FcConfig, FreeWith<FcConfigDestroy>> config(FcInitLoadConfigAndFonts());
  const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja:scalable=true")));
  if (!config || !wanted) return {};
  // Added apart from the parsed pattern, since a colon, comma or hyphen in a name would be read
  // there as syntax.
  FcPatternAddString(wanted.get(), FC_FAMILY, family);
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result;
  const Pattern found(FcFontMatch(config.get(), wanted.get(), &result));
  // The string belongs to `found`, which has to live until the face is opened.
  FcChar8* file = nullptr;
  if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  if (match == Match::Exact && !IsOfFamily(found.get(), family)) return {};
  int index = 0;
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);

  Face face;
  FT_Face opened = nullptr;
  if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &opened) == 0)
    face.handle.reset(opened);
  return face;
}

// Ascent and descent together are one line high.
Face OpenNamedFace(FT_Library library, std::string_view name, int height) {
  Face face = OpenOutlineFace(library, ToUtf8(name), Match::Exact);
  FT_Size_RequestRec request{.type = FT_SIZE_REQUEST_TYPE_REAL_DIM, .height = height * 64};
  if (!face.handle || FT_Request_Size(face.handle.get(), &request) != 0) return {};
  // Leaves at least a sixth of the line for descenders: at a height of 12 the baseline is at most
  // 10.
  face.baseline = std::min(static_cast<int>(face.handle->size->metrics.ascender / 64), height - height / 6);
  return face;
}

// A kanji is one line high and wide, as in the bitmap font.
Face OpenFallbackFace(FT_Library library, int height) {
  Face face = OpenOutlineFace(library, kFallbackFamily, Match::Nearest);
  if (!face.handle || FT_Set_Pixel_Sizes(face.handle.get(), 0, height) != 0) return {};
  face.baseline = height - height / 6;
  return face;
}

// Gives nothing when the face is missing, lacks the character (index 0) or yields no one-bit
// picture; the caller then tries its next face.
std::optional<Glyph> Rasterise(const Face& face, FT_ULong code, int lineHeight) {
  const FT_UInt index = face.handle ? FT_Get_Char_Index(face.handle.get(), code) : 0;
  if (index == 0 || FT_Load_Glyph(face.handle.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
    return {};
  const FT_GlyphSlot slot = face.handle->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return {};

  // Rounded from 64ths to whole pixels: 416, which is 6.5 pixels, gives 448 / 64 = 7.
  Glyph glyph{.advance = static_cast<int>((slot->advance.x + 32) / 64)};
  // Hinting can push a glyph a pixel out of the line, and a g without its tail is a q.
  const int rows = static_cast<int>(bitmap.rows);
  // With a line of 12, a baseline of 10, 9 rows and a bitmap_top of 6, the glyph would start at 4
  // and end at 13, so it is moved up to 3. One taller than the line starts at 0 and sticks out
  // below.
  const int top = std::max(std::min(face.baseline - slot->bitmap_top, lineHeight - rows), 0);
  const Point origin{slot->bitmap_left, top};
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
      // Eight pixels to a byte, the leftmost in the highest bit: x = 10 is bit 0x20 of the row's
      // second byte.
      if (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> x % 8))
        glyph.pixels.push_back(origin + Point{x, y});
    }
  }
  return glyph;
}

// Joins the bytes with the first one highest: 0x82 0xA0 becomes 0x82A0. The bytes are read as
// unsigned, or those from 0x80 up would spread their sign over the code.
unsigned CodeOf(std::string_view character) {
  unsigned code = 0;
  for (const unsigned char byte : character) code = code << 8 | byte;
  return code;
}

// Each lead byte stands for two rows of JIS X 0208. 0 for a trail byte that is none.
unsigned JisCodeOf(std::string_view character) {
  if (character.size() == 1) return CodeOf(character);
  const unsigned lead = CodeOf(character) >> 8, trail = CodeOf(character) & 0xFF;
  if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return 0;
  // Lead bytes come in two ranges, and subtracting 0xC1 makes 0xE0 follow directly on 0x9F. For
  // 0x82A0 the odd row is 0x23; the trail 0xA0 belongs to the even row after it, which gives
  // 0x2422.
  const unsigned oddRow = (lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 2 + 0x21;
  if (trail >= 0x9F) return (oddRow + 1) << 8 | (trail - 0x7E);
  // No character has the trail 0x7F, so those above it move down by one more: 0x7E gives 0x5F and
  // 0x80 gives 0x60.
  return oddRow << 8 | (trail - (trail > 0x7F ? 0x20 : 0x1F));
}

unsigned UnicodeOf(std::string_view character) {
  const std::string utf8 = ToUtf8(character);
  FcChar32 code = 0;
  FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(utf8.c_str()), &code, static_cast<int>(utf8.size()));
  return code;
}

}  // namespace

// Takes each character from the first face that has it: the named one, the bitmap font, the fallback.
class Font::Glyphs {
 public:
  Glyphs(int height, std::string_view face) : height_(height) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    library_.reset(library);
    if (!face.empty()) named_ = OpenNamedFace(library, face, height);
  }

  int Height() const { return height_; }

  // Calls `place(glyph, topLeft)` for each character, and returns the size of the whole.
  template <class Place>
  Point LayOut(std::string_view text, Place place) {
    const int tabWidth = kTabColumns * height_ / 2;
    Point pen, size;
    for (std::size_t at = 0; at < text.size(); at += CharLength(text, at)) {
      // Set before a line break moves the pen, so a break at the very end adds no line: "a"
      // followed by one is still a single line high.
      size.y = pen.y + height_;
      if (text[at] == '\n') {
        pen = {0, pen.y + height_};
      } else if (text[at] == '\t') {
        // On to the next tab stop, and by a whole tab from a stop itself. At a height of 12 stops
        // are 48 apart: 50 goes to 96, and so does 48.
        pen.x += tabWidth - pen.x % tabWidth;
      } else if (text[at] != '\r') {
        const Glyph& glyph = Find(text.substr(at, CharLength(text, at)));
        place(glyph, pen);
        pen.x += glyph.advance;
      }
      size.x = std::max(size.x, pen.x);
    }
    return size;
  }

 private:
  const Glyph& Find(std::string_view character) {
    // One map serves both lengths of character, as a two-byte code has its lead byte above the low
    // eight bits. References into it stay valid while it grows.
    const auto [entry, isNew] = glyphs_.try_emplace(CodeOf(character));
    if (isNew) entry->second = Make(character);
    return entry->second;
  }

  // A glyph of the named face keeps its own advance. Any other takes half the height for each
  // byte, whatever its face says: 6 pixels for one byte and 12 for two at a height of 12. Control
  // characters, and those that no face has, become blanks of that width.
  Glyph Make(std::string_view character) {
    std::optional<Glyph> glyph;
    if (CodeOf(character) >= ' ') {
      if ((glyph = Rasterise(named_, UnicodeOf(character), height_))) return *glyph;
      glyph = Rasterise(BitmapFace(character.size() == 2), JisCodeOf(character), height_);
      if (!glyph) glyph = Rasterise(FallbackFace(), UnicodeOf(character), height_);
    }
    return {static_cast<int>(character.size()) * height_ / 2, glyph.value_or(Glyph{}).pixels};
  }

  const Face& BitmapFace(bool wide) {
    std::optional<Face>& face = wide ? wide_ : narrow_;
    // A face that failed to open is stored too, without a handle, so the directories are not
    // searched again for each character.
    if (face) return *face;
    for (const BitmapFont& font : kBitmapFonts) {
      if (font.height == height_)
        return face.emplace(OpenBitmapFace(library_.get(), wide ? font.wide : font.narrow));
    }
    // Other heights have no bitmap font, and their characters go on to the fallback.
    return face.emplace(Face{});
  }

  const Face& FallbackFace() {
    if (!fallback_) fallback_ = OpenFallbackFace(library_.get(), height_);
    return *fallback_;
  }

  int height_;
  Library library_;  // Outlives the faces.
  Face named_;
  std::optional<Face> narrow_, wide_, fallback_;  // Opened when first needed.
  std::unordered_map<unsigned, Glyph> glyphs_;
};

// A height of 0 would make the tab width 0, by which LayOut divides.
Font::Font(int height, std::string_view face)
    : glyphs_(std::make_unique<Glyphs>(std::max(height, 1), face)) {}
// These are defined here because the unique_ptr needs the whole of Glyphs to delete it.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

int Font::Height() const { return glyphs_->Height(); }

Point Font::Measure(std::string_view text) const {
  return glyphs_->LayOut(text, [](const Glyph&, Point) {});
}

Image Font::Render(std::string_view text, Point size) const {
  Image image(std::max(size.x, 0), std::max(size.y, 0));
  const Rect area{0, 0, image.width, image.height};
  glyphs_->LayOut(text, [&](const Glyph& glyph, Point topLeft) {
    for (const Point pixel : glyph.pixels) {
      // Tested pixel by pixel, since a glyph may reach out of its cell, even to the left of the
      // picture.
      if (const Point at = topLeft + pixel; area.Contains(at)) image.At(at.x, at.y) = kWhite;
    }
  });
  return image;
}

}  // namespace maravel
