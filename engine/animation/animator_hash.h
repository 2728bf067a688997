// Hashes of animation parameter and state names: what Animator setters take instead of a name.
// FNV-1a over the name's bytes, so the same name always gives the same hash on every platform.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int32_t AnimatorHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

}  // namespace engine
