// SimOutput: what a balance player reads back from the text `vellix sim` printed for its game: the items
// line that follows the summary ("items: gifts received N, owned M"; a game without items prints none),
// the frame count of the timing line on standard error and the reason of a failed run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class SimOutput {
 public:
  struct Items {
    int giftsReceived = 0;
    int owned = 0;
  };

  /// The counts of the line after the summary; zeros when that line is no items line (or there is no
  /// summary); nothing when it starts "items:" but does not read as one.
  static std::optional<Items> ItemsIn(std::string_view out);
  /// N of "sim: N frames, ..." on standard error; 0 without that line.
  static int64_t FramesIn(std::string_view err);
  /// WHY of "vellix sim: failed: WHY", else the last line that is not empty.
  static std::string FailureIn(std::string_view err);
};

}  // namespace app
