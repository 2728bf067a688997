// SceneStageProgressBar<T>: a stage bar (a row of stage points; StageProgressBarBase) driven by the static
// events of its own type (SceneBar), as SceneLineProgressBar<T> is.
#pragma once

#include "game/ui/progress_bars/scene_bar.h"
#include "game/ui/progress_bars/stage_progress_bar_base.h"

namespace game {

template <class T>
class SceneStageProgressBar : public SceneBar<T, StageProgressBarBase> {};

}  // namespace game
