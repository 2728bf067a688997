/*
 * Keeps three callback lists and runs each from its engine hook through Dispatch. Start and stop
 * calls meet in Change, which edits the list at once when idle and otherwise queues the edit until
 * EndPass. One dispatching_ flag covers the three lists, so a late-update registration made during
 * an update pass waits as well.
 */
#include "game/framework/update_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.h"

namespace game {
namespace {
constexpr size_t kInitialCapacity = 1000;
}  // namespace

UpdateManager::UpdateManager() {
  customUpdates.reserve(kInitialCapacity);
  customFixedUpdates.reserve(kInitialCapacity);
  customLateUpdates.reserve(kInitialCapacity);
}

void UpdateManager::Awake() {
  if (lockFrameRate) world().time().SetTargetFrameRate(targetFrameRate);
}

void UpdateManager::StartUpdate(const UpdateCallback& callback) {
  Change(customUpdates, callback, true);
}
void UpdateManager::StartFixedUpdate(const UpdateCallback& callback) {
  Change(customFixedUpdates, callback, true);
}
void UpdateManager::StartLateUpdate(const UpdateCallback& callback) {
  Change(customLateUpdates, callback, true);
}
void UpdateManager::StopUpdate(const UpdateCallback& callback) {
  Change(customUpdates, callback, false);
}
void UpdateManager::StopFixedUpdate(const UpdateCallback& callback) {
  Change(customFixedUpdates, callback, false);
}
void UpdateManager::StopLateUpdate(const UpdateCallback& callback) {
  Change(customLateUpdates, callback, false);
}

void UpdateManager::Change(List& list, const UpdateCallback& callback, bool add) {
  // Tested before the pass check, so the error reaches the registering caller even in mid-pass.
  if (add && !callback.valid()) {
    throw std::invalid_argument("UpdateManager: cannot register an empty callback");
  }
  if (!dispatching_) {
    Apply(list, callback, add);
    return;
  }
  engine::Log::Warning(
      "UpdateManager: a registration changed during a dispatch pass; the change is applied when the pass "
      "ends");
  // A callback stopped here still runs in the current pass if its turn has not come yet.
  pendingChanges_.push_back(PendingChange{&list, callback, add});
}

void UpdateManager::Apply(List& list, const UpdateCallback& callback, bool add) {
  if (add) {
    list.push_back(callback);
    return;
  }
  // Drops one registration per call: stopping A in [A, B, A] leaves [B, A].
  auto found = std::find(list.begin(), list.end(), callback);
  if (found != list.end()) list.erase(found);
}

void UpdateManager::Update() {
  Dispatch(customUpdates);
}
void UpdateManager::FixedUpdate() {
  Dispatch(customFixedUpdates);
}
void UpdateManager::LateUpdate() {
  Dispatch(customLateUpdates);
}

void UpdateManager::Dispatch(const List& list) {
  // The list itself is walked; changes asked for meanwhile wait in pendingChanges_, so it stays intact.
  dispatching_ = true;
  try {
    for (const UpdateCallback& callback : list)
      callback();
  } catch (...) {
    // Needed on this path too: otherwise the flag would stay set and changes made between passes
    // would be queued. Callbacks after the throwing one are skipped.
    EndPass();
    throw;
  }
  EndPass();
}

void UpdateManager::EndPass() {
  dispatching_ = false;
  // Swapping empties the queue for the next pass before the changes are applied.
  std::vector<PendingChange> changes;
  changes.swap(pendingChanges_);
  for (const PendingChange& change : changes)
    Apply(*change.list, change.callback, change.add);
}

}  // namespace game
