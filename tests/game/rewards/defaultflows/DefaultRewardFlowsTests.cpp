// The default reward flows, frame-stepped on a real view manager: the gift's click counted once
// however it comes, a gift record that lets other views show without the view-stack trigger, the
// grid's slots given up as the items fly out of them, the module's tiers against the saga's, the
// factories' records, and a gift flow through the shipped templates and their extensions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/defaultflows/DefaultRewardFlows.h"
#include "game/rewards/defaultflows/MinimalExtensions.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/flows/UIController.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"
#include "game/screens/flows/ViewStackAnimationComponents.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/RewardGrid.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "tests/ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace default_flows_test {

namespace D = VantrelModules::DefaultRewardFlows;
using economy::ItemAmount;
using Log = std::vector<std::string>;

// Seconds per frame, so the waits of 30 frames below are one second.
constexpr float kFrame = 1.0f / 30;


// Records each item's flight: whether its slot's cell was there before and after the position was
// asked. One item per frame.
class FlyingTransaction final : public rewards::InventoryItemTransaction {
public:
    // Fills the list that GetItems returns and Fly walks through. The transaction has no inventory
    // of its own.
    explicit FlyingTransaction(std::vector<ItemAmount> rewards) {
        for (const ItemAmount& reward : rewards) InventoryItemTransaction::Add(reward, "");
    }
    // The coroutine is static and holds a shared pointer to the transaction, which keeps it alive
    // while the fiber is suspended between items. The transaction must therefore be owned by a
    // shared_ptr; shared_from_this throws otherwise.
    Fibers::Coroutine Animate(rewards::ItemPositions itemPositions) override { return Fly(std::static_pointer_cast<FlyingTransaction>(shared_from_this()), std::move(itemPositions)); }
    // Asked anew at each look, because the view with the grid is made after the transaction and
    // may be gone before it ends. Without a function, or with a null grid, an item reads as "out"
    // and "gone".
    std::function<rewards::RewardGrid*()> grid;
    // One entry per item in order of flight: "Coin in gone" means the slot held the coin before
    // the position was asked and no longer did a frame later.
    Log flights;

private:
    static Fibers::Coroutine Fly(std::shared_ptr<FlyingTransaction> self, rewards::ItemPositions positions) {
        for (const ItemAmount& item : self->GetItems()) {
            rewards::RewardGrid* shown = self->grid ? self->grid() : nullptr;
            // Has to be read before the position is asked, since asking is what makes the flow
            // give up the slot.
            const bool before = shown && shown->GetSlotRewardItem(item.ItemId) != nullptr;
            positions(item.ItemId);
            // Gives the flow a frame to act on the request. The grid is then fetched again, as the
            // earlier pointer may not have outlived that frame.
            co_yield nullptr;
            shown = self->grid ? self->grid() : nullptr;
            const bool after = shown && shown->GetSlotRewardItem(item.ItemId) != nullptr;
            self->flights.push_back(item.ItemId + (before ? " in" : " out") + (after ? " stays" : " gone"));
        }
    }
};

// Both coroutines end without yielding, so changes of full screen cost the tests no frames of
// their own.
class InstantTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { co_return; }
    Fibers::Coroutine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

// One log for the recording extensions, which are made by AddComponent and have no test to report
// to. Sharing it keeps the order of calls across different objects. It outlives a test, so the
// fixture clears it first, and so does a test that compares it in several rounds.
Log& Calls() {
    static Log calls;
    return calls;
}

// Stands in for the view's visuals and logs what the flow asks for. Its coroutines end at once, so
// the flow is not held up by animations.
struct RecordingGiftViewExtension final : engine::Behaviour, D::IGiftRewardsViewExtension {
    void InitializeVisualGift(const std::string& text) override { Calls().push_back("initialize " + text); }
    void HideButtons() override { Calls().push_back("hide buttons"); }
    void ShowTapButton() override { Calls().push_back("tap button"); }
    // Logs the number of gifts and the tier's number, so one gift at Gold reads "setup 1 tier 1".
    // It also passes the tier on to the gifts, as this call is where they receive it.
    void SetupVisualGifts(const std::vector<D::IVisualGift*>& gifts, D::GiftRewardTier tier) override {
        Calls().push_back("setup " + std::to_string(gifts.size()) + " tier " + std::to_string(static_cast<int>(tier)));
        for (D::IVisualGift* gift : gifts) gift->Init(tier);
    }
    // A non-null gift is the clicked one, which stays while the others leave; the log tells the
    // two cases apart.
    Fibers::Coroutine AnimateGiftsDisappear(D::IVisualGift* excluded) override {
        Calls().push_back(std::string("others go") + (excluded ? " but the clicked" : ""));
        co_return;
    }
    Fibers::Coroutine AnimateRewardsIn() override {
        Calls().push_back("rewards in");
        co_return;
    }
};

// Takes one frame to open, so the flow really has to wait for the opening instead of running
// through it in one step.
struct RecordingVisualGiftExtension final : engine::Behaviour, D::BasicVisualGiftExtension {
    Fibers::Coroutine AnimateOpen() override {
        Calls().push_back("gift opens");
        co_yield nullptr;
    }
};

struct RecordingItemsExtension final : engine::Behaviour, D::IInventoryItemsViewExtension {
    void HandleElementsBasedOnRewards(const std::vector<ItemAmount>& items) override { Calls().push_back("items " + std::to_string(items.size())); }
    Fibers::Coroutine AnimateInventoryItemsOut(engine::GameObject*) override {
        Calls().push_back("items out");
        co_return;
    }
};

// Views made in code, each with a recording extension.
class RecordingAssets final : public D::IAssetModel {
public:
    // Builds the tree from view to container, grid and item area. The tests read the view's grid
    // and the grid's item area, which nothing here assigns, so they are found through this tree.
    // The extension and the children are in place before the component that uses them is added.
    D::RewardItemsView* CreateRewardItemsView() override {
        engine::Engine& engine = engine::Engine::Current();
        engine::GameObject* root = engine.CreateGameObject("RewardItemsView");
        root->AddComponent<RecordingItemsExtension>();
        engine::GameObject* container = Child(root, "RewardGridContainer");
        engine::GameObject* gridObject = Child(container, "RewardGrid");
        engine::GameObject* area = Child(gridObject, "ItemArea");
        area->AddComponent<OmbrelUI::UIGridLayout>();
        auto* grid = gridObject->AddComponent<rewards::RewardGrid>();
        grid->rewardItemTemplate = "Rewards/DefaultRewardItem";
        auto* view = root->AddComponent<D::RewardItemsView>();
        itemViews.emplace_back(view);
        return view;
    }
    // The trigger is put on whatever the flow will want, so a view found without it later shows
    // that the flow took it off.
    D::GiftRewardsView* CreateGiftRewardsView() override {
        engine::GameObject* root = engine::Engine::Current().CreateGameObject("GiftRewardsView");
        root->AddComponent<RecordingGiftViewExtension>();
        root->AddComponent<VantrelModules::GameCore::ViewStackAnimation::ViewStackAnimationTrigger>();
        auto* view = root->AddComponent<D::GiftRewardsView>();
        giftViews.emplace_back(view);
        return view;
    }
    D::BasicVisualGift* CreateBasicVisualGift() override {
        engine::GameObject* root = engine::Engine::Current().CreateGameObject("Gift");
        root->AddComponent<RecordingVisualGiftExtension>();
        return root->AddComponent<D::BasicVisualGift>();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* child = engine::Engine::Current().CreateGameObject(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // The views in order of creation, the latest at the back. The references give null once a view
    // is destroyed, so a test can tell that a view has gone without touching it.
    std::vector<engine::Ref<D::RewardItemsView>> itemViews;
    std::vector<engine::Ref<D::GiftRewardsView>> giftViews;
};

// The toolkit's shared state is cleared before and after (the view type names too).
class DefaultRewardFlowsTest : public toolkit_test::ToolkitTest {
public:
    // The component types are registered before the view manager and the first views are made. The
    // UI controller needs the manager, and the factory, which needs the controller, comes last.
    // The other members it uses already have their values from their initializers.
    DefaultRewardFlowsTest() {
        OmbrelUI::UIViewTypeNames::Reset();
        Calls().clear();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        engine.registry().Register<VantrelModules::GameCore::ViewStackAnimation::ViewStackAnimationTrigger>(
            std::string(VantrelModules::GameCore::ViewStackAnimation::ViewStackAnimationTrigger::ClassName));
        D::RegisterDefaultRewardFlowsComponents(engine.registry());
        D::RegisterMinimalExtensions(engine.registry());
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step();
        ui = std::make_shared<screens::UIController>(*viewManager, fullScreen);
        // The same assets serve the gift flow and the items views, so the views of both end up in
        // the lists the tests look at.
        factory = std::make_shared<D::RewardsFactory>(ui, std::make_shared<D::GiftRewardFlowFactory>(assets), assets, inventory);
    }
    // The test's own fiber goes first, so no flow runs on while its views are being closed. The
    // engine step lets the closing take effect before the remaining fibers are ended.
    ~DefaultRewardFlowsTest() override {
        fiber.Terminate();
        if (viewManager) viewManager->CloseAll();
        engine.Step();
        Fibers::FiberCtrl::TerminateAll();
        OmbrelUI::UIViewTypeNames::Reset();
    }
    // Within a frame the flow is stepped before the engine. Once the fiber has ended the engine
    // still runs, which lets closing views finish.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (!fiber.IsTerminated()) fiber.Step();
            engine.Step(kFrame);
        }
    }
    std::shared_ptr<FlyingTransaction> Transaction(std::vector<ItemAmount> items) {
        auto transaction = std::make_shared<FlyingTransaction>(std::move(items));
        // Looks up the latest items view when called, not now: at this point the flow has not made
        // it yet.
        transaction->grid = [this]() -> rewards::RewardGrid* {
            D::RewardItemsView* view = assets->itemViews.empty() ? nullptr : assets->itemViews.back().Get();
            return view ? view->rewardGrid.Get() : nullptr;
        };
        return transaction;
    }
    // Starts a gift presentation on the test's fiber and steps until the gift waits for its tap.
    std::shared_ptr<D::GiftViewController> StartGift(std::shared_ptr<FlyingTransaction> transaction, bool blockOtherViews = true) {
        auto controller = factory->CreateGiftViewController();
        // The tier is Gold, which the recording extension logs as 1. The controller is returned so
        // that a test can count the sequences it started.
        fiber.Start(controller->Run(std::move(transaction), D::GiftRewardTier::Gold, blockOtherViews, "For you"));
        Frames(5);
        return controller;
    }
    // Null both before the first gift view is made and after the latest one is destroyed.
    D::GiftRewardsView* GiftView() const { return assets->giftViews.empty() ? nullptr : assets->giftViews.back().Get(); }

    OmbrelUI::UIViewManager* viewManager = nullptr;
    std::shared_ptr<screens::FullScreenManager> fullScreen = std::make_shared<screens::FullScreenManager>(std::make_shared<InstantTransition>());
    std::shared_ptr<screens::UIController> ui;
    std::shared_ptr<RecordingAssets> assets = std::make_shared<RecordingAssets>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<D::RewardsFactory> factory;
    // Manual, so a flow moves when Frames steps it and a test can look at the state between two
    // frames.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

// A player can hit the gift or the button of its view, and both reports may come for one tap. The
// flow has to start one sequence whichever comes first.
TEST_F(DefaultRewardFlowsTest, TheGiftsClickCountsOnceWhetherItComesFromTheGiftOrTheViewsButton) {
    struct Case {
        const char* name;
        bool firstOnGift, secondOnGift;
    } cases[] = {{"the gift twice", true, true}, {"the view, then the gift", false, true}, {"the gift, then the view", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls().clear();
        auto transaction = Transaction({{"Coin", 10}});
        auto controller = StartGift(transaction);
        D::GiftRewardsView* view = GiftView();
        ASSERT_NE(view, nullptr);
        auto* gift = view->GetComponentInChildren<D::BasicVisualGift>(true);
        ASSERT_NE(gift, nullptr) << "the gift is placed under its view";
        // The whole order up to the wait: the buttons are hidden before the gift is set up, and
        // the tap button appears last, when a tap can be taken.
        EXPECT_EQ(Calls(), (Log{"hide buttons", "initialize For you", "setup 1 tier 1", "tap button"}));

        const auto tap = [&](bool onGift) { onGift ? gift->GiftClicked() : view->ButtonClicked(); };
        // Both taps come before another frame runs, so the second one arrives before the flow has
        // had a step to react to the first.
        tap(c.firstOnGift);
        tap(c.secondOnGift);
        for (int i = 0; i < 200 && !fiber.IsTerminated(); ++i) Frames(1);
        EXPECT_TRUE(fiber.IsTerminated()) << "the gift view closed and the flow ended";
        EXPECT_EQ(controller->SequencesStarted(), 1);
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "gift opens"), 1);
        // The clicked gift is passed on even when the tap came through the view's button, so the
        // gift does not leave with the others.
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "others go but the clicked"), 1);
        EXPECT_EQ(transaction->flights, (Log{"Coin in gone"}));
        // A second for the closed views to go, so that the next round starts without them.
        Frames(30);
    }
}

TEST_F(DefaultRewardFlowsTest, AGiftThatLetsOtherViewsShowHasNoViewStackTrigger) {
    for (bool block : {true, false}) {
        SCOPED_TRACE(block ? "blocking" : "not blocking");
        StartGift(Transaction({{"Coin", 10}}), block);
        D::GiftRewardsView* view = GiftView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->BlockOtherViews(), block);
        // The assets put the trigger on in both rounds, so its absence in the second is the work
        // of the flow.
        EXPECT_EQ(view->GetComponent<VantrelModules::GameCore::ViewStackAnimation::ViewStackAnimationTrigger>() != nullptr, block);
        // Nobody taps this gift and its flow would go on waiting, so it is ended by hand before
        // its view is closed.
        fiber.Terminate();
        viewManager->CloseAll();
        Frames(30);
    }
}

TEST_F(DefaultRewardFlowsTest, EachSlotIsGivenUpAsItsItemFliesOutUnlessTheItemsStayInTheGrid) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        auto transaction = Transaction({{"Coin", 10}, {"Life", 1}});
        // This controller has no gift and waits for no tap; the items view comes up directly. The
        // flag given to the animator decides whether the slots outlast the flights.
        auto controller = std::make_shared<D::RewardViewControllerNoGift>(inventory, factory->CreateRewardItemsViewAnimator(keep));
        fiber.Start(controller->GiveRewardsVisually(transaction, false));
        // Stops as soon as both flights are logged, because the checks below look at the view in
        // the moment between the last flight and its closing.
        for (int i = 0; i < 100 && transaction->flights.size() < 2; ++i) Frames(1);
        EXPECT_EQ(transaction->flights, keep ? (Log{"Coin in stays", "Life in stays"}) : (Log{"Coin in gone", "Life in gone"}));
        engine::Ref<D::RewardItemsView> view = assets->itemViews.back();
        ASSERT_TRUE(view && view->rewardGrid && view->rewardGrid->ItemArea());
        // With the layout still on, giving up the coin's slot could move the life before it takes
        // off.
        EXPECT_FALSE(view->rewardGrid->ItemArea()->enabled()) << "the layout no longer moves the items";
        EXPECT_FALSE(view->IsClosing()) << "the items stay shown a moment";
        for (int i = 0; i < 200 && !fiber.IsTerminated(); ++i) Frames(1);
        EXPECT_TRUE(fiber.IsTerminated());
        // By now the view is either destroyed, which empties the reference, or on its way out.
        EXPECT_TRUE(!view || view->IsClosing());
        Frames(30);
    }
}

TEST_F(DefaultRewardFlowsTest, ThePlainFlowWithoutAnInventoryTransactionEndsItsFiberWithAnError) {
    auto data = std::make_shared<D::DefaultRewardData>();
    // A record without a transaction is accepted here. The lack of it is noticed when the flow
    // runs, and the exception leaves the fiber through the call that steps it.
    auto flow = D::DefaultRewardFlowFactory(factory, inventory).CreateRewardFlow(data);
    EXPECT_THROW(
        {
            fiber.Start(flow->Run());
            Frames(1);
        },
        std::invalid_argument);
}

TEST_F(DefaultRewardFlowsTest, EachFactoryTakesOnlyItsOwnRecord) {
    auto plain = std::make_shared<D::DefaultRewardData>();
    auto gift = std::make_shared<D::DefaultGiftRewardData>();
    // The gift record derives from the plain one, so the plain factory takes it. The reverse cast
    // fails below with bad_cast, as does a record of an unrelated type.
    EXPECT_NE(D::DefaultRewardFlowFactory(factory, inventory).CreateRewardFlow(gift), nullptr) << "a gift record is a plain record too";
    EXPECT_NE(D::DefaultGiftRewardFlowFactory(factory).CreateRewardFlow(gift), nullptr);
    EXPECT_THROW(D::DefaultGiftRewardFlowFactory(factory).CreateRewardFlow(plain), std::bad_cast);
    EXPECT_THROW(D::DefaultRewardFlowFactory(factory, inventory).CreateRewardFlow(std::make_shared<VantrelModules::Rewards::QuickRewardData>()),
                 std::bad_cast);
    EXPECT_TRUE(gift->BlockOtherViews) << "a gift blocks other views unless told";
    // The gift record has a field of its own that hides the one of its base, and the two hold
    // different values. Code that reads the flag through a plain record gets false for the same
    // gift that says true above.
    EXPECT_FALSE(static_cast<D::DefaultRewardData&>(*gift).BlockOtherViews);
    EXPECT_EQ(gift->RewardTier, D::GiftRewardTier::Bronze);
}

TEST_F(DefaultRewardFlowsTest, TheModulesTiersKeepTheirValuesAndMeetTheSagaTiersByName) {
    // The numbers do not follow the rank: Bronze is 2, above Silver and Gold. The conversions
    // therefore go by name, and a tier must not be compared or cast by its number.
    struct Case {
        D::GiftRewardTier tier;
        int value;
        rewards::GiftRewardTier saga;
    } cases[] = {{D::GiftRewardTier::Silver, 0, rewards::GiftRewardTier::SILVER},
                 {D::GiftRewardTier::Gold, 1, rewards::GiftRewardTier::GOLD},
                 {D::GiftRewardTier::Bronze, 2, rewards::GiftRewardTier::BRONZE},
                 {D::GiftRewardTier::Diamond, 3, rewards::GiftRewardTier::DIAMOND}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(static_cast<int>(c.tier), c.value);
        EXPECT_EQ(D::ToSagaTier(c.tier), c.saga);
        EXPECT_EQ(D::FromSagaTier(c.saga), c.tier);
    }
    // The saga's DEFAULT has no counterpart here, so the result is empty and a caller has to deal
    // with that.
    EXPECT_EQ(D::FromSagaTier(rewards::GiftRewardTier::DEFAULT), std::nullopt);
}

TEST_F(DefaultRewardFlowsTest, AGiftRunsThroughTheShippedTemplatesAndTheirExtensions) {
    // Uses the real asset model in place of the recording one, so the fixture's lists stay empty
    // and the views are looked up through the view manager instead.
    auto shipped = std::make_shared<D::RewardsFactory>(ui, std::make_shared<D::GiftRewardFlowFactory>(std::make_shared<D::AssetModel>()),
                                                       std::make_shared<D::AssetModel>(), inventory);
    // No grid function is set, so the flights would read "out gone" whatever happens. The test
    // therefore counts them and takes its proof of the grid from the items view.
    auto transaction = std::make_shared<FlyingTransaction>(std::vector<ItemAmount>{{"Coin", 10}});
    auto controller = shipped->CreateGiftViewController();
    fiber.Start(controller->Run(transaction, D::GiftRewardTier::Silver, true, "Shipped"));
    Frames(5);
    auto* view = viewManager->FindView<D::GiftRewardsView>();
    ASSERT_NE(view, nullptr) << "no shipped gift view template";
    auto* gift = view->GetComponentInChildren<D::BasicVisualGift>(true);
    ASSERT_NE(gift, nullptr) << "no shipped gift template";
    EXPECT_TRUE(gift->gameObject()->activeSelf()) << "the gift appeared";
    EXPECT_TRUE(view->transform()->Find("TapButton")->gameObject()->activeSelf());
    gift->GiftClicked();
    bool itemsShown = false;
    for (int i = 0; i < 300 && !fiber.IsTerminated(); ++i) {
        Frames(1);
        // The items view is there for just a part of the flow, so it is looked for on each frame
        // and a single sighting with filled slots is remembered.
        if (auto* items = viewManager->FindView<D::RewardItemsView>()) itemsShown = itemsShown || (items->rewardGrid && !items->rewardGrid->GetSlotItems().empty());
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(itemsShown) << "the items view showed its grid";
    EXPECT_EQ(transaction->flights.size(), 1u);
}

}  // namespace default_flows_test
