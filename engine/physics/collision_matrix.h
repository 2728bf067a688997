// Which pairs of the 32 object layers may touch. Symmetric; every pair touches until told otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class CollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;

  CollisionMatrix() { rows_.fill(~0u); }

  /// [Limit: 0 <= a, b < 32] Layers outside are logged and the matrix is left as it was.
  void SetCollides(int a, int b, bool collide);
  /// False for layers outside 0..31.
  bool Collides(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return (rows_[static_cast<size_t>(a)] >> b) & 1u;
  }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
  std::array<uint32_t, kLayerCount> rows_{};
};

}  // namespace engine
