/*
 * Typed reads and writes over the current world's preference store, under keys built by StoredKey.
 * A getter returns the default silently for an absent key, and with a warning for a value of
 * another type or a map that does not parse. BadValueReports remembers which keys have warned;
 * writes and deletes clear that mark, so a later bad value is reported anew. Booleans travel
 * through the int methods, and revenue maps through the string ones as JSON text.
 */
#include "game/publisher_sdk/a_data_manager.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/world.h"
#include "engine/core/world_system.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"

namespace game::Quorvel {
namespace {

// Keys of this world's store whose bad value has been reported, so a value read every level warns once.
class BadValueReports final : public engine::WorldSystem {
 public:
  explicit BadValueReports(engine::World& /*world*/) {}

  void Report(const std::string& storedKey, const std::string& what) {
    // insert yields false in second when the key is already there, which silences repeats.
    if (!reported_.insert(storedKey).second) return;
    engine::Log::Warning("[Tessel - Data] " + storedKey + " holds " + what + "; the default is used");
  }
  void Forget(const std::string& storedKey) { reported_.erase(storedKey); }

 private:
  std::set<std::string, std::less<>> reported_;
};

engine::PrefsStore& Store() {
  return engine::World::Current().prefs();
}

BadValueReports& Reports() {
  return engine::World::Current().System<BadValueReports>();
}

// The store is typed and answers a read of another type with the default, so a key holds an int exactly
// when two different defaults come back as the same value.
bool HoldsInt(std::string_view storedKey) {
  const engine::PrefsStore& store = Store();
  return store.GetInt(storedKey, 0) == store.GetInt(storedKey, 1);
}

// A key holding an int answers "0" and then "1", so the test fails. An absent key fails it as
// well, which is why the getters check HasKey first and do not warn about missing values.
bool HoldsString(std::string_view storedKey) {
  const engine::PrefsStore& store = Store();
  return store.GetString(storedKey, "0") == store.GetString(storedKey, "1");
}

std::optional<RevenueMap> ParseRevenueMap(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, which is no object and so
  // is rejected by the next test.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  RevenueMap map;
  for (const auto& [key, value] : json.items()) {
    // One bad entry rejects the whole map: {"a": 1.5, "b": -2} yields nullopt, not a map with only
    // "a". An empty object is valid and yields an empty map.
    if (!value.is_number()) return std::nullopt;
    const double amount = value.get<double>();
    if (!std::isfinite(amount) || amount < 0) return std::nullopt;
    map.emplace(key, amount);
  }
  return map;
}

void Written(const std::string& storedKey) {
  Reports().Forget(storedKey);
}

}  // namespace

std::string ADataManager::StoredKey(std::string_view key) {
  // With prefix "P_" and version 3, "Coins" becomes "P_Coins3"; after a version change, values
  // stored under the old keys are no longer found.
  return _prefix + std::string(key) + std::to_string(_version);
}

bool ADataManager::HasKey(std::string_view key) {
  return Store().HasKey(StoredKey(key));
}

void ADataManager::DeleteKey(std::string_view key) {
  const std::string stored = StoredKey(key);
  Store().DeleteKey(stored);
  Written(stored);
}

int ADataManager::GetInt(std::string_view key, int defaultValue) {
  const std::string stored = StoredKey(key);
  if (!Store().HasKey(stored)) return defaultValue;
  if (!HoldsInt(stored)) {
    Reports().Report(stored, "no whole number");
    return defaultValue;
  }
  return Store().GetInt(stored, defaultValue);
}

void ADataManager::SetInt(std::string_view key, int value) {
  const std::string stored = StoredKey(key);
  Store().SetInt(stored, value);
  Written(stored);
}

bool ADataManager::GetBool(std::string_view key, bool defaultValue) {
  // Only 1 reads as true: a stored 2 gives false even when the default is true. The default goes
  // through as 1 or 0, so it survives the fallback in GetInt.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(std::string_view key, bool value) {
  SetInt(key, value ? 1 : 0);
}

std::string ADataManager::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string stored = StoredKey(key);
  if (!Store().HasKey(stored)) return std::string(defaultValue);
  if (!HoldsString(stored)) {
    Reports().Report(stored, "no text");
    return std::string(defaultValue);
  }
  return Store().GetString(stored, defaultValue);
}

void ADataManager::SetString(std::string_view key, std::string_view value) {
  const std::string stored = StoredKey(key);
  Store().SetString(stored, value);
  Written(stored);
}

template <>
RevenueMap ADataManager::GetObject<RevenueMap>(std::string_view key, std::string_view defaultJson) {
  // Default text that does not parse falls back to an empty map, without a warning.
  const RevenueMap fallback = ParseRevenueMap(defaultJson).value_or(RevenueMap{});
  const std::string stored = StoredKey(key);
  if (!Store().HasKey(stored)) return fallback;
  std::optional<RevenueMap> map;
  // A value that is no string leaves map empty, so wrong type and bad JSON share the one report
  // below.
  if (HoldsString(stored)) map = ParseRevenueMap(Store().GetString(stored));
  if (!map) {
    Reports().Report(stored, "no map of amounts of money");
    return fallback;
  }
  return *map;
}

template <>
void ADataManager::SetObject<RevenueMap>(std::string_view key, const RevenueMap& value) {
  // Starts as an object so that an empty map is written as {}; a default json value would be
  // written as null, which ParseRevenueMap rejects. Negative amounts become 0.0 below for the same
  // reason: one of them would void the whole map on reading.
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [name, amount] : value) {
    // JSON has no NaN or infinity; an amount that cannot be written is kept as nothing owed.
    json[name] = std::isfinite(amount) && amount >= 0 ? amount : 0.0;
  }
  SetString(key, json.dump());
}

}  // namespace game::Quorvel
