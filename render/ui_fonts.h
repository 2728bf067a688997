// UiFonts: the TTF faces the 2D layer writes with (regular and bold, each rasterised at a few pixel
// sizes into Dear ImGui's font atlas), and the pick of the face that draws a given pixel size sharpest.
// Missing font files fall back to ImGui's built-in face with one warning.
#pragma once

#include <filesystem>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace render {

struct FontFiles {
  std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class UiFonts {
 public:
  /// The size of the default face (menus and the debug GUI).
  static constexpr float kDefaultSize = 18;

  /// Adds the faces to `atlas`; the first one added (regular, kDefaultSize) becomes ImGui's default.
  void Load(ImFontAtlas& atlas, const FontFiles& files = {});

  /// The face rasterised at the smallest size >= `pixels` (else the largest), bold or regular.
  ImFont* Pick(float pixels, bool bold) const;
  ImFont* defaultFont() const { return defaultFont_; }

 private:
  struct Face {
    ImFont* font;
    float size;
    bool bold;
  };
  std::vector<Face> faces_;
  ImFont* defaultFont_ = nullptr;
};

}  // namespace render
