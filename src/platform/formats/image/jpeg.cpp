#include <cstdio>
// The library's headers need FILE and size_t declared before them.
#include <jpeglib.h>
// And this one needs the other.
#include <jerror.h>

#include "platform/formats/image/codecs.h"

namespace maravel {
namespace {

constexpr std::uint64_t kMaxPixelsPerByte = 1024;  // A block of 8 x 8 takes at least a bit; twice that.
constexpr int kMaxScans = 100;                     // Each costs a pass over the picture, and ten are usual.

[[noreturn]] void Abandon(j_common_ptr codec) {
  std::longjmp(*static_cast<std::jmp_buf*>(codec->client_data), 1);
}

// The library would go on and make up grey for what is missing. Other warnings concern harmless quirks.
void AbandonIfDataIsLost(j_common_ptr codec, int) {
  for (const int lost : {JWRN_JPEG_EOF, JWRN_HIT_MARKER, JWRN_HUFF_BAD_CODE, JWRN_MUST_RESYNC}) {
    if (codec->err->msg_code == lost) Abandon(codec);
  }
}

void LimitScans(j_common_ptr codec) {
  if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxScans) Abandon(codec);
}

struct JpegReader {
  std::jmp_buf onError;
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{.progress_monitor = LimitScans};
  jpeg_decompress_struct codec{};

  ~JpegReader() { jpeg_destroy_decompress(&codec); }

  void ReadHeader(std::string_view bytes) {
    codec.err = jpeg_std_error(&errors);
    errors.error_exit = Abandon;
    errors.emit_message = AbandonIfDataIsLost;
    codec.client_data = &onError;
    jpeg_create_decompress(&codec);
    codec.progress = &progress;
    jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&codec, TRUE);
    if (codec.out_color_space != JCS_CMYK) codec.out_color_space = JCS_EXT_BGRA;
  }

  void ReadRows(Image& image) {
    jpeg_start_decompress(&codec);
    for (int y = 0; y < image.height; ++y) {
      auto* row = reinterpret_cast<JSAMPROW>(&image.At(0, y));
      jpeg_read_scanlines(&codec, &row, 1);
    }
  }
};

// The bytes are cyan, magenta, yellow and black, each stored inverted.
Color FromInks(Color inks) {
  const auto darkened = [&](int shift) {
    return static_cast<int>(inks >> shift & 0xFF) * AlphaOf(inks) / 255;
  };
  return MakeColor(255, darkened(0), darkened(8), darkened(16));
}

}  // namespace

Image ReadJpeg(std::string_view bytes) {
  JpegReader reader;
  CallLibrary(reader.onError, [&] { reader.ReadHeader(bytes); });
  Image image =
      NewImage(reader.codec.image_width, reader.codec.image_height, bytes.size() * kMaxPixelsPerByte);
  CallLibrary(reader.onError, [&] { reader.ReadRows(image); });
  if (reader.codec.out_color_space == JCS_CMYK) {
    for (Color& pixel : image.pixels) pixel = FromInks(pixel);
  }
  return image;
}

}  // namespace maravel
