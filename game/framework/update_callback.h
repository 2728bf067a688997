// UpdateCallback: a callback without arguments that compares by identity, so UpdateManager can remove
// exactly what was registered. Copies are the same callback; two callbacks made from the same lambda are
// not.
//
//   UpdateCallback tick([this] { Tick(); });
//   updates.StartUpdate(tick);
//   updates.StopUpdate(tick);
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace game {

class UpdateCallback {
 public:
  /// An empty callback (valid() is false).
  UpdateCallback() = default;
  /// A new callback, equal only to itself and its copies.
  explicit UpdateCallback(std::function<void()> function)
      : function_(function ? std::make_shared<const std::function<void()>>(std::move(function)) : nullptr) {}

  bool valid() const { return function_ != nullptr; }
  /// [Limit: valid()]
  void operator()() const { (*function_)(); }

  friend bool operator==(const UpdateCallback& a, const UpdateCallback& b) {
    return a.function_ == b.function_;
  }

 private:
  std::shared_ptr<const std::function<void()>> function_;
};

}  // namespace game
