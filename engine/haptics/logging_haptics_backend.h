// A haptics back end without a motor: each call writes one log line ("haptics: vibrate 10 ms",
// "haptics: pop", "haptics: peek", "haptics: initialised") and is recorded for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/haptics/haptics_backend.h"

namespace engine {

struct HapticCall {
  enum class Kind : uint8_t { Initialize, Vibrate, Pop, Peek };
  Kind kind;
  /// Vibrate only.
  int milliseconds = 0;

  friend bool operator==(const HapticCall&, const HapticCall&) = default;
};

class LoggingHapticsBackend final : public HapticsBackend {
 public:
  void Initialize() override;
  void Vibrate(int milliseconds) override;
  void Pop() override;
  void Peek() override;

  const std::vector<HapticCall>& calls() const { return calls_; }
  int Count(HapticCall::Kind kind) const;
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<HapticCall> calls_;
};

}  // namespace engine
