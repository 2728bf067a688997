/*
 * Holds the named currency amounts and raises one event when they change. Access goes through
 * Currencies, which builds the set on first use, and GetCurrency, which adds an unknown name with
 * amount 0. ChangeCurrency is where increases and decreases meet: it checks, saturates, records
 * earnings and then notifies. Awake repairs negative stored amounts before listeners hear of them.
 */
#include "game/economy/player_wallet.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"

namespace game::Templates {
namespace {

int Saturate(int64_t value) {
  // The sum is formed in 64 bits and cut here: 2147483647 plus 5 stays 2147483647 instead of
  // overflowing.
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void PlayerWallet::Awake() {
  // A negative stored amount (an edited or damaged store) would show and could never be spent down.
  for (auto& [type, currency] : Currencies()) {
    if (currency.Current.Value() >= 0) continue;
    engine::Log::Warning("wallet: the stored " + type + " amount " +
                         std::to_string(currency.Current.Value()) + " is below 0; it reads as 0");
    currency.Current.SetValue(0);
  }
  if (!OnCurrencyChanged.empty()) OnCurrencyChanged.Raise();
}

std::map<std::string, Currency, std::less<>>& PlayerWallet::Currencies() {
  // Built on demand, so the wallet can be used before its Awake. defaultCoins is read at that
  // moment, and setting it later has no effect on this set.
  if (!_currencies) InitializeCurrencies();
  return *_currencies;
}

void PlayerWallet::InitializeCurrencies() {
  // Replaces any existing map, so references handed out by GetCurrency do not survive this call.
  _currencies.emplace();
  _currencies->emplace("Coin", Currency("Coin", defaultCoins));
  _currencies->emplace("Gem", Currency("Gem", 0));
}

void PlayerWallet::AddNewCurrencyType(const std::string& type, int defaultAmount) {
  Currencies().emplace(type, Currency(type, defaultAmount));
}

bool PlayerWallet::IsNewCurrencyTypeRequested(const std::string& type) {
  return Currencies().find(type) == Currencies().end();
}

void PlayerWallet::ExOnVideoCurrencyRequested() {
  throw std::runtime_error(
      "Video is a price, not a currency the wallet holds: the videos still needed for a product go down "
      "after each watched video, and the shop tab does that counting.");
}

Currency& PlayerWallet::GetCurrency(const std::string& type) {
  if (IsVideoCurrencyRequested(type)) ExOnVideoCurrencyRequested();
  // Even a read or a HasCurrency test adds an unknown name. References to other entries stay
  // valid, because a std::map does not move its elements.
  if (IsNewCurrencyTypeRequested(type)) AddNewCurrencyType(type, 0);
  return Currencies().find(type)->second;
}

int64_t PlayerWallet::GetCurrencyEarned(std::string_view type) const {
  auto earned = _earned.find(type);
  return earned == _earned.end() ? 0 : earned->second;
}

bool PlayerWallet::HasCurrency(const std::string& type, int amount) {
  if (IsVideoCurrencyRequested(type)) return true;
  return GetCurrencyCurrentValue(type) >= amount;
}

void PlayerWallet::DecreaseCurrency(const std::string& type, int value) {
  // -INT_MIN does not fit in an int: the largest positive change stands in (amounts saturate anyway).
  ChangeCurrency(type, value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value);
}

void PlayerWallet::ChangeCurrency(const std::string& type, int value) {
  int64_t current = GetCurrencyCurrentValue(type);
  // Tested before anything is written: holding 5, a change of -8 would give -3 and throws with the
  // amount untouched.
  if (value < 0 && current + value < 0) {
    throw std::runtime_error("Player has no " + type +
                             " currency. Check currency with HasCurrency(type, amount).");
  }
  Currency& currency = GetCurrency(type);
  const int before = currency.Current.Value();
  currency.Current.SetValue(Saturate(int64_t{before} + value));
  // Counts what was really added after saturation: 2147483640 plus 10 earns 7. Spending never
  // lowers the total.
  if (currency.Current.Value() > before) _earned[type] += currency.Current.Value() - before;
  if (!OnCurrencyChanged.empty()) OnCurrencyChanged.Raise();
}

}  // namespace game::Templates
