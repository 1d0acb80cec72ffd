/*
 * Answers questions from the game's modules by looking up the manager repository, a singleton or a
 * configuration section at the moment of the call. Where the collaborator is optional, its absence
 * gives an empty, false or do-nothing answer; the session configuration instead needs its manager
 * to be present. The system builders each make one object and hand it over in a system struct,
 * whose field the reflection registry knows by name. DescribeModuleProviders ties the interfaces,
 * classes and builders to that registry, so a new provider or a changed constructor has to be
 * reflected there too.
 */
#include "game/boot/glue/ModuleProviders.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/device/Application.h"
#include "game/audio/AudioManager.h"
#include "game/boot/dialogs/DialogParameters.h"
#include "game/boot/glue/GluePorts.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/Dialogs.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/iap/tracking/PurchaseTracking.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <algorithm>
#include <stdexcept>

namespace Fablewick {

namespace {

using VantrelModules::Foundation::ManagerRepository;
using VantrelModules::Localization::L;
using VantrelModules::PuzzleGames::Configuration::IConfigurationManager;

// Every "{0}" of the text becomes the value.
std::string FormatFirst(std::string text, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains "{0}" is not
    // expanded again and the loop ends. With kMessage untranslated and the value "13", the mark at
    // 21 is replaced and the next search starts at 23.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
    return text;
}

}  // namespace

std::string AnalyticsContextProvider::CreateContextString() {
    auto analytics = ManagerRepository::TryGet<IAnalyticsMasterContext>();
    return analytics ? analytics->MasterContextValue() : std::string();
}

AppFocusChangeEvents::AppFocusChangeEvents() {
    // In the editor windowFocus stays empty, but both events exist and can still be raised through
    // the public methods.
    if (engine::Application::isEditor()) return;
    // The handler captures this, so the object has to stay at its address for as long as the
    // subscription lives.
    windowFocus = VantrelModules::DeviceUtils::ActivityManager::onWindowFocusChangedEvent().Subscribe(
        [this](bool hasFocus) { OnWindowFocusChanged(hasFocus); });
}

void AppFocusChangeEvents::OnWindowFocusChanged(bool hasFocus) {
    if (hasFocus) gainedFocus.Invoke();
    else lostFocus.Invoke();
}

std::shared_ptr<game::GameSessionConfig> GameSessionManagerProvider::Configuration() {
    return ManagerRepository::Get<IConfigurationManager>()->GetConfig<game::GameSessionConfig>();
}

bool GameSessionManagerProvider::IsOnAMap() {
    auto flowStack = ManagerRepository::TryGet<screens::IFlowStack>();
    if (!flowStack) return false;
    const std::shared_ptr<screens::IFlow>& top = flowStack->Top();
    // The test is checked before it is called because calling an empty std::function throws
    // std::bad_function_call.
    return top && isMapFlow && isMapFlow(*top);
}

std::shared_ptr<VantrelModules::Foundation::ISystem> GameSessionSystemBuilder::Build() {
    auto system = std::make_shared<GameSessionSystem>();
    // A second session manager throws here, before any system is returned.
    system->gameSessionManager = game::GameSessionManager::CreateInstance(gameSessionManagerProvider);
    return system;
}

AgeInfoManagerProvider::AgeInfoManagerProvider(std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> configurationManager)
    : configurationManager(std::move(configurationManager)) {
    // The member is named through this-> because the parameter of the same name has already been
    // moved from and is null here. Config() relies on this check and does none of its own.
    if (!this->configurationManager) throw std::invalid_argument("AgeInfoManagerProvider needs the configuration manager");
}

std::shared_ptr<VantrelModules::AgeInfo::AgeInfoConfig> AgeInfoManagerProvider::Config() {
    return configurationManager->GetConfig<VantrelModules::AgeInfo::AgeInfoConfig>();
}

void AgeInfoManagerProvider::ShowInvalidAgeView(int ageThreshold) {
    // The text is translated while "{0}" is still in it, so one translation serves every
    // threshold. Filling in the age first would look up a different text for each age.
    const std::string message = FormatFirst(L::Get(kMessage), std::to_string(ageThreshold));
    const std::string title = L::Get(kTitle);
    auto viewManager = ManagerRepository::TryGet<OmbrelUI::IUIViewManager>();
    if (!viewManager) return;
    // Only title and message: the first button keeps the template's title, the second stays hidden.
    viewManager->ShowView<menus::MessageBoxView>(OmbrelUI::ViewParameters{std::any(title), std::any(message)});
}

std::shared_ptr<VantrelModules::Foundation::ISystem> AgeInfoManagerProviderSystemBuilder::Build() {
    auto system = std::make_shared<AgeInfoManagerProviderSystem>();
    // A builder without a configuration manager fails here, through the provider's constructor,
    // and not at the first age check.
    system->ageInfoProvider = std::make_shared<AgeInfoManagerProvider>(configurationManager);
    return system;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> ClientSystemBuilder::Build() {
    auto system = std::make_shared<ClientSystem>();
    system->payingUserProvider = std::make_shared<VantrelModules::PurchaseTracking::PayingUserProvider>(store);
    return system;
}

bool ExternalAdsAvailabilityProvider::AreAdsEnabled() {
    // A missing getter and a missing section both end as null here, so the chain below needs only
    // one test for them.
    const std::shared_ptr<IronsourceConfig> config = configGetter ? configGetter->Get() : nullptr;
    // A section without its rewarded-video part reads as switched off rather than failing.
    return config && config->RewardedVideoConfig && config->RewardedVideoConfig->Enabled;
}

void MusicControlProvider::PauseMusic() {
    // The instance is asked for on each call and no pointer is kept. A pause that comes before the
    // audio manager exists is dropped, not remembered for later.
    if (audio::AudioManager* manager = audio::AudioManager::Instance()) manager->PauseMusic(true);
}

void MusicControlProvider::ResumeMusic() {
    if (audio::AudioManager* manager = audio::AudioManager::Instance()) manager->PauseMusic(false);
}

// The list and the map must name the same items. One added only to the list would count as
// unlimited, yet GetCorrespondingNonUnlimitedItem would return it unchanged.
UnlimitedItemsProvider::UnlimitedItemsProvider()
    : unlimitedItems{"BoosterShield_Unlimited", "BoosterSuperAim_Unlimited", "BoosterSuperQueue_Unlimited"},
      unlimitedItemToItemMapping{{"BoosterShield_Unlimited", "BoosterShield"},
                                 {"BoosterSuperAim_Unlimited", "BoosterSuperAim"},
                                 {"BoosterSuperQueue_Unlimited", "BoosterSuperQueue"}} {}

// Compares whole names, so "BoosterShield_Unlimited" is true and "BoosterShield" is false.
bool UnlimitedItemsProvider::IsUnlimitedType(const std::string& item) {
    return std::find(unlimitedItems.begin(), unlimitedItems.end(), item) != unlimitedItems.end();
}

// Callers may pass an item of either kind: "BoosterShield_Unlimited" gives "BoosterShield", while
// "BoosterShield", which is no key of the map, comes back as it is.
std::string UnlimitedItemsProvider::GetCorrespondingNonUnlimitedItem(const std::string& item) {
    const auto found = unlimitedItemToItemMapping.find(item);
    return found == unlimitedItemToItemMapping.end() ? item : found->second;
}

void DescribeModuleProviders(core::reflection::Registry& registry) {
    using VantrelModules::Foundation::ISystem;
    using VantrelModules::Foundation::RegisterSystemBuilder;
    using Provider = game::GameSessionManager::IGameSessionManagerProvider;
    registry.Interface<IAdAvailabilityProvider>();
    registry.Interface<ICrossPromotionAdAvailabilityProvider>();
    registry.Interface<IMusicControlProvider>();
    registry.Interface<IUnlimitedItemsProvider>();
    registry.Interface<IAccountEventsInvoker>();
    registry.Interface<IAccountEventsListener>();
    registry.Interface<IAnalyticsMasterContext>();
    registry.Interface<IAccount>();
    // The nested interface is given its name explicitly, with "+" between the outer and the inner
    // type as in .NET type names.
    registry.Interface<Provider>("Game.GameSessionManager+IGameSessionManagerProvider");

    registry.Class<AnalyticsContextProvider>().Implements<VantrelModules::Analytics::IAnalyticsContextProvider>().Constructor<>();
    registry.Class<AppFocusChangeEvents>().Implements<VantrelModules::OmbrelUi::Analytics::IAppFocusChangeEvents>().Constructor<>();
    // No constructor is described for this class, nor for the age and external ads providers
    // below: theirs take arguments, and code that holds those arguments creates them.
    registry.Class<GameSessionManagerProvider>().Implements<Provider>();
    registry.Class<AgeInfoManagerProvider>().Implements<VantrelModules::AgeInfo::IDataProvider>();
    registry.Class<ExternalAdsAvailabilityProvider>().Implements<IAdAvailabilityProvider>();
    registry.Class<CrossPromotionAdAvailabilityProvider>().Implements<ICrossPromotionAdAvailabilityProvider>().Constructor<>();
    registry.Class<MusicControlProvider>().Implements<IMusicControlProvider>().Constructor<>();
    registry.Class<UnlimitedItemsProvider>().Implements<IUnlimitedItemsProvider>().Constructor<>();
    // One class serves both sides, and the events are its own members. Invoker and listener must
    // therefore be the same instance, or a login is raised where nobody has subscribed.
    registry.Class<AccountNotifier>().Implements<IAccountEventsInvoker, IAccountEventsListener>().Constructor<>();

    registry.Class<GameSessionSystem>().Implements<ISystem>().Field("gameSessionManager", &GameSessionSystem::gameSessionManager);
    // The type listed here has to match the parameter of the builder's constructor, as for the
    // other two builders below.
    RegisterSystemBuilder<GameSessionSystemBuilder>(registry).Constructor<std::shared_ptr<Provider>>();
    registry.Class<AgeInfoManagerProviderSystem>().Implements<ISystem>().Field("ageInfoProvider", &AgeInfoManagerProviderSystem::ageInfoProvider);
    RegisterSystemBuilder<AgeInfoManagerProviderSystemBuilder>(registry).Constructor<std::shared_ptr<IConfigurationManager>>();
    registry.Class<ClientSystem>().Implements<ISystem>().Field("payingUserProvider", &ClientSystem::payingUserProvider);
    RegisterSystemBuilder<ClientSystemBuilder>(registry).Constructor<std::shared_ptr<VantrelModules::InAppPurchase::IStore>>();
}

}  // namespace Fablewick
