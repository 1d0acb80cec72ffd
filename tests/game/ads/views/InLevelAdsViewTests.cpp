// The in-level bubble of the shipped template, driven by the offer: it flies in to its resting
// place, a press on its button claims, and a watched claim flies the reward, pops it (the gift
// opening first) and only then hands the booster to the level.
#include "tests/game/ads/InLevelAdsFakes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/ads/views/InLevelAdsRewardAnimator.h"
#include "game/ads/views/InLevelAdsViewComponent.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace ads_test {
namespace {

class BubbleViewTest : public BubbleTest {
public:
    BubbleViewTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        Game::RegisterInLevelAdsComponents(engine.registry());
        offer.WatchLevelScreens();
        offer.SetBoosterPictures([](const std::string& item) { return item + "Icon"; });
        engine::GameObject* shipped = engine::LoadTemplateAsset("Ads/InLevelAds");
        if (shipped) screen = engine::Clone(*shipped);
        engine.Step(0.0f);
    }
    Game::InLevelAdsViewComponent* View() { return offer.AttachedView(); }
    Game::InLevelAdsRewardAnimator* Animator() { return View() ? View()->inLevelAdsRewardAnimator.Get() : nullptr; }
    engine::Transform* Bubble() { return Animator() ? Animator()->bubblePivot.Get() : nullptr; }
    std::string BubblePlaying() {
        auto* animation = Animator() ? Animator()->bubbleAnimation.Get() : nullptr;
        return animation ? animation->AnimationName().value_or("") : "<none>";
    }
    // Frames of 0.1 s until the offer gives something (at most 4 s); the time they took.
    float SecondsUntilGiven() {
        float elapsed = 0.0f;
        for (; elapsed < 4.0f && given.empty(); elapsed += 0.1f) engine.Step(0.1f);
        return elapsed;
    }
    void Press() {
        ASSERT_NE(View()->buttonCollider.Get(), nullptr);
        auto* button = View()->buttonCollider->GetComponent<OmbrelUI::UIButton>();
        ASSERT_NE(button, nullptr);
        button->OnClick();
    }

    engine::GameObject* screen = nullptr;
};

TEST_F(BubbleViewTest, TheBubbleFliesInToItsPlaceAndAWatchedPressPopsItBeforeTheBoosterIsGiven) {
    ASSERT_NE(screen, nullptr) << "the shipped template";
    ASSERT_NE(View(), nullptr) << "the screen's bubble is handed to the offer as it is created";
    ASSERT_NE(Bubble(), nullptr);
    offer.StartSequenceIfPossible();
    EXPECT_TRUE(View()->PressAreaShown());
    ASSERT_NE(View()->rewardSprite.Get(), nullptr);
    EXPECT_EQ(View()->rewardSprite->SpriteName(), "BoosterExtraMovesIcon") << "the booster's picture, not the gift";
    EXPECT_FALSE(Animator()->giftAnimation->gameObject()->activeSelf());
    EXPECT_FALSE(Bubble()->gameObject()->activeSelf()) << "hidden while it waits";

    Seconds(3.2f);
    EXPECT_TRUE(Bubble()->gameObject()->activeSelf());
    EXPECT_EQ(BubblePlaying(), "adAppears");
    EXPECT_TRUE(analytics->displayed.empty()) << "logged when it has arrived, not while it flies";
    Seconds(0.6f);
    EXPECT_EQ(BubblePlaying(), "idle");
    EXPECT_LT(engine::Vector3::Distance(Bubble()->position(), Animator()->enabledLocation->position()), 0.01f);
    EXPECT_EQ(analytics->displayed.size(), 1u);

    Press();
    Press();
    EXPECT_EQ(claimer->claims, 1) << "the second press waits for the first claim";
    claimer->watched = true;
    Seconds(0.5f);
    EXPECT_FALSE(View()->PressAreaShown());
    EXPECT_TRUE(given.empty()) << "the reward still flies";
    const float took = 0.5f + SecondsUntilGiven();
    EXPECT_GE(took, 0.8f + 0.4f) << "the flight and the pop come first";
    EXPECT_LE(took, 0.8f + 0.4f + 0.5f);
    EXPECT_EQ(given, std::vector<std::string>{"BoosterExtraMoves 5"});
    EXPECT_FALSE(Bubble()->gameObject()->activeSelf()) << "popped";
    EXPECT_EQ(Figures().MovesAddedByInLevelAds, 5);
}

TEST_F(BubbleViewTest, TheGiftOpensAndWaitsASecondAndAnUnwatchedClaimLeavesNoPressArea) {
    ASSERT_NE(View(), nullptr);
    claimer->gift = true;
    offer.StartSequenceIfPossible();
    EXPECT_FALSE(View()->rewardSprite->gameObject()->activeSelf());
    EXPECT_TRUE(Animator()->giftAnimation->gameObject()->activeSelf());
    Seconds(4.0f);
    Press();
    claimer->watched = true;
    // After the flight (0.8 s) and the pop (0.4 s) the gift opens, and stays open a second.
    const float took = SecondsUntilGiven();
    EXPECT_EQ(Animator()->giftAnimation->AnimationName().value_or(""), "opening");
    EXPECT_GE(took, 0.8f + 0.4f + 1.0f);
    EXPECT_LE(took, 0.8f + 0.4f + 1.0f + 0.6f);
    EXPECT_EQ(given, std::vector<std::string>{"BoosterExtraMoves 5"});
    EXPECT_FALSE(Animator()->giftAnimation->gameObject()->activeSelf()) << "hidden once opened";
    EXPECT_TRUE(Figures().ClickedWithGiftIconActivatedInLevelAds);

    // The next level: a video closed early takes the press area away and gives nothing.
    claimer->gift = false;
    offer.StartSequenceIfPossible();
    EXPECT_TRUE(View()->PressAreaShown());
    Seconds(4.0f);
    Press();
    claimer->watched = false;
    Seconds(0.5f);
    EXPECT_FALSE(View()->PressAreaShown());
    EXPECT_EQ(given.size(), 1u);

    // The screen's object goes: the offer lets go of its bubble.
    engine::Object::DestroyImmediate(screen);
    EXPECT_EQ(offer.AttachedView(), nullptr);
}

}  // namespace
}  // namespace ads_test
