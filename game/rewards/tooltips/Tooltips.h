// Reward tooltips: a feature describes a press on one of its rewards and hands it to the
// listener, which logs it as "Tooltip".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"

namespace core::reflection {
// A forward declaration is enough, as this header only takes the registry by reference.
class Registry;
}
namespace VantrelModules::Analytics {
// Held here only through shared_ptr; the source file that calls LogEvent includes the full type.
class IAnalytics;
}

namespace VantrelModules::Tooltips {

// The values reported for one shown tooltip. Its public side is read-only: the fields are private
// and are written by the nested Builder, which has access to them. An optional without a value
// means that its setter was not called.
class TooltipShownDTO {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tooltips.TooltipShownDTO";

    // Allocates its DTO on construction and writes straight into it, with setters that return the
    // builder so that calls can be chained. Because Build hands out that one object, each further
    // tooltip needs a new Builder.
    class Builder {
    public:
        Builder(std::string featureType, int rewardID, int rewardQuantity);
        Builder& SetFeatureInstanceID(std::string featureInstanceID);
        Builder& SetSubFeatureName(std::string subFeatureName);
        Builder& SetRewardContext(std::string rewardContext);
        // The same object on every call; setting a field afterwards changes it for every holder.
        std::shared_ptr<const TooltipShownDTO> Build() const { return dto_; }

    private:
        // Non-const so that the setters can write; Build hands it out as a pointer to const.
        std::shared_ptr<TooltipShownDTO> dto_;
    };

    // The getters for strings return references into the DTO, so they are valid only while it
    // lives.
    const std::optional<std::string>& FeatureInstanceID() const { return featureInstanceID_; }
    const std::string& FeatureType() const { return featureType_; }
    const std::optional<std::string>& SubFeatureName() const { return subFeatureName_; }
    int RewardID() const { return rewardID_; }
    int RewardQuantity() const { return rewardQuantity_; }
    const std::optional<std::string>& RewardContext() const { return rewardContext_; }

private:
    std::optional<std::string> featureInstanceID_;
    std::string featureType_;
    std::optional<std::string> subFeatureName_;
    int rewardID_ = 0;
    int rewardQuantity_ = 0;
    std::optional<std::string> rewardContext_;
};

// Used both for the events and for the registered class, so a change here reaches the two
// together.
inline constexpr VantrelModules::Analytics::VantrelAnalytics::EventAttribute kTooltip{"Tooltip", true};
inline constexpr std::string_view kTooltipCategory = "RewardsFlow";

// Holds its own copies of the DTO's values, so it doesn't depend on the DTO after construction.
// The wrapper types tell required parameters from optional ones. The parameter table in the source
// file refers to these members by pointer and gives their logged names as separate strings, so
// renaming a member leaves its logged name as it was.
class TooltipEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tooltips.TooltipEvent";
    static void Describe(core::reflection::Registry& registry);
    explicit TooltipEvent(const TooltipShownDTO& shown);

    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kTooltip; }
    std::string_view Category() const override { return kTooltipCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;

    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> FeatureInstanceID;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<std::string> FeatureType;
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> SubFeatureName;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<int> RewardID;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<int> RewardQuantity;
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> RewardContext;
};

// What features call when a tooltip is shown. The DTO is passed by reference, so an implementation
// that needs it after the call has to copy it.
class ITooltipListener {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tooltips.ITooltipListener";
    virtual ~ITooltipListener() = default;
    virtual void TooltipShown(const TooltipShownDTO& tooltipShownDTO) = 0;
};

// The end of the chain: it wraps no other listener, and each call logs one event. The analytics
// service must not be null, as TooltipShown calls through it directly.
class AnalyticsTooltipDecorator : public ITooltipListener {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tooltips.AnalyticsTooltipDecorator";
    explicit AnalyticsTooltipDecorator(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {}
    void TooltipShown(const TooltipShownDTO& tooltipShownDTO) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

// Passes each call on unchanged to the listener it was given, which must not be null. It is the
// outer listener of the built system.
class TooltipListener : public ITooltipListener {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tooltips.TooltipListener";
    explicit TooltipListener(std::shared_ptr<ITooltipListener> inner) : inner_(std::move(inner)) {}
    void TooltipShown(const TooltipShownDTO& tooltipShownDTO) override { inner_->TooltipShown(tooltipShownDTO); }

private:
    std::shared_ptr<ITooltipListener> inner_;
};

struct TooltipsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Tooltips.TooltipsSystem";
    // Describe registers this field under its name as a string, so the two have to be renamed
    // together.
    std::shared_ptr<ITooltipListener> tooltipListener;
};

// Each Build returns a new system with listeners of its own, and these share the analytics service
// the builder was given. The constructor's argument list is repeated in Describe and has to match
// it.
class TooltipsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<TooltipsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tooltips.TooltipsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    explicit TooltipsSystemBuilder(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

// The registration function of the rewards_tooltips library.
void RegisterTooltipsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Tooltips
