// The stand-ins a headless play through the play flow runs over: the scripted cannon, the booster
// framework, the start view's boosters, the lives, the ads, the store's products and the device's
// flags, as the `level` and `map` commands compose them, and a tap on a view's button.
#pragma once

#include "apps/Commands.h"
#include "apps/BoosterPlay.h"
#include "apps/TurnLines.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "game/board/aim/ISessionCannon.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/headless/ShotScript.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/board/turn/TurnLogic.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/flow/analytics/LevelEventsLogger.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/continues/DeathTriggeredView.h"
#include "game/flow/continues/DeathTriggeredViewController.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/continues/OutOfMovesViewController.h"
#include "game/flow/continues/PlayLevelControllersFactory.h"
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "game/flow/continues/SpecialContinueQuerier.h"
#include "game/flow/continues/UnusedBoostersQuerier.h"
#include "game/flow/core/ControllerFactory.h"
#include "game/flow/core/NormalLivesChecker.h"
#include "game/flow/core/PlayFlowFactory.h"
#include "game/flow/core/SessionIdSource.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/flow/level/LevelSessionFactory.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/flow/level/RelevantQueuePiecesCalculator.h"
#include "game/flow/level/RunnerSessionId.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/pause/RegisterGameFlowPauseTypes.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/flow/start/StartViewServices.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "game/presentation/boss/BossLevelSetup.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/presentation/level/view/FrameworkBoosters.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/pieces/PieceSprite.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/presentation/views/LevelViewsPresenter.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/progression/quit/QuitConsequencesController.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "runtime/util/random/SeededRandom.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/economy/ports/StandInShop.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace apps::play_stand_ins {

using player::Click;
using player::OfferOnTop;
using player::ShownOffer;
using player::kDeathOfferBuy;
using player::kDeathOfferDecline;

using namespace VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Foundation::ManagerRepository;

// The cannon of a headless play: fires the aims it is given.
class ScriptCannon final : public board::ISessionCannon {
public:
    // Fire does not ask this gate itself, so a caller that wants to respect a disabled cannon has
    // to check it before firing.
    board::NestedEnabler& InputEnabled() override { return input_; }
    void Initialize(board::GameBoard&, std::function<bool(const board::CannonShot&)>) override {}
    // Extra aims outlive a shot: Fire reads them without emptying the list, so the same spread
    // repeats on each Fire until this is called.
    void ClearAimingState() override { extraAims_.clear(); }
    void AddAim(float degrees) override { extraAims_.push_back(degrees); }
    // Builds one aim for the given angle and one more for each extra aim, all from the same
    // origin, and hands them over as a single shot. With no extra aims the loop still runs once,
    // for the plain angle.
    void Fire(engine::Vector2 origin, float angleDegrees) {
        board::CannonShot shot;
        for (std::size_t i = 0; i <= extraAims_.size(); ++i) {
            // Extra aims are offsets from the fired angle, not angles of their own, and index 0 is
            // the fired angle itself. Fire at 90 with extras -10 and 10 gives 90, 80 and 100
            // degrees. The factor turns degrees into radians, so 0 points right as (1, 0) and 90
            // points up as (0, 1).
            const float radians = (angleDegrees + (i == 0 ? 0.0f : extraAims_[i - 1])) * 0.017453292f;
            shot.aims.push_back(board::CannonAim{origin, engine::Vector2(std::cos(radians), std::sin(radians))});
        }
        shoot_(shot);
    }

private:
    board::NestedEnabler input_;
    std::vector<float> extraAims_;
};

using gameview::FrameworkBoosters;

// The start view's boosters: the three unlocked from the first level, the chosen ones owned once.
class OwnedBoosters final : public IStartViewBoosters, public IUnlimitedBoosterTime, public IScheduledBoosters {
public:
    explicit OwnedBoosters(const std::vector<std::string>& chosen) {
        // Assigns instead of adding, so an id listed twice is still owned once.
        for (const std::string& id : chosen) owned_[id] = 1;
    }
    bool IsBoosterUnlocked(const std::string&) const override { return true; }
    bool IsBoosterUnlockedAtLevelIndex(const std::string&, int) const override { return false; }
    // An id that was not chosen counts as 0. Nothing in this class lowers a count, so a chosen
    // booster still reads 1 after it has been played.
    int GetNumberOfBoosters(const std::string& id) const override {
        const auto found = owned_.find(id);
        return found == owned_.end() ? 0 : found->second;
    }
    // The names are built from the id alone, so there is an answer for ids that are not owned too:
    // "Bomb" gives "ShopBomb" and "BombIcon".
    std::optional<StartBoosterMetaData> GetBoosterMetaData(const std::string& id) const override {
        return StartBoosterMetaData{id, 0, "Shop" + id, id + "Icon"};
    }
    bool HasUnlimitedTime(const std::string&) const override { return false; }
    bool HasBoosterForLocation(ScheduledBoosterLocation, const levels::LevelProxy&) const override { return false; }

private:
    std::map<std::string, int> owned_;
};

// Accepts the start view's analytics contexts and drops them, so a run leaves no record of them.
class NoStartAnalytics final : public IStartViewAnalytics {
public:
    void PushSubContext(std::string_view) override {}
};

// No booster is bought on the spot: the taps only choose boosters owned.
class NoPurchases final : public IStartViewDialogs {
public:
    void ShowBoosterLocked(std::string) override {}
    // The result is set before the coroutine ends, so a caller that waits it out reads a refusal
    // and not an unset result. There is no yield, so the answer costs no frame of its own.
    Fibers::Coroutine ShowBuyShopItem(std::string, bool, Fibers::EnumeratorResult<BuyShopItemResult> result) override {
        result.Set(BuyShopItemResult::FailedToBuy);
        co_return;
    }
};

// The lives: a count, charged one a failed attempt; each charge is printed, as a line or a JSON
// object, unless the run prints a summary of its own instead (`bubbles game`).
class CountedLives final : public ILivesManager {
public:
    CountedLives(int lives, bool json, bool printed = true) : lives(lives), json_(json), printed_(printed) {}
    // Tests for less than one and not for zero, because the count has no floor and can go
    // negative.
    bool IsOutOfLives() const override { return lives < 1; }
    bool HasUnlimitedLives() const override { return false; }
    int GetTimeLeftForInfiniteLives() const override { return 0; }
    // The charge comes before the printing check, so a silent run still loses the life and a
    // printed line shows what is left. With 5 lives and the tag "quit" the line reads "life
    // charged  tag quit  lives 4"; an empty tag leaves out the tag part. A charge at 0 goes to -1,
    // which still counts as out of lives.
    void UseLifeIfNotUnlimited(const std::string& tag) override {
        --lives;
        if (!printed_) return;
        if (json_)
            std::printf("{\"lifeCharged\":%s,\"lives\":%d}\n", JsonString(tag).c_str(), lives);
        else
            std::printf("life charged%s%s  lives %d\n", tag.empty() ? "" : "  tag ", tag.c_str(), lives);
    }
    int lives;

private:
    bool json_;
    bool printed_;
};

// Reports one fixed tier for the whole run. The two setters that would quit do nothing, so no view
// can end the process through them, and the change event can be subscribed to but is not raised
// here.
class MidTier final : public IDeviceTier {
public:
    engine::EventView<const VantrelModules::TieredPerformance::Tier&> TierChanged() override { return tierChanged; }
    VantrelModules::TieredPerformance::Tier GetTier() override { return {VantrelModules::TieredPerformance::Tier::TierType::Normal, VantrelModules::TieredPerformance::DeviceToTierMappingInfo::NoMapping, 0, ""}; }
    void SetTierAndQuit(VantrelModules::TieredPerformance::Tier::TierType) override {}
    void UseDefaultTierAndQuit() override {}

private:
    engine::Event<const VantrelModules::TieredPerformance::Tier&> tierChanged;
};

// Counts nested holds. A Release without a matching Hold is ignored at zero, so a later Hold still
// brings the count to 1 and not back to 0.
class CountingHold final : public IRequestHold {
public:
    void Hold() override { ++holders_; }
    void Release() override {
        if (holders_ > 0) --holders_;
    }

private:
    int holders_ = 0;
};

// The ads: a video is always ready and gives 5 moves.
class ReadyAds final : public IExtraMovesClaimer, public IAdsDataGatherer, public IRewardedVideoAnalytics {
public:
    bool Enabled() const override { return true; }
    // Has to agree with the amount Claim sets below: this is the number offered, that one is the
    // number given.
    int GetRewardedMoves() const override { return 5; }
    bool IsAvailableForContext(board::LevelSession&) override { return true; }
    bool CanClaim() const override { return true; }
    bool IsInCooldown() const override { return false; }
    bool IsRequesting() const override { return false; }
    std::string GetTimeLeft() const override { return "00:00 [NW]"; }
    // Succeeds at once, with no frame spent on a video. The result is filled before the coroutine
    // ends, so whoever waits on it finds the moves there.
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<RewardContinueClaimResult> result) override {
        result.Set({5, true});
        co_return;
    }
    // One object serves every level of the play, handed out by reference, so what is written for
    // one level is still there for the next unless the caller resets it.
    AdsLevelData& LevelData() override { return levelData_; }
    void LogVideoPlacementDisplayed(const RewardedVideoParameters&) override {}

private:
    AdsLevelData levelData_;
};

// Knows no product: the answer is null for every identifier, and whoever asks has to cope with
// that.
class NoProducts final : public IProducts {
public:
    std::shared_ptr<const InAppProduct> GetProductFromIdentifier(const std::string&) const override { return nullptr; }
};

// The fallback applies only to a name that was never set; a stored false wins over a fallback of
// true. The flags last as long as this object, so each composed play starts with none set.
class MemoryFlags final : public IDeviceFlags {
public:
    bool GetBool(const std::string& name, bool fallback) const override {
        const auto found = values_.find(name);
        return found == values_.end() ? fallback : found->second;
    }
    void SetBool(const std::string& name, bool value) override { values_[name] = value; }

private:
    std::map<std::string, bool> values_;
};

// Holds one default-built section and returns the same pointer each time, so a change made through
// it is seen by every later reader.
class DefaultSpecialContinue final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<SpecialContinueOfferConfig> {
public:
    std::shared_ptr<SpecialContinueOfferConfig> Get() override { return section_; }

private:
    std::shared_ptr<SpecialContinueOfferConfig> section_ = std::make_shared<SpecialContinueOfferConfig>();
};

// Each direction yields once, so a screen change needs the engine stepped before it completes; it
// does not finish within the call that starts it.
class OneFrameTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { co_yield nullptr; }
    Fibers::Coroutine TransitionIn() override { co_yield nullptr; }
    void FullyOut() override {}
};

// The session factory with a look at each new session before any view sees it: a listener
// subscribed here hears the session's state changes ahead of the game view's.
class ObservedSessions final : public ILevelSessionFactory {
public:
    using Listener = std::function<void(board::LevelSession&)>;
    // The pointer to the listener must not be null, as it is followed for each session made; the
    // function it points to may be empty.
    ObservedSessions(std::shared_ptr<ILevelSessionFactory> made, std::shared_ptr<const Listener> created)
        : made_(std::move(made)), created_(std::move(created)) {}
    std::shared_ptr<board::LevelSession> CreateLevelSession(std::shared_ptr<board::ILevelProxy> level) override {
        std::shared_ptr<board::LevelSession> session = made_->CreateLevelSession(std::move(level));
        // The function is looked up at each creation and not copied, so one assigned after the
        // flow was composed is still called. A null session is passed on without telling the
        // listener.
        if (session && *created_) (*created_)(*session);
        return session;
    }

private:
    std::shared_ptr<ILevelSessionFactory> made_;
    std::shared_ptr<const Listener> created_;
};

// The play flow composed headless over the stand-ins above: the view manager, the game view's
// environment, the start view's services, the offers' shop and ads, the lives and the level
// sessions, as a command plays them. Compose once, after the engine's first frame is possible.
struct HeadlessPlay {
    HeadlessPlay(int lifeAmount, bool json, bool livesPrinted = true)
        : lives(std::make_shared<CountedLives>(lifeAmount, json, livesPrinted)) {}

    // Builds from the bottom up: view manager, game view environment, repository entries, shop and
    // lives, session services, and last the flow factory that uses them. The one seed feeds the
    // special offer, the level logic and the session ids, so the same seed and inputs draw the
    // same numbers.
    void Compose(const std::shared_ptr<const board::PieceDatabase>& pieces, int seed, const std::vector<std::string>& chosenBoosters,
                 int coinAmount, int lifeAmount, engine::Engine& engine, float frame) {
        // A booted game has its manager already; a new one takes the screen over in its first frame.
        manager = OmbrelUI::UIViewManager::Instance();
        // Decides three things below: whether a manager is made, whether the repository is
        // emptied, and whose pre-game boosters are used. It is read before the manager is created,
        // since afterwards the pointer is set either way.
        const bool booted = manager != nullptr;
        if (!booted) {
            manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
            engine.Step(frame);
        }

        environment = std::make_shared<gameview::GameView::Environment>();
        environment->services.pieceDatabase = pieces;
        environment->services.boosters = std::make_shared<FrameworkBoosters>();
        environment->parts.dialogs = std::make_shared<leveldialogs::LevelViewsPresenter>(manager);
        // The environment keeps a plain pointer into this struct, so the struct must stay at its
        // address, neither moved nor destroyed, for as long as a game view may fire through it.
        environment->cannon = &cannon;
        // A boss level places its stages as on the level screen.
        environment->makeBoss = bosspresentation::MakeBossFactory(ShippedDataDir(), nullptr);
        gameview::GameView::SetEnvironment(environment);

        // The boot's registrations stay; a play of its own starts from an empty repository.
        if (!booted) ManagerRepository::Reset();
        auto boosters = std::make_shared<OwnedBoosters>(chosenBoosters);
        auto services = std::make_shared<LevelStartViewServices>();
        // One object answers all three booster questions, so the counts, unlimited times and
        // schedules cannot contradict each other.
        services->boosters = boosters;
        services->unlimitedItems = boosters;
        services->scheduledBoosters = boosters;
        services->analytics = std::make_shared<NoStartAnalytics>();
        services->dialogs = std::make_shared<NoPurchases>();
        // Has to follow the reset above, which would otherwise wipe it out. Unlike the reset, it
        // also runs in a booted game.
        ManagerRepository::Register(services);
        // A booted game registered its composition's pre-game boosters; the play shares them.
        if (auto composed = booted ? std::dynamic_pointer_cast<PreGameBoosters>(ManagerRepository::TryGet<IPreGameBoosters>()) : nullptr)
            preGameBoosters = composed;
        else
            ManagerRepository::Register(std::static_pointer_cast<IPreGameBoosters>(preGameBoosters), core::reflection::TypeOf<IPreGameBoosters>());

        // The ids come from the offer controllers' own constants, so the shop and the offers name
        // the same items.
        shop->AddItem(OutOfMovesViewController::kContinueItem, 900);
        shop->AddItem(OutOfMovesViewController::kSpecialContinueItem, 900);
        shop->AddItem(OutOfMovesViewController::kQuickRefillItem, 0);
        shop->AddItem(DeathTriggeredViewController::kShopItem, 900);
        coins->SetAmount(economy::kCoin, coinAmount);
        // This amount is separate from the count in lives, which the constructor takes. A caller
        // that wants the two to agree passes the same number to both.
        coins->SetAmount(economy::kLife, lifeAmount);
        // The plugin gets the same lives object as the lives checker and the controller factory
        // below, so a life charged through it is seen the next time the flow asks whether any are
        // left.
        consequences->RegisterPlugin(
            std::make_shared<LoseLiveConsequencePlugin>(std::make_shared<LoseLiveConsequenceAssetModel>(), lives, coins, current));

        // The deleter does nothing because the view manager is not owned here; an ordinary shared
        // pointer would delete it when the last copy went. The handle therefore does not keep the
        // manager alive.
        viewManagerHandle = std::shared_ptr<OmbrelUI::IUIViewManager>(manager, [](auto*) {});
        PlayLevelControllersServices controllerServices;
        controllerServices.offer.shopManager = shop;
        controllerServices.offer.shopSystemHelper = shop;
        controllerServices.offer.inventoryManager = coins;
        controllerServices.offer.products = std::make_shared<NoProducts>();
        controllerServices.offer.assetModel = std::make_shared<OutOfMovesAssetModel>();
        controllerServices.offer.viewPresentation = std::make_shared<VantrelModules::ViewFrameworkForOmbrelUI::OmbrelUIWrapper>(viewManagerHandle);
        // Has a generator of its own, seeded like the level logic's but separate from it, so a
        // draw made for the offer does not shift the numbers a level gets.
        controllerServices.offer.specialContinueQuerier = std::make_shared<SpecialContinueQuerier>(
            std::make_shared<DefaultSpecialContinue>(), std::make_shared<MemoryFlags>(), std::make_shared<VantrelModules::Random::SeededRandom>(seed));
        controllerServices.offer.quitConsequencesController = consequences;
        controllerServices.unusedBoostersQuerier = std::make_shared<UnusedBoostersQuerier>(nullptr);
        controllerServices.extraMovesClaimer = ads;
        controllerServices.adsDataGatherer = ads;
        controllerServices.rewardedVideoAnalytics = ads;

        board::LevelSessionServices sessionServices;
        sessionServices.prefs = std::make_shared<board::MemorySessionPrefs>();
        sessionServices.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(seed);
        // A function and not a value: a session reads the engine's clock at the moment it asks, so
        // the time moves as frames are stepped.
        sessionServices.gameTime = [] { return engine::Time::time(); };
        sessionServices.makeTurnLogic = [](board::LevelSession& s) {
            return std::unique_ptr<board::ITurnLogic>(std::make_unique<board::TurnLogic>(s));
        };

        PlayLevelServices play;
        play.controllers = std::make_shared<PlayLevelControllersFactory>(controllerServices);
        // One calculator fills both roles the session factory asks for, and reads the level
        // through current, the same holder the flow is given below.
        auto relevancy = std::make_shared<RelevantQueuePiecesCalculator>(current);
        runnerIds = std::make_unique<RunnerSessionId>(*flowEvents);
        // The lambda below captures this plain pointer, so runnerIds must not be replaced while
        // the session factory can still make sessions.
        RunnerSessionId* ids = runnerIds.get();
        levelSessions = std::make_shared<LevelSessionFactory>(nullptr, relevancy, relevancy, sessionServices, [ids] { return ids->Current(); });
        // The flow gets the wrapped factory, while levelSessions keeps the bare one. A session
        // made directly through levelSessions does not reach the sessionCreated listener.
        play.levelSessionFactory = std::make_shared<ObservedSessions>(levelSessions, sessionCreated);
        play.currentLevelSession = current;
        play.requestHold = std::make_shared<CountingHold>();
        play.gameViews = std::make_shared<ManagedGameViews>();
        playLevels = std::make_shared<PlayLevelImplementationFactory>(play);
        // Must come after the choice of pre-game boosters above; otherwise, in a booted game, the
        // collector would hold this play's own set and miss what the shared one was told.
        RegisterPreGameBoosterCollector(*playLevels, std::make_shared<PreGameBoosterCollector>(preGameBoosters));

        // The cast wraps a negative seed instead of failing: -1 becomes 4294967295, and the same
        // seed always gives the same starting value.
        const auto sessionIds = std::make_shared<SeededSessionIdSource>(static_cast<std::uint32_t>(seed));
        controllers = std::make_shared<ControllerFactory>(std::make_shared<GameLevelStartViewAssetFactory>(), lives, *manager,
                                                           std::make_shared<MidTier>(), std::make_shared<NormalLivesChecker>(lives), sessionIds);
        // Comes last, as it needs the controllers and the level factory. It shares flowEvents with
        // runnerIds, which is how the session ids can follow the flow this factory makes.
        flowFactory = std::make_shared<PlayFlowFactory>(screens, controllers, playLevels, flowEvents);
    }

    // Null until Compose has run, and not owned by this struct in either case.
    OmbrelUI::UIViewManager* manager = nullptr;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManagerHandle;
    std::shared_ptr<gameview::GameView::Environment> environment;
    ScriptCannon cannon;
    // Used only when there is no booted game with a set of its own; Compose replaces it with the
    // shared one otherwise, so read it after Compose.
    std::shared_ptr<PreGameBoosters> preGameBoosters = std::make_shared<PreGameBoosters>(nullptr);
    std::shared_ptr<economy::InMemoryInventory> coins = std::make_shared<economy::InMemoryInventory>();
    // Built over coins, so coins has to stay declared above it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(coins);
    std::shared_ptr<VantrelModules::PlayLevel::QuitConsequencesController> consequences =
        std::make_shared<VantrelModules::PlayLevel::QuitConsequencesController>();
    std::shared_ptr<ReadyAds> ads = std::make_shared<ReadyAds>();
    std::shared_ptr<CountedLives> lives;
    std::shared_ptr<CurrentLevelSession> current = std::make_shared<CurrentLevelSession>();
    std::shared_ptr<screens::FullScreenManager> screens = std::make_shared<screens::FullScreenManager>(std::make_shared<OneFrameTransition>());
    std::shared_ptr<PlayFlowEvents> flowEvents = std::make_shared<PlayFlowEvents>();
    // Declared after flowEvents, which it was given by reference, so that it is destroyed first.
    std::unique_ptr<RunnerSessionId> runnerIds;
    std::shared_ptr<PlayLevelImplementationFactory> playLevels;
    std::shared_ptr<LevelSessionFactory> levelSessions;
    std::shared_ptr<ControllerFactory> controllers;
    std::shared_ptr<PlayFlowFactory> flowFactory;
    // Told of each session the flow makes, before its game view shows; may be set at any time.
    std::shared_ptr<ObservedSessions::Listener> sessionCreated = std::make_shared<ObservedSessions::Listener>();
};

// The game view a play flow shows, once its start-up (the objective card) has ended; none before.
class ReadyGameView {
public:
    // Meant to be polled between frames, from the start of the flow: the first call that sees a
    // view subscribes to the end of its start-up, and later calls return the view once that has
    // fired. A flow without a level, or with another kind of view, gives null at the casts.
    gameview::GameView* Of(ICorePlayFlow& flow) {
        auto game = std::dynamic_pointer_cast<PlayLevelImplementation>(flow.GameImplementation());
        auto* shown = game ? dynamic_cast<ManagedGameView*>(game->GameView()) : nullptr;
        gameview::GameView* view = shown ? shown->View() : nullptr;
        // A retry or a next level shows a different view, so the flag drops and that view's own
        // start-up is waited for. While the view stays the same, the flag and the subscription are
        // kept.
        if (view != watched_) {
            watched_ = view;
            started_ = false;
            // The callback captures this object's address, so the object must not be copied or
            // moved while it is watching a view.
            if (view) startup_ = view->OnLevelObjectiveViewFinishedOverride().Subscribe([this] { started_ = true; });
        }
        // The board is asked for again on each call, so a started view that has no board is not
        // reported as ready.
        return view && started_ && view->Board() ? view : nullptr;
    }

private:
    // Only compared with the current view, never followed, so it may name a view that is already
    // gone.
    gameview::GameView* watched_ = nullptr;
    bool started_ = false;
    engine::Subscription startup_;
};

// The components of the level screen, its views and the in-level flows.
inline void RegisterHeadlessPlayComponents(engine::ComponentRegistry& registry) {
    // Registration has to come before the first view is made, since a view's template can only be
    // built from component classes the registry knows.
    piecepresentation::RegisterPiecePictureComponents(registry);
    effects::RegisterEffectComponents(registry);
    OmbrelUI::RegisterUIToolkitComponents(registry);
    leveleffects::RegisterLevelPresentationTypes(registry);
    leveldialogs::RegisterLevelDialogTypes(registry);
    gameview::GameView::Describe(registry);
    widgets::RegisterGameWidgetsComponents(registry);
    VantrelModules::PlayLevel::RegisterQuitConsequencesComponents(registry);
    RegisterGameFlowLevelComponents(registry);
    RegisterGameFlowContinuesComponents(registry);
    RegisterGameFlowPauseComponents(registry);
    RegisterGameFlowStartComponents(registry);
}

}  // namespace apps::play_stand_ins
