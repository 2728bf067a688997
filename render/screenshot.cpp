/*
 * Reads the GL back buffer into a top-row-first RGBA image, and saves or loads such images as PNG
 * files through the stb libraries. Capture needs a current GL context; the two file methods do not
 * touch GL.
 */
#include "render/screenshot.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/log/log.h"
#include "render/gl.h"

namespace render {

// Call it after drawing and before the buffer swap, which leaves the back buffer undefined.
// Negative sizes count as 0 and give an empty image.
PixelImage Screenshot::Capture(int width, int height) {
  PixelImage image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  const auto rowBytes = static_cast<size_t>(image.width) * 4;
  image.rgba.resize(rowBytes * static_cast<size_t>(image.height));
  if (image.rgba.empty()) return image;
  // Rows are packed without gaps; an alignment of 8 would pad 3 pixels from 12 bytes to 16 and
  // overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL reads bottom row first.
  std::vector<uint8_t> row(rowBytes);
  // With 5 rows this swaps 0 with 4 and 1 with 3; the middle row stays.
  for (size_t top = 0, bottom = static_cast<size_t>(image.height) - 1; top < bottom; ++top, --bottom) {
    std::memcpy(row.data(), &image.rgba[top * rowBytes], rowBytes);
    std::memcpy(&image.rgba[top * rowBytes], &image.rgba[bottom * rowBytes], rowBytes);
    std::memcpy(&image.rgba[bottom * rowBytes], row.data(), rowBytes);
  }
  // The window is opaque whatever the alpha the blending left behind.
  for (size_t i = 3; i < image.rgba.size(); i += 4)
    image.rgba[i] = 255;
  return image;
}

bool Screenshot::WritePng(const std::filesystem::path& path, const PixelImage& image) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (image.width <= 0 || image.height <= 0 ||
      stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    engine::Log::Error("render: cannot write the screenshot " + path.string());
    return false;
  }
  engine::Log::Info("render: screenshot written to " + path.string());
  return true;
}

// Asking for 4 channels makes stb expand any file to RGBA, whatever it stores.
std::optional<PixelImage> Screenshot::ReadPng(const std::filesystem::path& path) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace render
