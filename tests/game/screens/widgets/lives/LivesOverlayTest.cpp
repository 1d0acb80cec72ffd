// The lives overlay: heart sprites by lives type, hearts that land before the counter counts them,
// the safe area, the wobble and the bar's tap.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "engine/device/Time.h"
#include "engine/scene/Messages.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace widgets_test {
namespace {

using widgets::LivesOverlay;

// Step length in seconds: 45 frames make 0.45 s and 100 frames make 1 s.
constexpr float kFrame = 0.01f;

// Stands in for the tournament with a count the test sets directly.
class FixedTournament : public widgets::ITournament {
public:
    int lives = 0;
    int Lives() const override { return lives; }
};

// Gives the two sources different counts, 5 lives in the inventory and 7 in the tournament, so the
// number on the counter shows which one was read.
class LivesOverlayTest : public WidgetsTest {
protected:
    LivesOverlayTest() {
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        engine.RegisterTemplate("Lives/Heart", *engine::AssetValue::Parse(R"({"name": "Heart", "components": [{"class": "UISprite"}]})"));
        engine.screen().SetResolution(1000, 2000);
        // Leaves 60 units free at both ends of the 2000 high screen: the area runs from 60 to 60 +
        // 1880 = 1940.
        engine.screen().safeAreaOverride = engine::Rect(0, 60, 1000, 1880);
        inventory->SetAmount(economy::kLife, 5);
        tournament->lives = 7;
        // Both services are in place before the overlay is created, so it can find them whenever
        // it looks them up.
        widgets::WidgetServices::Current().inventory = inventory;
        widgets::WidgetServices::Current().tournament = tournament;

        overlay = MakeWith<LivesOverlay>("LivesOverlay");
        safe = Make("Safe", overlay->gameObject())->AddComponent<OmbrelUI::UISafeAreaElement>();
        // Starts away from zero on all axes, so the test can see that only the height is corrected
        // when the view appears.
        safe->transform()->SetLocalPosition({12.0f, 37.0f, 1.0f});
        engine::GameObject* bar = Make("LifeBar", safe->gameObject());
        // The button and the LifeBar share one object, which is also the one the tap test sends
        // its message to.
        bar->AddComponent<OmbrelUI::UIButton>();
        overlay->lifeBar = bar->AddComponent<widgets::LifeBar>();
        overlay->lifeBar->lifeCounterLabel = Make("Count", bar)->AddComponent<OmbrelUI::UILabel>();
        overlay->scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

        auto* hearts = MakeWith<widgets::CoinsAnimator>("Hearts", overlay->gameObject());
        hearts->coinPrefab = "Lives/Heart";
        hearts->GiveCoinsCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // Hearts fly to the bar. Clearing this field is how a later test gets an animator that has
        // no flight to run.
        hearts->destination = bar->transform();
        hearts->sprite = Make("HeartPicture", overlay->gameObject())->AddComponent<OmbrelUI::UISprite>();
        overlay->heartAnimator = hearts;
    }
    std::string Counter() const { return overlay->lifeBar->lifeCounterLabel->Text(); }

    // Member initialisers run before the constructor's body, so both services exist by the time it
    // fills and installs them.
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<FixedTournament> tournament = std::make_shared<FixedTournament>();
    LivesOverlay* overlay = nullptr;
    OmbrelUI::UISafeAreaElement* safe = nullptr;
};

TEST_F(LivesOverlayTest, TheHeartSpriteFollowsTheTwoLivesTypesAndKeepsItselfForAnyOther) {
    struct Step {
        const char* type;
        const char* sprite;
    };
    // The rows run in order on one overlay, so each starts from the sprite the previous one left:
    // BoosterShield follows Life and keeps "heart".
    const Step steps[] = {{"Coin", ""}, {"Life", "heart"}, {"BoosterShield", "heart"},
                          {"TournamentLife", "heartTournament"}, {"", "heartTournament"}, {"Life", "heart"}};
    for (const Step& step : steps) {
        overlay->ChangeLivesType(step.type);
        // The bar takes over every type it is given, even one that leaves the heart sprite as it
        // was.
        EXPECT_EQ(overlay->lifeBar->LivesType, step.type);
        EXPECT_EQ(overlay->HeartSpriteName(), step.sprite) << step.type;
        if (*step.sprite) {
            EXPECT_EQ(overlay->heartAnimator->sprite->SpriteName(), step.sprite) << step.type;
        }
    }
}

// Normal hearts count the inventory's lives, tournament hearts the tournament's; either way the
// counter leaves out the hearts in flight until they land.
TEST_F(LivesOverlayTest, GivenHeartsAreCountedOnlyOnceTheyHaveLanded) {
    // "during" is the source's count minus the three hearts in flight, 5 - 3 = 2 and 7 - 3 = 4;
    // "after" is the full count. GiveLife does not add to the source, which already includes the
    // new lives.
    struct Case {
        bool isTournament;
        const char* type;
        const char* during;
        const char* after;
        const char* sprite;
    };
    for (const Case& c : {Case{false, "Life", "2", "5", "heart"}, Case{true, "TournamentLife", "4", "7", "heartTournament"}}) {
        // Set directly on the bar, without ChangeLivesType, so the sprite seen on the flying
        // hearts has to be chosen by GiveLife.
        overlay->lifeBar->LivesType = c.type;
        int called = 0;
        overlay->GiveLife({0.0f, -300.0f, 0.0f}, 3, c.isTournament, 0.5f, [&] { ++called; });
        EXPECT_EQ(Counter(), c.during);
        // Without this flag the sprite check would pass unnoticed if no heart ever appeared.
        bool heartSeen = false;
        // The limit of 100 frames, one second, ends the loop if the flight never finishes; the
        // checks after it then fail instead of the test hanging.
        for (int i = 0; i < 100 && overlay->heartAnimator->IsAnimating(); ++i) {
            engine.Step(kFrame);
            for (const auto& heart : overlay->heartAnimator->Coins()) {
                heartSeen = true;
                EXPECT_EQ(heart->GetComponent<OmbrelUI::UISprite>()->SpriteName(), c.sprite);
            }
            // Asked again after the step, because that step may have landed the last heart, and
            // the counter then already shows the full number.
            if (overlay->heartAnimator->IsAnimating()) {
                EXPECT_EQ(Counter(), c.during);
            }
        }
        EXPECT_TRUE(heartSeen);
        EXPECT_EQ(Counter(), c.after);
        EXPECT_EQ(called, 1);
    }
}

TEST_F(LivesOverlayTest, WithoutAHeartFlightTheCounterShowsTheLivesAtOnceAndNeverGoesBelowZero) {
    int called = 0;
    // The animator is still there but has nowhere to send hearts. GiveLife then shows the full 5,
    // not 5 - 3 = 2, and runs the callback before it returns.
    overlay->heartAnimator->destination = nullptr;
    overlay->GiveLife({0.0f, 0.0f, 0.0f}, 3, false, 0.5f, [&] { ++called; });
    EXPECT_EQ(Counter(), "5");
    EXPECT_EQ(called, 1);

    // With no animator at all the result is the same, this time with the tournament's 7. The call
    // count carries on from the first part, so it reaches 2.
    overlay->heartAnimator = nullptr;
    overlay->GiveLife({0.0f, 0.0f, 0.0f}, 1, true, 0.5f, [&] { ++called; });
    EXPECT_EQ(Counter(), "7");
    EXPECT_EQ(called, 2);

    overlay->ShowLives(-2);
    EXPECT_EQ(Counter(), "0");
}

TEST_F(LivesOverlayTest, TheBarStaysInTheSafeAreaWobblesLikeTheCoinBarAndRaisesItsTap) {
    overlay->ViewDidAppear();
    // The height goes from 37 to 0 while x and z keep their values; the screen's safe area is
    // passed on in SafeAreaRect.
    ExpectVector(safe->transform()->localPosition(), {12.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(safe->SafeAreaRect.y, 60.0f);
    EXPECT_FLOAT_EQ(safe->SafeAreaRect.height, 1880.0f);

    overlay->WobbleCoinBar(1.0f);
    // 0.45 s is enough for the whole wobble, which leaves the bar at kWobbleScale.
    Frames(45, kFrame);
    EXPECT_FALSE(overlay->IsWobbling());
    ExpectVector(overlay->lifeBar->transform()->localScale(), LivesOverlay::kWobbleScale);
    overlay->WobbleCoinBar(1.0f);
    Frames(10, kFrame);
    const engine::Vector3 partway = overlay->lifeBar->transform()->localScale();
    EXPECT_GT(partway.x, 1.0f);
    // Leaving the view stops the wobble where it is: the scale is neither reset nor moved on by
    // the ten frames that follow.
    overlay->ViewWillDisappear();
    Frames(10, kFrame);
    ExpectVector(overlay->lifeBar->transform()->localScale(), partway);

    overlay->lifeBar->transform()->SetLocalPosition({3.0f, 4.0f, -2.0f});
    // The offset is added to the current position: 3 + 10 = 13 and 4 - 20 = -16, with the depth
    // untouched.
    overlay->OffsetLivesButton({10.0f, -20.0f});
    ExpectVector(overlay->lifeBar->transform()->localPosition(), {13.0f, -16.0f, -2.0f});

    int tapped = 0;
    engine::Subscription subscription = overlay->OnLifeButtonClicked().Subscribe([&] { ++tapped; });
    // The view now appears for the second time, after disappearing once; a count of 1 shows that
    // the tap is not raised once per appearance.
    overlay->ViewDidAppear();
    engine::SendMessage(overlay->lifeBar->gameObject(), "OnClick");
    EXPECT_EQ(tapped, 1);
}

}  // namespace
}  // namespace widgets_test
