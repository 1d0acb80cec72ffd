// The season's view controllers: the factory that pairs every fresh view with a fresh controller,
// the five small screens' controllers (intro, info, points info, ended, update to play), and the
// main view's controllers (the view's own, the pooled stage columns, the progress bar and the
// tooltips).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/screens/widgets/pool/SceneObjectPool.h"
#include "game/seasonpass/mapbutton/reminders/SeasonPassReminders.h"
#include "game/seasonpass/purchase/SeasonPassPurchaseViewControllers.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"

namespace VantrelModules::SeasonPass {

// ---- Main view's shared controllers

class SeasonPassTooltipController final : public ISeasonPassTooltipController {
public:
    void RegisterElement(SeasonPassMainViewRewardElement& element) override;
    // Closes every tooltip; opens the element's unless it was the open one. Unregistered elements stay closed.
    void TooltipClicked(SeasonPassMainViewRewardElement& element) override;
    void CloseTooltips() override;
    void Reset() { elements.clear(); }
    std::size_t RegisteredCount() const { return elements.size(); }

private:
    std::vector<engine::Ref<SeasonPassMainViewRewardElement>> elements;
};

// What the progress bar shows for a number of points.
struct SeasonPassProgressBarState {
    std::string progress;
    // The stage worked on, from 1; the number of stages once all are reached.
    int nextUnlockableStageNumber = 0;
    std::optional<SeasonPassStageBadge> badge;
};
// Counted within the stage worked on: "50/150" for 150 points of stages at 100 and 250; the
// translated "Completed" once every stage is reached.
SeasonPassProgressBarState SeasonPassProgressBar(std::int32_t points, const std::vector<SeasonPassRewardsConfig>& rewards);

class SeasonPassMainViewProgressBarController final {
public:
    static constexpr const char* kCompleted = "Completed";
    explicit SeasonPassMainViewProgressBarController(std::shared_ptr<ISeasonPassProgression> progression) : progression(std::move(progression)) {}
    // Keeps them for the showing and updates the bar at once.
    void Initialize(SeasonPassMainView& view, std::vector<SeasonPassRewardsConfig> rewards,
                    std::shared_ptr<ISeasonPassStageBadgeAppearanceData> stageBadgeAppearances);
    void UpdateProgressBar();

private:
    std::shared_ptr<ISeasonPassProgression> progression;
    engine::Ref<SeasonPassMainView> view;
    std::vector<SeasonPassRewardsConfig> rewards;
    std::shared_ptr<ISeasonPassStageBadgeAppearanceData> stageBadgeAppearances;
};

// The engine template the column pool copies: the bundle model registers the main view's
// "ColumnTemplate" under it when it makes the main view.
inline constexpr const char* kSeasonPassColumnTemplate = SeasonPassAssetModelAssetBundle::kMainViewColumn;

class SeasonPassMainViewScrollListController final {
public:
    struct Services {
        std::shared_ptr<ISeasonPassProgression> progression;
        std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController;
        std::shared_ptr<widgets::IInventoryDisplayHelper> inventoryDisplayHelper;
        std::shared_ptr<SeasonPassTooltipController> tooltipController;
        std::shared_ptr<ISeasonPassActivation> activation;
        std::shared_ptr<ISeasonPassChestSetup> chestSetup;
        std::shared_ptr<ISeasonPassStageBadgeAppearanceData> stageBadgeAppearanceData;
        std::shared_ptr<ISeasonPassRewardCardAppearanceData> rewardCardAppearanceData;
        std::shared_ptr<ISeasonPassSpecialRewardsRegistry> specialRewardsRegistry;
        std::shared_ptr<ISeasonPassTooltipListener> tooltipListener;
        std::shared_ptr<ISeasonPassTooltipUtility> tooltipUtility;
    };
    // std::invalid_argument without the progression.
    explicit SeasonPassMainViewScrollListController(Services services);
    ~SeasonPassMainViewScrollListController();

    // Builds the columns of this showing: a header column, then one per stage in list order.
    void Initialize(SeasonPassMainView& view, std::vector<SeasonPassRewardsConfig> rewards, SeasonPassClaimRewardAction claimReward,
                    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier);
    // Returns the columns to the pool.
    void OnViewClosed();
    // By Stage value; the zero position when no column has it.
    engine::Vector3 GetRewardElementPosition(SeasonPassRewardsCategoryEnum category, int stage) const;
    Fibers::Coroutine AnimateGoldPassUnlock();
    engine::EventView<> RewardProgressBarClicked() { return rewardProgressBarClicked; }

    // The list position (from 1) of the last reached stage with a reward still to collect, premium
    // ones only with the pass; 0 when none.
    int HighestClaimableStage() const;
    // The Stage value whose column shows the lock divider; -1 once every stage is reached.
    int StageToPutLockDivider() const { return stageToPutLockDivider; }
    const std::vector<engine::Ref<SeasonPassMainViewColumnTemplate>>& Columns() const { return columns; }
    bool PoolAllocated() const { return pool != nullptr; }

private:
    SeasonPassMainViewColumnTemplate* TakeColumn(SeasonPassMainView& view);
    void DestroyPool();
    Services services;
    std::vector<SeasonPassRewardsConfig> rewards;
    SeasonPassClaimRewardAction claimReward;
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
    std::unique_ptr<widgets::SceneObjectPool> pool;
    std::vector<widgets::ScopedPoolInstance> instances;
    std::vector<engine::Ref<SeasonPassMainViewColumnTemplate>> columns;
    int stageToPutLockDivider = -1;
    std::optional<engine::Vector2> columnSize;
    engine::Event<> rewardProgressBarClicked;
    engine::Subscription aboutToDeactivate;
};

// Shared by every main view controller: a purchase that closes one main view leaves the unlock
// animation to the next one that refreshes.
struct SeasonPassMainViewSharedState {
    bool shouldAnimatePassPurchase = false;
};

class SeasonPassViewControllersFactory;

class SeasonPassMainViewController final : public ISeasonPassMainViewController, public std::enable_shared_from_this<SeasonPassMainViewController> {
public:
    struct Services {
        std::weak_ptr<ISeasonPassViewControllersFactory> seasonPassViewControllersFactory;
        std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
        std::shared_ptr<ISeasonPassFeatureDataProvider> seasonPassFeatureDataProvider;
        std::shared_ptr<ISeasonPassProgression> seasonPassProgression;
        std::shared_ptr<ISeasonPassRewardsController> seasonPassRewardsController;
        std::shared_ptr<SeasonPassMainViewScrollListController> seasonPassMainViewScrollListController;
        std::shared_ptr<SeasonPassMainViewProgressBarController> seasonPassMainViewProgressBarController;
        std::shared_ptr<SeasonPassTooltipController> seasonPassTooltipController;
        std::shared_ptr<ISeasonPassStageBadgeAppearanceData> seasonPassStageBadgeAppearanceData;
        std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
        std::shared_ptr<ISeasonPassRewardsAnimator> seasonPassRewardsAnimator;
        std::shared_ptr<ISeasonPassRewardsAnimationFlowFactory> seasonPassRewardAnimationFlowFactory;
        std::shared_ptr<Rewards::IRewardFlowFactory> rewardFlowFactory;
        std::shared_ptr<SeasonPassMainViewSharedState> sharedState;
    };
    // std::invalid_argument without the view or a service every showing needs.
    SeasonPassMainViewController(engine::Ref<SeasonPassMainView> seasonPassMainView, Services services);
    ~SeasonPassMainViewController() override;
    // Ends when the view was closed or is closing, whoever closed it; the result tells whether a
    // pass purchase was started from the buy pass view meanwhile.
    Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool> initiatedPurchase) override;
    void ToggleListPanel(bool val) override;
    // Claims a stage's reward by its Stage value; the animation runs on the fiber pool.
    void ClaimReward(const SeasonPassRewardClaimedInfo& claimedInfo);
    bool DidInitiatePurchase() const { return didInitiatePurchase; }

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassMainViewController> self, Fibers::EnumeratorResult<bool> initiatedPurchase);
    void Subscribe();
    void UpdateWidgets();
    void UpdateProgressBar();
    void CloseView();
    void ReturnColumns();
    bool ViewOpen() const;
    void StartSecondary(Fibers::Fiber& fiber, std::shared_ptr<ISeasonPassShowableViewController> controller);

    engine::Ref<SeasonPassMainView> seasonPassMainView;
    Services services;
    std::vector<SeasonPassRewardsConfig> rewards;
    Fibers::Fiber infoViewFiber{Fibers::FiberBucket::Update}, pointsInfoViewFiber{Fibers::FiberBucket::Update},
        buyPassFiber{Fibers::FiberBucket::Update}, updateViewElementsFiber{Fibers::FiberBucket::Update},
        passPurchasedFiber{Fibers::FiberBucket::Update};
    bool didInitiatePurchase = false;
    bool didCloseView = false;
    bool columnsReturned = false;
    engine::Subscriptions listeners;
    engine::Subscription progressBarClicked;
};

// ---- The small screens

class SeasonPassIntroViewController final : public ISeasonPassIntroViewController, public std::enable_shared_from_this<SeasonPassIntroViewController> {
public:
    SeasonPassIntroViewController(std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                  std::shared_ptr<ISeasonPassIntroView> view);
    // Ends on either button, once.
    Fibers::Coroutine ShowView() override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassIntroViewController> self);
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<ISeasonPassIntroView> view;
    bool viewClosed = false;
    engine::Subscriptions subscriptions;
};

class SeasonPassInfoViewController final : public ISeasonPassInfoViewController, public std::enable_shared_from_this<SeasonPassInfoViewController> {
public:
    SeasonPassInfoViewController(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                 std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController,
                                 std::shared_ptr<ISeasonPassInfoView> view, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter);
    Fibers::Coroutine ShowView() override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassInfoViewController> self);
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController;
    std::shared_ptr<ISeasonPassInfoView> view;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::string specialRewardId;
};

class SeasonPassPointsInfoViewController final : public ISeasonPassPointsInfoViewController,
                                                 public std::enable_shared_from_this<SeasonPassPointsInfoViewController> {
public:
    SeasonPassPointsInfoViewController(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                       std::shared_ptr<ISeasonPassPointsInfoView> view, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter);
    Fibers::Coroutine ShowView() override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassPointsInfoViewController> self);
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassPointsInfoView> view;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
};

class SeasonPassUpdateToPlayViewController final : public ISeasonPassUpdateToPlayViewController,
                                                   public std::enable_shared_from_this<SeasonPassUpdateToPlayViewController> {
public:
    SeasonPassUpdateToPlayViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter, std::shared_ptr<ISeasonPassUpdateToPlayView> view,
                                         std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                         std::shared_ptr<LiveVersion::ILiveVersionManager> liveVersionManager);
    Fibers::Coroutine ShowView() override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassUpdateToPlayViewController> self);
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<ISeasonPassUpdateToPlayView> view;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<LiveVersion::ILiveVersionManager> liveVersionManager;
    engine::Subscriptions subscriptions;
};

class SeasonPassEndedViewController final : public ISeasonPassEndedViewController, public std::enable_shared_from_this<SeasonPassEndedViewController> {
public:
    struct Services {
        std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
        std::shared_ptr<ISeasonPassUnclaimedRewards> seasonPassUnclaimedRewardsPersister;
        std::shared_ptr<ISeasonPassGameItemsHandler> seasonPassGameItemsHandler;
        std::shared_ptr<ISeasonPassProgression> seasonPassProgression;
        std::shared_ptr<ISeasonPassFeatureDataProvider> seasonPassFeatureDataProvider;
        std::shared_ptr<ISeasonPassRewardsWidgetScrollListController> seasonPassRewardsWidgetScrollListController;
        std::shared_ptr<ISeasonPassRewardsAnimator> seasonPassRewardsAnimator;
        std::shared_ptr<ISeasonPassRewardsAnimationFlowFactory> seasonPassRewardAnimationFlowFactory;
        std::shared_ptr<Rewards::IRewardFlowFactory> endedViewRewardFlowFactory;
        std::weak_ptr<ISeasonPassViewControllersFactory> seasonPassViewControllersFactory;
    };
    SeasonPassEndedViewController(std::shared_ptr<ISeasonPassEndedView> view, Services services);
    ~SeasonPassEndedViewController() override { infoViewFiber.Terminate(); }
    // Grants the unclaimed rewards once, at the claim press, and ends after their animation.
    Fibers::Coroutine ShowView() override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SeasonPassEndedViewController> self);
    std::shared_ptr<ISeasonPassEndedView> view;
    Services services;
    Fibers::Fiber infoViewFiber{Fibers::FiberBucket::Update};
    std::vector<SeasonPassItemRewardData> unclaimedRewards;
    std::unique_ptr<SeasonPassRewardsWidgetController> rewardsWidgetController;
    engine::Subscription infoPressed;
};

// ---- The module's own rewards animation, and an animator for a game that brings none

// Presents the transaction through a plain reward flow that blocks other views; keeps WorldPos unused.
class SeasonPassDefaultRewardsAnimationFlow final : public ISeasonPassRewardsAnimationFlow {
public:
    explicit SeasonPassDefaultRewardsAnimationFlow(std::shared_ptr<Rewards::IRewardFlowFactory> rewardFlowFactory)
        : rewardFlowFactory(std::move(rewardFlowFactory)) {}
    engine::Vector3 WorldPos() const override { return worldPos; }
    void SetWorldPos(engine::Vector3 position) override { worldPos = position; }
    Fibers::Coroutine Animate(std::shared_ptr<rewards::IInventoryItemTransaction> transaction) override;

private:
    std::shared_ptr<Rewards::IRewardFlowFactory> rewardFlowFactory;
    engine::Vector3 worldPos{};
};
class SeasonPassDefaultRewardsAnimationFlowFactory final : public ISeasonPassRewardsAnimationFlowFactory {
public:
    std::shared_ptr<ISeasonPassRewardsAnimationFlow> CreateRewardsAnimationFlow(std::shared_ptr<Rewards::IRewardFlowFactory> rewardFlowFactory) override {
        return std::make_shared<SeasonPassDefaultRewardsAnimationFlow>(std::move(rewardFlowFactory));
    }
};
// Animates nothing and ends at once; never shows a special reward.
class SeasonPassImmediateRewardsAnimator final : public ISeasonPassRewardsAnimator {
public:
    engine::EventView<> SpecialRewardShown() override { return specialRewardShown; }
    Fibers::Coroutine AnimateRewards(std::vector<GameItem>, std::shared_ptr<ISeasonPassRewardsAnimationFlow>) override;

private:
    engine::Event<> specialRewardShown;
};

// ---- The factory

class SeasonPassViewControllersFactory final : public ISeasonPassViewControllersFactory,
                                               public std::enable_shared_from_this<SeasonPassViewControllersFactory> {
public:
    struct Services {
        std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
        std::shared_ptr<ISeasonPassAssetFactory> assetFactory;
        std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
        std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
        std::shared_ptr<ISeasonPassProgression> progression;
        std::shared_ptr<ISeasonPassRewardsController> rewardsController;
        std::shared_ptr<SeasonPassMainViewScrollListController> mainViewScrollListController;
        std::shared_ptr<SeasonPassMainViewProgressBarController> progressBarController;
        std::shared_ptr<ISeasonPassRewardsAnimator> rewardsAnimator;
        std::shared_ptr<SeasonPassTooltipController> tooltipController;
        std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
        std::shared_ptr<ISeasonPassStageBadgeAppearanceData> stageBadgeAppearanceData;
        std::shared_ptr<ISeasonPassGameItemsHandler> gameItemsHandler;
        std::shared_ptr<ISeasonPassUnclaimedRewards> unclaimedRewardsPersister;
        std::shared_ptr<InAppPurchase::IProducts> products;
        std::shared_ptr<ISeasonPassRewardsWidgetScrollListController> rewardsWidgetScrollListController;
        std::shared_ptr<ISeasonPassAccount> account;
        std::shared_ptr<SeasonPassConfigGetter> seasonPassConfig;
        std::shared_ptr<ISeasonPassSpecialRewardViewController> specialRewardViewController;
        std::shared_ptr<LiveVersion::ILiveVersionManager> liveVersionManager;
        std::shared_ptr<LivesConfigGetter> livesConfig;
        std::shared_ptr<ISeasonPassActivation> activation;
        std::shared_ptr<ISeasonPassRewardsAnimationFlowFactory> rewardAnimationFlowFactory;
        std::shared_ptr<Rewards::IRewardFlowFactory> mainViewRewardFlowFactory;
        std::shared_ptr<Rewards::IRewardFlowFactory> endedViewRewardFlowFactory;
        std::shared_ptr<ISeasonPassPreviewRewardsProvider> previewRewardsProvider;
    };
    // std::invalid_argument naming the first of the view presenter, asset factory, data provider,
    // progression, rewards controller, game items handler and the main view's controllers that is missing.
    static std::shared_ptr<SeasonPassViewControllersFactory> Create(Services services);

    std::shared_ptr<ISeasonPassMainViewController> CreateMainViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override;
    std::shared_ptr<ISeasonPassMainViewController> CreateMainViewController() override { return CreateMainViewController(services.viewPresenter); }
    std::shared_ptr<ISeasonPassReminderViewController> CreateReminderViewController() override {
        return CreateReminderViewController(services.viewPresenter);
    }
    std::shared_ptr<ISeasonPassReminderViewController> CreateReminderViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override;
    std::shared_ptr<ISeasonPassEndedViewController> CreateEndedViewController() override;
    std::shared_ptr<ISeasonPassInfoViewController> CreateInfoViewController() override;
    std::shared_ptr<ISeasonPassBuyPassViewController> CreateBuyPassViewController() override;
    std::shared_ptr<ISeasonPassPointsInfoViewController> CreatePointsInfoViewController() override;
    std::shared_ptr<ISeasonPassUpdateToPlayViewController> CreateUpdateToPlayViewController() override;
    std::shared_ptr<ISeasonPassPurchaseRewardViewController> CreatePurchaseRewardViewController() override;
    std::shared_ptr<ISeasonPassIntroViewController> CreateIntroViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override;

    const std::shared_ptr<SeasonPassMainViewSharedState>& SharedState() const { return sharedState; }

private:
    explicit SeasonPassViewControllersFactory(Services services) : services(std::move(services)) {}
    Services services;
    std::shared_ptr<SeasonPassMainViewSharedState> sharedState = std::make_shared<SeasonPassMainViewSharedState>();
};

}  // namespace VantrelModules::SeasonPass
