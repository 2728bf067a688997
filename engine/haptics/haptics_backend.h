// What makes the device vibrate. A phone build brings a native one; desktop and headless runs use
// LoggingHapticsBackend.
#pragma once

namespace engine {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;

  /// Prepares the device; called once by Haptics::Initialize.
  virtual void Initialize() {}
  /// [Limit: milliseconds > 0]
  virtual void Vibrate(int milliseconds) = 0;
  /// The platform's short tap.
  virtual void Pop() = 0;
  /// The platform's medium tap.
  virtual void Peek() = 0;
};

}  // namespace engine
