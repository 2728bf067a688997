// VirtualDisplay: an X server for the window tests. When DISPLAY already points at a server it is used;
// otherwise an Xvfb is started on a free display number for this test process (and stopped at exit).
// GL runs on Mesa's software renderer either way, so results do not depend on a graphics card.
//
//   if (!VirtualDisplay::Ensure()) GTEST_SKIP() << VirtualDisplay::failure();
#pragma once

#include <string>

namespace render::testing {

class VirtualDisplay {
 public:
  /// True when a display is usable (DISPLAY is set for this process).
  static bool Ensure();
  /// Why none could be had.
  static const std::string& failure();
};

}  // namespace render::testing

// Skips the calling test when no display can be had.
#define REQUIRE_DISPLAY()                                                                      \
  do {                                                                                         \
    if (!::render::testing::VirtualDisplay::Ensure())                                          \
      GTEST_SKIP() << "window test skipped: " << ::render::testing::VirtualDisplay::failure(); \
  } while (false)
