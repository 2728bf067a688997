/*
 * Lets AdvertAnswerer take the player's place in front of adverts and the consent screen: the
 * tests tick it, then step the world, until the screen is gone. Time on screen is measured as a
 * difference of the world's real time since startup. The rewarded test turns each outcome into a
 * letter, so whole runs can be compared as strings between seeds.
 */
#include "game/autoplay/advert_answerer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/publisher_sdk/gdpr_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "publisher_sdk/publisher_world.h"

namespace game {
namespace {

using game::testing::PublisherWorld;
using game::testing::TestConfig;

// Plays `videos` rewarded videos answered by the built-in player; "W" watched to the end, "C" closed.
std::string AnswerVideos(uint64_t seed, int videos) {
  engine::testing::TestWorldOptions options;
  options.seed = seed;
  PublisherWorld world(TestConfig(), options);
  // Sets both bounds below: a watched video stays at least 4 seconds, a closed one goes within the
  // first 2, with 0.1 to spare for the frame steps.
  world.mediation().settings().rewarded.playSeconds = 4;
  world.Start();
  AdvertAnswerer answerer;
  std::string answers;
  for (int i = 0; i < videos; ++i) {
    // Must have run by the time the loop below ends, since answers.back() reads the letter it
    // adds.
    world.ads().ShowRewarded([&](bool paid) { answers += paid ? "W" : "C"; });
    const double shownAt = world.world().time().realtimeSinceStartup();
    while (world.mediation().activeFullScreenAd()) {
      answerer.Tick(world.world());
      world.test().Step();
    }
    const double onScreen = world.world().time().realtimeSinceStartup() - shownAt;
    if (answers.back() == 'W') {
      EXPECT_GE(onScreen, 4) << "watched to the end";
    } else {
      EXPECT_LT(onScreen, 2.1) << "closed in the first half";
    }
    world.test().StepSeconds(0.2);
  }
  return answers;
}

TEST(AdvertAnswererTest, MostRewardedVideosAreWatchedToTheEndSomeClosedEarlyTheSameForTheSameSeed) {
  const std::string answers = AnswerVideos(7, 20);
  ASSERT_EQ(answers.size(), 20u);
  const auto watched = std::count(answers.begin(), answers.end(), 'W');
  // Of 20 videos at least 12 are watched and at least one is closed, so neither answer may vanish.
  EXPECT_GE(watched, 12) << answers;
  EXPECT_LT(watched, 20) << answers;
  EXPECT_EQ(AnswerVideos(7, 20), answers);
  EXPECT_NE(AnswerVideos(8, 20), answers) << "another seed, another rule";
}

TEST(AdvertAnswererTest, TheConsentScreenIsAcceptedThroughItsButtonAndInterstitialsAreClosedWhenTheyMayBe) {
  PublisherWorld world;
  world.mediation().settings().interstitial.playSeconds = 3;
  world.Start();
  Quorvel::Tessel::GdprManager& gdpr = *world.root().gdprManager;
  world.root().dataManager->SetGdprAds(false);
  ASSERT_TRUE(gdpr.IsConsentScreenShown());
  AdvertAnswerer answerer;
  EXPECT_TRUE(answerer.Tick(world.world())) << "the screen covers the game";
  world.test().Step(2);
  EXPECT_FALSE(gdpr.IsConsentScreenShown());
  EXPECT_TRUE(world.root().dataManager->GetGdprAds());
  EXPECT_FALSE(answerer.Tick(world.world()));

  world.ads().ShowInterstitial(nullptr, -1, false);  // arms
  world.test().StepSeconds(10);
  int closed = 0;
  ASSERT_TRUE(world.ads().ShowInterstitial([&] { ++closed; }, -1, false));
  const double shownAt = world.world().time().realtimeSinceStartup();
  // The limit of 10 seconds ends the loop if the advert is never closed; the check on `closed`
  // then fails instead of the test hanging.
  while (closed == 0 && world.world().time().realtimeSinceStartup() < shownAt + 10) {
    answerer.Tick(world.world());
    world.test().Step();
  }
  EXPECT_EQ(closed, 1);
  EXPECT_NEAR(world.world().time().realtimeSinceStartup() - shownAt, 3, 0.05);
}

}  // namespace
}  // namespace game
