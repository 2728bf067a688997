// SDKInit: a marker the level scenes carry from the studio's template; it has no settings and does
// nothing (the publisher SDK starts itself before the first scene).
#pragma once

#include "engine/core/component.h"

namespace game {

class SDKInit : public engine::Component {};

}  // namespace game
