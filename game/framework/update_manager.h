// UpdateManager: calls registered callbacks once per frame, once per physics step and once after each
// frame's updates, and can lock the frame rate when the scene starts. One per level scene, reached with
// UpdateManager::Instance().
//
//   UpdateCallback tick([this] { Tick(); });
//   UpdateManager::Instance().StartUpdate(tick);   // the same callback twice runs twice per frame
//   UpdateManager::Instance().StopUpdate(tick);    // removes the first equal registration
//
// Each pass walks its list in registration order. Registering or stopping from inside a pass is not
// supported: such a change is held back with a warning line and applied, in the order asked, when the
// pass ends. An exception from a callback ends the pass (the engine logs it); the next pass starts fresh.
#pragma once

#include <vector>

#include "game/framework/singleton.h"
#include "game/framework/update_callback.h"

namespace game {

class UpdateManager : public Singleton<UpdateManager> {
 public:
  UpdateManager();

  /// Scene settings, read when the manager is created: with lockFrameRate the engine's target frame rate
  /// becomes targetFrameRate.
  bool lockFrameRate = false;
  int targetFrameRate = 60;

  /// Appends; throws std::invalid_argument for an empty callback.
  void StartUpdate(const UpdateCallback& callback);
  void StartFixedUpdate(const UpdateCallback& callback);
  void StartLateUpdate(const UpdateCallback& callback);
  /// Removes the first equal entry; nothing when there is none.
  void StopUpdate(const UpdateCallback& callback);
  void StopFixedUpdate(const UpdateCallback& callback);
  void StopLateUpdate(const UpdateCallback& callback);

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  using List = std::vector<UpdateCallback>;
  struct PendingChange {
    List* list;
    UpdateCallback callback;
    bool add;
  };

  void Change(List& list, const UpdateCallback& callback, bool add);
  static void Apply(List& list, const UpdateCallback& callback, bool add);
  void Dispatch(const List& list);
  void EndPass();

  List customUpdates;
  List customFixedUpdates;
  List customLateUpdates;
  std::vector<PendingChange> pendingChanges_;
  bool dispatching_ = false;
};

}  // namespace game
