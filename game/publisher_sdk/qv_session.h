// QVSession: the publisher analytics' record of one run: what was started and finished, how often each
// advert format was shown and clicked, and every paid impression by format.
#pragma once

#include <vector>

#include "game/publisher_sdk/ad_data.h"

namespace game::Quorvel::Tessel {

struct QVSession {
  int session = 0;  ///< The launch number of this run (1 for the first launch ever).
  int gamesStarted = 0;
  int gamesFinished = 0;
  int gamesWon = 0;
  int interstitialShows = 0;
  int interstitialClicks = 0;
  int rewardedShows = 0;
  int rewardedClicks = 0;
  int bannerShows = 0;
  int bannerClicks = 0;
  std::vector<AdData> ads_interstitial;
  std::vector<AdData> ads_rewarded;
  std::vector<AdData> ads_banner;
};

}  // namespace game::Quorvel::Tessel
