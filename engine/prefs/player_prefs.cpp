/*
 * Passes each static call straight to the preference store of the current world and returns its
 * answer, adding no cache or checks of its own.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {
// Looks the store up again on each call and keeps no reference, so once the current world changes,
// the next call reaches the new world's store.
PrefsStore& Store() {
  return World::Current().prefs();
}
}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Store().DeleteAll();
}
void PlayerPrefs::Save() {
  Store().Save();
}

}  // namespace engine
