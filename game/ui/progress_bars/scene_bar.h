// SceneBar<T, Picture>: a bar driven by the static events of its own type T, with the picture and values
// of Picture (LineProgressBarBase or StageProgressBarBase). SceneLineProgressBar<T> and
// SceneStageProgressBar<T> are the two kinds; T is always the concrete bar class itself, so each concrete
// bar type has events of its own. While enabled, a bar follows its type's InitializeProgress and
// UpdateProgress (every enabled bar of the type follows them); a bar that finishes raises its type's
// OnProgressFinished when it has listeners. Concrete bars that override OnEnable or OnDisable run these
// versions too.
#pragma once

#include <string>

#include "engine/core/type_name.h"
#include "engine/events/event_handle.h"
#include "game/ui/progress_bars/scene_bar_events.h"
#include "game/ui/progress_bars/scene_progress_bar.h"

namespace game {

template <class T, class Picture>
class SceneBar : public Picture, public SceneProgressBar<T> {
 public:
  OnFinishProgress<T> FinishProgress() const override { return finishProgress_; }

  void Initialize(InitialData<T> data) override {
    finishProgress_ = {};
    this->InitializeBar(data.MinValue, data.MaxValue, data.CurrentValue);
  }
  void UpdateCurrentProgress(UpdateData<T> data) override { this->UpdateBar(data.CurrentValue); }

 protected:
  void OnEnable() override {
    SceneBarEvents<T>& events = SceneBarEvents<T>::Get();
    // The bar owns its entries as well: once destroyed it is skipped, whatever else happens.
    initialize_ = events.InitializeProgress.Add(*this, [this](InitialData<T> data) { Initialize(data); });
    update_ = events.UpdateProgress.Add(*this, [this](UpdateData<T> data) { UpdateCurrentProgress(data); });
  }
  void OnDisable() override {
    SceneBarEvents<T>& events = SceneBarEvents<T>::Get();
    events.InitializeProgress.Remove(initialize_);
    events.UpdateProgress.Remove(update_);
  }

  std::string BarName() const override { return ProgressTracker::ShortTypeName(engine::TypeName<T>()); }
  void ReportFinish() override {
    auto& finished = SceneProgressBar<T>::OnProgressFinished();
    if (!finished.empty()) finished.Raise(finishProgress_);
  }

 private:
  OnFinishProgress<T> finishProgress_;
  engine::EventHandle initialize_;
  engine::EventHandle update_;
};

}  // namespace game
