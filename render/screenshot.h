// Screenshot: reads the frame just drawn back from the GL framebuffer (before the swap) and writes it as
// a PNG with stb_image_write. Rows come top first, RGBA 8-bit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

struct PixelImage {
  int width = 0;
  int height = 0;
  /// RGBA, top row first.
  std::vector<uint8_t> rgba;
};

class Screenshot {
 public:
  /// The back buffer's pixels (call after drawing, before swapping).
  static PixelImage Capture(int width, int height);
  /// False (with an error line in the log) when the file cannot be written.
  static bool WritePng(const std::filesystem::path& path, const PixelImage& image);
};

}  // namespace render
