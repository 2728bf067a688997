/*
 * Splits marked-up text into runs of one colour and weight in a single pass. Parse gives each text
 * a new Parser, whose Run offers bracketed pieces to Apply, which changes the current look, and
 * sends the remaining characters to Append, which writes them in that look. Colours form a stack
 * and bold is a depth count, so closing a nested tag returns to the look outside it.
 */
#include "render/rich_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace render {
namespace {

struct NamedColor {
  const char* name;
  engine::Color color;
};

// Names must be lower case, because ParseColor lowers its input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"orange", {1, 0.65f, 0, 1}},    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Needs at least two characters; "80" gives 128 / 255, about 0.5.
std::optional<float> HexByte(std::string_view two) {
  int high = HexDigit(two[0]), low = HexDigit(two[1]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<float>(high * 16 + low) / 255.0f;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

class Parser {
 public:
  std::vector<TextRun> Run(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
      if (text[at] == '<') {
        size_t close = text.find('>', at);
        if (close != std::string_view::npos && Apply(text.substr(at + 1, close - at - 1))) {
          at = close + 1;
          continue;
        }
      }
      // A bracket that opens no known tag goes out alone and the scan resumes right after it, so
      // in "<x<b>" the inner tag still works.
      Append(text[at]);
      ++at;
    }
    return std::move(runs_);
  }

 private:
  // Changes the look for a tag it knows; false leaves the tag as text.
  bool Apply(std::string_view tag) {
    std::string name = Lower(tag);
    if (name == "b" || name == "/b") {
      // Stops at 0 so that a stray closing tag cannot cancel a later opening one.
      bold_ = name == "b" ? bold_ + 1 : std::max(0, bold_ - 1);
      return true;
    }
    if (name == "i" || name == "/i" || name == "/size") return true;
    if (name.rfind("size=", 0) == 0) return name.size() > 5;
    if (name == "/color") {
      if (!colors_.empty()) colors_.pop_back();
      return true;
    }
    if (name.rfind("color=", 0) == 0) {
      std::string_view value = tag.substr(6);
      // The length check keeps a lone quote, both first and last character, from making size() - 2
      // wrap round.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
          value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      std::optional<engine::Color> color = RichText::ParseColor(value);
      if (!color) return false;
      colors_.push_back(*color);
      return true;
    }
    return false;
  }

  void Append(char c) {
    std::optional<engine::Color> color;
    if (!colors_.empty()) color = colors_.back();
    bool bold = bold_ > 0;
    // Compares looks rather than tags, so "a<i>b</i>" stays one run and an empty "<b></b>" makes
    // none.
    if (runs_.empty() || runs_.back().color != color || runs_.back().bold != bold)
      runs_.push_back({"", color, bold});
    runs_.back().text.push_back(c);
  }

  std::vector<TextRun> runs_;
  std::vector<engine::Color> colors_;
  int bold_ = 0;
};

}  // namespace

std::optional<engine::Color> RichText::ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    engine::Color color;
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    // One pass per digit pair: "#FF8000" gives r 1, g about 0.5 and b 0. With six digits, alpha
    // keeps Color's default.
    for (size_t i = 0; i * 2 < hex.size(); ++i) {
      std::optional<float> byte = HexByte(hex.substr(i * 2, 2));
      if (!byte) return std::nullopt;
      *channels[i] = *byte;
    }
    return color;
  }
  std::string name = Lower(value);
  for (const NamedColor& named : kNamedColors) {
    if (name == named.name) return named.color;
  }
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
  return Parser().Run(text);
}

}  // namespace render
