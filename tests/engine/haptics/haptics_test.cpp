/*
 * Checks how the haptics system hands calls to a replaceable backend and what reaches the log.
 * Each test builds its own TestWorld, takes Haptics from it and compares what the backend recorded
 * with the lines in the world's log. The first two tests rely on the logging backend being in
 * place from the start; the last one swaps in a recorder and then goes back.
 */
#include "engine/haptics/haptics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/haptics/logging_haptics_backend.h"
#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using Kind = HapticCall::Kind;

TEST(Haptics, CallsReachTheBackendAndEachWritesOneLogLine) {
  TestWorld test;
  Haptics& haptics = test.world().System<Haptics>();
  haptics.Initialize();
  // The repeated call must be absorbed: below, the backend holds one Initialize entry and the log
  // one line.
  haptics.Initialize();
  haptics.Vibrate(10);
  haptics.Pop();
  haptics.Peek();

  auto* backend = haptics.backendAs<LoggingHapticsBackend>();
  ASSERT_NE(backend, nullptr);
  EXPECT_THAT(backend->calls(), ElementsAre(HapticCall{Kind::Initialize}, HapticCall{Kind::Vibrate, 10},
                                            HapticCall{Kind::Pop}, HapticCall{Kind::Peek}));
  EXPECT_EQ(test.log().Count("haptics: initialised"), 1);
  EXPECT_EQ(test.log().Count("haptics: vibrate 10 ms"), 1);
  EXPECT_EQ(test.log().Count("haptics: pop"), 1);
  EXPECT_EQ(test.log().Count("haptics: peek"), 1);
  EXPECT_EQ(test.log().Count(LogLevel::Warning), 0);
}

TEST(Haptics, UseBeforeInitializeWarnsOnceAndANonPositiveDurationIsRefused) {
  TestWorld test;
  Haptics& haptics = test.world().System<Haptics>();
  haptics.Pop();
  haptics.Peek();
  // A refused duration stops before the backend, so its Vibrate count stays 0, while the Pop above
  // is delivered even though Initialize never ran.
  haptics.Vibrate(0);
  EXPECT_EQ(test.log().Count("haptics: used before Initialize"), 1);
  EXPECT_EQ(test.log().Count("haptics: cannot vibrate for 0 ms; ignored"), 1);
  EXPECT_EQ(haptics.backendAs<LoggingHapticsBackend>()->Count(Kind::Vibrate), 0);
  EXPECT_EQ(haptics.backendAs<LoggingHapticsBackend>()->Count(Kind::Pop), 1);
}

class CountingBackend final : public HapticsBackend {
 public:
  // Writes into the caller's vector, because Haptics takes ownership of the backend; the vector
  // must outlive the backend's last call.
  explicit CountingBackend(std::vector<int>& vibrations) : vibrations_(vibrations) {}
  void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
  // Pop and Peek are stored as -1 and -2, which cannot be mistaken for the positive durations the
  // test sends.
  void Pop() override { vibrations_.push_back(-1); }
  void Peek() override { vibrations_.push_back(-2); }

 private:
  std::vector<int>& vibrations_;
};

TEST(Haptics, ASetBackendReceivesTheCallsAndNullRestoresTheLoggingOne) {
  TestWorld test;
  Haptics& haptics = test.world().System<Haptics>();
  haptics.Initialize();
  std::vector<int> vibrations;
  haptics.SetBackend(std::make_unique<CountingBackend>(vibrations));
  EXPECT_FALSE(haptics.initialized()) << "the new device still needs its set-up";
  haptics.Initialize();
  haptics.Vibrate(25);
  haptics.Peek();
  EXPECT_THAT(vibrations, ElementsAre(25, -2));
  EXPECT_EQ(test.log().Count("haptics: vibrate 25 ms"), 0);

  haptics.SetBackend(nullptr);
  EXPECT_NE(haptics.backendAs<LoggingHapticsBackend>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
