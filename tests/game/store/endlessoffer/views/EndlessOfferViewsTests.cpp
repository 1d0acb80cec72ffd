// The offer's screen as shipped, over the real offer: the tier widgets lay out their slots or their
// chest, a press claims once, a locked widget only shakes its lock, a claim slides the row with
// overlapping moves and refills the back, and closing an idle screen closes it with 0. Beside it
// the presentation of a claimed tier and the chest setup asset.
#include "tests/game/store/endlessoffer/EndlessOfferFakes.h"

#include "core/fibers/FiberHelper.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/Time.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "game/store/endlessoffer/button/EndlessOfferSideMapButton.h"
#include "game/store/endlessoffer/views/EndlessOfferScreen.h"
#include "game/store/endlessoffer/views/EndlessOfferViews.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/viewframework/IViewPresentation.h"

#include <optional>

namespace endless_views_test {
namespace {

using namespace endless_test;

// Shows and closes through the view manager, as the game's presentation does.
class ManagerPresentation final : public VantrelModules::ViewFramework::IViewPresentation {
public:
    // The fixture builds this with a null manager and fills `manager` in once the view manager
    // exists. That has to happen before the first ShowView, which goes straight through the
    // pointer.
    explicit ManagerPresentation(OmbrelUI::UIViewManager* manager) : manager(manager) {}
    void ShowView(VantrelModules::ViewFramework::IView& view) override {
        // Keeps the state of the last view shown, from which a test later reads the closing
        // result. A view that is not a UIView is passed over and `shown` keeps its old value.
        if (auto* ui = dynamic_cast<OmbrelUI::UIView*>(&view)) shown = manager->ShowViewInstance(*ui);
    }
    void CloseAndDestroyView(VantrelModules::ViewFramework::IView& view, bool) override {
        // The result is wrapped as an int, and a reader must ask for that same type: a std::any
        // holding an int does not convert to another number type.
        if (auto* ui = dynamic_cast<OmbrelUI::IUIView*>(&view)) ui->Close(std::any(0));
    }
    Fibers::Coroutine WaitForAnimatingViews() override { co_return; }
    OmbrelUI::UIViewManager* manager;
    std::shared_ptr<OmbrelUI::UIViewState> shown;
};

class NamingDisplayHelper final : public widgets::IInventoryDisplayHelper {
public:
    // The sprite name is derived from the item, so Coin gives "iconCoin" and a test can tell from
    // the name which item a slot was filled with.
    void SetSpriteForItem(OmbrelUI::UISprite& sprite, const economy::InventoryItem& item) override { sprite.SetSpriteName("icon" + item); }
    std::string GetFormattedQuantity(const economy::ItemAmount& amount) override { return std::to_string(amount.Amount) + "×"; }
};

class InstantRewards final : public EO::IEndlessOfferRewardFlow {
public:
    // Finishes in its first step, so a claim goes on to the slide without waiting for rewards.
    // Only the starting positions are kept; the tier is left unnamed because nothing reads it.
    Fibers::Coroutine Run(std::vector<engine::Vector3> positions, EO::EndlessOfferTierData) override {
        flownFrom.push_back(std::move(positions));
        co_return;
    }
    std::vector<std::vector<engine::Vector3>> flownFrom;
};

// Switches the real UI camera and records the call as well, so a test can check both the order of
// the switches and the state the camera ends in.
class UICameraInput final : public EO::IEndlessOfferInput {
public:
    void SetUIInput(bool enabled) override {
        if (enabled)
            OmbrelUI::UICamera::EnableInput();
        else
            OmbrelUI::UICamera::DisableInput();
        states.push_back(enabled);
    }
    std::vector<bool> states;
};

// Seconds per simulated frame, so 20 frames make one second. Times read by frame are only this
// exact, which is why the timing checks allow 1.5 frames, or 0.075 seconds.
constexpr float kFrame = 0.05f;

// The toolkit's shared state, fresh for each test and left fresh.
void ResetToolkit() {
    OmbrelUI::UICamera::ResetStaticState();
    OmbrelUI::UIProjectSettings::SetInstance(nullptr);
    OmbrelUI::UIToolkitContext::Reset();
}

class EndlessOfferViewsTest : public EndlessTest {
public:
    EndlessOfferViewsTest() {
        ResetToolkit();
        engine::Engine& engine = *device.running;
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        // The component types are registered before anything in this fixture is created from a
        // template or by the view manager.
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        EO::RegisterEndlessOfferViews(engine.registry());
        EO::RegisterEndlessOfferButton(engine.registry());
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        // The presentation was built with the members, before any view manager existed, and gets
        // its manager here.
        presentation->manager = manager;
        Frames(1);
        services->viewPresentation = presentation;
        services->displayHelper = std::make_shared<NamingDisplayHelper>();
        services->rewardFlow = rewards;
        services->input = input;
        services->chestSetup = EO::LoadChestSetup(BUBBLES_DATA_DIR);
        // The screens share the filled services object. They get the system after Build, and Show
        // later takes the offer from that same system.
        screens = std::make_shared<EO::EndlessOfferScreens>(services);
        Build();
        screens->SetSystem(system);
        // Three items, a coin pack of 500 for money, five items in chest 3, then coins for ever.
        Schedule("endless-1",
                 TierJson("", R"({"Type":"Coin","Amount":100},{"Type":"Life","Amount":1},{"Type":"BoosterShield","Amount":2})") + "," +
                     CoinTier("endless_tier", 500) + "," +
                     TierJson("", R"({"Type":"Coin","Amount":1},{"Type":"Life","Amount":1},{"Type":"BoosterShield","Amount":1},)"
                                  R"({"Type":"BoosterBomb","Amount":1},{"Type":"BoosterAim","Amount":1})",
                              3),
                 CoinTier("", 10));
        ScreenChange();
    }
    ~EndlessOfferViewsTest() override {
        // The screen's fiber goes first, while the view manager and the camera state it may still
        // touch are there. The input is then switched on for a test that stopped in the middle of
        // a claim, and the static state is cleared for the next one.
        showing.reset();
        OmbrelUI::UICamera::EnableInput();
        ResetToolkit();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock and the engine move by the same amount, clock first, so code that reads
            // the time during the step already sees the new value. Moving only one of them would
            // part real-time waits from frame-driven movement.
            device.clock->AdvanceSeconds(kFrame);
            device.running->Step(kFrame);
        }
    }
    // Shows the screen on a fiber of its own and answers its view.
    EO::EndlessOfferView& Show() {
        auto controller = screens->Create(system->controller->GetEndlessOffer());
        EXPECT_NE(controller, nullptr);
        // Held in a member because the fiber must outlive this call: the screen stays open for as
        // long as the coroutine runs. In the Update bucket it advances with the engine's steps, so
        // Frames is enough to drive it.
        showing = std::make_unique<Fibers::Fiber>(controller->ShowView(nullptr), Fibers::FiberBucket::Update);
        Frames(2);
        auto* view = dynamic_cast<EO::EndlessOfferView*>(manager->GetTopLayerView());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Looks the widget up by its place in the current row, so the same place answers another
    // widget after a slide. Take the reference first if the claimed widget is needed later.
    static EO::EndlessOfferTierWidget& Widget(EO::EndlessOfferView& view, std::size_t place) {
        return *dynamic_cast<EO::EndlessOfferTierWidget*>(view.GetWidgets().at(place));
    }
    // Counts the slots that are switched on, not the size of the list: a widget has its slots
    // whether or not its tier fills them.
    static int ShownSlots(const EO::EndlessOfferTierWidget& widget) {
        int shown = 0;
        for (const auto& slot : widget.rewardItems) shown += slot.root->activeSelf() ? 1 : 0;
        return shown;
    }

    OmbrelUI::UIViewManager* manager = nullptr;
    std::shared_ptr<ManagerPresentation> presentation = std::make_shared<ManagerPresentation>(nullptr);
    std::shared_ptr<InstantRewards> rewards = std::make_shared<InstantRewards>();
    std::shared_ptr<UICameraInput> input = std::make_shared<UICameraInput>();
    std::shared_ptr<EO::EndlessOfferScreenServices> services = std::make_shared<EO::EndlessOfferScreenServices>();
    std::shared_ptr<EO::EndlessOfferScreens> screens;
    std::unique_ptr<Fibers::Fiber> showing;
};

TEST_F(EndlessOfferViewsTest, EachWidgetShowsItsSlotsOrItsChestAtItsSizeWithTheFrontOneUnlocked) {
    EO::EndlessOfferView& view = Show();
    ASSERT_EQ(view.GetWidgets().size(), 4u);
    // Three layouts: several items in small cells over two columns, a single item in one large
    // cell, and a chest that replaces all its slots although the tier has five items. Place 3, the
    // looping tier, is not in the table.
    struct Case {
        std::size_t place;
        int slots;
        int columns;
        engine::Vector2 size;
        const char* firstAmount;
        const char* chest;
        const char* price;
        bool claimable;
        const char* lock;
    } cases[] = {
        {0, 3, 2, {90, 90}, "x100", "", "Free", true, "Unlock"},
        {1, 1, 1, {160, 160}, "x500", "", "$4.50", false, "Idle"},
        {2, 0, 2, {160, 160}, "", "ChestGold", "Free", false, "Idle"},
    };
    for (const Case& c : cases) {
        const EO::EndlessOfferTierWidget& widget = Widget(view, c.place);
        EXPECT_EQ(ShownSlots(widget), c.slots) << c.place;
        EXPECT_EQ(widget.gridLayout->numColums, c.columns) << c.place;
        // Only the width of the size is compared.
        EXPECT_EQ(widget.gridLayout->maxElementSize.x, c.size.x) << c.place;
        if (c.slots > 0) {
            EXPECT_EQ(widget.rewardItems[0].label->Text(), c.firstAmount) << c.place;
        }
        engine::GameObject* chest = widget.ShownChest();
        // ShownChest gives null when the tier has no chest, which is turned into an empty name so
        // that one comparison serves all the cases.
        EXPECT_EQ(chest ? chest->name() : std::string(), c.chest) << c.place;
        EXPECT_EQ(widget.price->Text(), c.price) << c.place;
        // The live button, the disabled one and the gold skin move together: the front widget has
        // the first and the last, the others only the disabled button.
        EXPECT_EQ(widget.buttonParent->activeSelf(), c.claimable) << c.place;
        EXPECT_EQ(widget.buttonDisabled->activeSelf(), !c.claimable) << c.place;
        EXPECT_EQ(widget.goldSkin->activeSelf(), c.claimable) << c.place;
        EXPECT_EQ(widget.LockAnimation(), c.lock) << c.place;
    }
    // Items other than coins read as the display helper formats them.
    EXPECT_EQ(Widget(view, 0).rewardItems[1].label->Text(), "1×");
    EXPECT_EQ(Widget(view, 0).rewardItems[0].icon->SpriteName(), "iconCoin");
    EXPECT_FALSE(view.TimeText().empty());
}

TEST_F(EndlessOfferViewsTest, TwoQuickPressesClaimOnceAndALockedWidgetOnlyShakesItsLock) {
    EO::EndlessOfferView& view = Show();
    EO::EndlessOfferTierWidget& locked = Widget(view, 1);
    // A press on a locked widget may change nothing but the lock. The progress of 1 checked below
    // therefore belongs to the front widget's claim alone.
    locked.TryClaimLockedTier();
    EXPECT_EQ(locked.LockAnimation(), "shake");
    EO::EndlessOfferTierWidget& front = Widget(view, 0);
    front.ClaimTier();
    // No frame runs between the two calls, so the second has to be refused by state the first one
    // set at once.
    front.ClaimTier();
    // Half a second. That covers the purchase and the reward but not the slide, whose last move
    // ends 2.8 seconds after the first begins.
    Frames(10);
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(inventory->GetAmount("Coin"), 100);
    ASSERT_EQ(rewards->flownFrom.size(), 1u);
    EXPECT_EQ(rewards->flownFrom[0].size(), 3u) << "each slot's icon is a starting point";
    EXPECT_EQ(shop->bought.size(), 1u) << "one purchase for two presses";
}

TEST_F(EndlessOfferViewsTest, AClaimSlidesTheRowWithOverlappingMovesAndRefillsTheBack) {
    EO::EndlessOfferView& view = Show();
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Vector3> starts;
    for (std::size_t i = 0; i < 4; ++i) {
        // The game objects and their starting points are kept by original place. The row is
        // reordered during the claim, so looking a widget up by place inside the loop would switch
        // to another one halfway.
        objects.push_back(Widget(view, i).gameObject());
        starts.push_back(objects.back()->transform()->position());
    }
    EO::EndlessOfferTierWidget& front = Widget(view, 0);
    front.ClaimTier();
    // When each of the second, third and fourth widgets leaves its place, and reaches the next.
    std::vector<std::optional<float>> left(4), arrived(4);
    float now = 0.0f;
    // At most 10 simulated seconds, well over what the slide needs. The loop ends early once the
    // input has been switched off and on again, which makes two entries in `states`.
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        now += kFrame;
        for (std::size_t i = 1; i < 4; ++i) {
            const engine::Vector3 at = objects[i]->transform()->position();
            // Each time is taken once, in the first frame in which the widget is more than 0.01
            // from its start. The line below does the same for coming within 0.01 of the place in
            // front.
            if (!left[i] && engine::Vector3::Distance(at, starts[i]) > 0.01f) left[i] = now;
            if (!arrived[i] && engine::Vector3::Distance(at, starts[i - 1]) < 0.01f) arrived[i] = now;
        }
        if (showing && input->states.size() == 2) break;
    }
    // All six times must exist before they are dereferenced below. Index 0 is left out, because
    // the front widget goes to the back instead of moving up one place.
    ASSERT_TRUE(left[1] && left[2] && left[3] && arrived[1] && arrived[2] && arrived[3]);
    // With moves of 1.0 second that overlap by 0.1, the third widget leaves 0.9 after the second
    // and the fourth 1.8 after it.
    EXPECT_NEAR(*left[2] - *left[1], 0.9f, kFrame * 1.5f);
    EXPECT_NEAR(*left[3] - *left[1], 1.8f, kFrame * 1.5f);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(*arrived[i] - *left[i], 1.0f, kFrame * 1.5f) << i;
    // The former front is at the back with the next tier of the chain, the former second leads.
    EXPECT_EQ(input->states, (std::vector<bool>{false, true}));
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(&Widget(view, 3), &front);
    EXPECT_EQ(front.Current().WidgetIndex, 3);
    // Progress 1 plus place 3 asks for tier 4. The fixed chain ends at tier 2, so this is the
    // looping tier of 10 coins.
    EXPECT_EQ(front.Current().WidgetData.Rewards.at(0).Amount, 10);
    EXPECT_NEAR(engine::Vector3::Distance(front.gameObject()->transform()->position(), starts[3]), 0.0f, 0.01f);
    // The widget must be back at full scale as well as in position, or the refilled tier would sit
    // at the end of the row in the wrong size.
    EXPECT_EQ(front.gameObject()->transform()->localScale().x, 1.0f);
    EO::EndlessOfferTierWidget& leader = Widget(view, 0);
    EXPECT_EQ(leader.Current().WidgetIndex, 0);
    EXPECT_TRUE(leader.buttonParent->activeSelf());
    EXPECT_EQ(leader.LockAnimation(), "Unlock");
    EXPECT_TRUE(leader.CanPress());
}

TEST_F(EndlessOfferViewsTest, ClosingAnIdleScreenClosesItWithZeroAndLeavesTheCooldown) {
    // Read before the screen opens, so the comparison at the end covers both showing and closing.
    const std::int32_t cooldown = Gct();
    EO::EndlessOfferView& view = Show();
    view.OnClose();
    Frames(2);
    ASSERT_NE(presentation->shown, nullptr);
    // The fallback of -1 keeps a missing result apart from a real 0.
    EXPECT_EQ(presentation->shown->ResultOr<int>(-1), 0);
    // The coroutine that shows the screen lasts as long as the view, so closing must also bring
    // its fiber to an end.
    EXPECT_TRUE(showing->IsTerminated());
    EXPECT_EQ(Gct(), cooldown);
    EXPECT_EQ(Progress(), 0);
}

TEST_F(EndlessOfferViewsTest, TheShippedButtonTemplateMakesARightSideButtonWithItsTimer) {
    EO::EndlessOfferSideMapButton* button = EO::EndlessOfferButtonTemplate().CreateEndlessOfferButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->side, VantrelModules::SideMapButtons::AreaSide::Right);
    ASSERT_TRUE(button->timerText);
    int clicks = 0;
    // The subscription is kept in a variable so that it is still there when the button is clicked.
    // `clicks` is declared before it and so outlives the handler that refers to it.
    engine::Subscription clicked = button->Clicked().Subscribe([&clicks] { ++clicks; });
    Frames(1);
    auto* tap = button->GetComponentInChildren<OmbrelUI::UIButton>(true);
    ASSERT_NE(tap, nullptr);
    tap->OnClick();
    EXPECT_EQ(clicks, 1);
}

// ---- the presentation of a claimed tier ----

class RecordingPresenter final : public EO::IEndlessOfferRewardPresenter {
public:
    // Takes a pointer to the test's running time and reads it at each call, so the records carry
    // the moment an item set off.
    explicit RecordingPresenter(const float* clock) : clock(clock) {}
    // Lasts a full second, longer than the 0.4 seconds expected between items. A flow that waited
    // for each item to land would start the second at 1.0 and be caught by the timing check.
    Fibers::Coroutine Quick(economy::ItemAmount item, engine::Vector3 from) override {
        quick.push_back({item.ItemId, from.x, *clock});
        co_yield Fibers::FiberHelper::WaitForRealtime(1.0f);
    }
    Fibers::Coroutine Chest(std::vector<economy::ItemAmount> items, std::string title, std::string text, std::int32_t tier) override {
        chests.push_back({items.size(), title, text, tier});
        co_return;
    }
    struct QuickCall {
        std::string item;
        float fromX;
        float at;
    };
    struct ChestCall {
        std::size_t items;
        std::string title, text;
        std::int32_t tier;
    };
    const float* clock;
    std::vector<QuickCall> quick;
    std::vector<ChestCall> chests;
};

// The order of the members matters: the presenter takes the address of `now` and the flow takes
// the presenter, so each must be declared after the one it uses.
class RewardFlowTest : public EndlessTest {
public:
    void RunToEnd(Fibers::Coroutine flow) {
        Fibers::Fiber fiber(std::move(flow), Fibers::FiberBucket::Update);
        // Gives up after 400 frames, or 20 simulated seconds, so a flow that does not finish fails
        // the check below instead of hanging the run.
        for (int i = 0; i < 400 && !fiber.IsTerminated(); ++i) {
            device.clock->AdvanceSeconds(kFrame);
            device.running->Step(kFrame);
            // Moves after the step, so a call made during a frame records the time at which that
            // frame began. The time is not reset between runs; tests compare differences only.
            now += kFrame;
        }
        EXPECT_TRUE(fiber.IsTerminated());
    }
    static EO::EndlessOfferTierData Tier(int items, int chest) {
        EO::EndlessOfferTierData tier;
        for (int i = 0; i < items; ++i) tier.Rewards.push_back({"Item" + std::to_string(i), 1});
        tier.RewardChest = chest;
        return tier;
    }
    float now = 0.0f;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>(&now);
    EO::EndlessOfferRewardFlow flow{presenter};
};

TEST_F(RewardFlowTest, FewItemsFlyOneByOneFromTheirSlotsAndManyComeAsOneCappedChest) {
    RunToEnd(flow.Run({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, Tier(3, 0)));
    ASSERT_EQ(presenter->quick.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(presenter->quick[i].item, "Item" + std::to_string(i));
        EXPECT_EQ(presenter->quick[i].fromX, static_cast<float>(i + 1));
        // Measured from the first item, so the expected offsets are 0, 0.4 and 0.8 whatever frame
        // the flow started in.
        EXPECT_NEAR(presenter->quick[i].at - presenter->quick[0].at, 0.4f * static_cast<float>(i), kFrame * 1.5f) << i;
    }
    EXPECT_TRUE(presenter->chests.empty());

    // Five items arrive through a single Chest call. The tier asks for chest 7 and the presenter
    // is given 4.
    RunToEnd(flow.Run({{0, 0, 0}}, Tier(5, 7)));
    ASSERT_EQ(presenter->chests.size(), 1u);
    EXPECT_EQ(presenter->chests[0].items, 5u);
    EXPECT_EQ(presenter->chests[0].title, "Endless Treasure");
    EXPECT_EQ(presenter->chests[0].text, "Use your paw-er for good!");
    EXPECT_EQ(presenter->chests[0].tier, 4) << "capped at the highest gift tier";
    // The presenter's records are not cleared between the runs, so three still means that the
    // second run sent no item on its own.
    EXPECT_EQ(presenter->quick.size(), 3u);
}

TEST(EndlessOfferChestSetupTest, TheShippedSetupNamesEveryChestAndABrokenOneIsRefused) {
    const EO::EndlessOfferChestSetup shipped = EO::LoadChestSetup(BUBBLES_DATA_DIR);
    for (int chest = 1; chest <= 4; ++chest) EXPECT_NO_THROW(shipped.Find(chest)) << chest;
    EXPECT_EQ(shipped.Find(3).assetName, "ChestGold");
    // In order: no text at all, an array where an object is expected, an entry without a tier and
    // an entry without an asset name.
    for (const char* broken : {"", "[]", R"({"entries": [{"assetName": "X"}]})", R"({"entries": [{"tier": 1}]})"})
        EXPECT_THROW(EO::ParseChestSetup(broken), std::runtime_error) << broken;
    // A folder that is not there is no error at this point, unlike broken text: the setup is
    // merely empty. The lack shows up later, when a chest is looked up.
    EXPECT_TRUE(EO::LoadChestSetup("/no/such/folder").entries.empty());
}

}  // namespace
}  // namespace endless_views_test
