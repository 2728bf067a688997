// MmpManager: the SDK's attribution component, over the engine's attribution service. Init() starts the
// service with the configuration's app token (the ads manager calls it once the mediation is up);
// events sent before that are queued by the service and delivered by Init.
// A component of the SDK root; reached as QVManager::Instance().mmpManager.
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game::Quorvel::Tessel {

class MmpManager : public engine::Component {
 public:
  void Init();
  /// One named milestone, without parameters.
  void SendEvent(std::string_view name);

 protected:
  void Awake() override;
};

}  // namespace game::Quorvel::Tessel
