// The lives exchange's screens over recording views: every view the asset model makes is kept and
// logged by name, clicks are raised by the test, and the reward presentations are recorded and
// end at once unless held.
#pragma once

#include "game/sidefeatures/livesexchange/flows/LivesExchangeControllers.h"
#include "game/sidefeatures/livesexchange/flows/LivesExchangeFlows.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViewPorts.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/game/sidefeatures/livesexchange/LivesExchangeFakes.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"
#include "ui/viewframework/IView.h"

#include <memory>
#include <string>
#include <vector>

namespace livesexchange_test {

// Folds the three badge states into one string: empty for hidden, the digits for a number and "!"
// for an alert. A badge that was never touched reads the same as a hidden one.
struct RecordedBadge final : LE::ILivesExchangeNotificationBadge {
    void Hide() override { shown = ""; }
    void DisplayNumber(int number) override { shown = std::to_string(number); }
    void DisplayAlert() override { shown = "!"; }
    std::string shown;
};

// Stands in for the framework's view and has no scene object, so code that is handed this view
// must cope with a null gameObject.
struct NoObject final : VantrelModules::ViewFramework::IView {
    engine::GameObject* gameObject() const override { return nullptr; }
};

// Supplies the part common to all screens for whichever view interface is given as Face. Closing
// is only noted; the object itself lives on in RecordedAssets, so a test can still read it
// afterwards.
template <class Face>
class RecordedView : public Face {
public:
    VantrelModules::ViewFramework::IView& FrameworkView() override { return frameworkView; }
    void CloseView(int result) override {
        closed = true;
        closeResult = result;
    }
    NoObject frameworkView;
    bool closed = false;
    // Stays -1 until CloseView stores a result.
    int closeResult = -1;
};

struct MainView final : RecordedView<LE::ILivesExchangeMainView> {
    LE::ILivesExchangeNotificationBadge& RequestLivesNotification() override { return request; }
    LE::ILivesExchangeNotificationBadge& SendLivesNotification() override { return send; }
    LE::ILivesExchangeNotificationBadge& InboxNotification() override { return inbox; }
    // Handed out by reference, so the badges last exactly as long as their view.
    RecordedBadge request, send, inbox;
};

// Keeps the last state and texts the controller asked for. An empty timer means that
// UpdateCooldownTimer was never called, which is how a test can tell that no countdown ran.
struct RequestView final : RecordedView<LE::ILivesExchangeRequestLivesView> {
    void DisplayNormalState(bool favour, const std::string& lifeType) override {
        state = "normal";
        title = LE::RequestTitle(favour);
        // The parameter hides the member of the same name, so this-> is needed to reach the field.
        this->lifeType = lifeType;
    }
    void DisplayCooldownState() override { state = "cooldown"; }
    void UpdateCooldownTimer(runtime::util::TimeSpan left) override { timer = LE::FormatCooldown(left); }
    void DisplayInboxFullState() override { state = "full"; }
    std::string state, title, lifeType, timer;
};

struct ResultView final : RecordedView<LE::ILivesExchangeRequestLivesResultView> {};
struct TutorialView final : RecordedView<LE::ILivesExchangeTutorialView> {};

struct SendView final : RecordedView<LE::ILivesExchangeSendLivesView> {
    // Goes through the two setters, so opening the screen and later updates are recorded in the
    // same form. Progress 1 with the first reward gives "1/2" and "Coin 10"; without a reward the
    // requirement becomes 0 and the chest "-".
    void Initialize(const std::optional<LE::LivesExchangeConfig::Reward>& reward, int progress) override {
        SetProgressBar(progress, reward ? reward->RequiredLivesSentAmount : 0);
        SetRewardItems(reward ? reward->Items : std::vector<game::ItemAmount>{});
    }
    void DisplayNormalState() override { state = "normal"; }
    void DisplayCooldownState() override { state = "cooldown"; }
    void UpdateTimer(runtime::util::TimeSpan left) override { timer = LE::FormatCooldown(left); }
    void SetProgressBar(int current, int required) override { bar = std::to_string(current) + "/" + std::to_string(required); }
    void HideRewardBubble() override { ++bubbleHidden; }
    void SetRewardItems(const std::vector<game::ItemAmount>& items) override {
        // Records the first item only: a reward of 20 Coin and a BoosterShield reads "Coin 20".
        chest = items.empty() ? "-" : items.front().ItemId + " " + std::to_string(items.front().Amount);
    }
    std::string state, timer, bar, chest;
    int bubbleHidden = 0;
};

// Passes the calls on to a real LivesExchangeInboxList, so the tests check the actual rules for
// the claim buttons and not a copy of them.
struct InboxView final : RecordedView<LE::ILivesExchangeInboxView> {
    void Initialize(std::shared_ptr<widgets::IInventoryDisplayHelper>) override {}
    void InitializeInboxItemList(const std::vector<LE::LivesExchangeInboxItemData>& items) override { list.Initialize(items); }
    void UpdateTitleLabel(bool full) override {
        // The list must learn about full lives together with the title, because its entries decide
        // from it whether they can be claimed.
        list.SetAllLivesFull(full);
        title = LE::InboxTitle(full);
    }
    void OnInboxItemChanged(const LE::LivesExchangeInboxItemData& data) override { list.OnInboxItemChanged(data); }
    void TryToEnableAllClaimButtons() override { list.TryToEnableAllClaimButtons(); }
    void DisableAllClaimButtons() override { list.DisableAllClaimButtons(); }
    const LE::LivesExchangeInboxList& List() const override { return list; }
    // One flag for each entry in list order. The positions match the index given to
    // RaiseClaimItemClicked, and an emptied entry keeps its place.
    std::vector<bool> Buttons() const {
        std::vector<bool> buttons;
        for (const auto& entry : list.Entries()) buttons.push_back(entry.claimEnabled);
        return buttons;
    }
    LE::LivesExchangeInboxList list;
    std::string title;
};

// Owns every view it makes until the fixture ends; callers get plain pointers. Since the vectors
// hold unique_ptrs, a reference a test took to an earlier view stays valid when more views are
// added.
class RecordedAssets final : public LE::IAssetModel {
public:
    LE::ILivesExchangeMainView* CreateLivesExchangeMainView() override { return Make(main, "main"); }
    LE::ILivesExchangeInboxView* CreateLivesExchangeInboxView() override { return Make(inbox, "inbox"); }
    LE::ILivesExchangeRequestLivesView* CreateLivesExchangeRequestLivesView() override { return Make(request, "request"); }
    LE::ILivesExchangeSendLivesView* CreateLivesExchangeSendLivesView() override { return Make(send, "send"); }
    LE::ILivesExchangeRequestLivesResultView* CreateLivesExchangeRequestLivesResultView() override { return Make(result, "result"); }
    LE::ILivesExchangeTutorialView* CreateLivesExchangeTutorialView() override { return Make(tutorial, "tutorial"); }

    // The view shown last, of each kind.
    std::vector<std::unique_ptr<MainView>> main;
    std::vector<std::unique_ptr<InboxView>> inbox;
    std::vector<std::unique_ptr<RequestView>> request;
    std::vector<std::unique_ptr<SendView>> send;
    std::vector<std::unique_ptr<ResultView>> result;
    std::vector<std::unique_ptr<TutorialView>> tutorial;
    // One log across all kinds, in the order of creation; LastShown reads its end.
    std::vector<std::string> shown;

private:
    template <class V>
    V* Make(std::vector<std::unique_ptr<V>>& list, const char* name) {
        list.push_back(std::make_unique<V>());
        // The name is logged when the view is made, whether or not it is presented afterwards.
        shown.push_back(name);
        return list.back().get();
    }
};

// One object plays both reward flows, and the argument types choose the overload: a list of items
// for a send reward, a single item with a position for an inbox claim.
struct RecordedRewards final : LE::ILivesExchangeRewardFlow, LE::ILivesExchangeQuickRewardFlow {
    explicit RecordedRewards(std::shared_ptr<economy::IInventoryManager> inventory) : inventory(std::move(inventory)) {}
    Fibers::Coroutine Run(std::vector<game::ItemAmount> items) override {
        // Only notes the first item and leaves the inventory alone, so amounts a test finds there
        // after a send reward were added by other code.
        presented.push_back(items.empty() ? std::string("-") : items.front().ItemId);
        while (hold) co_yield nullptr;
    }
    Fibers::Coroutine Run(game::ItemAmount item, engine::Vector3) override {
        claimed.push_back(item.ItemId);
        // The item is added before any waiting, so during a held claim the inventory already shows
        // the new amount.
        inventory->Add(item.ItemId, item.Amount, std::string("livesExchangeInboxItemClaimed"));
        while (hold) co_yield nullptr;
    }
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::vector<std::string> presented, claimed;
    // Read again at each resume: while true, a presentation yields step after step, and after it
    // is cleared the next step ends it. With false from the start it finishes without yielding.
    bool hold = false;
};

// Answers the farthest completed level only.
class CompletedProgression final : public VantrelModules::PuzzleGame::MainLevels::IMainProgression {
public:
    // A human number, counted from 1. With 10, the completed index is 9, the unlocked index 10 and
    // the unlocked human number 11.
    int farthestCompleted = 10;
    engine::EventView<> DeveloperCheated() override { return cheated; }
    int MaxAvailableLevel() override { return Unused(); }
    int MaxAvailableLevelHumanNumber() override { return Unused(); }
    // The comma calls Unused first, which throws; the value after it only gives the expression the
    // right type.
    levels::LevelProxy GetFarthestCompletedLevelProxy() override { return Unused(), levels::LevelProxy(); }
    int GetFarthestCompletedLevelIndex() override { return farthestCompleted - 1; }
    int GetFarthestUnlockedLevelIndex() override { return farthestCompleted; }
    int GetFarthestCompletedLevelHumanNumber() override { return farthestCompleted; }
    int GetFarthestUnlockedLevelHumanNumber() override { return farthestCompleted + 1; }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() override { return Unused(), levels::LevelProxy(); }
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::MainLevelDatabase> GetDatabase() override { return Unused(), nullptr; }
    void Developer_CompleteLevels(int, int, bool) override { Unused(); }
    int GetNumberOfStarsInLevel(int) override { return Unused(); }
    void SaveLevelAccomplishments(const levels::LevelProxy&, int) override { Unused(); }
    void Save() override { Unused(); }
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return Unused(), nullptr; }

private:
    // Throws rather than answering with a made-up number, so a flow that begins to ask for
    // something else fails visibly. The int return type lets the int methods write return
    // Unused().
    static int Unused() { throw std::logic_error("answers the farthest completed level only"); }
    engine::Event<> cheated;
};

// The model of the fakes with the flows and controllers over recorded views, on a running engine.
class LivesExchangeScreensTest : public widgets_test::WidgetsTest {
protected:
    LivesExchangeScreensTest() {
        // Installed before Build, so whatever is created there already finds a localization. The
        // table is empty, so no text a test expects comes from it.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(std::map<std::string, std::string>{}));
        Build();
    }

    // Hands the shared objects over as they are now. A change inside one of them, such as
    // world.config's rewards, reaches the controllers; putting a different object into a fixture
    // member does not until Build runs again.
    void Build() {
        LE::LivesExchangeControllerServices services;
        services.assetModel = assets;
        services.viewPresentation = presentation;
        services.config = world.config;
        services.manager = world.manager;
        services.rewardFlow = rewards;
        services.inventory = world.inventory;
        // The same object as rewardFlow, so one hold flag stops both kinds of presentation.
        services.quickRewardFlow = rewards;
        services.analytics = analytics;
        controllers = std::make_shared<LE::LivesExchangeControllersFactory>(services);
        flows = LE::LivesExchangeFlowsFactory::Create(controllers, world.manager, progression);
    }
    // Starts `flow` on a fiber stepped after each frame, and lets it show its first screen.
    void Start(std::shared_ptr<LE::LivesExchangeFlow> flow) {
        // Replaces the coroutine of an earlier flow, if there was one, so only the newest flow is
        // stepped.
        driven = std::make_unique<widgets_test::Driven>(flow->Run());
        Run(2);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Advances game time by a sixtieth of a second but not the device clock, so cooldowns
            // stand still however many frames run.
            engine.Step(1.0f / 60.0f);
            // Checked in every frame because the flow may end in the middle of the loop.
            if (driven && driven->Running()) driven->Step();
        }
    }
    // Frames of one second of game time each, with the device clock moving along.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the engine steps, so a timer that fires in this frame already
            // reads the new time.
            world.Advance(1);
            engine.Step(1.0f);
            if (driven && driven->Running()) driven->Step();
        }
    }
    bool Running() const { return driven && driven->Running(); }
    std::string LastShown() const { return assets->shown.empty() ? "" : assets->shown.back(); }

    // Must stay ahead of rewards, whose initializer takes the inventory from it.
    LivesExchangeWorld world;
    std::shared_ptr<RecordedAssets> assets = std::make_shared<RecordedAssets>();
    std::shared_ptr<viewframework_test::RecordingViewPresentation> presentation = std::make_shared<viewframework_test::RecordingViewPresentation>();
    std::shared_ptr<RecordedRewards> rewards = std::make_shared<RecordedRewards>(world.inventory);
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<CompletedProgression> progression = std::make_shared<CompletedProgression>();
    std::shared_ptr<LE::LivesExchangeControllersFactory> controllers;
    std::shared_ptr<LE::LivesExchangeFlowsFactory> flows;
    // Declared last and so destroyed first: a coroutine still suspended goes away while the
    // factories, views and world it may refer to exist.
    std::unique_ptr<widgets_test::Driven> driven;
};

}  // namespace livesexchange_test
