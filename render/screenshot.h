// Screenshot: reads the frame just drawn back from the GL framebuffer (before the swap) and writes it as
// a PNG with stb_image_write (and reads one back, for checks). Rows come top first, RGBA 8-bit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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
  /// A PNG (or other stb-readable image) as RGBA; null when it cannot be read.
  static std::optional<PixelImage> ReadPng(const std::filesystem::path& path);
};

}  // namespace render
