// SceneProgressBar<T>: a bar driven by its type's static events rather than through a reference:
//
//   LevelProgressBar::InitializeProgress().Raise({0, 10, 0});   // every enabled LevelProgressBar
//   LevelProgressBar::UpdateProgress().Raise({4});
//   LevelProgressBar::OnProgressFinished().Add(*this, [this](OnFinishProgress<LevelProgressBar>) { ... });
//
// The events belong to the current scene (see SceneBarEvents).
#pragma once

#include "engine/events/event.h"
#include "game/ui/progress_bars/i_progress_bar.h"
#include "game/ui/progress_bars/progress_data.h"
#include "game/ui/progress_bars/scene_bar_events.h"

namespace game {

template <class T>
class SceneProgressBar : public virtual IProgressBar {
 public:
  static engine::Event<InitialData<T>>& InitializeProgress() {
    return SceneBarEvents<T>::Get().InitializeProgress;
  }
  static engine::Event<UpdateData<T>>& UpdateProgress() { return SceneBarEvents<T>::Get().UpdateProgress; }
  static engine::Event<OnFinishProgress<T>>& OnProgressFinished() {
    return SceneBarEvents<T>::Get().OnProgressFinished;
  }

  virtual OnFinishProgress<T> FinishProgress() const = 0;
  virtual void Initialize(InitialData<T> data) = 0;
  virtual void UpdateCurrentProgress(UpdateData<T> data) = 0;
};

}  // namespace game
