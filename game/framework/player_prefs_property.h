// PlayerPrefsProperty<T>: a typed handle on one key of the preference store, for int, bool and string.
// Nothing is cached: every read goes to the store of the current world and every write goes there at once.
//
//   PlayerPrefsProperty<int> currentLevel{"CurrentLevelIndex", 0};
//   currentLevel.SetValue(currentLevel.Value() + 1);
//
// Booleans are stored as the integers 1 and 0 and read true only for 1. Any other T does not compile
// ("Not implemented for type").
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/prefs/player_prefs.h"

namespace game {

template <class T>
inline constexpr bool IsPlayerPrefsPropertyType =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>;

template <class T>
class PlayerPrefsProperty {
  static_assert(IsPlayerPrefsPropertyType<T>, "Not implemented for type");

 public:
  /// Keeps the key and the default; touches nothing in the store.
  PlayerPrefsProperty(std::string key, T defaultValue)
      : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {}

  T Value() const { return Load(); }
  void SetValue(T value) const { Save(std::move(value)); }

  /// The stored value, or the default when the key is absent.
  T Load() const {
    if constexpr (std::is_same_v<T, bool>) {
      return engine::PlayerPrefs::GetInt(_key, _defaultValue ? 1 : 0) == 1;
    } else if constexpr (std::is_same_v<T, int>) {
      return engine::PlayerPrefs::GetInt(_key, _defaultValue);
    } else {
      return engine::PlayerPrefs::GetString(_key, _defaultValue);
    }
  }

  void Save(T value) const {
    if constexpr (std::is_same_v<T, bool>) {
      engine::PlayerPrefs::SetInt(_key, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, int>) {
      engine::PlayerPrefs::SetInt(_key, value);
    } else {
      engine::PlayerPrefs::SetString(_key, value);
    }
  }

  const std::string& key() const { return _key; }

 private:
  std::string _key;
  T _defaultValue;
};

}  // namespace game
