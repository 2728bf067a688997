// ReplayCommand: `vellix sim --replay FILE`: a recording played back headless, frame for frame, as fast as
// the machine runs (see ReplaySource). Standard output gets the try lines and the world's digest.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

class ReplayCommand {
 public:
  /// 0 when the replay ended as recorded; ReplaySource::kBadReplay for a file that cannot be played here,
  /// kDiverged when it ended otherwise (one line on `err` either way).
  static int Run(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                 std::ostream& out, std::ostream& err);
};

}  // namespace app
