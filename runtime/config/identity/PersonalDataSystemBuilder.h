// Builds the personal-data report: digest store, encoder, analytics decorator and the update controller.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "runtime/config/identity/PersonalData.h"

namespace VantrelModules::Privacy {

struct PersonalDataSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Privacy.PersonalDataSystem";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<PersonalDataSystem>().Implements<Foundation::ISystem>().Field("consentGate", &PersonalDataSystem::consentGate);
    }

    // Offered so that the player-consent step can open it.
    std::shared_ptr<IPersonalDataConsentGate> consentGate;
    // Not offered: kept so that the subscriptions live as long as the system.
    std::shared_ptr<PersonalDataUpdateController> controller;
};

class PersonalDataSystemBuilder : public Foundation::SystemBuilderFor<PersonalDataSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Privacy.PersonalDataSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    PersonalDataSystemBuilder(std::shared_ptr<IPersonalProperties> personalProperties,
                              std::shared_ptr<IPersonalDataAnalytics> analytics,
                              std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : personalProperties(std::move(personalProperties)),
          analytics(std::move(analytics)),
          applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IPersonalProperties> personalProperties;
    std::shared_ptr<IPersonalDataAnalytics> analytics;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
};

}  // namespace VantrelModules::Privacy
