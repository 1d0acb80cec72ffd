// The registration function of the services_localisation library.
#include "services/localisation/RegisterLocalisationTypes.h"

#include "services/localisation/LocalizationSystemBuilder.h"
#include "services/localisation/StringFormatter.h"

namespace VantrelModules::Localization {

void RegisterLocalisationTypes(core::reflection::Registry& registry) {
    StringFormatter::Describe(registry);
    LocalizationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Localization
