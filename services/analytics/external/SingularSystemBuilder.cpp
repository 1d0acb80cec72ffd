// The composed attribution SDK wrapper.
#include "services/analytics/external/SingularSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "platform/AttributionSdk.h"
#include "services/analytics/external/AttributionSdkWrapper.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::Analytics {

SingularSystemBuilder::SingularSystemBuilder(std::shared_ptr<IExternalAnalytics> externalAnalytics, std::shared_ptr<IAnalytics> analytics,
                                             std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                             std::shared_ptr<IMobileMeasurementPartnerRegistry> mobileMeasurementPartnerRegistry)
    : externalAnalytics(std::move(externalAnalytics)),
      analytics(std::move(analytics)),
      systemInfo(std::move(systemInfo)),
      mobileMeasurementPartnerRegistry(std::move(mobileMeasurementPartnerRegistry)) {}

std::shared_ptr<Foundation::ISystem> SingularSystemBuilder::Build() {
    AttributionSystemBuilder(externalAnalytics, analytics, systemInfo, mobileMeasurementPartnerRegistry, platform::AttributionSdk::Current(),
                             AttributionSettings::FromConstants())
        .Build();
    return std::make_shared<SingularSystem>();
}

void SingularSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<SingularSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<SingularSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IExternalAnalytics>, std::shared_ptr<IAnalytics>, std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<IMobileMeasurementPartnerRegistry>>();
}

}  // namespace VantrelModules::Analytics
