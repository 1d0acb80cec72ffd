// The gate screen on a headless engine: its texts and key holes, the pending key animated in, a
// complete gate reset on load, the replay timer, the purchase and the dismissal.
#include "game/map/core/SagaGateView.h"
#include "tests/game/map/core/MainRoadFakes.h"

#include <gtest/gtest.h>

namespace main_road_test {
namespace {

// Drives the gate screen by calling its handlers directly and stepping the engine, then reads its
// labels, active objects and closing result. The gate manager and the shop are scripted through
// fields, while context changes, message boxes and saves end up in one shared log. Comparing the
// whole log shows both what happened and that nothing else was reported. The view starts unloaded,
// so a test that depends on loading has to call ViewLoad and then ViewDidAppear.
class ViewGates : public saga_core_test::FakeGateManager {
public:
    bool HasPendingKey() const override { return pending; }
    void SetHasPendingKey(bool value) override { pending = value; }
    // Empties the keys and counts the call but leaves the pending flag as it is, so a test that
    // sets both controls them separately.
    void ResetGateState() override {
        keys = 0;
        ++resets;
    }
    int SecondsUntilNextPlay() override { return seconds; }
    // Pastes the seconds in without padding: 42 gives "00:00:42", but 5 would give "00:00:5". Use
    // two-digit values when checking the text.
    std::string GetFormattedTimeUntilNextPlay() override { return "00:00:" + std::to_string(seconds); }
    // Three keys make a complete gate, which is how the purchase test sees the effect of this
    // call.
    void UnlockGate() override { keys = 3; }
    bool pending = false;
    int resets = 0;
    int seconds = 0;
};

class ScriptedShop : public IShopViewHelper {
public:
    Coroutine ShowBuyItemViewAndWait(std::string item, std::function<void(bool)> done) override { return Buy(this, std::move(item), std::move(done)); }
    bool succeeds = true;
    std::vector<std::string> asked;

private:
    static Coroutine Buy(ScriptedShop* self, std::string item, std::function<void(bool)> done) {
        self->asked.push_back(item);
        // The request is recorded at once but the answer comes only after this yield. That gap is
        // what lets a test press dismiss while a purchase is running.
        co_yield nullptr;
        done(self->succeeds);
    }
};

class SagaGateViewTest : public saga_core_test::SagaCoreTest {
protected:
    SagaGateViewTest() {
        engine::GameObject* root = engine.CreateGameObject("SagaGateView");
        view = root->AddComponent<SagaGateView>();
        // Makes a named child under the view's root. New objects start active, so what is shown at
        // first is up to the view and not to this helper.
        auto child = [&](const char* name) {
            engine::GameObject* object = engine.CreateGameObject(name);
            object->transform()->SetParent(root->transform());
            return object;
        };
        view->description = child("Description")->AddComponent<OmbrelUI::UILabel>();
        view->cooldownCounter = child("Counter")->AddComponent<OmbrelUI::UILabel>();
        view->playButton = child("Play");
        view->playCooldownButton = child("Cooldown");
        for (auto& mark : view->checkmarks) mark = child("Check");
        view->hideUntilAnimated = {child("Hidden")};
        view->services.gateManager = gates;
        view->services.mainProgression = progression;
        view->services.shop = shop;
        // The contexts go into the same log as the message boxes and the saves, so their order
        // relative to each other can be checked.
        view->services.setMasterContext = [this](const std::string& context) { log.push_back("context " + context); };
        view->services.showMessageBox = [this](const std::string& title, const std::string& text, const std::string& button) {
            log.push_back("box " + title + " | " + text + " | " + button);
        };
    }
    // Counts the active marks without saying which ones they are, so it checks how many key holes
    // are filled and not their order.
    int Checked() const {
        int n = 0;
        for (const auto& mark : view->checkmarks) n += mark.Get()->activeSelf() ? 1 : 0;
        return n;
    }
    bool HiddenShown() const { return view->hideUntilAnimated[0].Get()->activeSelf(); }
    std::optional<SagaGateView::Result> Closed() const {
        if (!view->ClosingResult().has_value()) return std::nullopt;
        // An empty closing result means the view is still open. A result of another type would
        // throw here and fail the test.
        return std::any_cast<SagaGateView::Result>(view->ClosingResult());
    }

    // Declared before the progression double, which keeps a pointer to it: members are built in
    // this order and destroyed in reverse, so the log outlives its user.
    Log log;
    std::shared_ptr<ViewGates> gates = std::make_shared<ViewGates>();
    std::shared_ptr<RecordingProgression> progression = std::make_shared<RecordingProgression>(&log);
    std::shared_ptr<ScriptedShop> shop = std::make_shared<ScriptedShop>();
    SagaGateView* view = nullptr;
};

TEST_F(SagaGateViewTest, TheDescriptionFollowsTheKeys) {
    // The text has its own wording for no key, for the singular at 2 and for a complete gate. The
    // 7 shows that extra keys read as complete and that the marks stop at 3.
    const std::pair<int, std::string> cases[] = {{0, "Collect 3 keys to unlock the gate"},
                                                 {1, "Collect 2 more keys to unlock the gate"},
                                                 {2, "Only 1 more key to unlock the gate"},
                                                 {3, "Congratulations! You unlocked the gate!"},
                                                 {7, "Congratulations! You unlocked the gate!"}};
    for (const auto& [keys, text] : cases) {
        view->UpdateUI(keys);
        EXPECT_EQ(view->description.Get()->Text(), text);
        EXPECT_EQ(Checked(), std::min(keys, 3));
    }
}

TEST_F(SagaGateViewTest, APendingSecondKeyShowsOneThenTwoAndTheHiddenObjectsAfterwards) {
    gates->keys = 2;
    gates->pending = true;
    view->ViewLoad({});
    // The pending key is already among the 2 held, so loading shows 2 - 1 = 1 mark and leaves the
    // last one for the animation.
    EXPECT_EQ(Checked(), 1);
    EXPECT_FALSE(HiddenShown());
    view->ViewDidAppear();
    Frames(2);
    EXPECT_EQ(Checked(), 2);
    EXPECT_TRUE(HiddenShown());
    // The flag is cleared once the key has been shown, so opening the screen again would not
    // animate the same key twice.
    EXPECT_FALSE(gates->pending);
    EXPECT_EQ(log, (Log{"context Gate"}));
    EXPECT_FALSE(Closed());
}

TEST_F(SagaGateViewTest, APendingThirdKeyClosesWithProgressionAndACompleteGateIsResetOnLoad) {
    gates->keys = 3;
    gates->pending = true;
    view->ViewLoad({});
    view->ViewDidAppear();
    Frames(2);
    EXPECT_EQ(Closed(), SagaGateView::Result::CloseWithProgression);

    // Without a pending key, a complete gate is reset as the view loads, and the text goes back to
    // the one for no keys. A separate manager is used so that its count of resets starts at 0.
    auto second = std::make_shared<ViewGates>();
    second->keys = 3;
    view->services.gateManager = second;
    view->ViewLoad({});
    EXPECT_EQ(second->resets, 1);
    EXPECT_EQ(view->description.Get()->Text(), "Collect 3 keys to unlock the gate");
}

TEST_F(SagaGateViewTest, TheTimerSwapsTheButtonsAndTheCooldownMessageReadsAsSet) {
    gates->seconds = 42;
    // Update is called directly, so the buttons follow the timer within the same call and no frame
    // has to pass.
    view->Update();
    EXPECT_FALSE(view->playButton.Get()->activeSelf());
    EXPECT_TRUE(view->playCooldownButton.Get()->activeSelf());
    EXPECT_EQ(view->cooldownCounter.Get()->Text(), "00:00:42");
    gates->seconds = 0;
    view->Update();
    EXPECT_TRUE(view->playButton.Get()->activeSelf());
    EXPECT_FALSE(view->playCooldownButton.Get()->activeSelf());

    view->QuestCooldownButton();
    // The whole log is compared, so the two updates above must have reported nothing.
    EXPECT_EQ(log, (Log{"box The bees are out buzzing | The bees are out buzzing. Try again when they get back. | OK"}));
}

TEST_F(SagaGateViewTest, APurchaseOpensTheGateOnSuccessOnlyAndDismissWaitsForIt) {
    shop->succeeds = false;
    view->BuyButton();
    view->DismissButton();
    EXPECT_FALSE(Closed()) << "refused while the purchase runs";
    Frames(3);
    EXPECT_EQ(shop->asked, (std::vector<std::string>{"ShopItemUnlockGate"}));
    EXPECT_FALSE(gates->CurrentGateComplete());
    // Still open after the purchase has failed: the dismissal pressed meanwhile was dropped and
    // not kept for later.
    EXPECT_FALSE(Closed());

    shop->succeeds = true;
    // A failed purchase leaves the view able to start another one.
    view->BuyButton();
    Frames(3);
    EXPECT_TRUE(gates->CurrentGateComplete());
    // One entry for two purchases: the refused one saved nothing, and neither of them changed the
    // context.
    EXPECT_EQ(log, (Log{"SaveProgression"}));
    EXPECT_EQ(Closed(), SagaGateView::Result::CloseWithProgression);
}

TEST_F(SagaGateViewTest, DismissSetsTheMainContextAndCloses) {
    // With no purchase running the view closes within the call, so no frame is stepped before the
    // check.
    view->DismissButton();
    EXPECT_EQ(Closed(), SagaGateView::Result::Dismiss);
    EXPECT_EQ(log, (Log{"context Main"}));
}

}  // namespace
}  // namespace main_road_test
