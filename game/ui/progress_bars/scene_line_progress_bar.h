// SceneLineProgressBar<T>: a line bar (the fill of a UI image, with smoothing; LineProgressBarBase) driven
// by the static events of its own type (SceneBar):
//
//   class LevelProgressBar : public SceneLineProgressBar<LevelProgressBar> { ... };
//   LevelProgressBar::InitializeProgress().Raise({0, 10, 0});
//   LevelProgressBar::UpdateProgress().Raise({4});
#pragma once

#include "game/ui/progress_bars/line_progress_bar_base.h"
#include "game/ui/progress_bars/scene_bar.h"

namespace game {

template <class T>
class SceneLineProgressBar : public SceneBar<T, LineProgressBarBase> {};

}  // namespace game
