/*
 * Turns the description of a shown reward tooltip into an analytics event, and assembles the
 * listener that does so. A caller fills a TooltipShownDTO through its Builder and passes it to the
 * system's listener; the call goes on to AnalyticsTooltipDecorator, which copies the values into a
 * TooltipEvent and hands that to the analytics service. One parameter table serves both the
 * event's values and its description in the reflection registry. RegisterTooltipsTypes has to run
 * before the registry knows these types.
 */
#include "game/rewards/tooltips/Tooltips.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::Tooltips {

// The DTO is allocated once here and filled in place. The values behind the event's required
// parameters are constructor arguments, so a DTO can't be built without them, while the optional
// ones start empty.
TooltipShownDTO::Builder::Builder(std::string featureType, int rewardID, int rewardQuantity) : dto_(std::make_shared<TooltipShownDTO>()) {
    dto_->featureType_ = std::move(featureType);
    dto_->rewardID_ = rewardID;
    dto_->rewardQuantity_ = rewardQuantity;
}

TooltipShownDTO::Builder& TooltipShownDTO::Builder::SetFeatureInstanceID(std::string featureInstanceID) {
    dto_->featureInstanceID_ = std::move(featureInstanceID);
    return *this;
}

TooltipShownDTO::Builder& TooltipShownDTO::Builder::SetSubFeatureName(std::string subFeatureName) {
    dto_->subFeatureName_ = std::move(subFeatureName);
    return *this;
}

TooltipShownDTO::Builder& TooltipShownDTO::Builder::SetRewardContext(std::string rewardContext) {
    dto_->rewardContext_ = std::move(rewardContext);
    return *this;
}

namespace {
// Params and Describe share this table, so the logged parameters and the described ones stay the
// same. A new field of TooltipEvent has to be added here to appear in either.
auto TooltipMembers() {
    using VantrelModules::Analytics::EventParamField;
    return std::make_tuple(EventParamField("FeatureInstanceID", &TooltipEvent::FeatureInstanceID),
                           EventParamField("FeatureType", &TooltipEvent::FeatureType),
                           EventParamField("SubFeatureName", &TooltipEvent::SubFeatureName),
                           EventParamField("RewardID", &TooltipEvent::RewardID),
                           EventParamField("RewardQuantity", &TooltipEvent::RewardQuantity),
                           EventParamField("RewardContext", &TooltipEvent::RewardContext));
}
}  // namespace

// Optional parameters are assigned only when the DTO holds a value; otherwise they stay as
// constructed. A DTO built with no setter calls therefore fills three of the six parameters.
TooltipEvent::TooltipEvent(const TooltipShownDTO& shown) {
    if (shown.FeatureInstanceID()) FeatureInstanceID = *shown.FeatureInstanceID();
    FeatureType = shown.FeatureType();
    if (shown.SubFeatureName()) SubFeatureName = *shown.SubFeatureName();
    RewardID = shown.RewardID();
    RewardQuantity = shown.RewardQuantity();
    if (shown.RewardContext()) RewardContext = *shown.RewardContext();
}

std::vector<VantrelModules::Analytics::EventParam> TooltipEvent::Params() const {
    return VantrelModules::Analytics::ListParams(*this, TooltipMembers());
}

void TooltipEvent::Describe(core::reflection::Registry& registry) {
    // The attribute attached to the class is the same constant that Attribute() returns for an
    // event.
    auto builder = registry.Class<TooltipEvent>().Base<VantrelModules::Analytics::BasicEvent>().Attribute(kTooltip);
    VantrelModules::Analytics::DescribeEventParams(builder, TooltipMembers());
}

void AnalyticsTooltipDecorator::TooltipShown(const TooltipShownDTO& tooltipShownDTO) {
    TooltipEvent event(tooltipShownDTO);
    analytics_->LogEvent(event);
}

std::shared_ptr<VantrelModules::Foundation::ISystem> TooltipsSystemBuilder::Build() {
    auto system = std::make_shared<TooltipsSystem>();
    // The chain is built from the inside out: the decorator that logs goes into the
    // TooltipListener that the system exposes.
    system->tooltipListener = std::make_shared<TooltipListener>(std::make_shared<AnalyticsTooltipDecorator>(analytics_));
    return system;
}

void TooltipsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<TooltipsSystem>().Implements<VantrelModules::Foundation::ISystem>().Field("tooltipListener", &TooltipsSystem::tooltipListener);
    VantrelModules::Foundation::RegisterSystemBuilder<TooltipsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

void RegisterTooltipsTypes(core::reflection::Registry& registry) {
    registry.Interface<ITooltipListener>();
    registry.Class<TooltipListener>().Implements<ITooltipListener>();
    TooltipEvent::Describe(registry);
    TooltipsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Tooltips
