// Builds the personal-data report.
#include "runtime/config/identity/PersonalDataSystemBuilder.h"

#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::Privacy {

std::shared_ptr<Foundation::ISystem> PersonalDataSystemBuilder::Build() {
    auto storage = std::make_shared<PersonalPropertiesStorage>(std::make_shared<VantrelPrefs::SignedPrefString>(
        PersonalPropertiesStorage::DOMAIN_NAMESPACE, PersonalPropertiesStorage::KEY));
    auto personalData = std::make_shared<PersonalData>(personalProperties, storage, std::make_shared<Encoder>("v1"));
    auto decorator = std::make_shared<PersonalDataAnalyticsDecorator>(personalData, analytics);
    auto gate = std::make_shared<PersonalDataConsentGate>();

    auto system = std::make_shared<PersonalDataSystem>();
    system->consentGate = gate;
    system->controller = std::make_shared<PersonalDataUpdateController>(applicationLifeCycleEvents, decorator,
                                                                        personalProperties, gate);
    return system;
}

void PersonalDataSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<PersonalDataSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IPersonalProperties>, std::shared_ptr<IPersonalDataAnalytics>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>();
}

}  // namespace VantrelModules::Privacy
