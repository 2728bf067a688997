// The preference store of the current world, for game code: PlayerPrefs::GetInt("Size", 0).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static bool HasKey(std::string_view key);
  // With the default left out, a missing key, a stored 0 and a key of another type all read as 0;
  // HasKey tells the first case apart.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  // Removes every key in the store, not only those written through this class.
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
