// AdCallbackList: the callbacks waiting on one advert outcome, run in the order added. Taking the list
// before running it lets a callback ask for the next advert (and add its own callbacks) without losing them.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game::Templates::Ads {

class AdCallbackList {
 public:
  using Callback = std::function<void()>;

  void Add(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  void Clear() { callbacks_.clear(); }
  bool empty() const { return callbacks_.empty(); }
  size_t size() const { return callbacks_.size(); }
  /// Runs every entry in order; the list keeps them.
  void Run() const {
    const std::vector<Callback> snapshot = callbacks_;
    for (const Callback& callback : snapshot)
      callback();
  }
  /// Empties the list and hands back what it held.
  AdCallbackList Take() { return std::exchange(*this, AdCallbackList{}); }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace game::Templates::Ads
