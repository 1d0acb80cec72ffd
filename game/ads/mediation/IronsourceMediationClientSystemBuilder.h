// The game's side of the ad mediation: its settings read from the section "IronsourceConfig", the
// spinner as its loading view, the module's composition, and the switch that says whether
// mediated ads are on.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/ads/AdsForSagaGame.h"
#include "game/boot/glue/GlueSections.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/ads/mediation/IronsourceData.h"
#include "services/ads/mediation/IronsourceMediationSystemBuilder.h"

namespace core::reflection {
// The forward declarations from here on are enough because this header uses these types through
// pointers and references. The source file includes the full definitions where it calls them.
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class IUIView;
}
namespace VantrelModules::Ads {
class IInterstitialPresenter;
class IRewardedVideoPresenter;
}  // namespace VantrelModules::Ads
namespace VantrelModules::AppTracking {
class ITrackingStatus;
}
namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::Analytics {
class IAnalytics;
class IExternalAnalytics;
}  // namespace VantrelModules::Analytics
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::ViewFramework {
class IViewPresentation;
}
namespace VantrelModules::OmbrelUi::SharedViewControllers {
class ISpinnerViewController;
}

namespace Fablewick::IronsourceMediation {

namespace IM = VantrelModules::IronsourceMediation;

// The spinner with "Please wait" while the consent form loads.
class IronsourceLoadingView final : public IM::ILoadingView {
public:
    // The spinner may be null; showing and closing then have no effect.
    explicit IronsourceLoadingView(std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner)
        : spinner(std::move(spinner)) {}
    // Remembers the view it opened, so each show is meant to be paired with one CloseLoadingView.
    void ShowLoadingView() override;
    void CloseLoadingView() override;

private:
    std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner;
    // The spinner view now open, or null when there is none. It is not owned: the spinner
    // controller creates it and is asked to close it.
    OmbrelUI::IUIView* shown = nullptr;
};

// The mediation settings from the current section, once, at composition.
class IronsourceDataInitializationService {
public:
    // Either service may be null: without the configuration the data is built from default
    // settings, and without the system info the device id is empty.
    IronsourceDataInitializationService(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration,
                                        std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo)
        : configuration(std::move(configuration)), systemInfo(std::move(systemInfo)) {}
    // Makes a new object on each call, so two calls share no state and a later call reads the
    // section current at that time.
    std::shared_ptr<IM::IronsourceData> GetIronsourceData();

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo;
};

// The module's availability port over the game's switch.
class GameAdAvailability final : public IM::IAdAvailabilityProvider {
public:
    // Wraps the game's provider, as the module's interface is a different type with the same name
    // in another namespace.
    explicit GameAdAvailability(std::shared_ptr<Fablewick::IAdAvailabilityProvider> game) : game(std::move(game)) {}
    // Asks the game on each call, so a switch flipped during the run takes effect. A missing game
    // provider counts as ads being off.
    bool AreAdsEnabled() override { return game && game->AreAdsEnabled(); }

private:
    std::shared_ptr<Fablewick::IAdAvailabilityProvider> game;
};

// Takes the game's services in its constructor and turns them into the module's system in Build.
// Each service is held as a shared pointer, so the builder keeps them alive until it is released
// itself.
class IronsourceMediationClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<IM::IronsourceMediationSystem> {
public:
    // A name stored as text, so renaming the class or its namespace does not update it.
    static constexpr std::string_view QualifiedName = "Fablewick.IronsourceMediation.IronsourceMediationClientSystemBuilder";
    // The parameter types and their order are repeated in RegisterAdsMediationTypes and have to
    // match there.
    IronsourceMediationClientSystemBuilder(std::shared_ptr<Fablewick::IMusicControlProvider> musicControlProvider,
                                           std::shared_ptr<Fablewick::IAdAvailabilityProvider> adAvailabilityProvider,
                                           std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitialPresenter,
                                           std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
                                           std::shared_ptr<VantrelModules::AppTracking::ITrackingStatus> trackingStatus,
                                           std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                           std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                           std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics,
                                           std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
                                           std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                                           std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                           std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner);
    // The module's system; the settings entry's controller is kept with it for the run.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    // This service and the next are not handed to the module directly: Build wraps them in
    // MusicOverGame and GameAdAvailability first.
    std::shared_ptr<Fablewick::IMusicControlProvider> musicControlProvider;
    std::shared_ptr<Fablewick::IAdAvailabilityProvider> adAvailabilityProvider;
    // The presenters and the tracking, life cycle and analytics services below go to the module as
    // they are.
    std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitialPresenter;
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter;
    std::shared_ptr<VantrelModules::AppTracking::ITrackingStatus> trackingStatus;
    std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics;
    // Used, with the configuration factory, just to read the settings data during Build.
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation;
    // Wrapped in an IronsourceLoadingView, which is the form the module accepts.
    std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner;
};

// Whether the map shows interstitials at all: the mediation section's interstitial flag; false
// without the section or its interstitial part.
class InterstitialAvailabilityProvider final : public VantrelModules::SagaGame::AdsForSagaGame::IInterstitialAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.InterstitialAvailabilityProvider";
    // A null getter is accepted and makes the answer false.
    explicit InterstitialAvailabilityProvider(std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<IronsourceConfig>> configGetter)
        : configGetter(std::move(configGetter)) {}
    // Not const and not cached: each call goes through the getter, so the answer can change during
    // the run.
    bool AreInterstitialsEnabled() override;

private:
    // Shared with the external ads provider of the same system, so both switches are based on the
    // same config source.
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<IronsourceConfig>> configGetter;
};

// The switches of the mediation section: whether the map shows interstitials, whether mediated ads are on.
struct AdsAvailabilityProviderSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.AdsAvailabilityProviderSystem";
    // Held through its interface, so users of the system do not depend on the concrete provider.
    // The field names are also registered as strings in RegisterAdsMediationTypes.
    std::shared_ptr<VantrelModules::SagaGame::AdsForSagaGame::IInterstitialAvailabilityProvider> interstitialAvailabilityProvider;
    std::shared_ptr<Fablewick::IAdAvailabilityProvider> externalAdsAvailabilityProvider;
};

// Kept apart from the mediation builder: it needs just the configuration, so the switches can be
// built without presenters, analytics or the ad module.
class AdsAvailabilityProviderSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AdsAvailabilityProviderSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.AdsAvailabilityProviderSystemBuilder";
    // The factory must not be null, since Build calls it without a check.
    explicit AdsAvailabilityProviderSystemBuilder(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration)
        : configuration(std::move(configuration)) {}
    // Fetches one getter and gives it to both providers. No section is read here, so a flag
    // changed after Build is still seen by AreInterstitialsEnabled.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
};

// Covers both builders of this header, their systems and the form controller's interface and
// class.
void RegisterAdsMediationTypes(core::reflection::Registry& registry);
// Covers the scene side: the settings component and the simulated ad views.
void RegisterAdsMediationComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::IronsourceMediation
