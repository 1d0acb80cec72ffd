// The age gate's manager: whether the player's country requires consent and an age, the routine that
// shows the matching view and records the consent, the player consent that runs it at the consent
// step, and the module builder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "runtime/util/tools/Singletons.h"
#include "services/consent/agegate/AgeInfo.h"
#include "services/consent/presenter/PlayerConsent.h"

namespace OmbrelUI {
class IUIViewManager;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::AgeInfo {

class AgeInfoManager final : public runtime::util::SingleInstanceBase,
                             public IAgeInfoManager,
                             public std::enable_shared_from_this<AgeInfoManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.AgeInfoManager";
    // Made by make_shared only. Without a data provider: std::invalid_argument.
    AgeInfoManager(std::shared_ptr<IDataProvider> provider, std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager,
                   std::shared_ptr<Analytics::IAnalytics> analytics);

    Foundation::EventView<> OnConsentViewShown() override { return onConsentViewShown; }
    Foundation::EventView<> OnConsentViewClosed() override { return onConsentViewClosed; }

    bool UserHasConsented() const { return AgeInfo::UserHasConsented(); }
    void SetUserHasConsented(bool consented) { AgeInfo::SetUserHasConsented(consented); }
    // Switched on, not consented yet, and the country listed.
    bool ShouldShowPopup();
    bool DoesCountryRequireConsent();
    bool DoesCountryRequireAgeInput();
    // The entry's threshold where it asks for an age, else 0.
    std::int32_t GetAgeThreshold();
    // The first entry for the device's locale country, compared exactly.
    std::optional<CountryConsentRequirement> GetCountryConsentRequirement();
    // Shows the view, waits for it to close and records a consent; an age under the threshold
    // records nothing.
    Fibers::Coroutine TryShowPopup();

    IDataProvider& Provider() { return *provider; }

private:
    static Fibers::Coroutine Run(std::shared_ptr<AgeInfoManager> self);

    std::shared_ptr<IDataProvider> provider;
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    engine::Event<> onConsentViewShown;
    engine::Event<> onConsentViewClosed;
};

// The highest-priority consent: it always takes its turn and decides inside.
class AgeInfoPlayerConsent final : public PlayerConsent::IPlayerConsent {
public:
    explicit AgeInfoPlayerConsent(std::shared_ptr<AgeInfoManager> manager) : manager(std::move(manager)) {}
    std::int32_t GetPriority() override { return 1; }
    bool ShouldShow() override { return true; }
    Fibers::Coroutine Show() override { return manager->TryShowPopup(); }

private:
    std::shared_ptr<AgeInfoManager> manager;
};

struct AgeInfoManagerSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.AgeInfoManagerSystem";
    std::shared_ptr<IAgeInfoManager> ageInfoManager;
};

// Builds the manager, adds its consent to the registry and registers it in the manager repository
// under AgeInfoManager, where the age view finds it.
class AgeInfoManagerSystemBuilder : public Foundation::SystemBuilderFor<AgeInfoManagerSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AgeInfo.AgeInfoManagerSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    AgeInfoManagerSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> uIViewManager, std::shared_ptr<Analytics::IAnalytics> analytics,
                                std::shared_ptr<IDataProvider> dataProvider,
                                std::shared_ptr<PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry)
        : uIViewManager(std::move(uIViewManager)),
          analytics(std::move(analytics)),
          dataProvider(std::move(dataProvider)),
          playerConsentRegistry(std::move(playerConsentRegistry)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> uIViewManager;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IDataProvider> dataProvider;
    std::shared_ptr<PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry;
};

void RegisterGameConsentTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::AgeInfo
