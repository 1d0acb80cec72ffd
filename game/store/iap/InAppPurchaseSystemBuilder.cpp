#include "game/store/iap/InAppPurchaseSystemBuilder.h"

#include "core/fibers/FiberCtrl.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/iap/analytics/AnalyticsReporter.h"
#include "game/store/iap/analytics/PurchaseEvents.h"
#include "game/store/iap/catalogue/ConfigProductUpdater.h"
#include "game/store/iap/catalogue/IAPConfig.h"
#include "game/store/iap/catalogue/ProductUpdater.h"
#include "game/store/iap/catalogue/Products.h"
#include "game/store/iap/catalogue/Timeout.h"
#include "game/store/iap/store/PersistableState.h"
#include "game/store/iap/store/PurchaseBookkeeping.h"
#include "game/store/iap/store/Store.h"
#include "game/store/iap/store/User.h"
#include "game/store/iap/views/PurchaseViews.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfo.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::InAppPurchase {

void DeferredPurchaseNotifier::Register(std::shared_ptr<IDeferredPurchaseObserver> observer) {
    if (!observer || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observers_.push_back(std::move(observer));
}

namespace {

constexpr std::string_view kBillingUnavailable = "In-app billing is not available.";

class UnavailableInitializer final : public IStoreInitializer {
public:
    Fibers::Coroutine WaitForStoreInitialization(float, ResultHolder result) override {
        result.Set(std::make_shared<Result>(false, std::string(kBillingUnavailable)));
        co_return;
    }
};

class UnavailableRequests final : public IStoreRequestFactory, public IStoreProductsRequest, public IStorePurchaseRequest,
                                  public std::enable_shared_from_this<UnavailableRequests> {
public:
    std::shared_ptr<IStoreProductsRequest> CreateProductsRequest() override { return shared_from_this(); }
    std::shared_ptr<IStorePurchaseRequest> CreatePurchaseRequest() override { return shared_from_this(); }
    Fibers::Coroutine Execute(std::vector<std::string>, RequestProductsHolder result) override {
        result.Set(std::make_shared<RequestProductsResult>(false, std::string(kBillingUnavailable), std::vector<std::shared_ptr<const IProductStoreInfo>>{}));
        co_return;
    }
    Fibers::Coroutine Execute(std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result) override {
        result.Set(std::make_shared<PurchaseResult>(PurchaseStatus::Failed, std::string(kBillingUnavailable), session->Id(), nullptr));
        co_return;
    }
};

class SilentListener final : public IStoreEventListener {
public:
    engine::EventView<const PurchaseEventData&> PurchaseSucceededEvent() override { return succeeded_; }

private:
    engine::Event<const PurchaseEventData&> succeeded_;
};

}  // namespace

std::shared_ptr<IPlatformSpecifics> UnavailableBilling() {
    return std::make_shared<PlatformSpecifics>("google", std::make_shared<UnavailableRequests>(), std::make_shared<SilentListener>(),
                                               std::make_shared<UnavailableInitializer>());
}

InAppPurchaseSystemBuilder::InAppPurchaseSystemBuilder(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                                                       std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                       std::shared_ptr<Analytics::IAnalytics> analytics,
                                                       std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                                       std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> bootCompletedNotifier,
                                                       std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics,
                                                       std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, SpecificsFactory specifics)
    : configurationManager_(std::move(configurationManager)),
      userSettings_(std::move(userSettings)),
      analytics_(std::move(analytics)),
      viewManager_(std::move(viewManager)),
      bootCompletedNotifier_(std::move(bootCompletedNotifier)),
      externalAnalytics_(std::move(externalAnalytics)),
      systemInfo_(std::move(systemInfo)),
      specifics_(std::move(specifics)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> InAppPurchaseSystemBuilder::Build() {
    if (!configurationManager_ || !userSettings_ || !analytics_ || !externalAnalytics_ || !viewManager_ || !systemInfo_)
        throw std::invalid_argument("InAppPurchaseSystemBuilder needs the configuration, the user settings, the analytics, the external "
                                    "analytics, the view manager and the system facts");
    InAppProductVantrelInfo::SetIdentifierPrefix(InAppProductVantrelInfo::GetIdentifierPrefix(systemInfo_->GetPackageName(), systemInfo_->GetStore()));

    auto activePurchases = std::make_shared<ActivePurchases>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<CurrentActivePurchases>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(std::string(CurrentActivePurchases::kDomain), std::string(CurrentActivePurchases::kKey))));
    auto assetModel = std::make_shared<AssetModel>();
    auto logger = std::make_shared<IAPLogger>();
    auto products = std::make_shared<Products>();
    auto user = std::make_shared<InAppPurchase::User>(userSettings_);
    auto viewControllerFactory = std::make_shared<ViewControllerFactory>(assetModel, viewManager_);
    auto completedNotifier = std::make_shared<ActivePurchaseCompletedNotifier>();
    auto activeSessionId = std::make_shared<ActiveSessionId>();

    const std::shared_ptr<IPlatformSpecifics> specifics = specifics_ ? specifics_(products, logger) : UnavailableBilling();
    if (!specifics) throw std::invalid_argument("InAppPurchaseSystemBuilder was given no platform side");
    auto reporter = std::make_shared<AnalyticsReporter>(specifics->AnalyticsId(), analytics_, products, externalAnalytics_, systemInfo_);
    auto purchaser = std::make_shared<Purchaser>(specifics->StoreRequestFactory(), reporter);
    auto clock = std::make_shared<RuntimeTools::VantrelDateTime>();
    auto productUpdater = std::make_shared<ProductUpdater>(specifics->StoreRequestFactory(), products, std::make_shared<Timeout>(clock), logger,
                                                           std::make_shared<Timeout>(clock));
    auto store = std::make_shared<InAppPurchase::Store>(specifics->StoreInitializer(), purchaser, productUpdater, user, reporter, activePurchases,
                                                        completedNotifier, activeSessionId);

    if (const auto config = configurationManager_->GetConfig<IAPConfig>()) products->UpdateFromConfig(*config);
    auto system = std::make_shared<InAppPurchaseSystem>();
    system->configProductUpdater = std::make_shared<ConfigProductUpdater>(configurationManager_, store, products, std::make_shared<Timeout>(clock));
    // Nobody reads the answer: a failure leaves the catalogue to later refreshes.
    Fibers::FiberCtrl::Pool().Run(store->UpdateStoreProducts(ResultHolder()), false);

    system->Store = store;
    system->DeferredPurchaseNotifier = std::make_shared<InAppPurchase::DeferredPurchaseNotifier>();
    system->Products = products;
    system->PurchaseFlowFactory = std::make_shared<InAppPurchase::PurchaseFlowFactory>(store, viewControllerFactory);
    system->User = user;
    system->activePurchases = activePurchases;
    return system;
}

void InAppPurchaseSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IStore>();
    registry.Interface<IDeferredPurchaseNotifier>();
    registry.Interface<IProducts>();
    registry.Interface<IPurchaseFlowFactory>();
    registry.Interface<IUser>();
    registry.Class<InAppPurchaseSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("Store", &InAppPurchaseSystem::Store)
        .Field("DeferredPurchaseNotifier", &InAppPurchaseSystem::DeferredPurchaseNotifier)
        .Field("Products", &InAppPurchaseSystem::Products)
        .Field("PurchaseFlowFactory", &InAppPurchaseSystem::PurchaseFlowFactory)
        .Field("User", &InAppPurchaseSystem::User);
    VantrelModules::Foundation::RegisterSystemBuilder<InAppPurchaseSystemBuilder>(registry)
        .Constructor<std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager>, std::shared_ptr<Vantrel::IUserSettings>,
                     std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<OmbrelUI::IUIViewManager>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>, std::shared_ptr<Analytics::IExternalAnalytics>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>>();
}

void RegisterInAppPurchaseTypes(core::reflection::Registry& registry) {
    InAppProductVantrelInfo::Describe(registry);
    IAPConfig::Describe(registry);
    CurrentActivePurchases::Describe(registry);
    Data::PersistableState::Describe(registry);
    DescribePurchaseEvents(registry);
    InAppPurchaseSystemBuilder::Describe(registry);
}

void RegisterInAppPurchaseSettings(Vantrel::SettingsRegistry& settings) { settings.Replace(Data::PersistableState::Descriptor()); }

}  // namespace VantrelModules::InAppPurchase
