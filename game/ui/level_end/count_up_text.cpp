/*
 * Splits a label into prefix and trailing number, then rewrites it each frame with a growing share
 * of that number. Enabling only sets a flag; LateUpdate does the split and the counting.
 */
#include "game/ui/level_end/count_up_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/world.h"

namespace game {

void CountUpText::Begin() {
  pending_ = false;
  counting_ = false;
  if (!label) return;
  const std::string& text = label->text();
  size_t digits = text.size();
  // For "People eaten: 37" this stops at 14, leaving the prefix "People eaten: " and the target
  // 37.
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1])))
    --digits;
  // Up to 18 digits: a number that fits; longer ones are shown as they are.
  if (digits == text.size() || text.size() - digits > 18) return;
  prefix_ = text.substr(0, digits);
  target_ = std::stoll(text.substr(digits));
  elapsed_ = 0;
  counting_ = true;
}

void CountUpText::LateUpdate() {
  if (pending_) Begin();
  if (!counting_ || !label) return;
  elapsed_ += world().time().deltaTime();
  const float share = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
  // Halfway to 37 is 18.5, which rounds to 19.
  const auto shown = static_cast<long long>(std::llround(static_cast<double>(target_) * share));
  label->SetText(prefix_ + std::to_string(shown));
  if (share >= 1) counting_ = false;
}

}  // namespace game
