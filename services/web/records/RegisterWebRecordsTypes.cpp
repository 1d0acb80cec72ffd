// The registration function of the web_records library.
#include "services/web/records/RegisterWebRecordsTypes.h"

#include "core/reflection/Registry.h"
#include "services/web/records/CloudUser.h"
#include "services/web/records/UserSettingsDTO.h"

namespace VantrelModules::VantrelCloud::Api {

void RegisterWebRecordsTypes(core::reflection::Registry& registry) {
    registry.Interface<ICloudDto>();
    UserSettingsDTO::Describe(registry);
    CloudUser::Describe(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
