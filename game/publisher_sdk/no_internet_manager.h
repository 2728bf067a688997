// NoInternetManager: the SDK's connection check. The game plays offline, so the check does nothing; the
// component only takes its place on the root as noInternetManager.
#pragma once

#include "engine/core/component.h"

namespace game::Quorvel::Tessel {

class NoInternetManager : public engine::Component {
 public:
  void CheckInternet() {}

 protected:
  void Awake() override;
};

}  // namespace game::Quorvel::Tessel
