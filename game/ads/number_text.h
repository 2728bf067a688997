// A number as the studio's screens and log lines write it by default: whole numbers without a decimal
// point ("3"), others with up to seven significant digits ("2.5", "0.3333333").
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace game::Templates::Ads {

inline std::string NumberText(float value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace game::Templates::Ads
