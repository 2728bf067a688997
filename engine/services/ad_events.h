// The callbacks one ad format raises. Every format has the same set; which of them a format raises, and
// in what order, is written in ad_mediation.h.
#pragma once

#include <string>

#include "engine/events/event.h"
#include "engine/services/ad_types.h"

namespace engine {

struct AdEvents {
  Event<const AdInfo&> onLoaded;
  /// The ad unit identifier and why the load failed.
  Event<const std::string&, const AdError&> onLoadFailed;
  Event<const AdInfo&, const AdError&> onDisplayFailed;
  Event<const AdInfo&> onDisplayed;
  Event<const AdInfo&> onHidden;
  Event<const AdInfo&> onClicked;
  Event<const AdInfo&> onRevenuePaid;
  /// Rewarded videos only: the viewer watched to the end.
  Event<const AdInfo&> onRewardReceived;
};

}  // namespace engine
