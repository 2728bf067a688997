// The player's currencies, persisted in the preference store. Everything that earns or spends money goes
// through the scene's wallet; OnCurrencyChanged is raised after every change.
//
//   auto& wallet = PlayerWallet::Instance();
//   if (wallet.HasCurrency("Coin", price)) wallet.DecreaseCurrency("Coin", price);
//
// Currencies are addressed by name ("Coin", "Gem"; any other name becomes a new currency with amount 0).
// "Video" is a price unit, not a held currency: reading or changing it throws, as does spending more than
// is held (callers test with HasCurrency first). Amounts saturate at the limits of a 32-bit int.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/events/event.h"
#include "game/economy/currency.h"
#include "game/framework/singleton.h"
#include "game/shared/economy_settings.h"

namespace game::Templates {

class PlayerWallet : public Singleton<PlayerWallet> {
 public:
  /// Scene setting: the coins a player owns while no coin amount is stored. [Limit: >= 0]
  int defaultCoins = EconomySettings{}.defaultCoins;

  engine::Event<> OnCurrencyChanged;

  std::map<std::string, Currency, std::less<>>& Currencies();
  /// A fresh set of currencies: "Coin" (default defaultCoins), then "Gem" (default 0).
  void InitializeCurrencies();
  void AddNewCurrencyType(const std::string& type, int defaultAmount);

  void IncreaseCurrency(const std::string& type, int value) { ChangeCurrency(type, value); }
  void DecreaseCurrency(const std::string& type, int value);
  /// Adds a signed amount and raises OnCurrencyChanged. Throws when a negative change would take the
  /// amount below zero (nothing changes then).
  void ChangeCurrency(const std::string& type, int value);

  int GetCurrencyCurrentValue(const std::string& type) { return GetCurrency(type).Current.Value(); }
  Currency& GetCurrency(const std::string& type);
  /// What `type` went up by since this wallet was made, whatever was spent meanwhile (not stored: a try's
  /// earnings are the difference between two readings in its scene).
  int64_t GetCurrencyEarned(std::string_view type) const;
  /// "Video" always counts as affordable; otherwise the amount held is at least `amount`.
  bool HasCurrency(const std::string& type, int amount);
  static bool IsVideoCurrencyRequested(const std::string& type) { return type == "Video"; }
  bool IsNewCurrencyTypeRequested(const std::string& type);
  [[noreturn]] static void ExOnVideoCurrencyRequested();

 protected:
  void Awake() override;

 private:
  std::optional<std::map<std::string, Currency, std::less<>>> _currencies;
  std::map<std::string, int64_t, std::less<>> _earned;
};

}  // namespace game::Templates
