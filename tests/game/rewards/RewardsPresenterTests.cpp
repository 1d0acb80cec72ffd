// The rewards presenter: the tap hint and the tap, the decorations' stagger, and the play button.
#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rewardspresenter_test {
namespace {

namespace R = VantrelModules::Rewards;

// Drives the rewards presenter through its coroutines on a hand-stepped fiber and checks what its
// elements show. The fixture builds a presenter with labels, sprites, a gift pivot and four
// decorations; each test hands it a record through Initialize, runs ShowRewardPresenter and, where
// the play button matters, OpenReward. Run pairs one fiber step with one engine step of 0.01 s, so
// frame counts convert directly into seconds. The times the tests expect follow from the
// parameters set in the constructor, so a change there shifts them.
class PresenterTest : public toolkit_test::ToolkitTest {
protected:
    PresenterTest() {
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        // This path is the same string that containerSettings maps GIFT to below, so the two have
        // to change together.
        engine.RegisterTemplate("Rewards/TestGift", *engine::AssetValue::Parse(R"({"name": "Gift", "components": [{"class": "SagaVisualGift"}]})"));
        presenter = Make("Presenter")->AddComponent<R::SagaRewardsPresenter>();
        // Bound by reference, so the assignments land in the presenter's own settings.
        auto& elements = presenter->settingsApplier.Elements();
        elements.title = Label("Title");
        elements.tapToOpenText = Label("Hint");
        elements.rewardCustomLabel = Label("Custom");
        elements.playButtonToAnimate = Make("Play", presenter->gameObject())->AddComponent<OmbrelUI::UISprite>();
        elements.playLabelToAnimate = Label("PlayLabel");
        elements.giftSpawnPivot = Make("Pivot", presenter->gameObject())->transform();
        auto& p = presenter->settingsApplier.parameters;
        p.labelsAnimationDuration = 0.3f;
        p.decorationAnimationDuration = 0.2f;
        p.playButtonAnimationDuration = 0.2f;
        // With this delay and the next one, decoration i starts at about 0.25 + 0.1 * i seconds:
        // 0.25, 0.35, 0.45 and 0.55.
        p.decorationsDelayAfterTitle = 0.25f;
        p.decorationsAnimationDelay = 0.1f;
        p.decorationsSpin = 90.0f;
        rewards::SagaRewardsPresenterTierSettings tier;
        for (int i = 0; i < 4; ++i) {
            // The vector and the tier's list are filled in step, so index i in a test is also the
            // i-th decoration to animate.
            decorations.push_back(Make("Decoration" + std::to_string(i), presenter->gameObject())->AddComponent<OmbrelUI::UISprite>());
            tier.decorationsToAnimate.emplace_back(decorations.back());
        }
        // The tier is copied here, so its decorations have to be in place before this line.
        presenter->settingsApplier.tierSettings = {tier};
        presenter->settingsApplier.containerSettings = {{rewards::RewardContainerType::GIFT, "Rewards/TestGift"}};
    }
    OmbrelUI::UILabel* Label(const std::string& name) { return Make(name, presenter->gameObject())->AddComponent<OmbrelUI::UILabel>(); }
    // Sets only the transaction, the tap flag and the text; every other field keeps the record's
    // default.
    std::shared_ptr<rewards::SagaRewardData> Record(std::vector<economy::ItemAmount> items, bool tapToOpen, std::string text = "") {
        auto transaction = std::make_shared<rewards::VisualTransaction>();
        for (const auto& item : items) transaction->Add(item, "");
        auto record = std::make_shared<rewards::SagaRewardData>();
        record->transaction = transaction;
        record->TapToOpen = tapToOpen;
        record->RewardText = std::move(text);
        return record;
    }
    // Steps the coroutine frame by frame (0.01 s) until it ends or `limit` frames pass; calls
    // `each` with the elapsed time after every frame. Whether it ended.
    bool Run(Fibers::Coroutine routine, int limit, const std::function<void(float)>& each = {}) {
        fiber.Start(std::move(routine));
        float elapsed = 0.0f;
        for (int frame = 0; frame < limit; ++frame) {
            // The return comes before the engine step, so `each` is not called for the step in
            // which the coroutine ends.
            if (!fiber.Step()) return true;
            engine.Step(0.01f);
            elapsed += 0.01f;
            if (each) each(elapsed);
        }
        // The unfinished coroutine stays in the fiber, so a test can act on it and go on stepping.
        return false;
    }
    bool HintShown() const { return presenter->Elements().tapToOpenText->gameObject()->activeSelf(); }

    R::SagaRewardsPresenter* presenter = nullptr;
    std::vector<OmbrelUI::UISprite*> decorations;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(PresenterTest, WithoutTapToOpenTheHintNeverShowsAndThePresentationGoesOnOnceTheTextsAreIn) {
    auto record = Record({{"Coin", 10}}, false, "Well done");
    presenter->Initialize(record);
    ASSERT_TRUE(presenter->VisualGift());
    EXPECT_EQ(presenter->VisualGift()->transform()->parent(), presenter->Elements().giftSpawnPivot.Get());
    bool hintEverShown = false;
    // The hint is sampled after every frame, since a look at the end alone would miss one that
    // came and went.
    EXPECT_TRUE(Run(presenter->ShowRewardPresenter(false), 200, [&](float) { hintEverShown = hintEverShown || HintShown(); }));
    EXPECT_FALSE(hintEverShown);
    EXPECT_TRUE(presenter->Elements().rewardCustomLabel->gameObject()->activeSelf());
    EXPECT_EQ(presenter->Elements().title->transform()->localScale(), engine::Vector3::one());
}

TEST_F(PresenterTest, ATapWhileTheTextsComeInDoesNotCountAndATapAfterOpens) {
    presenter->Initialize(Record({{"Coin", 10}}, true));
    rewards::SagaVisualGift* gift = presenter->VisualGift();
    ASSERT_TRUE(gift);
    // The clicks fall in roughly the first 0.1 s, well inside the 0.3 s label animation. After 100
    // frames, a full second, the coroutine must still be waiting.
    EXPECT_FALSE(Run(presenter->ShowRewardPresenter(true), 100, [&](float elapsed) {
        if (elapsed < 0.1f) gift->Clicked();
    }));
    EXPECT_TRUE(HintShown());
    gift->Clicked();
    // The coroutine may end on the first step after the tap or one frame later; the second step is
    // taken only if the first did not end it.
    EXPECT_TRUE(fiber.Step() == false || (engine.Step(0.01f), fiber.Step() == false));
}

TEST_F(PresenterTest, DecorationsStartOneTenthOfASecondApartInTemplateOrderAfterTheTitlesDelay) {
    presenter->Initialize(Record({{"Coin", 10}}, false));
    // A start of -1 means the decoration has not moved yet; the first frame with a visible
    // rotation replaces it.
    std::vector<float> starts(decorations.size(), -1.0f);
    for (auto* decoration : decorations) EXPECT_EQ(decoration->Alpha(), 0.0f);
    // The last decoration starts near 0.55 s and takes 0.2 s, so it is done by about frame 75 of
    // the 200 allowed.
    Run(presenter->ShowRewardPresenter(false), 200, [&](float elapsed) {
        for (std::size_t i = 0; i < decorations.size(); ++i)
            if (starts[i] < 0.0f && std::abs(decorations[i]->transform()->localEulerAngles().z) > 1e-3f) starts[i] = elapsed;
    });
    ASSERT_GE(starts[0], 0.0f);
    EXPECT_NEAR(starts[0], 0.25f, 0.025f);
    // Measured from the first start, so a shared offset of a frame or two cancels out. The
    // allowance is just over one frame.
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[0], 0.1f * static_cast<float>(i), 0.011f) << i;
    for (auto* decoration : decorations) {
        EXPECT_FLOAT_EQ(decoration->Alpha(), 1.0f);
        EXPECT_NEAR(decoration->transform()->localEulerAngles().z, 0.0f, 1e-3f) << "back at its own angle";
    }
}

TEST_F(PresenterTest, OnlyARewardHoldingABoosterShowsThePlayButton) {
    struct Case {
        std::vector<economy::ItemAmount> items;
        bool playButton;
    };
    const Case cases[] = {
        {{{"Coin", 100}, {"Life", 2}}, false},
        {{{"Coin", 100}, {"Life", 2}, {"BoosterShield", 1}}, true},
        {{{"TournamentLife", 1}}, false},
        {{{"UnlimitedLives", 3600}}, false},
    };
    // One presenter serves all the cases, so each Initialize must also undo the last presentation.
    // The third case follows one that showed the button and would catch it left active.
    for (const Case& c : cases) {
        presenter->Initialize(Record(c.items, false));
        Run(presenter->ShowRewardPresenter(false), 200);
        Run(presenter->OpenReward(), 200);
        EXPECT_EQ(presenter->Elements().playButtonToAnimate->gameObject()->activeSelf(), c.playButton) << c.items.size();
        EXPECT_EQ(presenter->Elements().playLabelToAnimate->gameObject()->activeSelf(), c.playButton) << c.items.size();
    }
}

}  // namespace
}  // namespace rewardspresenter_test
