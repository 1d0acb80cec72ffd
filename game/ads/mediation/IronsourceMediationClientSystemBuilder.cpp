/*
 * Builds the game's ad mediation and the switches that turn it on or off. The mediation builder
 * reads the config section once into an IronsourceData, wraps the game's music, availability and
 * spinner services in adapters, and hands them all to the module's own builder. The second builder
 * passes a config getter to its two providers instead, and the interstitial one asks it again on
 * each query. The two register functions at the end make the systems, their fields and the scene
 * components known to the registries.
 */
#include "game/ads/mediation/IronsourceMediationClientSystemBuilder.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Constants.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ads/mediation/EditorAdSimulators.h"
#include "game/ads/mediation/SettingsViewPersonalizedAds.h"
#include "game/boot/glue/GlueSections.h"
#include "game/boot/glue/ModuleProviders.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "services/ads/mediation/PersonalizedAdsFormController.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/consent/tracking/TrackingStatus.h"
#include "services/device/info/SystemInfo.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/SharedViewControllers.h"
#include "ui/viewframework/IViewPresentation.h"

namespace Fablewick::IronsourceMediation {

namespace {

// Adapts the game's music control to the ads module's interface, which has the same two methods
// but is a different type. With a null game service both calls do nothing, so ads can run without
// music control.
class MusicOverGame final : public VantrelModules::Ads::IMusicControlProvider {
public:
    explicit MusicOverGame(std::shared_ptr<Fablewick::IMusicControlProvider> music) : music(std::move(music)) {}
    void PauseMusic() override {
        if (music) music->PauseMusic();
    }
    void ResumeMusic() override {
        if (music) music->ResumeMusic();
    }

private:
    std::shared_ptr<Fablewick::IMusicControlProvider> music;
};

// Falls back to the text itself while no localisation runtime exists, so "Please wait" is shown as
// written instead of failing the lookup.
std::string Translated(const std::string& text) { return VantrelModules::Localization::L::HasRuntime() ? VantrelModules::Localization::L::Get(text) : text; }

}  // namespace

void IronsourceLoadingView::ShowLoadingView() {
    // Without a spinner nothing is shown and the handle stays null, which makes the matching
    // CloseLoadingView a no-op too.
    if (!spinner) return;
    // The returned view is kept because CloseSpinnerView needs to be told which one to close.
    shown = spinner->ShowSpinnerView(Translated("Please wait"));
}

void IronsourceLoadingView::CloseLoadingView() {
    // Covers a close without a show and a second close in a row; both return here.
    if (!shown) return;
    // The handle is cleared before the spinner is called, so a nested CloseLoadingView during the
    // closing finds null and returns instead of closing the same view twice.
    OmbrelUI::IUIView* closing = std::exchange(shown, nullptr);
    // No null check on the spinner is needed: a non-null handle can only come from
    // ShowLoadingView, which had already checked it.
    spinner->CloseSpinnerView(closing);
}

// Translates the game's config section into the module's settings object. It returns a filled
// object even when there is no factory or no section, so the caller need not check for null.
std::shared_ptr<IM::IronsourceData> IronsourceDataInitializationService::GetIronsourceData() {
    const std::shared_ptr<IronsourceConfig> section =
        configuration ? configuration->GetConfiguration<IronsourceConfig>()->Get() : nullptr;
    // Without a system info service the device id is left empty rather than failing the
    // composition.
    auto data = std::make_shared<IM::IronsourceData>(::Constants::IRONSOURCE_APP_KEY,
                                                     systemInfo ? systemInfo->GetDeviceId() : std::string());
    data->rewardedVideoLoadMode = IM::RewardedVideoLoadMode::Auto;
    // A missing section or part reads as the new section's empty parts.
    const auto interstitial = section && section->InterstitialConfig ? section->InterstitialConfig : std::make_shared<InterstitialSettings>();
    // The two parts fall back separately: a section with rewarded settings but no interstitial
    // part keeps its rewarded values and takes defaults for the interstitial ones.
    const auto rewarded = section && section->RewardedVideoConfig ? section->RewardedVideoConfig : std::make_shared<RewardedVideoSettings>();
    // The fallbacks above guarantee non-null parts, so these reads need no checks.
    data->interstitialAdPriority = interstitial->Priority;
    data->rewardedVideoAdPriority = rewarded->Priority;
    data->interstitialPlacementName = interstitial->AdUnit;
    // The first entry of a placement named twice is kept.
    for (const auto& entry : rewarded->AdUnitConfig)
        if (entry) data->placementNamesByAdGroupContext.try_emplace(IM::AdGroupContext(entry->AdGroupContext), entry->AdUnit);
    return data;
}

// In initialisers such as analytics(std::move(analytics)) the outer name is the member and the
// inner one the parameter. The parameters are empty afterwards, so a constructor body would have
// to use the members.
IronsourceMediationClientSystemBuilder::IronsourceMediationClientSystemBuilder(
    std::shared_ptr<Fablewick::IMusicControlProvider> music, std::shared_ptr<Fablewick::IAdAvailabilityProvider> availability,
    std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitials, std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> videos,
    std::shared_ptr<VantrelModules::AppTracking::ITrackingStatus> tracking,
    std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics, std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> external,
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> info,
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration,
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation,
    std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerController)
    : musicControlProvider(std::move(music)),
      adAvailabilityProvider(std::move(availability)),
      interstitialPresenter(std::move(interstitials)),
      rewardedVideoPresenter(std::move(videos)),
      trackingStatus(std::move(tracking)),
      applicationLifeCycleEvents(std::move(lifeCycle)),
      analytics(std::move(analytics)),
      externalAnalytics(std::move(external)),
      systemInfo(std::move(info)),
      configurationGetterFactory(std::move(configuration)),
      viewPresentation(std::move(presentation)),
      spinner(std::move(spinnerController)) {}

// Composes the mediation system. The adapters are created here and shared with the module, so they
// live as long as it holds them.
std::shared_ptr<VantrelModules::Foundation::ISystem> IronsourceMediationClientSystemBuilder::Build() {
    auto loadingView = std::make_shared<IronsourceLoadingView>(spinner);
    // The service is a temporary, used for this one read. The data is a snapshot: a config change
    // after this point does not alter the priorities or placement names in it.
    const std::shared_ptr<IM::IronsourceData> data = IronsourceDataInitializationService(configurationGetterFactory, systemInfo).GetIronsourceData();
    IM::IronsourceMediationSystemBuilder module(std::make_shared<MusicOverGame>(musicControlProvider), data,
                                                std::make_shared<GameAdAvailability>(adAvailabilityProvider), interstitialPresenter,
                                                rewardedVideoPresenter, trackingStatus, applicationLifeCycleEvents, analytics, externalAnalytics,
                                                loadingView);
    // Kept as the concrete type, because the next line needs members that the ISystem interface
    // returned below is not used for.
    const std::shared_ptr<IM::IronsourceMediationSystem> system = module.Build();
    // Has to follow module.Build(), which supplies the form controller. The list holds the one
    // reference to the settings controller; without it the controller would be destroyed at the
    // end of this statement and settings entries would no longer be initialised.
    system->keptAlive.push_back(std::make_shared<SettingsViewPersonalizedAdsController>(system->personalizedAdsFormController));
    return system;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> AdsAvailabilityProviderSystemBuilder::Build() {
    // Both switches read the one getter.
    const auto section = configuration->GetConfiguration<IronsourceConfig>();
    // Created as the concrete struct so its fields can be filled in, then returned as ISystem.
    auto system = std::make_shared<AdsAvailabilityProviderSystem>();
    // Receives the getter and not the current section, so the switch follows whatever the getter
    // returns at the time of the query.
    system->interstitialAvailabilityProvider = std::make_shared<InterstitialAvailabilityProvider>(section);
    system->externalAdsAvailabilityProvider = std::make_shared<ExternalAdsAvailabilityProvider>(section);
    return system;
}

// Fetches the section anew on each call and needs three things: a section, its interstitial part
// and the flag in it. A section that has just rewarded settings therefore gives false.
bool InterstitialAvailabilityProvider::AreInterstitialsEnabled() {
    const std::shared_ptr<IronsourceConfig> config = configGetter ? configGetter->Get() : nullptr;
    return config && config->InterstitialConfig && config->InterstitialConfig->Enabled;
}

// Describes the mediation types to the reflection registry, so that the systems can be built and
// their fields found by name.
void RegisterAdsMediationTypes(core::reflection::Registry& registry) {
    using VantrelModules::Foundation::ISystem;
    // The module registers its own types; what follows adds the form controller, the systems and
    // the game's builders.
    IM::RegisterMediationTypes(registry);
    registry.Interface<IM::IPersonalizedAdsFormController>("VantrelModules.IronsourceMediation.IPersonalizedAdsFormController");
    registry.Class<IM::PersonalizedAdsFormController>("VantrelModules.IronsourceMediation.PersonalizedAdsFormController")
        .Implements<IM::IPersonalizedAdsFormController>();
    // Exposes the form controller as a named field of the system.
    registry.Class<IM::IronsourceMediationSystem>()
        .Implements<ISystem>()
        .Field("personalizedAdsFormController", &IM::IronsourceMediationSystem::personalizedAdsFormController);
    // The type list repeats the constructor's twelve parameters in the same order. Adding,
    // removing or moving a parameter means changing the constructor, its declaration and this list
    // together.
    VantrelModules::Foundation::RegisterSystemBuilder<IronsourceMediationClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Fablewick::IMusicControlProvider>, std::shared_ptr<Fablewick::IAdAvailabilityProvider>,
                     std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter>, std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter>,
                     std::shared_ptr<VantrelModules::AppTracking::ITrackingStatus>,
                     std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>, std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics>,
                     std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation>,
                     std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController>>();
    // Field names are strings and do not follow a rename of the members, so both places have to be
    // changed by hand.
    registry.Class<AdsAvailabilityProviderSystem>()
        .Implements<ISystem>()
        .Field("interstitialAvailabilityProvider", &AdsAvailabilityProviderSystem::interstitialAvailabilityProvider)
        .Field("externalAdsAvailabilityProvider", &AdsAvailabilityProviderSystem::externalAdsAvailabilityProvider);
    registry.Class<InterstitialAvailabilityProvider>().Implements<VantrelModules::SagaGame::AdsForSagaGame::IInterstitialAvailabilityProvider>();
    VantrelModules::Foundation::RegisterSystemBuilder<AdsAvailabilityProviderSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>>();
}

// Registers the scene components, separately from the reflection types above because it fills a
// different registry.
void RegisterAdsMediationComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SettingsViewPersonalizedAds>();
    RegisterEditorAdViews(registry);
}

}  // namespace Fablewick::IronsourceMediation
