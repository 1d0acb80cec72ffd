// The season controllers' test world: the bundle's real views made by the bundle model, a
// presenter that loads what it is asked to show, and model, store, account and animator stand-ins
// whose answers a test sets and whose calls it reads.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllersFactory.h"
#include "game/seasonpass/views/extensions/SeasonPassViewExtensions.h"
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace seasoncontrollers_test {

using namespace seasonviews_test;
namespace IAP = VantrelModules::InAppPurchase;
namespace Tiers = VantrelModules::TieredPerformance;

// Points, stage and purchase as a test sets them; the collected lists by Stage value.
class Progression final : public SP::ISeasonPassProgression {
public:
    std::int32_t GetPoints() override { return points; }
    std::int32_t GetStage() override { return stage; }
    std::int32_t GetPointsRemainingForStage(std::int32_t) override { return 0; }
    bool HasPurchasedSeasonPass() override { return purchased; }
    bool HasCollectedFreeReward(std::int32_t s) override { return freeCollected.contains(s); }
    bool HasCollectedPremiumReward(std::int32_t s) override { return premiumCollected.contains(s); }
    void OnPointsAdded(std::int32_t) override {}
    void OnSeasonPassPurchased() override {}
    void OnUnclaimedRewardsClaimed(const SP::SeasonPassMetadata&) override { ++unclaimedClaimed; }
    void OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum, std::int32_t) override {}
    runtime::util::DateTime GetAboutToEndViewShownTimestamp() override { return lastAboutToEnd; }
    void OnAboutToEndViewShown(runtime::util::DateTime time) override {
        lastAboutToEnd = time;
        ++aboutToEndShown;
    }
    std::int32_t GetNumberOfTimesAboutToEndViewShown() override { return aboutToEndShown; }
    engine::EventView<> SeasonPassPurchased() override { return passPurchased; }
    engine::EventView<> SeasonPassPointsAdded() override { return none; }
    engine::EventView<> UnclaimedRewardsClaimed() override { return none; }

    std::int32_t points = 0, stage = 0;
    bool purchased = false;
    std::set<std::int32_t> freeCollected, premiumCollected;
    int unclaimedClaimed = 0;
    int aboutToEndShown = 0;
    runtime::util::DateTime lastAboutToEnd = SP::SeasonPassInstanceCustomData::Epoch();
    engine::Event<> passPurchased, none;
};

class RewardsController final : public SP::ISeasonPassRewardsController {
public:
    SP::SeasonPassPurchaseDTO TryClaimRewards(SP::SeasonPassRewardsCategoryEnum category, int stage) override {
        claims.emplace_back(category, stage);
        if (grant) claimed.Invoke(category, stage);
        return SP::SeasonPassPurchaseDTO(grant ? std::vector<SP::GameItem>{{"Inventory", "Coin", 50}} : std::vector<SP::GameItem>{}, grant);
    }
    engine::EventView<SP::SeasonPassRewardsCategoryEnum, int> RewardsClaimed() override { return claimed; }
    bool grant = true;
    std::vector<std::pair<SP::SeasonPassRewardsCategoryEnum, int>> claims;
    engine::Event<SP::SeasonPassRewardsCategoryEnum, int> claimed;
};

class GameItemsHandler final : public SP::ISeasonPassGameItemsHandler {
public:
    std::vector<SP::GameItem> Purchase(const std::vector<SP::SeasonPassItemRewardData>& items, Completion) override {
        log.push_back("Purchase " + std::to_string(items.size()));
        return SP::SeasonPassGameItemsHandler::ToGameItems(items);
    }
    void BuySeasonPass() override { log.push_back("BuySeasonPass"); }
    void BuySeasonPassWithExtraStages() override { log.push_back("BuySeasonPassWithExtraStages"); }
    bool CanBuySeasonPassWithExtraStages() override { return extraStages; }
    bool extraStages = false;
    std::vector<std::string> log;
};

class UnclaimedRewards final : public SP::ISeasonPassUnclaimedRewards {
public:
    using List = std::vector<SP::SeasonPassItemRewardData>;
    List GetUnclaimedRewards(const std::string&, SP::SeasonPassRewardsCategoryEnum) override { return {}; }
    List GetAllPreviousUnclaimedRewards() override { return {}; }
    List GetAllUnclaimedRewardsForCurrentPass() override { return all; }
    List GetAllUnclaimedPremiumRewardsForCurrentPassAggregated() override { return {}; }
    List GetAllUnclaimedFreeRewardsForCurrentPassAggregated() override { return {}; }
    List GetAllUnclaimedRewardsForCurrentPassAggregated() override { return all; }
    List GetAllImmediatelyClaimablePremiumRewardsOnBuyingSeasonPass() override { return claimablePremium; }
    List GetAggregatedRewardsData(const List& rewards) override { return rewards; }
    List all, claimablePremium;
};

// Rewards widgets record what they were filled with, per widget.
class RewardsWidgetList final : public SP::ISeasonPassRewardsWidgetScrollListController {
public:
    void Initialize(SP::ISeasonPassRewardsWidget& widget, const std::vector<SP::SeasonPassItemRewardData>& rewards) override {
        filled[&widget].push_back(rewards.size());
    }
    std::map<SP::ISeasonPassRewardsWidget*, std::vector<std::size_t>> filled;
};

class SpecialRewardViews final : public SP::ISeasonPassSpecialRewardViewController {
public:
    void LoadAndShowSpecialReward(engine::GameObject* presenter, const std::string& rewardId, int) override {
        shown.push_back(rewardId + (presenter ? "" : " without presenter"));
    }
    std::vector<std::string> shown;
};

// Granted items are kept; each animation runs until the test releases it.
class Animator final : public SP::ISeasonPassRewardsAnimator {
public:
    engine::EventView<> SpecialRewardShown() override { return special; }
    Fibers::Coroutine AnimateRewards(std::vector<SP::GameItem> rewards, std::shared_ptr<SP::ISeasonPassRewardsAnimationFlow> flow) override {
        animated.push_back(rewards);
        if (flow) positions.push_back(flow->WorldPos());
        return Wait(this);
    }
    static Fibers::Coroutine Wait(Animator* self) {
        ++self->running;
        while (!self->release) co_yield nullptr;
        --self->running;
    }
    engine::Event<> special;
    std::vector<std::vector<SP::GameItem>> animated;
    std::vector<engine::Vector3> positions;
    bool release = false;
    int running = 0;
};

// Products by the identifier a season configures, each with its store price.
class Products final : public IAP::IProducts {
public:
    void Add(const std::string& identifier, const std::string& formattedPrice) {
        IAP::InAppProductVantrelInfo info;
        info.Identifier = identifier;
        info.FormattedPrice = formattedPrice;
        auto product = std::make_shared<IAP::InAppProduct>(info);
        product->AddStoreInfo(std::make_shared<IAP::ProductStoreInfo>(SP::SeasonPassTicketId(identifier), "", "", "1", "", "", formattedPrice));
        products[SP::SeasonPassTicketId(identifier)] = product;
    }
    engine::EventView<> StoreProductsUpdated() override { return updated; }
    bool HasStoreReadyProducts() const override { return !products.empty(); }
    void UpdateFromStoreInfo(const std::vector<std::shared_ptr<const IAP::IProductStoreInfo>>&) override {}
    void UpdateFromConfig(const IAP::IAPConfig&) override {}
    std::shared_ptr<IAP::InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override {
        const auto found = products.find(identifier);
        return found == products.end() ? nullptr : found->second;
    }
    std::vector<std::shared_ptr<IAP::InAppProduct>> GetConfigDefinedProducts() const override { return {}; }
    std::map<std::string, std::shared_ptr<IAP::InAppProduct>> products;
    engine::Event<> updated;
};

class LiveVersion final : public VantrelModules::LiveVersion::ILiveVersionManager {
public:
    bool DoesVersionNeedUpdating() override { return true; }
    void OpenStorePage() override { ++storePagesOpened; }
    runtime::util::DateTime GetExpectedUtcUpdateDate() override { return {}; }
    bool IsAllowedToNotify() override { return false; }
    int storePagesOpened = 0;
};

class Account final : public SP::ISeasonPassAccount {
public:
    bool IsUserLoggedIn() override { return loggedIn; }
    std::optional<std::string> ValidProfileName() override { return profileName; }
    std::string GetDisplayName() override { return displayName; }
    bool loggedIn = false;
    std::optional<std::string> profileName;
    std::string displayName;
};

class FixedTier final : public Tiers::IDeviceTier {
public:
    explicit FixedTier(Tiers::Tier::TierType type = Tiers::Tier::TierType::High) : type(type) {}
    engine::EventView<const Tiers::Tier&> TierChanged() override { return changed; }
    Tiers::Tier GetTier() override { return Tiers::Tier(type, Tiers::DeviceToTierMappingInfo::UserMapping, 1000, "UserSelected"); }
    void SetTierAndQuit(Tiers::Tier::TierType) override {}
    void UseDefaultTierAndQuit() override {}
    Tiers::Tier::TierType type;
    engine::Event<const Tiers::Tier&> changed;
};

class PreviewRewards final : public SP::ISeasonPassPreviewRewardsProvider {
public:
    void Initialize(std::shared_ptr<SP::ISeasonPassFeatureDataProvider>, std::shared_ptr<SP::ISeasonPassUnclaimedRewardsPersister>) override {}
    std::vector<SP::SeasonPassItemRewardData> GetPreviewRewards() override { return rewards; }
    std::vector<SP::SeasonPassItemRewardData> rewards{Reward("Coin", 300)};
};

// Loads every view it shows, as the view manager would, and keeps them in order.
class Presenter final : public OmbrelUI::IViewPresenter {
public:
    template <class T>
    T* Last() const {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (auto* view = dynamic_cast<T*>(it->Get())) return view;
        return nullptr;
    }
    template <class T>
    int Count() const {
        int count = 0;
        for (const auto& view : shown) count += dynamic_cast<T*>(view.Get()) ? 1 : 0;
        return count;
    }
    std::vector<engine::Ref<OmbrelUI::UIView>> shown;

protected:
    bool ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState>, const OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override { return false; }
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState>, OmbrelUI::UIView* view, OmbrelUI::OptionalViewParameters parameters) override {
        if (!view) return false;
        shown.emplace_back(view);
        view->LoadedFromPool(parameters.value_or(OmbrelUI::ViewParameters{}));
        return true;
    }
};

// The bundle's views, from the shipped templates, through the bundle model.
class AssetFactory final : public SP::ISeasonPassAssetFactory {
public:
    AssetFactory() {
        std::map<std::string, std::string> assets;
        const std::filesystem::path root = std::filesystem::path(BUBBLES_SOURCE_DIR) / "data/Bundles/season-pass";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            assets[entry.path().stem().string()] = text.str();
        }
        model = std::make_unique<SP::SeasonPassAssetModelAssetBundle>(engine::AssetBundle::FromAssets("season-pass", std::move(assets)), nullptr);
    }
    template <class T>
    std::shared_ptr<T> Made(std::shared_ptr<T> view) {
        if (view) made.push_back(view->AsUIView());
        return view;
    }
    SP::SeasonPassMapButton* GetSeasonPassMapButton() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassQuitConsequencesDisplay> CreateSeasonPassQuitConsequencesDisplay() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPurchaseRewardView> CreateSeasonPassPurchaseRewardView() override { return Made(model->CreateSeasonPassPurchaseRewardView()); }
    std::shared_ptr<SP::ISeasonPassInfoView> CreateSeasonPassInfoView() override { return Made(model->CreateSeasonPassInfoView()); }
    std::shared_ptr<SP::ISeasonPassPointsInfoView> CreateSeasonPassPointsInfoView() override { return Made(model->CreateSeasonPassPointsInfoView()); }
    std::shared_ptr<SP::ISeasonPassBuyPassView> CreateSeasonPassBuyPassView() override { return Made(model->CreateSeasonPassBuyPassView()); }
    std::shared_ptr<SP::ISeasonPassMainView> CreateSeasonPassMainView() override { return Made(model->CreateSeasonPassMainView()); }
    std::shared_ptr<SP::ISeasonPassEndedView> CreateSeasonPassEndedView() override { return Made(model->CreateSeasonPassEndedView()); }
    std::shared_ptr<SP::ISeasonPassReminderView> CreateSeasonPassReminderView() override { return Made(model->CreateSeasonPassReminderView()); }
    std::shared_ptr<SP::ISeasonPassUpdateToPlayView> CreateSeasonPassUpdateToPlayView() override { return Made(model->CreateSeasonPassUpdateToPlayView()); }
    std::shared_ptr<SP::ISeasonPassIntroView> CreateAndShowSeasonPassIntroView() override { return Made(model->CreateSeasonPassIntroView()); }
    std::shared_ptr<SP::ISeasonPassRewardCardAppearanceData> GetSeasonPassRewardCardAppearanceData() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassSpotlightSizes> GetSeasonPassSpotlightSizes() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassChestSetup> GetSeasonPassChestSetup() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassStageBadgeAppearanceData> GetSeasonPassStageBadgeAppearanceData() override { return nullptr; }
    SP::SeasonPassGameBoardWidget* GetSeasonPassGameBoardWidget() override { return nullptr; }
    bool AreAssetsReady() override { return ready; }
    std::shared_ptr<SP::ISeasonPassAssetsDownloader> SeasonPassAssetsDownloader() override { return nullptr; }

    std::unique_ptr<SP::SeasonPassAssetModelAssetBundle> model;
    std::vector<OmbrelUI::UIView*> made;
    bool ready = true;
};

// Stages with these Stage values and points.
inline std::vector<SP::SeasonPassRewardsConfig> Stages(std::vector<std::pair<int, int>> stageAndPoints) {
    std::vector<SP::SeasonPassRewardsConfig> stages;
    for (auto [stage, points] : stageAndPoints) {
        SP::SeasonPassRewardsConfig config = Stage(stage, {Reward("Heart", 1)}, {Reward("Coin", 100)});
        config.Points = points;
        stages.push_back(config);
    }
    return stages;
}

inline void Press(engine::Component& owner, const std::string& path) {
    engine::Transform* button = owner.transform()->Find(path);
    ASSERT_NE(button, nullptr) << path;
    button->gameObject()->GetComponent<OmbrelUI::UIButton>()->FireEvent();
}

// A season "Golden" with the pass "golden.pass" at 4.99 and its views made fresh by the real factory.
class SeasonControllersTest : public SeasonViewsEngineTest {
protected:
    SeasonControllersTest() {
        SP::RegisterSeasonPassMainViewComponents(engine.registry());
        SP::RegisterSeasonPassRewardsWidgetComponents(engine.registry());
        SP::RegisterSeasonPassScreenComponents(engine.registry());
        Fablewick::SeasonPass::RegisterSeasonPassViewExtensionComponents(engine.registry());
        activation->active = true;
        data->metadata->SeasonName = "Golden";
        data->metadata->SeasonPassIAPConfig.IAPIdentifier = "golden.pass";
        data->metadata->SeasonPassRewardPromotionConfig.PromotedRewardIdentifier = "frame";
        data->metadata->SeasonPassExtraStagesPurchaseConfig = {"golden.extra", 0, 5, 3};
        data->metadata->Rewards = Stages({{1, 0}, {2, 100}, {3, 250}});
        products->Add("golden.pass", "4.99");
        products->Add("golden.extra", "9.99");
    }
    std::shared_ptr<SP::SeasonPassViewControllersFactory> Factory() {
        SP::SeasonPassMainViewScrollListController::Services list;
        list.progression = progression;
        list.specialRewardViewController = specialRewardViews;
        list.tooltipController = tooltips;
        list.activation = activation;
        list.specialRewardsRegistry = registry;
        SP::SeasonPassViewControllersFactory::Services s;
        s.viewPresenter = presenter;
        s.assetFactory = assets;
        s.featureDataProvider = data;
        s.progression = progression;
        s.rewardsController = rewardsController;
        s.mainViewScrollListController = scrollList ? scrollList : scrollList = std::make_shared<SP::SeasonPassMainViewScrollListController>(list);
        s.progressBarController = std::make_shared<SP::SeasonPassMainViewProgressBarController>(progression);
        s.rewardsAnimator = animator;
        s.tooltipController = tooltips;
        s.deviceTier = tier;
        s.gameItemsHandler = gameItems;
        s.unclaimedRewardsPersister = unclaimed;
        s.products = products;
        s.rewardsWidgetScrollListController = widgets;
        s.account = account;
        s.specialRewardViewController = specialRewardViews;
        s.liveVersionManager = liveVersion;
        s.activation = activation;
        s.rewardAnimationFlowFactory = std::make_shared<SP::SeasonPassDefaultRewardsAnimationFlowFactory>();
        s.previewRewardsProvider = preview;
        return SP::SeasonPassViewControllersFactory::Create(std::move(s));
    }
    // Runs the routine on a fiber of its own, stepped with the frames.
    std::unique_ptr<Fibers::Fiber> Run(Fibers::Coroutine routine) {
        auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
        fiber->Start(std::move(routine));
        Frame();
        return fiber;
    }

    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<AssetFactory> assets = std::make_shared<AssetFactory>();
    std::shared_ptr<FakeActivation> activation = std::make_shared<FakeActivation>();
    std::shared_ptr<FakeDataProvider> data = std::make_shared<FakeDataProvider>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<RewardsController> rewardsController = std::make_shared<RewardsController>();
    std::shared_ptr<GameItemsHandler> gameItems = std::make_shared<GameItemsHandler>();
    std::shared_ptr<UnclaimedRewards> unclaimed = std::make_shared<UnclaimedRewards>();
    std::shared_ptr<RewardsWidgetList> widgets = std::make_shared<RewardsWidgetList>();
    std::shared_ptr<SpecialRewardViews> specialRewardViews = std::make_shared<SpecialRewardViews>();
    std::shared_ptr<FakeSpecialRewards> registry = std::make_shared<FakeSpecialRewards>();
    std::shared_ptr<SP::SeasonPassTooltipController> tooltips = std::make_shared<SP::SeasonPassTooltipController>();
    std::shared_ptr<Animator> animator = std::make_shared<Animator>();
    std::shared_ptr<Products> products = std::make_shared<Products>();
    std::shared_ptr<LiveVersion> liveVersion = std::make_shared<LiveVersion>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<FixedTier> tier = std::make_shared<FixedTier>();
    std::shared_ptr<PreviewRewards> preview = std::make_shared<PreviewRewards>();
    std::shared_ptr<SP::SeasonPassMainViewScrollListController> scrollList;
};

}  // namespace seasoncontrollers_test
