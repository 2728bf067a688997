// Number formatting for the commands' console lines.
#pragma once

#include <cstdio>
#include <string>

namespace app {

/// `value` with exactly `decimals` digits after the point ("12.5").
inline std::string FormatFixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace app
