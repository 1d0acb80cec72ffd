// The in-app purchase module: the store with its sessions, the catalogue kept from "IAPConfig" and
// the platform's answers, the purchase flows with their progress view, the paying user, and the
// analytics of every purchase step.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/store/iap/store/StoreInterfaces.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}
namespace Vantrel {
class IUserSettings;
class SettingsRegistry;
}  // namespace Vantrel
namespace VantrelModules::Analytics {
class IAnalytics;
class IExternalAnalytics;
}  // namespace VantrelModules::Analytics
namespace VantrelModules::PuzzleGames::Configuration {
class IConfigurationManager;
}
namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace OmbrelUI {
class IUIViewManager;
}

namespace VantrelModules::InAppPurchase {

class ConfigProductUpdater;
class ConsumableQueue;
class ConsumableQueueProcessor;
class ConsumeOnPurchaseCompleted;
class DeferredPurchaseScheduler;
class UnhandledPurchasesObserver;

struct InAppPurchaseSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.InAppPurchaseSystem";
    std::shared_ptr<IStore> Store;
    std::shared_ptr<IDeferredPurchaseNotifier> DeferredPurchaseNotifier;
    std::shared_ptr<IProducts> Products;
    std::shared_ptr<IPurchaseFlowFactory> PurchaseFlowFactory;
    std::shared_ptr<IUser> User;
    // Told once the items of a purchase are stored: then it is consumed.
    std::shared_ptr<IPurchaseSettlement> Settlement;
    // Not build results: live as long as the system.
    std::shared_ptr<ConfigProductUpdater> configProductUpdater;
    std::shared_ptr<IActivePurchases> activePurchases;
    std::shared_ptr<IPlatformSpecifics> specifics;
    std::shared_ptr<ConsumableQueue> consumableQueue;
    std::shared_ptr<ConsumableQueueProcessor> consumableQueueProcessor;
    std::shared_ptr<ConsumeOnPurchaseCompleted> consumeOnPurchaseCompleted;
    std::shared_ptr<DeferredPurchaseScheduler> deferredPurchaseScheduler;
    std::shared_ptr<UnhandledPurchasesObserver> unhandledPurchasesObserver;
};

class InAppPurchaseSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<InAppPurchaseSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.InAppPurchaseSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The platform side, made once the catalogue and the logger exist; none: the adapter over the
    // run's billing plug-in, which sells the "IAPConfig" products unless it was given others.
    using SpecificsFactory = std::function<std::shared_ptr<IPlatformSpecifics>(const std::shared_ptr<IProducts>&, const std::shared_ptr<IIAPLogger>&)>;

    InAppPurchaseSystemBuilder(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                               std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<Analytics::IAnalytics> analytics,
                               std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                               std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> bootCompletedNotifier,
                               std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics,
                               std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, SpecificsFactory specifics = {});
    // std::invalid_argument without the configuration, the user settings, the analytics, the
    // external analytics, the view manager or the system facts.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager_;
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager_;
    // None: boot counts as completed, and nothing checks the deferred observers.
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> bootCompletedNotifier_;
    std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    SpecificsFactory specifics_;
};

// The module's classes: the section, the settings object, the stored record, the events, the
// system and its builder.
void RegisterInAppPurchaseTypes(core::reflection::Registry& registry);
// The settings object "iap" in the store's registry.
void RegisterInAppPurchaseSettings(Vantrel::SettingsRegistry& settings);

}  // namespace VantrelModules::InAppPurchase
