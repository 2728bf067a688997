// FnvHash: the 64-bit FNV-1a hash, for fingerprints of data (a world's state, a content folder). Not for
// anything an adversary chooses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class FnvHash {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001B3ULL;
    }
  }
  template <class T>
  void Value(const T& value) {
    Bytes(&value, sizeof value);
  }
  /// The text and its length, so that ("ab", "c") and ("a", "bc") differ.
  void Text(std::string_view text) {
    Bytes(text.data(), text.size());
    Value(text.size());
  }
  uint64_t hash() const { return hash_; }
  /// Sixteen hexadecimal digits.
  std::string Hex() const {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace engine
