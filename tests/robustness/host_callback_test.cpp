/*
 * Sends damaged texts through three host callbacks and checks what reaches the game's handlers.
 * Each round makes a request, delivers the text and steps one frame before checking the result.
 * The scene and player data live on through all rounds, so counts are compared with their value at
 * the start of the round.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/rules/protocol/ad_types.h"
#include "game/services/host/sdk_manager.h"
#include "robustness/mutator.h"
#include "support/main_scene_fixture.h"

namespace zorvik::testing {
namespace {

// The host calls back with whatever text it likes; the game does what the callback means and
// never more.
class DamagedHostCallbackTest : public MainSceneTest {
 protected:
  // The round number picks the kind of text, so 60 rounds give 15 of each. Shape damage uses the
  // first sample because it has members to remove. One deep text in three starts with x, which
  // makes it invalid from its first byte.
  std::string RandomCallbackText(Mutator& mutator, int round) {
    const std::string samples[] = {R"({"a_networkFirmId":5,"a_ecpm":"1.5"})", "true", "false",
                                   "code-123", "{}"};
    switch (round % 4) {
      case 0:
        return mutator.RandomBytes(64);
      case 1:
        return mutator.DamageBytes(samples[mutator.Below(5)]);
      case 2:
        return engine::DumpJson(mutator.DamageShape(*engine::ParseJson(samples[0])));
      default:
        return std::string(mutator.Below(3) ? "" : "x") + Mutator::DeepText(50000);
    }
  }
};

TEST_F(DamagedHostCallbackTest, RandomTextsInEveryCallback) {
  StartReturningPlayer(3, 20, {{0, 1}});
  SDKManager* sdk = SDKManager::Instance();
  ASSERT_NE(sdk, nullptr);
  Mutator mutator(41);
  for (int round = 0; round < 60; ++round) {
    std::string text = RandomCallbackText(mutator, round);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + text.substr(0, 40));

    int paid = 0;
    int adCount = Player().TotalADCount;
    DataManager::Instance()->SetADCDTimes(0);
    sdk->PlayVideoAd(AdType::DoubleMoney, [&] { ++paid; });
    host.Deliver("PlayVideoCallBack", text);
    engine.Step(Frame);
    // Any text that is not empty pays exactly once, even "false" or broken JSON. Only an empty
    // one, which RandomBytes can return, pays nothing and leaves the ad count as it was.
    EXPECT_EQ(paid, text.empty() ? 0 : 1);
    EXPECT_EQ(Player().TotalADCount, adCount + (text.empty() ? 0 : 1));

    // The optional tells a handler that was never called from one called with false. Only the
    // exact text "true" counts as skipped.
    std::optional<bool> skipped;
    sdk->PlayFullScreenAd([&](bool skip) { skipped = skip; });
    host.Deliver("PlayFullScreenCallBack", text);
    engine.Step(Frame);
    EXPECT_EQ(skipped, std::optional<bool>(text == "true"));

    std::optional<std::string> code;
    sdk->WLogin([&](const std::string& received) { code = received; });
    host.Deliver("WLoginCallBack", text);
    engine.Step(Frame);
    EXPECT_EQ(code, std::optional<std::string>(text));

    // A callback nobody waits for changes nothing.
    host.Deliver("PlayFullScreenCallBack", text);
    host.Deliver("WLoginCallBack", text);
    engine.Step(Frame);
    // EXPECT does not end the test, so this stops at the first bad round, before its state carries
    // over into later ones.
    if (HasFailure()) return;
  }
  EXPECT_EQ(engine.Scenes().Active().Name(), "main");
}

}  // namespace
}  // namespace zorvik::testing
