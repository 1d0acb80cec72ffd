// Test doubles around the out-of-moves offer: store products, the shop screen, one scripted ads
// service (claimer, analytics, statistics), device flags, a fixed section, a recording view and
// game view, and a fixture that wires a real offer over them on a board session.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/board/aim/GameCannon.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/continues/DeathTriggeredView.h"
#include "game/flow/continues/OutOfMovesAdPlacementController.h"
#include "game/flow/continues/OutOfMovesFlow.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/continues/OutOfMovesViewController.h"
#include "game/flow/continues/PlayLevelControllersFactory.h"
#include "game/flow/continues/SpecialContinueQuerier.h"
#include "game/flow/continues/UnusedBoostersQuerier.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/flow/level/QuitLevelContextController.h"
#include "game/progression/quit/QuitConsequencesController.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/economy/ports/StandInShop.h"
#include "tests/core/fibers/FiberTestSupport.h"
#include "tests/game/board/SessionFakes.h"
#include "tests/game/progression/quit/ScriptedConsequence.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace continues_test {

using namespace VantrelModules::PuzzleCore::LevelPlaying;
using Log = std::vector<std::string>;

// Keeps store products in a map by identifier, so the offer meets three cases: an unknown
// identifier answers null, a known one answers a product with a price, and one listed with nullopt
// answers a product without a price.
class ListedProducts final : public IProducts {
public:
    std::shared_ptr<const InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override {
        const auto found = products.find(identifier);
        return found == products.end() ? nullptr : found->second;
    }
    // Listing an identifier again puts a new object in the map instead of changing the old one, so
    // a pointer handed out earlier keeps the price it had.
    void List(const std::string& identifier, std::optional<std::string> price) {
        products[identifier] = std::make_shared<InAppProduct>(InAppProduct{identifier, std::move(price)});
    }
    std::map<std::string, std::shared_ptr<const InAppProduct>> products;
};

// Keeps one entry per request to open the shop, in order, so an empty vector means the shop was
// never opened and two entries mean it was opened twice.
class RecordingShopViews final : public IShopViews {
public:
    void OpenShopView(int coinsNeeded) override { opened.push_back(coinsNeeded); }
    std::vector<int> opened;
};

// The ads subsystem as one script: a claim is watched, skipped or pending as `outcome` says.
class ScriptedAds final : public IExtraMovesClaimer, public IAdsDataGatherer, public IRewardedVideoAnalytics {
public:
    // Watched and Skipped end a claim in its first run. Pending parks it until the test writes
    // pendingResolution.
    enum class Outcome { Watched, Skipped, Pending };
    bool Enabled() const override { return enabled; }
    int GetRewardedMoves() const override { return rewardedMoves; }
    // The attempt being played counts as one, hence the minus one: with attemptsRequired 3, two
    // earlier fails are enough (2 >= 2). The default 0 compares with -1, so a session without
    // fails qualifies too.
    bool IsAvailableForContext(board::LevelSession& session) override {
        return session.GetContinuousFailsForThisLevel() >= attemptsRequired - 1;
    }
    // Looks only at the reward and the video. Cooldown and requesting are separate answers, so a
    // test that wants a claim refused during a cooldown has to clear videoReady as well.
    bool CanClaim() const override { return rewardedMoves != 0 && videoReady; }
    bool IsInCooldown() const override { return cooldown; }
    bool IsRequesting() const override { return requesting; }
    // The suffix is added here and not in the field, so a test sets "01:30" and the offer is given
    // "01:30 [NW]".
    std::string GetTimeLeft() const override { return timeLeft + " [NW]"; }
    // The result is set once, just before the coroutine ends, so a caller that reads it earlier in
    // a pending claim finds nothing from this claim. `claims` goes up at the start and therefore
    // counts pending claims too.
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<RewardContinueClaimResult> result) override {
        ++claims;
        if (outcome == Outcome::Pending) {
            // Cleared when the claim starts waiting, so an answer written before that moment is
            // lost. The test has to let the claim run first and then write 0 for skipped or 1 for
            // watched.
            pendingResolution = -1;
            while (pendingResolution < 0) co_yield nullptr;
        }
        // A claim that waited has outcome Pending, so only the second half can make it true: 1
        // gives watched, 0 gives skipped.
        const bool watched = outcome == Outcome::Watched || pendingResolution == 1;
        // The number of moves is reported even for a skipped video. Only the second value tells
        // whether they were earned.
        result.Set({rewardedMoves, watched});
    }
    // Hands out the fake's own object, so what the offer writes there can be read back from
    // `levelData` and lasts from one offer to the next.
    AdsLevelData& LevelData() override { return levelData; }
    void LogVideoPlacementDisplayed(const RewardedVideoParameters& p) override {
        // One line per display: context, type and amount with single spaces between them. Expected
        // strings in tests have to follow this order.
        displayed.push_back(p.adGroupContext + " " + p.rewardType + " " + std::to_string(p.rewardAmount));
    }

    bool enabled = true;
    int rewardedMoves = 5;
    int attemptsRequired = 0;
    bool videoReady = true;
    bool cooldown = false;
    bool requesting = false;
    std::string timeLeft = "01:30";
    Outcome outcome = Outcome::Watched;
    // Negative means undecided and keeps a pending claim yielding once per step.
    int pendingResolution = -1;
    int claims = 0;
    AdsLevelData levelData;
    std::vector<std::string> displayed;
};

// Device flags in a map that lives as long as the object. Sharing one instance between two
// queriers acts like the same device, a new instance like a fresh install.
class MemoryFlags final : public IDeviceFlags {
public:
    // Searches with find, so asking for a missing name leaves the map as it is. A stored false is
    // returned as false even when the default is true.
    bool GetBool(const std::string& name, bool defaultValue) const override {
        const auto found = values.find(name);
        return found == values.end() ? defaultValue : found->second;
    }
    void SetBool(const std::string& name, bool value) override {
        values[name] = value;
        // Counts calls and not changes: storing the same value twice gives 2. A test that fills
        // `values` directly leaves the count alone.
        ++writes;
    }
    std::map<std::string, bool> values;
    int writes = 0;
};

class FixedSection final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<SpecialContinueOfferConfig> {
public:
    // Returns the same shared object on each call, so a test may change its fields after the
    // querier is built. Setting `section` to null plays a missing section.
    std::shared_ptr<SpecialContinueOfferConfig> Get() override { return section; }
    std::shared_ptr<SpecialContinueOfferConfig> section = std::make_shared<SpecialContinueOfferConfig>();
};

// Answers the draws it is given, then 0.99.
class ScriptedRandom final : public VantrelModules::Random::IRandom {
public:
    // Takes the scripted values from the front, one per call. With {0.29} the first call gives
    // 0.29, the second 0.99, and `draws` is 2, because the fallback counts as a draw too.
    float GetNextFloat() override {
        ++draws;
        if (floats.empty()) return 0.99f;
        const float f = floats.front();
        floats.erase(floats.begin());
        return f;
    }
    // The ranged draws answer their lower bound, which makes a pick from a list take the first
    // entry when the range starts at 0. They use up no scripted float and do not count in `draws`.
    int Range(int minValue, int) override { return minValue; }
    float RangeFloat(float minValue, float) override { return minValue; }
    std::vector<float> floats;
    int draws = 0;
};

// The popup's face, recorded; the test taps its buttons.
class RecordingView final : public IOutOfMovesView,
                            public VantrelModules::PlayLevel::IViewWithConsequences,
                            public VantrelModules::ViewFramework::IView,
                            public ILevelContextContainer {
public:
    // The log is borrowed. It has to outlive the view, which writes to it from its callbacks.
    explicit RecordingView(Log* log) : log(log) {}
    // One object plays the framework view, the consequences view and the context container, so
    // calls through these interfaces end up in one log and their order can be compared.
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    VantrelModules::PlayLevel::IViewWithConsequences& ConsequencesView() override { return *this; }
    // There is no scene object behind the view, so code that runs against it must cope with null
    // here and in the purchase button's pivot.
    engine::GameObject* gameObject() const override { return nullptr; }
    VantrelModules::PlayLevel::IQuitConsequencesContainer* ConsequencesContainer() override { return nullptr; }
    // The wording is turned round on purpose: when the consequences are shown, the log line speaks
    // of the level info they replace, and the other way round below.
    void HandleConsequencesShown() override { log->push_back("LevelInfo hidden"); }
    void HandleConsequencesHidden() override { log->push_back("LevelInfo shown"); }
    ILevelContextContainer& LevelContextContainer() override { return *this; }
    // Only the call is noted. The display is not kept, so this view's reference to it ends when
    // the method returns.
    void AddLevelContextDisplay(std::shared_ptr<ILevelContextDisplay>) override { log->push_back("Context added"); }
    void HandleLevelContextShown() override { log->push_back("Context shown"); }

    void SetDescriptionText(const std::string& text) override { description = text; }
    void SetGoalsLeft(const std::string& text) override { goals = text; }
    void SetContinueTitleAndPrice(const std::string& text) override { price = text; }
    void SetSpecialContinuePivot(bool special) override { specialPivot = special; }
    void SetAdsButtonVisibility(bool visible) override { adsVisible = visible; }
    void SetAdButtonTitle(const std::string& title) override { adTitle = title; }
    void SetAdsNumberOfMoves(const std::string& text) override { adMoves = text; }
    void SetAdButtonLoadingTitle(const std::string& text) override { adLoadingTitle = text; }
    // A cooldown clears both flags, so a spinner left from an earlier request does not survive it.
    void SetAdButtonInCooldown() override {
        adEnabled = false;
        adSpinning = false;
    }
    // The two values are stored independently, so a test can tell a disabled button that is still
    // loading (false, true) from one that is simply off (false, false).
    void SetAdButtonAvailable(bool show, bool requesting) override {
        adEnabled = show;
        adSpinning = requesting;
    }
    engine::GameObject* GetPurchaseButtonPivot() override { return nullptr; }
    void SetShopViews(std::shared_ptr<IShopViews> views) override { shopViews = std::move(views); }
    // Closing only records. The object stays alive in its asset model, and each call adds an
    // entry, so a double close shows as two results.
    void CloseView(int result) override {
        closedWith.push_back(result);
        log->push_back("View closed " + std::to_string(result));
    }

    // The taps raise the button events of the view interface whether or not the view was closed.
    // This lets a test tap at a moment when the offer should ignore it.
    void TapBuy() { buyButtonClicked_(); }
    void TapDismiss() { dismissButtonClicked_(); }
    void TapWatch() { watchAdButtonClicked_(); }
    // True while at least one of the three events still has a subscriber, so false after closing
    // means that all of them were released.
    bool HasListeners() const { return !buyButtonClicked_.empty() || !dismissButtonClicked_.empty() || !watchAdButtonClicked_.empty(); }

    Log* log;
    std::string description, goals, price, adTitle, adMoves, adLoadingTitle;
    // Empty until the offer sets them, which separates "never told" from "told false".
    std::optional<bool> specialPivot, adsVisible;
    bool adEnabled = false, adSpinning = false;
    std::shared_ptr<IShopViews> shopViews;
    std::vector<int> closedWith;
};

// Keeps the items in call order with repeats, so comparing the whole vector also catches a second
// stop for the same item.
class RecordingUserCare final : public IUserCare {
public:
    void StopCare(const std::string& item) override { stopped.push_back(item); }
    std::vector<std::string> stopped;
};

// The shield offer's face, recorded; the test taps its buttons.
class RecordingDeathView final : public IDeathTriggeredView,
                                 public VantrelModules::PlayLevel::IViewWithConsequences,
                                 public VantrelModules::ViewFramework::IView {
public:
    // Borrows the log in the same way as the out-of-moves view, so lines of the offer, the game
    // view and the consequence mix in the order they happened.
    explicit RecordingDeathView(Log* log) : log(log) {}
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    VantrelModules::PlayLevel::IViewWithConsequences& ConsequencesView() override { return *this; }
    engine::GameObject* gameObject() const override { return nullptr; }
    VantrelModules::PlayLevel::IQuitConsequencesContainer* ConsequencesContainer() override { return nullptr; }
    void HandleConsequencesShown() override { log->push_back("InfoPanel hidden"); }
    void HandleConsequencesHidden() override { log->push_back("InfoPanel shown"); }
    void SetDescriptionText(const std::string& text) override { description = text; }
    // Unlike the out-of-moves view, this one is given the price as a number and keeps it so, which
    // lets tests compare it with the shop's price directly.
    void SetContinueTitleAndPrice(const std::string& t, int p) override {
        title = t;
        price = p;
    }
    engine::GameObject* GetPurchaseButtonPivot() override { return nullptr; }
    void SetShopViews(std::shared_ptr<IShopViews> views) override { shopViews = std::move(views); }
    void CloseView(int result) override {
        closedWith.push_back(result);
        log->push_back("View closed " + std::to_string(result));
    }
    void TapBuy() { buyButtonClicked_(); }
    void TapDismiss() { dismissButtonClicked_(); }

    Log* log;
    std::string description, title;
    // -1 means that no price was set, so a price of 0 can still be recognised.
    int price = -1;
    std::shared_ptr<IShopViews> shopViews;
    std::vector<int> closedWith;
};

class RecordingDeathAssets final : public IDeathTriggeredAssetModel {
public:
    explicit RecordingDeathAssets(Log* log) : log(log) {}
    // The model keeps ownership and hands out a plain pointer. It stays valid when more views are
    // added, since the vector moves the unique pointers and not the views themselves.
    IDeathTriggeredView* CreateDeathTriggeredView() override {
        views.push_back(std::make_unique<RecordingDeathView>(log));
        return views.back().get();
    }
    // Null until the first offer opens, so a test can poll it to see when that happens. Afterwards
    // it goes on returning the latest view, even a closed one.
    RecordingDeathView* Last() const { return views.empty() ? nullptr : views.back().get(); }
    Log* log;
    std::vector<std::unique_ptr<RecordingDeathView>> views;
};

class RecordingAssets final : public IOutOfMovesAssetModel {
public:
    explicit RecordingAssets(Log* log) : log(log) {}
    // A new view per offer, so texts and results of an earlier offer stay readable in `views`
    // after the next one opens.
    IOutOfMovesView* CreateOutOfMovesView() override {
        views.push_back(std::make_unique<RecordingView>(log));
        return views.back().get();
    }
    RecordingView* Last() const { return views.empty() ? nullptr : views.back().get(); }
    Log* log;
    std::vector<std::unique_ptr<RecordingView>> views;
};

using quit_test::ScriptedConsequence;

// The game view as the flow uses it: each resolution is logged; the extra moves and the shield
// behave as their booster logic does (0.6 s, then 10 balls and Playing, or the shield on).
class ScriptedGameView final : public IShownGameView {
public:
    // Both pointers are borrowed. With a null session the boosters are only logged and change
    // nothing.
    ScriptedGameView(Log* log, board::LevelSession* session) : log(log), session(session) {}
    engine::EventView<> OnPauseButtonClicked() override { return pause; }
    void CloseLayerImmediately() override {}
    // Ends without waiting, so the log line marks where the flow asked for the wait but no frame
    // is spent on it.
    Fibers::Coroutine WaitForBoardEffects() override {
        log->push_back("WaitForBoardEffects");
        co_return;
    }
    // The item is taken by value because the coroutine goes on using it after its first
    // suspension, when a caller's string might be gone.
    Fibers::Coroutine ResolveBooster(std::string item) override {
        log->push_back("Resolve " + item);
        // Runs before the delay and before the effect, so the hook sees the session as it was when
        // the booster was requested.
        if (onResolve) onResolve(item);
        if (item == "BoosterExtraMoves" && session) {
            co_yield Fibers::Wait(0.6f);
            session->BallQueue()->ModifyBallsLeft(10, false);
            // The state is set only when it differs, so extra moves that follow a shield in a
            // session already Playing do not set the same state again.
            if (session->SessionState != board::LevelSessionState::Playing) session->SetState(board::LevelSessionState::Playing);
        }
        if (item == "BoosterShield" && session) {
            co_yield Fibers::Wait(0.6f);
            // Comes after the 0.6 s, so a flow that does not wait for this coroutine would see the
            // shield still off.
            session->ActivateShield();
        }
    }
    Fibers::Coroutine ResolveBoosterTemplate(std::string name) override {
        log->push_back("ResolveTemplate " + name);
        co_return;
    }
    Log* log;
    board::LevelSession* session;
    // Optional: an empty function is skipped.
    std::function<void(const std::string&)> onResolve;
    engine::Event<> pause;
};

// The cannon port with a game cannon behind it, whose super aim a test turns on.
class CannonWithAim final : public board::testing::FakeCannon {
public:
    board::GameCannon* AimingCannon() override { return game; }
    // Belongs to the engine that created it. It stays null until the start function below fills
    // it, and the port then answers null.
    board::GameCannon* game = nullptr;
};

// The fixture's session started as its Start does, but on `cannon`, which gets a game cannon.
inline board::LevelSession& StartWithGameCannon(engine::Engine& engine, board::testing::SessionFixture& f, CannonWithAim& cannon) {
    // The asset has to be in place before the session is built on the proxy.
    f.proxy->asset = f.level;
    board::LevelSessionServices services;
    services.prefs = f.prefs;
    services.configuration = f.config;
    services.inventory = f.inventory;
    services.logicRandom = f.random;
    f.session = std::make_unique<board::LevelSession>(f.proxy, f.inventory, f.relevant, nullptr, services);
    // The session is constructed with `relevant`, which in turn needs the session, so the second
    // half of the link can only be made here.
    f.relevant->session = f.session.get();
    f.session->SetPreGameBoosters({});
    f.board = std::make_unique<board::GameBoard>(*f.session);
    // The pool is filled from the templates as they are now. Piece classes that a test needs must
    // be added before this function is called.
    f.board->InitializePool(f.templates_.MakePool(), f.templates_.MakeDatabase());
    // Set before Initialize is given the port, so the game cannon is already there if the session
    // asks for it while it attaches.
    cannon.game = engine.CreateGameObject("Cannon")->AddComponent<board::GameCannon>();
    f.session->Initialize(*f.board, cannon);
    return *f.session;
}

// One offer's world: the board session out of moves, the shop with the three continue items, the
// products, the inventory, the ads, the quit consequence and a real controllers factory.
class OfferFixture {
public:
    OfferFixture() {
        // Added in the constructor so that a test can still change the shop before Build.
        shop->AddItem(OutOfMovesViewController::kContinueItem, 900);
        shop->AddItem(OutOfMovesViewController::kSpecialContinueItem, 900);
    }
    // The session goes before the cannon it may be attached to.
    ~OfferFixture() {
        // Members are destroyed in reverse order of declaration and aimingCannon comes after
        // `board`, so without these lines the cannon would go first. The game board was built on
        // the session and therefore goes before it.
        board.board.reset();
        board.session.reset();
    }
    // Set the shop's items, then call before the first offer.
    void Build() {
        // Both ways return a session owned by `board`. The pointer kept here is only a shortcut to
        // it.
        session = withGameCannon ? &StartWithGameCannon(engine, board, aimingCannon) : &board.Start();
        session->SetState(board::LevelSessionState::NoMoreMoves);
        gameView = std::make_unique<ScriptedGameView>(&log, session);
        // The deleter does nothing because `consequence` stays the owner. An ordinary shared
        // pointer would delete the object a second time.
        consequences->RegisterPlugin(std::shared_ptr<VantrelModules::PlayLevel::IQuitConsequencesPlugin>(consequence.get(), [](auto*) {}));
        PlayLevelControllersServices services;
        // One shop object serves as manager and helper, so both see the same items, and it pays
        // from the same inventory that the offer is given.
        services.offer.shopManager = shop;
        services.offer.shopSystemHelper = shop;
        services.offer.inventoryManager = inventory;
        services.offer.products = products;
        services.offer.assetModel = assets;
        services.offer.viewPresentation = presentation;
        // The section, the flags and the random source stay reachable through the fixture, so a
        // test can script them after Build as well.
        services.offer.specialContinueQuerier = std::make_shared<SpecialContinueQuerier>(section, flags, random);
        services.offer.quitConsequencesController = consequences;
        services.offer.shopViews = shopViews;
        // This is the board fixture's inventory, which holds the booster unlocks, and not the
        // member `inventory`, which holds the coins.
        services.unusedBoostersQuerier = std::make_shared<UnusedBoostersQuerier>(board.inventory);
        // The same object stands behind all three ad services, so a claim, the level data and the
        // logged displays can be checked in one place.
        services.extraMovesClaimer = ads;
        services.adsDataGatherer = ads;
        services.rewardedVideoAnalytics = ads;
        services.fillUpTemplate = [] { return std::string("PindleJarFillUp"); };
        services.deathTriggeredAssetModel = deathAssets;
        services.userCare = userCare;
        factory = std::make_shared<PlayLevelControllersFactory>(services);
    }
    // The refill item with its store product, listed (with a price) or not.
    void AddQuickRefill(std::optional<std::string> price, bool listed = true) {
        // The coin price is 0 because this item's price comes from the store product. The
        // identifier on the next line is what ties the two together.
        shop->AddItem(OutOfMovesViewController::kQuickRefillItem, 0);
        shop->SetFullIAPIdentifier(OutOfMovesViewController::kQuickRefillItem, "com.bubbles.quickrefill");
        // Leaving it unlisted makes the lookup answer null, while listing it with nullopt gives a
        // product without a price. These are two different cases for the offer.
        if (listed) products->List("com.bubbles.quickrefill", std::move(price));
    }
    void Frame() {
        // The clock moves first, so the engine's step and the fiber step that follows in Run
        // belong to the same new frame.
        environment.NextFrame();
        engine.Step(environment.deltaTime);
    }
    // Steps the fiber until it ends or `frames` passed, calling `each` before every frame.
    bool Run(Fibers::Fiber& fiber, int frames = 200, const std::function<void(int)>& each = nullptr) {
        // The order within a frame is callback, clock and engine, then fiber, so a tap made in
        // `each` is seen by the fiber in the same frame. A fiber that has already ended costs no
        // frame and gives true, and false means that the limit ran out.
        for (int frame = 0; frame < frames && !fiber.IsTerminated(); ++frame) {
            if (each) each(frame);
            Frame();
            fiber.Step();
        }
        return fiber.IsTerminated();
    }
    // Needs an offer that has already opened, since it dereferences the last view without a check.
    RecordingView& View() { return *assets->Last(); }

    // Declared first and so destroyed last, after the members that may point to its game objects.
    engine::Engine engine;
    Fibers::testing::FakeEnvironment environment;
    // Has to stand above the recorders, whose initialisers take its address.
    Log log;
    board::testing::SessionFixture board;
    // Set before Build: the session's cannon has a game cannon behind it (for super aim).
    bool withGameCannon = false;
    CannonWithAim aimingCannon;
    // Null until Build.
    board::LevelSession* session = nullptr;
    // Declared before the shop because the shop's initialiser uses it.
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(inventory);
    std::shared_ptr<ListedProducts> products = std::make_shared<ListedProducts>();
    std::shared_ptr<RecordingAssets> assets = std::make_shared<RecordingAssets>(&log);
    std::shared_ptr<RecordingDeathAssets> deathAssets = std::make_shared<RecordingDeathAssets>(&log);
    std::shared_ptr<RecordingUserCare> userCare = std::make_shared<RecordingUserCare>();
    std::shared_ptr<viewframework_test::RecordingViewPresentation> presentation =
        std::make_shared<viewframework_test::RecordingViewPresentation>();
    std::shared_ptr<FixedSection> section = std::make_shared<FixedSection>();
    std::shared_ptr<MemoryFlags> flags = std::make_shared<MemoryFlags>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<VantrelModules::PlayLevel::QuitConsequencesController> consequences =
        std::make_shared<VantrelModules::PlayLevel::QuitConsequencesController>();
    std::unique_ptr<ScriptedConsequence> consequence = std::make_unique<ScriptedConsequence>(&log);
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<RecordingShopViews> shopViews = std::make_shared<RecordingShopViews>();
    std::unique_ptr<ScriptedGameView> gameView;
    std::shared_ptr<PlayLevelControllersFactory> factory;
};

}  // namespace continues_test
