#include "services/device/deeplinks/DeepLinkAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::DeepLinking::Analytics {

namespace {
auto DeepLinkMembers() {
    return std::make_tuple(VantrelModules::Analytics::EventParamField("deepLinkUrl", &DeepLinkEvent::deepLinkUrl),
                           VantrelModules::Analytics::EventParamField("hasHandler", &DeepLinkEvent::hasHandler));
}
}  // namespace

std::vector<VantrelModules::Analytics::EventParam> DeepLinkEvent::Params() const {
    return VantrelModules::Analytics::ListParams(*this, DeepLinkMembers());
}

void DeepLinkEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<DeepLinkEvent>().Base<VantrelModules::Analytics::AnalyticsEvent>().Attribute(kDeepLink);
    VantrelModules::Analytics::DescribeEventParams(builder, DeepLinkMembers());
}

void AnalyticsReporter::ReportDeepLinkEvent(const std::string& deepLinkUrl, bool hasHandler) {
    if (analytics_) analytics_->LogEvent(DeepLinkEvent(deepLinkUrl, hasHandler));
}

}  // namespace VantrelModules::DeepLinking::Analytics
