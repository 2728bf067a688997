/*
 * Loads each weight at the sizes in kSizes and picks the face that suits a pixel size. Load has to
 * run before Pick, which reads the faces_ list and defaultFont_ that Load leaves behind. When
 * files are missing or unreadable, one built-in face stands in for both weights.
 */
#include "render/ui_fonts.h"

#include <imgui.h>

#include "engine/log/log.h"

namespace render {
namespace {

constexpr float kSizes[] = {UiFonts::kDefaultSize, 36, 72};

}  // namespace

void UiFonts::Load(ImFontAtlas& atlas, const FontFiles& files) {
  faces_.clear();
  std::error_code error;
  if (!std::filesystem::exists(files.regular, error) || !std::filesystem::exists(files.bold, error)) {
    engine::Log::Warning("render: font " + files.regular.string() + " or " + files.bold.string() +
                         " is missing; texts use the built-in font");
    defaultFont_ = atlas.AddFontDefault();
    faces_.push_back({defaultFont_, 13, false});
    return;
  }
  // Regular at kDefaultSize is tried first, so it normally becomes defaultFont_; a size that fails
  // to load is skipped.
  for (bool bold : {false, true}) {
    for (float size : kSizes) {
      const std::string path = (bold ? files.bold : files.regular).string();
      ImFontConfig config;
      config.OversampleH = size < 30 ? 2 : 1;
      ImFont* font = atlas.AddFontFromFileTTF(path.c_str(), size, &config);
      if (!font) continue;
      if (!defaultFont_) defaultFont_ = font;
      faces_.push_back({font, size, bold});
    }
  }
  if (!defaultFont_) {
    engine::Log::Warning("render: fonts could not be read; texts use the built-in font");
    defaultFont_ = atlas.AddFontDefault();
    faces_.push_back({defaultFont_, 13, false});
  }
}

// Faces are stored regular first, so differing ends mean both weights are present; otherwise
// `bold` is ignored.
ImFont* UiFonts::Pick(float pixels, bool bold) const {
  // With both weights loaded only faces of the asked weight compete.
  const bool bothWeights = !faces_.empty() && faces_.front().bold != faces_.back().bold;
  const Face* best = nullptr;
  for (const Face& face : faces_) {
    if (bothWeights && face.bold != bold) continue;
    if (!best) {
      best = &face;
      continue;
    }
    // The smallest face that is large enough wins: 20 picks 36, while 80 has to settle for 72.
    bool fits = face.size >= pixels, bestFits = best->size >= pixels;
    if ((fits && (!bestFits || face.size < best->size)) || (!fits && !bestFits && face.size > best->size))
      best = &face;
  }
  return best ? best->font : defaultFont_;
}

}  // namespace render
