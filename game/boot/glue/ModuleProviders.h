// The game's answers to the small provider interfaces of its modules: the analytics context, the
// window's focus events, the game session (with the builder that composes the session manager), the
// age gate, the store's paying flag for the ads, ads availability, music control, unlimited items
// and the account notifier. Each is a plain object with little or no state that answers from the
// manager repository, an engine instance, the store or a configuration section. They live for the whole run. Main thread only.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/game/GameSessionManager.h"
#include "engine/scene/Event.h"
#include "game/boot/glue/GlueSections.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "services/consent/agegate/AgeInfo.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/ads/AdsPorts.h"
#include "services/analytics/events/IAnalytics.h"
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}
namespace screens {
class IFlow;
}
namespace VantrelModules::InAppPurchase {
class IStore;
}

namespace Fablewick {

// The context of the game's analytics hooks (registered in the manager repository as
// IAnalyticsMasterContext); the empty text while there are none.
class AnalyticsContextProvider final : public VantrelModules::Analytics::IAnalyticsContextProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.AnalyticsContextProvider";
    std::string CreateContextString() override;
};

// The Android activity's window-focus changes as the toolkit's focus events. Subscribes to the
// bridge only when the application runs as a player, not in the editor.
class AppFocusChangeEvents final : public VantrelModules::OmbrelUi::Analytics::IAppFocusChangeEvents {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.AppFocusChangeEvents";
    AppFocusChangeEvents();

    engine::EventView<> ApplicationLostFocus() override { return lostFocus; }
    engine::EventView<> ApplicationGainedFocus() override { return gainedFocus; }
    void OnWindowFocusChanged(bool hasFocus);
    void OnApplicationGainedFocus() { gainedFocus.Invoke(); }
    void OnApplicationLostFocus() { lostFocus.Invoke(); }

private:
    engine::Event<> lostFocus;
    engine::Event<> gainedFocus;
    // Declared last: unsubscribes before the events go.
    engine::Subscription windowFocus;
};

// Whether a flow is a map flow (the map flows are built above the glue; composition gives the test).
using IsMapFlowFunction = std::function<bool(const screens::IFlow& flow)>;

// The session manager's configuration and map test, both asked of the manager repository at the
// time of the call.
class GameSessionManagerProvider final : public game::GameSessionManager::IGameSessionManagerProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.GameSessionManagerProvider";
    // An empty test counts no flow as a map flow.
    explicit GameSessionManagerProvider(IsMapFlowFunction isMapFlow) : isMapFlow(std::move(isMapFlow)) {}

    // The repository's configuration manager's section; VantrelModules::Foundation::ManagerNotFound
    // without a configuration manager.
    std::shared_ptr<game::GameSessionConfig> Configuration() override;
    // False without a flow stack in the repository or without a top flow.
    bool IsOnAMap() override;

private:
    IsMapFlowFunction isMapFlow;
};

struct GameSessionSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.GameSessionSystem";
    std::shared_ptr<game::IGameSessionManager> gameSessionManager;
};

class GameSessionSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<GameSessionSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.GameSessionSystemBuilder";
    explicit GameSessionSystemBuilder(std::shared_ptr<game::GameSessionManager::IGameSessionManagerProvider> gameSessionManagerProvider)
        : gameSessionManagerProvider(std::move(gameSessionManagerProvider)) {}
    // Creates the run's one session manager: std::logic_error "Instance of GameSessionManager
    // already exsists!" when one was created before in this run.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<game::GameSessionManager::IGameSessionManagerProvider> gameSessionManagerProvider;
};

class AgeInfoManagerProvider final : public VantrelModules::AgeInfo::IDataProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.AgeInfoManagerProvider";
    static constexpr const char* kTitle = "Unable to continue";
    static constexpr const char* kMessage = "You must be at least {0} to play Fablewick.";

    explicit AgeInfoManagerProvider(std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> configurationManager);
    std::shared_ptr<VantrelModules::AgeInfo::AgeInfoConfig> Config() override;
    // A message box with the translated title and message, through the view manager of the run;
    // nothing without one. Does not wait for it.
    void ShowInvalidAgeView(int ageThreshold) override;

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> configurationManager;
};

struct AgeInfoManagerProviderSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.AgeInfoManagerProviderSystem";
    std::shared_ptr<VantrelModules::AgeInfo::IDataProvider> ageInfoProvider;
};

class AgeInfoManagerProviderSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AgeInfoManagerProviderSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.AgeInfoManagerProviderSystemBuilder";
    explicit AgeInfoManagerProviderSystemBuilder(std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager)
        : configurationManager(std::move(configurationManager)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager;
};

// The store's paying flag for the ads.
struct ClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.ClientSystem";
    std::shared_ptr<VantrelModules::Ads::IPayingUserProvider> payingUserProvider;
};

class ClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<ClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ClientSystemBuilder";
    explicit ClientSystemBuilder(std::shared_ptr<VantrelModules::InAppPurchase::IStore> store) : store(std::move(store)) {}
    // std::invalid_argument without the store.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::InAppPurchase::IStore> store;
};

class ExternalAdsAvailabilityProvider final : public IAdAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ExternalAdsAvailabilityProvider";
    explicit ExternalAdsAvailabilityProvider(std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<IronsourceConfig>> configGetter)
        : configGetter(std::move(configGetter)) {}
    // The rewarded-video flag; false without the section or without its rewarded-video part.
    bool AreAdsEnabled() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<IronsourceConfig>> configGetter;
};

class CrossPromotionAdAvailabilityProvider final : public ICrossPromotionAdAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.CrossPromotionAdAvailabilityProvider";
    bool AreCrossPromotionAdsEnabled() override { return true; }
};

// Pauses and resumes the audio manager's music; nothing before the audio manager exists.
class MusicControlProvider final : public IMusicControlProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.MusicControlProvider";
    void PauseMusic() override;
    void ResumeMusic() override;
};

class UnlimitedItemsProvider final : public IUnlimitedItemsProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UnlimitedItemsProvider";
    UnlimitedItemsProvider();

    bool IsUnlimitedType(const std::string& item) override;
    std::string GetCorrespondingNonUnlimitedItem(const std::string& item) override;
    const std::vector<std::string>& GetItemsThatCouldBeUnlimited() override { return unlimitedItems; }

private:
    std::vector<std::string> unlimitedItems;
    std::map<std::string, std::string> unlimitedItemToItemMapping;
};

// Raises the account events that it is told of; boot registers it in the manager repository.
class AccountNotifier final : public IAccountEventsInvoker, public IAccountEventsListener {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.AccountNotifier";
    void OnLoggedIn() override { loggedIn.Invoke(); }
    void OnLoggedOut() override { loggedOut.Invoke(); }
    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }

private:
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
};

// The classes above, their interfaces and the two builders with their systems.
void DescribeModuleProviders(core::reflection::Registry& registry);

}  // namespace Fablewick
