/*
 * Turns the EventSystem's draw items into ImGui primitives, then puts the joysticks on top. Paint
 * stores the screen height before anything else, because ToImGui needs it to flip y for every
 * position that follows. Images become fans, quads or simple shapes; text is parsed into runs,
 * split into measured words, wrapped into lines and aligned in its box. PaintBox and PaintLabel
 * take ImGui coordinates already, so they do not depend on an earlier Paint.
 */
#include "render/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/fill_geometry.h"
#include "render/rich_text.h"
#include "render/ui_fonts.h"

namespace render {
namespace {

using engine::Vec2;

ImVec2 Im(Vec2 v) {
  return {v.x, v.y};
}

// Plain (not anti-aliased) triangles from a centre and an edge, so fans of any winding fill alike.
void FillFan(ImDrawList& list, const std::vector<ImVec2>& points, ImU32 color) {
  // Fewer than three points enclose nothing, and would make the triangle count zero or negative.
  if (points.size() < 3) return;
  const int triangles = static_cast<int>(points.size()) - 2;
  // The reservation must match what is written below: 5 points give 3 triangles, so 9 indices and
  // 5 vertices.
  list.PrimReserve(triangles * 3, static_cast<int>(points.size()));
  // Read after PrimReserve, which may restart vertex numbering, and before PrimWriteVtx, which
  // advances the counter.
  const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  for (const ImVec2& point : points)
    list.PrimWriteVtx(point, white, color);
  for (int i = 0; i < triangles; ++i) {
    list.PrimWriteIdx(first);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 2));
  }
}

// A piece of text with a single font and colour. Its text is empty only when it stands for a bare
// line break.
struct Word {
  std::string text;
  ImFont* font;
  ImU32 color;
  float width;
  bool space;    // a run of blanks between words
  bool newline;  // a line break after this piece
};

// Points into the vector given to Wrap, so that vector must outlive the lines and stay unchanged.
struct Line {
  std::vector<const Word*> words;
  float width = 0;
};

float Measure(ImFont* font, float size, const std::string& text) {
  return font->CalcTextSizeA(size, 1e9f, 0, text.c_str()).x;
}

// Cuts runs into words, blanks and breaks, measuring each in its own font. "hi  you" followed by a
// line break gives "hi", a two-blank space piece, and "you" with newline set.
std::vector<Word> SplitWords(const std::vector<TextRun>& runs, const UiFonts& fonts, float size, bool bold,
                             ImU32 baseColor, float alpha) {
  std::vector<Word> words;
  for (const TextRun& run : runs) {
    ImFont* font = fonts.Pick(size, bold || run.bold);
    ImU32 color = baseColor;
    if (run.color) {
      engine::Color c = *run.color;
      // A run's own colour replaces the base colour but still fades with the whole text: 0.5 in a
      // text at 0.8 gives 0.4.
      c.a *= alpha;
      color = UiPainter::Pack(c);
    }
    std::string piece;
    auto flush = [&](bool space, bool newline) {
      // An empty piece is kept only for a line break, so consecutive breaks still produce blank
      // lines.
      if (!piece.empty() || newline)
        words.push_back({piece, font, color, Measure(font, size, piece), space, newline});
      piece.clear();
    };
    // Going byte by byte is fine for UTF-8: the bytes of a multi-byte character never equal a
    // blank or a line break, so they stay together.
    for (char c : run.text) {
      if (c == '\n') {
        flush(false, true);
      } else if (c == ' ' || c == '\t') {
        if (!piece.empty() && piece.back() != ' ') flush(false, false);
        // A tab counts as one blank.
        piece.push_back(' ');
      } else {
        if (!piece.empty() && piece.back() == ' ') flush(true, false);
        piece.push_back(c);
      }
    }
    flush(!piece.empty() && piece.back() == ' ', false);
  }
  return words;
}

// Greedy word wrap; blanks at the start of a line and at the end of a wrapped one are dropped.
std::vector<Line> Wrap(const std::vector<Word>& words, float maxWidth) {
  // Starting with one line keeps lines.back() valid, and empty input yields a single empty line.
  std::vector<Line> lines(1);
  for (const Word& word : words) {
    // Half a pixel of slack absorbs rounding. Blanks never start a new line, and a word wider than
    // the box stays whole on a line of its own. With a limit of 100, words of 60 and 50 around a
    // blank of 5 reach 115, so the second word wraps and the first line shrinks back to 60.
    if (!word.space && !lines.back().words.empty() && lines.back().width + word.width > maxWidth + 0.5f) {
      Line& full = lines.back();
      while (!full.words.empty() && full.words.back()->space) {
        full.width -= full.words.back()->width;
        full.words.pop_back();
      }
      lines.emplace_back();
    }
    // Fetched again because emplace_back may have moved the lines and left `full` dangling.
    Line& line = lines.back();
    if (!word.text.empty() && !(word.space && line.words.empty())) {
      line.words.push_back(&word);
      line.width += word.width;
    }
    if (word.newline) lines.emplace_back();
  }
  return lines;
}

}  // namespace

// Clamping comes first so that an out-of-range channel cannot spill into its neighbours; adding
// 0.5 rounds to nearest, so 0.5 becomes 128.
unsigned UiPainter::Pack(engine::Color color) {
  auto channel = [](float value) {
    return static_cast<unsigned>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

void UiPainter::Paint(engine::World& world, ImDrawList& list, Vec2 screenSize) {
  screenHeight_ = screenSize.y;
  itemsDrawn_ = 0;
  auto* events = world.FindSystem<engine::EventSystem>();
  if (events) {
    for (const engine::UiDrawItem& item : events->BuildDrawList()) {
      // Items without a rectangle or graphic are passed over, and graphics other than images and
      // texts are neither drawn nor counted.
      if (!item.hasRect || !item.graphic) continue;
      if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
        PaintImage(*image, item, list);
      } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
        PaintText(*text, item, list);
      } else {
        continue;
      }
      // Counts items handed to a painter, including those that return early for being transparent
      // or empty.
      ++itemsDrawn_;
    }
  }
  PaintJoysticks(world, list);
}

void UiPainter::PaintImage(const engine::Image& image, const engine::UiDrawItem& item,
                           ImDrawList& list) const {
  engine::Color color = image.displayColor();
  // 0.002 is about half of one 1/255 step, so anything fainter would hardly show.
  if (color.a <= 0.002f) return;
  const ImU32 packed = Pack(color);
  const engine::UiRect rect = item.localRect;
  const engine::Transform& space = image.transform();
  // From the rectangle's normalised space to ImGui's pixels.
  auto place = [&](Vec2 normalised) {
    // Each point goes through the transform separately, so quads and fans follow rotation and
    // scale.
    return Im(ToImGui(engine::RectTransform::LocalToScreen(space, rect.min + normalised * rect.size())));
  };
  const engine::Image::FillShape shape = image.fillShape();
  if (shape.radial) {
    std::vector<ImVec2> points;
    for (Vec2 point : FillGeometry::RadialFan(shape))
      points.push_back(place(point));
    FillFan(list, points, packed);
    return;
  }
  const engine::UiRect v = shape.visible;
  if (v.width() <= 0 || v.height() <= 0) return;
  // Sprite shapes cover the whole rectangle and ignore `v`, so only Simple images may use them.
  if (image.type() == engine::Image::Type::Simple && PaintSpriteShape(image.sprite(), place, packed, list))
    return;
  // The corners go round the edge in order; swapping two would fold the quad over itself.
  list.AddQuadFilled(place(v.min), place({v.max.x, v.min.y}), place(v.max), place({v.min.x, v.max.y}),
                     packed);
}

// A few sprite names stand for shapes rather than pictures: round icons and rounded buttons.
bool UiPainter::PaintSpriteShape(const std::string& sprite, const std::function<ImVec2(Vec2)>& place,
                                 unsigned color, ImDrawList& list) {
  if (sprite != "circle" && sprite != "coin" && sprite != "rounded" && sprite != "finger") return false;
  // The y flip puts (0, 0) below (1, 1) on screen, so the corners are sorted before use. Only
  // these two are mapped, which keeps the shape upright.
  ImVec2 lo = place({0, 0}), hi = place({1, 1});
  ImVec2 min(std::min(lo.x, hi.x), std::min(lo.y, hi.y)), max(std::max(lo.x, hi.x), std::max(lo.y, hi.y));
  ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  // Half the shorter side keeps circles round in an oblong box. A 200 by 40 box gives 20, and
  // "rounded" then uses corners of 9.
  float radius = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  if (sprite == "rounded") {
    list.AddRectFilled(min, max, color, radius * 0.45f);
  } else if (sprite == "coin") {
    list.AddCircleFilled(centre, radius, color, 32);
    list.AddCircle(centre, radius * 0.72f, IM_COL32(150, 105, 20, 200), 32, std::max(1.0f, radius * 0.12f));
  } else if (sprite == "finger") {
    // A fingertip: a round pad over a short stem.
    list.AddRectFilled(ImVec2(centre.x - radius * 0.35f, centre.y), ImVec2(centre.x + radius * 0.35f, max.y),
                       color, radius * 0.3f);
    list.AddCircleFilled(ImVec2(centre.x, centre.y - radius * 0.1f), radius * 0.45f, color, 24);
  } else {
    list.AddCircleFilled(centre, radius, color, 32);
  }
  return true;
}

void UiPainter::PaintText(const engine::Text& text, const engine::UiDrawItem& item, ImDrawList& list) const {
  if (text.text().empty()) return;
  engine::Color color = text.displayColor();
  if (color.a <= 0.002f) return;
  const engine::Transform& space = text.transform();
  // The rectangle's screen bounds, in ImGui's space.
  Vec2 lo(1e9f), hi(-1e9f);
  const engine::UiRect r = item.localRect;
  // All four corners are needed, since under rotation any of them can be the outermost.
  for (Vec2 corner : {r.min, r.max, Vec2(r.min.x, r.max.y), Vec2(r.max.x, r.min.y)}) {
    Vec2 p = ToImGui(engine::RectTransform::LocalToScreen(space, corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float scale = std::abs(space.lossyScale().y);
  // Font size follows the element's vertical scale, so 24 at scale 1.5 is drawn at 36; the floor
  // of 1 keeps a collapsed element from asking for size zero.
  const float size = std::max(1.0f, static_cast<float>(text.fontSize()) * scale);
  // The alignment's numeric value is read row by row, three to a row: 5 means column 2, row 1.
  // Reordering that enum would misplace text.
  const int anchor = static_cast<int>(text.alignment());
  // 0 left/upper, 1 centre/middle, 2 right/lower
  PaintTextIn(list, lo, hi, text.text(), size, text.bold(), color, anchor % 3, anchor / 3);
}

void UiPainter::PaintTextIn(ImDrawList& list, Vec2 lo, Vec2 hi, const std::string& text, float size,
                            bool bold, engine::Color color, int column, int row) const {
  // The packed colour already holds the alpha; it is passed again for runs that bring their own
  // colour.
  std::vector<Word> words = SplitWords(RichText::Parse(text), fonts_, size, bold, Pack(color), color.a);
  std::vector<Line> lines = Wrap(words, hi.x - lo.x);
  const float lineHeight = size * 1.15f;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // `row` takes none, half or all of the leftover height. Two lines of size 20 fill 46 of 100, so
  // the middle row starts 27 down and the lower one 54. If the block is taller than the box the
  // leftover is negative, and centred text spills out equally above and below.
  float y = lo.y + (hi.y - lo.y - blockHeight) * static_cast<float>(row) * 0.5f;
  for (const Line& line : lines) {
    float x = lo.x + (hi.x - lo.x - line.width) * static_cast<float>(column) * 0.5f;
    for (const Word* word : line.words) {
      // Half of the extra line spacing goes above the glyphs, which centres them in their line.
      list.AddText(word->font, size, ImVec2(x, y + (lineHeight - size) * 0.5f), word->color,
                   word->text.c_str());
      x += word->width;
    }
    y += lineHeight;
  }
}

void UiPainter::PaintBox(ImDrawList& list, Vec2 min, Vec2 max, engine::Color color, float rounding) const {
  list.AddRectFilled(Im(min), Im(max), Pack(color), rounding);
}

void UiPainter::PaintLabel(ImDrawList& list, Vec2 min, Vec2 max, const std::string& text, float size,
                           engine::Color color, bool bold) const {
  PaintTextIn(list, min, max, text, size, bold, color, 1, 1);
}

void UiPainter::PaintJoysticks(engine::World& world, ImDrawList& list) const {
  for (const engine::Joystick* stick : world.FindObjectsOfType<engine::Joystick>()) {
    if (!stick->enabled() || !stick->pressed()) continue;
    const float range = stick->handleRangePixels();
    const ImVec2 base = Im(ToImGui(stick->basePosition()));
    const ImVec2 handle = Im(ToImGui(stick->handlePosition()));
    list.AddCircleFilled(base, range, IM_COL32(255, 255, 255, 40), 48);
    list.AddCircle(base, range, IM_COL32(255, 255, 255, 150), 48, 3);
    list.AddCircleFilled(handle, range * 0.42f, IM_COL32(255, 255, 255, 190), 32);
  }
}

}  // namespace render
