/*
 * Assembles the in-app purchase module from the services handed to the builder's constructor.
 * Build() sets the identifier prefix and fills the catalogue, makes the objects around the
 * active-purchase list and the consumable queue, then the platform side, and last the analytics,
 * the store and the deferred-purchase parts, which need the platform side's request factory and
 * event listener. The parts work together because they are handed the same instances, so a second
 * copy of a list, queue or notifier would split them. The catalogue refresh is started before
 * Build() returns. The functions at the end register the types for reflection and the settings
 * object.
 */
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
#include "game/store/iap/consumption/Consumption.h"
#include "game/store/iap/deferred/DeferredPurchases.h"
#include "game/store/iap/playstore/PlatformSpecificsFactory.h"
#include "game/store/iap/store/PersistableState.h"
#include "game/store/iap/store/PurchaseBookkeeping.h"
#include "game/store/iap/store/Store.h"
#include "game/store/iap/store/User.h"
#include "game/store/iap/views/PurchaseViews.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/Constants.h"
#include "platform/billing/BillingPlugin.h"
#include "runtime/json/NumberFormat.h"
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
#include <cmath>
#include <stdexcept>

namespace VantrelModules::InAppPurchase {

namespace {

// What the billing plug-in sells when the composition gave it nothing: the catalogue's products,
// under their store identifiers, with prices in micros.
std::vector<platform::billing::BillingProduct> ShelfOf(const Products& products) {
    std::vector<platform::billing::BillingProduct> shelf;
    for (const std::shared_ptr<InAppProduct>& product : products.GetConfigDefinedProducts()) {
        platform::billing::BillingProduct p;
        p.productId = product->Identifier();
        p.title = product->Title();
        p.description = product->VantrelInfo.Description;
        p.price = JSON::FormatGeneral(product->VantrelInfo.Price);
        p.priceCurrencyCode = product->VantrelInfo.CurrencyCode;
        // Rounded, not cut off: a price such as 4.99 has no exact binary form, so the product may
        // fall just below the whole number, and a plain cast would then lose one micro. 4.99 gives
        // 4990000.
        p.priceAmountMicros = std::llround(product->VantrelInfo.Price * 1'000'000.0);
        p.formattedPrice = product->FormattedPrice();
        // Anything that is not an auto-renewing subscription is sold as "inapp", the Play billing
        // name for one-time products, so a new product type lands there unless it gets a case of
        // its own.
        p.type = product->ProductType() == InAppProductVantrelInfo::AUTO_RENEWAL_SUBSCRIPTION ? "subs" : "inapp";
        shelf.push_back(std::move(p));
    }
    return shelf;
}

}  // namespace

// Stores what it is given without checks; missing services are reported by Build(). An empty
// `specifics` is valid and selects the billing plug-in there.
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
    // bootCompletedNotifier_ is not tested because it may be null and is handed on as it is. The
    // check comes before any side effect, so failing here leaves the identifier prefix and the
    // billing plug-in as they were.
    if (!configurationManager_ || !userSettings_ || !analytics_ || !externalAnalytics_ || !viewManager_ || !systemInfo_)
        throw std::invalid_argument("InAppPurchaseSystemBuilder needs the configuration, the user settings, the analytics, the external "
                                    "analytics, the view manager and the system facts");
    // Set through a static call, so it holds for the product info class and not just for this
    // builder. It must come before the catalogue is filled and before ShelfOf() reads the
    // identifiers, or they could work with an older prefix.
    InAppProductVantrelInfo::SetIdentifierPrefix(InAppProductVantrelInfo::GetIdentifierPrefix(systemInfo_->GetPackageName(), systemInfo_->GetStore()));

    // One list for the whole module: the unhandled notifier, the settlement, the platform parts,
    // the deferred scheduler and notifier, and the store all receive this object. Giving one of
    // them its own would let their views of the running purchases drift apart.
    auto activePurchases = std::make_shared<ActivePurchases>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<CurrentActivePurchases>>(
        // Written at once: the list must survive a kill during the platform purchase.
        std::make_shared<VantrelPrefs::SignedPrefString>(std::string(CurrentActivePurchases::kDomain), std::string(CurrentActivePurchases::kKey),
                                                         VantrelPrefs::FlushPolicy::Immediate)));
    auto assetModel = std::make_shared<AssetModel>();
    auto logger = std::make_shared<IAPLogger>();
    auto products = std::make_shared<Products>();
    auto user = std::make_shared<InAppPurchase::User>(userSettings_);
    auto viewControllerFactory = std::make_shared<ViewControllerFactory>(assetModel, viewManager_);
    // May be null. Then nothing is loaded into the catalogue here, and the default platform side
    // builds its shelf from a catalogue without configured products.
    const std::shared_ptr<IAPConfig> config = configurationManager_->GetConfig<IAPConfig>();
    // The catalogue is filled before the platform side is made, so billing can sell it.
    if (config) products->UpdateFromConfig(*config);

    auto unhandledNotifier = std::make_shared<UnhandledPurchasesNotifier>(activePurchases);
    auto completedNotifier = std::make_shared<ActivePurchaseCompletedNotifier>();
    // The processor is built over this very queue, and the settlement and the platform parts get
    // the same pair. Items put into another queue would not reach this processor.
    auto queue = std::make_shared<ConsumableQueue>();
    auto processor = std::make_shared<ConsumableQueueProcessor>(queue);
    auto settlement = std::make_shared<PurchaseSettlement>(activePurchases, queue, processor, logger);
    // The completed notifier passed here also goes to the deferred scheduler and the store below.
    // It has to stay one object, since that is the link between them and the consumption of a
    // completed purchase.
    auto consumeOnCompleted = ConsumeOnPurchaseCompleted::Create(completedNotifier, settlement, logger);
    auto activeSessionId = std::make_shared<ActiveSessionId>();

    std::shared_ptr<IPlatformSpecifics> specifics;
    // A supplied factory replaces the whole billing branch: it receives just the catalogue and the
    // logger, and the plug-in is neither fetched nor changed.
    if (specifics_) {
        specifics = specifics_(products, logger);
    } else {
        // Products and a public key that the plug-in already holds are kept, and the catalogue's
        // shelf and the built-in key only fill the gaps. The package name is written on every
        // build that takes this branch.
        platform::billing::BillingPlugin& billing = platform::billing::BillingPlugin::ForRun();
        if (!billing.HasProducts()) billing.SetProducts(ShelfOf(*products));
        billing.SetPackageName(systemInfo_->GetPackageName());
        if (!billing.HasExpectedPublicKey()) billing.SetExpectedPublicKey(Constants::ANDROID_PUBLIC_KEY);
        // The locals are copied into the parts, so moving the struct into the factory leaves them
        // valid for the store and the system below.
        PlayStoreParts parts;
        parts.queue = queue;
        parts.processor = processor;
        parts.logger = logger;
        parts.unhandledNotifier = unhandledNotifier;
        parts.consumeOnPurchaseCompleted = consumeOnCompleted;
        parts.settlement = settlement;
        parts.activePurchases = activePurchases;
        specifics = PlatformSpecificsFactory::CreateSpecifics(std::move(parts), products, Constants::ANDROID_PUBLIC_KEY);
    }
    // Covers both branches, and has to stand before the first use of `specifics` on the next line.
    // Unlike the check at the top, this one fails after the identifier prefix, and perhaps the
    // plug-in, has been set.
    if (!specifics) throw std::invalid_argument("InAppPurchaseSystemBuilder was given no platform side");
    // The platform's analytics name is fixed here for the reporter's lifetime and ends up as the
    // provider in its transaction events.
    auto reporter = std::make_shared<AnalyticsReporter>(specifics->AnalyticsId(), analytics_, products, externalAnalytics_, systemInfo_);
    auto purchaser = std::make_shared<Purchaser>(specifics->StoreRequestFactory(), reporter);
    auto clock = std::make_shared<RuntimeTools::VantrelDateTime>();
    // The timeouts share one clock but are separate objects: two for this updater and another for
    // ConfigProductUpdater below.
    auto productUpdater = std::make_shared<ProductUpdater>(specifics->StoreRequestFactory(), products, std::make_shared<Timeout>(clock), logger,
                                                           std::make_shared<Timeout>(clock));

    auto system = std::make_shared<InAppPurchaseSystem>();
    // Stored in the system at once because the deferred notifier and the unhandled-purchases
    // observer both take the scheduler, so it must exist before either of them.
    system->deferredPurchaseScheduler =
        DeferredPurchaseScheduler::Create(purchaser, specifics->StoreEventListener(), reporter, bootCompletedNotifier_, completedNotifier, activePurchases);
    auto deferredNotifier = std::make_shared<InAppPurchase::DeferredPurchaseNotifier>(system->deferredPurchaseScheduler, bootCompletedNotifier_,
                                                                                     activePurchases, reporter, settlement);
    system->unhandledPurchasesObserver = UnhandledPurchasesObserver::Create(unhandledNotifier, system->deferredPurchaseScheduler);

    auto store = std::make_shared<InAppPurchase::Store>(specifics->StoreInitializer(), purchaser, productUpdater, user, reporter, activePurchases,
                                                        completedNotifier, activeSessionId);
    system->configProductUpdater = std::make_shared<ConfigProductUpdater>(configurationManager_, store, products, std::make_shared<Timeout>(clock));
    // Nobody reads the answer: a failure leaves the catalogue to later refreshes.
    Fibers::FiberCtrl::Pool().Run(store->UpdateStoreProducts(ResultHolder()), false);

    system->Store = store;
    system->DeferredPurchaseNotifier = deferredNotifier;
    system->Products = products;
    system->PurchaseFlowFactory = std::make_shared<InAppPurchase::PurchaseFlowFactory>(store, viewControllerFactory);
    system->User = user;
    system->Settlement = settlement;
    system->activePurchases = activePurchases;
    system->specifics = specifics;
    system->consumableQueue = queue;
    system->consumableQueueProcessor = processor;
    system->consumeOnPurchaseCompleted = consumeOnCompleted;
    return system;
}

// Only the interface fields are registered by name; the objects that the system merely keeps alive
// stay unknown to the registry. A new build result needs its interface and its field added here as
// well as an assignment in Build().
void InAppPurchaseSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IStore>();
    registry.Interface<IDeferredPurchaseNotifier>();
    registry.Interface<IProducts>();
    registry.Interface<IPurchaseFlowFactory>();
    registry.Interface<IUser>();
    registry.Interface<IPurchaseSettlement>();
    registry.Class<InAppPurchaseSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("Store", &InAppPurchaseSystem::Store)
        .Field("DeferredPurchaseNotifier", &InAppPurchaseSystem::DeferredPurchaseNotifier)
        .Field("Products", &InAppPurchaseSystem::Products)
        .Field("PurchaseFlowFactory", &InAppPurchaseSystem::PurchaseFlowFactory)
        .Field("User", &InAppPurchaseSystem::User)
        .Field("Settlement", &InAppPurchaseSystem::Settlement);
    // The parameter types must follow the constructor's order. The platform factory is left out
    // and takes its empty default, so a builder made through this registration uses the billing
    // plug-in.
    VantrelModules::Foundation::RegisterSystemBuilder<InAppPurchaseSystemBuilder>(registry)
        .Constructor<std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager>, std::shared_ptr<Vantrel::IUserSettings>,
                     std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<OmbrelUI::IUIViewManager>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>, std::shared_ptr<Analytics::IExternalAnalytics>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>>();
}

// Each part describes itself; a new reflected type is reached from here only if it is added to
// this list or to one of the functions it calls.
void RegisterInAppPurchaseTypes(core::reflection::Registry& registry) {
    InAppProductVantrelInfo::Describe(registry);
    IAPConfig::Describe(registry);
    CurrentActivePurchases::Describe(registry);
    Data::PersistableState::Describe(registry);
    DescribePurchaseEvents(registry);
    InAppPurchaseSystemBuilder::Describe(registry);
}

// PersistableState goes into two registries: its class description above and its settings
// descriptor here. Neither call does the work of the other.
void RegisterInAppPurchaseSettings(Vantrel::SettingsRegistry& settings) { settings.Replace(Data::PersistableState::Descriptor()); }

}  // namespace VantrelModules::InAppPurchase
