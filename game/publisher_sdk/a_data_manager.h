// ADataManager: the SDK's typed layer over the preference store of the current world. Every key is
// stored as _prefix + key + _version ("LANGUAGE" is stored as LANGUAGE1), so the SDK's values never meet
// the game's. Booleans are int entries (1 and 0, true only for 1); objects are JSON text.
//
// A stored value that does not fit its kind (text where an int belongs, a broken or mistyped JSON
// object) reads as the default and writes one warning line, until the next write of that key stores a
// sound value.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game::Quorvel {

/// Pending small ad revenues by key, in US dollars. [Limit: each value finite and >= 0]
using RevenueMap = std::map<std::string, double>;

class ADataManager {
 public:
  static inline int _version = 1;
  static inline std::string _prefix;

  /// The key as it is stored.
  static std::string StoredKey(std::string_view key);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue);
  static void SetInt(std::string_view key, int value);
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static void SetString(std::string_view key, std::string_view value);
  /// The stored JSON read as a T, or `defaultJson` read as one. Defined for RevenueMap.
  template <class T>
  static T GetObject(std::string_view key, std::string_view defaultJson);
  template <class T>
  static void SetObject(std::string_view key, const T& value);
};

template <>
RevenueMap ADataManager::GetObject<RevenueMap>(std::string_view key, std::string_view defaultJson);
template <>
void ADataManager::SetObject<RevenueMap>(std::string_view key, const RevenueMap& value);

}  // namespace game::Quorvel
