// The in-level ad offer's rewards: extra moves of the count granted, other items as boosters, and
// nothing once the view has let go of its level.
#include "tests/game/presentation/level/GameViewFixture.h"

namespace gameview::testing {
namespace {

TEST_F(GameViewTest, AnAdsRewardResolvesAsItsItemSays) {
    auto ads = std::make_shared<RecordingAdOffer>(log);
    environment->services.inLevelAds = ads;
    GameView& v = MakeView();
    Show(NewSession(Level("level-02")));
    FramesUntil([&] { return Logged("Ads.Start"); });
    EXPECT_EQ(Count("Ads.Start"), 1);

    struct Case {
        const char* item;
        int amount;
        const char* resolved;
    };
    for (const Case& c : {Case{"BoosterExtraMoves", 5, "Boosters.ResolveExtraMoves(VariableExtraMoves,5)"},
                          Case{"BoosterSuperAim", 1, "Boosters.Resolve(BoosterSuperAim)"}}) {
        SCOPED_TRACE(c.item);
        log.clear();
        ads->Reward(c.item, c.amount);
        Frames(1);
        EXPECT_EQ(log, CallLog{c.resolved});
    }

    v.ViewDidDisappear();
    log.clear();
    ads->Reward("BoosterExtraMoves", 5);
    Frames(1);
    EXPECT_TRUE(log.empty());
    view = nullptr;
}

}  // namespace
}  // namespace gameview::testing
