// SceneBarEvents<T>: the three static events of one bar type T. Any code raises InitializeProgress and
// UpdateProgress to drive every enabled bar of type T at once, and listens to OnProgressFinished to learn
// when one of them finishes.
//
//   LevelProgressBar::UpdateProgress().Raise(UpdateData<LevelProgressBar>{0.5f});
//
// The events belong to the scene they are used in: they are emptied when that scene is unloaded and when
// its world ends (SceneStaticsReset), so a listener of an earlier scene or test is never called. Bars
// subscribe with themselves as owner as well, so a destroyed bar is skipped even within a scene.
#pragma once

#include "engine/events/event.h"
#include "game/ui/progress_bars/progress_data.h"
#include "game/ui/progress_bars/scene_statics_reset.h"

namespace game {

template <class T>
class SceneBarEvents {
 public:
  engine::Event<InitialData<T>> InitializeProgress;
  engine::Event<UpdateData<T>> UpdateProgress;
  engine::Event<OnFinishProgress<T>> OnProgressFinished;

  /// The events of type T, tied to the current scene.
  static SceneBarEvents& Get() {
    static SceneBarEvents events;
    SceneStaticsReset::Watch(&events, [] {
      events.InitializeProgress.Clear();
      events.UpdateProgress.Clear();
      events.OnProgressFinished.Clear();
    });
    return events;
  }

 private:
  SceneBarEvents() = default;
};

}  // namespace game
