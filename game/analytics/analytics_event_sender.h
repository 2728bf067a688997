// AnalyticsEventSender: tells the publisher SDK when a try starts and how it ends, one per level scene.
// Starts report the displayed level number; wins and losses report a score of 0; a restart reports
// nothing (the next start is a new game).
#pragma once

#include "engine/core/component.h"

namespace game {

class AnalyticsEventSender : public engine::Component {
 public:
  void SendPlayerStartedLvl();
  void SendPlayerCompletedlvl();
  void SendPlayerFailedlvl();
  void SendPlayerRestartedlvl() {}

 protected:
  void Start() override;
};

}  // namespace game
