/*
 * Composes the objects behind a played level and registers them, with their builders, for
 * reflection. One builder takes the game's services in its constructor; its Build makes the
 * session holder, the session factory, the quit context and the in-level flows, and bundles them
 * into the factory that makes one implementation per level. They all share a single
 * current-session holder, so a session set through one role is seen by the others. The optional
 * overrides (controllers, session services, game views, music) are read during Build and so must
 * be set before it. A second, smaller builder makes the lives checker from the lives manager and
 * the inventory.
 */
#include "game/flow/level/PlayLevelSystemBuilders.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/flow/continues/PlayLevelControllersFactory.h"
#include "game/flow/continues/SpecialContinueOfferConfig.h"
#include "game/flow/continues/SpecialContinueQuerier.h"
#include "game/flow/continues/UnusedBoostersQuerier.h"
#include "game/progression/quit/IQuitConsequences.h"
#include "ui/viewframework/IViewPresentation.h"
#include "game/flow/level/BasicMissionEventDecorator.h"
#include "game/flow/level/CannonAimingListener.h"
#include "game/flow/level/LevelSessionFactory.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/board/turn/TurnLogic.h"
#include "game/flow/level/RelevantQueuePiecesCalculator.h"
#include "game/flow/level/SessionConfiguration.h"
#include "runtime/util/random/EngineRandom.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Stores the services and tests none of them. A null surfaces later: Build rejects a missing
// request hold, and MakeControllers rejects a missing service of the continue and pause flows. The
// others may stay null as far as this builder is concerned.
PlayLevelImplementationFactorySystemBuilder::PlayLevelImplementationFactorySystemBuilder(
    std::shared_ptr<board::IBoostersForSaga> boosters, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<economy::IShopManager> shopManager, std::shared_ptr<economy::IShopSystemHelper> shopSystemHelper,
    std::shared_ptr<IExtraMovesClaimer> extraMovesClaimer, std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration,
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation,
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController,
    std::shared_ptr<economy::IInventoryManager> inventoryManager, std::shared_ptr<IProducts> products,
    std::shared_ptr<IPurchaseFlowFactory> purchaseFlowFactory, std::shared_ptr<IAdsDataGatherer> adsDataGatherer,
    std::shared_ptr<ILivesManager> /*livesManager*/, std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics,
    std::shared_ptr<IRequestHold> requestHold, std::shared_ptr<INoMoreLivesView> noMoreLives, std::shared_ptr<board::GameEventBus> gameEvents)
    : boosters_(std::move(boosters)),
      analytics_(std::move(analytics)),
      shopManager_(std::move(shopManager)),
      shopSystemHelper_(std::move(shopSystemHelper)),
      extraMovesClaimer_(std::move(extraMovesClaimer)),
      configuration_(std::move(configuration)),
      viewPresentation_(std::move(viewPresentation)),
      quitConsequencesController_(std::move(quitConsequencesController)),
      inventoryManager_(std::move(inventoryManager)),
      products_(std::move(products)),
      purchaseFlowFactory_(std::move(purchaseFlowFactory)),
      adsDataGatherer_(std::move(adsDataGatherer)),
      rewardedVideoAnalytics_(std::move(rewardedVideoAnalytics)),
      requestHold_(std::move(requestHold)),
      noMoreLives_(std::move(noMoreLives)),
      gameEvents_(std::move(gameEvents)) {}

namespace {
// The care the boot registers once it has the inventory, looked up at each call: the offers are
// made at composition, before it exists. None registered: nothing is cared for.
class RegisteredUserCare final : public IUserCare {
public:
    void StopCare(const std::string& item) override {
        if (auto care = VantrelModules::Foundation::ManagerRepository::TryGet<IUserCare>()) care->StopCare(item);
    }
};

// The store's shop screen, registered by the boot once the shop exists, looked up at each call for
// the same reason as the care. None registered: the shop does not open.
class RegisteredShopViews final : public IShopViews {
public:
    void OpenShopView(int coinsNeeded) override {
        if (auto views = VantrelModules::Foundation::ManagerRepository::TryGet<IShopViews>()) views->OpenShopView(coinsNeeded);
    }
};

// The inventory manager's changes as the level session hears them: the item and the change made.
class InventoryManagerEvents final : public board::IInventoryEvents {
public:
    // Needs a manager that is not null, since it subscribes at once; Build makes this adapter only
    // when it has one. The subscription goes through the member because the parameter has already
    // been moved from, which works because members are initialized in declaration order. The
    // lambda captures this, so the object has to stay where it was made, here behind a shared
    // pointer.
    explicit InventoryManagerEvents(std::shared_ptr<economy::IInventoryManager> inventoryManager)
        : inventoryManager_(std::move(inventoryManager)),
          subscription_(inventoryManager_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
              // A null change is dropped. The converted value is a temporary that ends with this
              // statement, so a listener that wants it later must copy it.
              if (change) changed_.Invoke(board::ItemChangeInfo{change->Item, change->ChangeByAmount});
          })) {}
    engine::EventView<const board::ItemChangeInfo&> InventoryChanged() override { return changed_; }

private:
    // Declared before the subscription: it exists before the manager can call the lambda, and is
    // still there when the subscription is destroyed.
    engine::Event<const board::ItemChangeInfo&> changed_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
    // Kept last, so that it is destroyed first, while the event and the manager it refers to are
    // still alive.
    engine::Subscription subscription_;
};
}  // namespace

// Returns the override when one is set, otherwise fills the services of the real flows from the
// stored members. The contexts passed in are the same object that Build publishes on the system,
// so the offers and outside readers work from one quit context and, through it, one current
// session.
std::shared_ptr<IPlayLevelControllersFactory> PlayLevelImplementationFactorySystemBuilder::MakeControllers(
    const std::shared_ptr<IQuitLevelContextController>& contexts) const {
    // Comes before the check, so a builder with its own controllers may lack all the services
    // tested below.
    if (controllers) return controllers;
    // One exception covers all nine, and its text names the whole set rather than the null one.
    // The configuration is left out on purpose of the test, as its absence is handled below, and
    // the boosters are passed on untested. A service newly needed by the flows belongs in both the
    // condition and the message.
    if (!shopManager_ || !shopSystemHelper_ || !extraMovesClaimer_ || !viewPresentation_ || !quitConsequencesController_ ||
        !inventoryManager_ || !products_ || !adsDataGatherer_ || !rewardedVideoAnalytics_)
        throw std::invalid_argument(
            "PlayLevelImplementationFactorySystemBuilder needs the shop manager and its purchase helper, the extra-moves claimer, the view "
            "presentation, the quit consequences, the inventory, the products, the ads' data gatherer and the rewarded-video analytics");
    PlayLevelControllersServices services;
    services.offer.shopManager = shopManager_;
    services.offer.shopSystemHelper = shopSystemHelper_;
    services.offer.inventoryManager = inventoryManager_;
    services.offer.products = products_;
    services.offer.assetModel = std::make_shared<OutOfMovesAssetModel>();
    services.offer.viewPresentation = viewPresentation_;
    // Without a configuration factory the querier is made all the same and receives a null config.
    services.offer.specialContinueQuerier =
        std::make_shared<SpecialContinueQuerier>(configuration_ ? configuration_->GetConfiguration<SpecialContinueOfferConfig>() : nullptr,
                                                 std::make_shared<DevicePrefFlags>(), std::make_shared<VantrelModules::Random::EngineRandom>());
    services.offer.quitConsequencesController = quitConsequencesController_;
    services.offer.quitLevelContextController = contexts;
    services.offer.shopViews = std::make_shared<RegisteredShopViews>();
    // The same boosters object goes to the session factory in Build, so the flows and the sessions
    // work from one source.
    services.unusedBoostersQuerier = std::make_shared<UnusedBoostersQuerier>(boosters_);
    services.extraMovesClaimer = extraMovesClaimer_;
    services.adsDataGatherer = adsDataGatherer_;
    services.rewardedVideoAnalytics = rewardedVideoAnalytics_;
    services.userCare = std::make_shared<RegisteredUserCare>();
    return std::make_shared<PlayLevelControllersFactory>(std::move(services));
}

// Order matters here: the session holder comes first because relevancy and the quit context are
// built on it, and the quit context precedes MakeControllers, which takes it. Each call makes a
// new holder and new factories, so the roles of one returned system belong together and do not mix
// with those of another.
std::shared_ptr<VantrelModules::Foundation::ISystem> PlayLevelImplementationFactorySystemBuilder::Build() {
    // Checked before anything is made or registered with analytics.
    if (!requestHold_) throw std::invalid_argument("PlayLevelImplementationFactorySystemBuilder needs the request hold");
    auto system = std::make_shared<PlayLevelImplementationFactorySystem>();
    system->cannonAimingListener = std::make_shared<CannonAimingListener>();
    // The decorator gets the very listener that the implementations receive below, so the aiming
    // time measured in play is the one it can read. Without analytics the listener is still made
    // and handed on.
    if (analytics_) analytics_->RegisterDecorator(std::make_shared<BasicMissionEventDecorator>(system->cannonAimingListener));
    // The one session holder, which queue relevancy and the level context read.
    auto current = std::make_shared<CurrentLevelSession>();
    // Queue relevancy: one calculator answers both of the queue's questions.
    auto relevancy = std::make_shared<RelevantQueuePiecesCalculator>(current);
    system->runnerSessionId = std::make_shared<RunnerSessionId>();
    // The system owns the id source: the function holds it weakly, so a session made after the
    // system went keeps its own id.
    std::weak_ptr<RunnerSessionId> ids = system->runnerSessionId;
    // A copy, so the defaults filled in below leave the builder's own settings as they were. Each
    // default applies only to an empty entry; whatever was set beforehand wins.
    board::LevelSessionServices perSession = sessionServices;
    // With neither an entry nor a manager the inventory stays empty. Build gets to its end in that
    // case only with the controllers override, as MakeControllers otherwise demands the manager.
    if (!perSession.inventory && inventoryManager_) perSession.inventory = std::make_shared<InventoryManagerEvents>(inventoryManager_);
    if (!perSession.configuration) perSession.configuration = std::make_shared<SessionConfiguration>(configuration_);
    // The game's turns: shots fly, hit, pop and drop through the whole pipeline.
    if (!perSession.makeTurnLogic)
        perSession.makeTurnLogic = [](board::LevelSession& session) {
            return std::unique_ptr<board::ITurnLogic>(std::make_unique<board::TurnLogic>(session));
        };
    // The calculator is passed twice, once for each of the queue's questions. The per-session
    // services are moved away here, so any further default has to be filled in above this line.
    auto sessions = std::make_shared<LevelSessionFactory>(boosters_, relevancy, relevancy, std::move(perSession), [ids] {
        // The lock keeps the source alive for the length of the call, even if the system is
        // released meanwhile.
        const std::shared_ptr<RunnerSessionId> source = ids.lock();
        return source ? source->Current() : std::string();
    });
    auto contexts = std::make_shared<QuitLevelContextController>(current);

    PlayLevelServices services;
    services.levelSessionFactory = sessions;
    services.aimingListener = system->cannonAimingListener;
    services.controllers = MakeControllers(contexts);
    services.currentLevelSession = current;
    services.requestHold = requestHold_;
    // The override is taken when set, otherwise the view manager's game view is used.
    services.gameViews = gameViews ? gameViews : std::make_shared<ManagedGameViews>();
    services.music = music;
    services.noMoreLives = noMoreLives_;
    services.gameEvents = gameEvents_;
    auto factory = std::make_shared<PlayLevelImplementationFactory>(std::move(services));

    // The factory is published under two roles. It has to be one object: the booster function
    // registered through the second is a member that the first reads when it makes the next
    // level's implementation.
    system->playLevelImplementationFactory = factory;
    system->selectedPregameBoosterCallbackRegister = factory;
    system->levelSessionFactory = sessions;
    // Setter and getter are the same holder that the implementations, the relevancy calculator and
    // the quit context use. Two separate objects would leave readers without the session that play
    // has set.
    system->levelSessionSetter = current;
    system->levelSessionGetter = current;
    system->quitLevelContextController = contexts;
    return system;
}

// Tells reflection which fields the built system offers and how to construct the builder. A field
// added to the system must be listed here to be found that way; the aiming listener is not listed.
void PlayLevelImplementationFactorySystemBuilder::Describe(core::reflection::Registry& registry) {
    using System = PlayLevelImplementationFactorySystem;
    registry.Class<RunnerSessionId>();
    registry.Class<System>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("playLevelImplementationFactory", &System::playLevelImplementationFactory)
        .Field("levelSessionFactory", &System::levelSessionFactory)
        .Field("selectedPregameBoosterCallbackRegister", &System::selectedPregameBoosterCallbackRegister)
        .Field("levelSessionSetter", &System::levelSessionSetter)
        .Field("levelSessionGetter", &System::levelSessionGetter)
        .Field("quitLevelContextController", &System::quitLevelContextController)
        .Field("runnerSessionId", &System::runnerSessionId);
    // The types repeat the constructor's parameters one for one and in the same order, so a
    // parameter added, removed or moved there must be changed here too.
    VantrelModules::Foundation::RegisterSystemBuilder<PlayLevelImplementationFactorySystemBuilder>(registry)
        .Constructor<std::shared_ptr<board::IBoostersForSaga>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>,
                     std::shared_ptr<economy::IShopManager>, std::shared_ptr<economy::IShopSystemHelper>, std::shared_ptr<IExtraMovesClaimer>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<ViewFramework::IViewPresentation>, std::shared_ptr<PlayLevel::IQuitConsequencesController>,
                     std::shared_ptr<economy::IInventoryManager>, std::shared_ptr<IProducts>, std::shared_ptr<IPurchaseFlowFactory>,
                     std::shared_ptr<IAdsDataGatherer>, std::shared_ptr<ILivesManager>, std::shared_ptr<IRewardedVideoAnalytics>,
                     std::shared_ptr<IRequestHold>, std::shared_ptr<INoMoreLivesView>, std::shared_ptr<board::GameEventBus>>();
}

namespace {
// The inventory manager's amounts as the lives check reads them.
class InventoryManagerAmounts final : public IInventoryAmounts {
public:
    // Takes the manager without a test; the lives builder below has checked it by then.
    explicit InventoryManagerAmounts(std::shared_ptr<economy::IInventoryManager> inventoryManager)
        : inventoryManager_(std::move(inventoryManager)) {}
    // Asks the manager at each call and keeps no copy, so the lives check sees the amount as it is
    // at that moment.
    int GetAmount(const std::string& item) const override { return inventoryManager_->GetAmount(item); }

private:
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
};
}  // namespace

// Both services are required, with no override or default as in the play-level builder. The
// inventory is wrapped so that the checker depends on reading amounts and not on the whole
// manager.
std::shared_ptr<VantrelModules::Foundation::ISystem> SagaLivesCheckerSystemBuilder::Build() {
    if (!livesManager_ || !inventoryManager_)
        throw std::invalid_argument("SagaLivesCheckerSystemBuilder needs the lives manager and the inventory");
    auto system = std::make_shared<SagaLivesCheckerSystem>();
    system->livesChecker = std::make_shared<SagaLivesChecker>(livesManager_, std::make_shared<InventoryManagerAmounts>(inventoryManager_));
    return system;
}

void SagaLivesCheckerSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<SagaLivesCheckerSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("livesChecker", &SagaLivesCheckerSystem::livesChecker);
    VantrelModules::Foundation::RegisterSystemBuilder<SagaLivesCheckerSystemBuilder>(registry)
        .Constructor<std::shared_ptr<ILivesManager>, std::shared_ptr<economy::IInventoryManager>>();
}

// Registers the interfaces by name first, then lets both builders describe themselves and their
// systems. It is the one entry point for this folder's types, so a new port or builder is added
// here.
void RegisterGameFlowLevelTypes(core::reflection::Registry& registry) {
    constexpr std::string_view ns = "VantrelModules.PuzzleCore.LevelPlaying.";
    // Joins prefix and type name: "ILevelMusic" becomes
    // "VantrelModules.PuzzleCore.LevelPlaying.ILevelMusic", with dots where C++ writes colons.
    // Both views are turned into strings first, so that they can be added.
    const auto name = [ns](std::string_view type) { return std::string(ns) + std::string(type); };
    registry.Interface<IPlayLevelImplementationFactory>(name("IPlayLevelImplementationFactory"));
    registry.Interface<ILevelSessionFactory>(name("ILevelSessionFactory"));
    registry.Interface<ISelectedPregameBoosterCallbackRegister>(name("ISelectedPregameBoosterCallbackRegister"));
    registry.Interface<ILevelSessionSetter>(name("ILevelSessionSetter"));
    registry.Interface<ILevelSessionGetter>(name("ILevelSessionGetter"));
    registry.Interface<IQuitLevelContextController>(name("IQuitLevelContextController"));
    registry.Interface<IPlayLevelControllersFactory>(name("IPlayLevelControllersFactory"));
    registry.Interface<IRequestHold>(name("IRequestHold"));
    registry.Interface<IGameViewShower>(name("IGameViewShower"));
    registry.Interface<ILevelMusic>(name("ILevelMusic"));
    registry.Interface<INoMoreLivesView>(name("INoMoreLivesView"));
    registry.Interface<IInventoryAmounts>(name("IInventoryAmounts"));
    PlayLevelImplementationFactorySystemBuilder::Describe(registry);
    SagaLivesCheckerSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
