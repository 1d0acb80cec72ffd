// ViewShownEvent and ViewClosedEvent: the analytics events of a view that starts to appear and one that starts to disappear.
#pragma once

#include "services/analytics/events/BasicEvent.h"

#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::OmbrelUi::Analytics {

inline constexpr std::string_view kViewEventCategory = "OmbrelUI";

class ViewShownEvent : public VantrelModules::Analytics::BasicEvent {
public:
    using VantrelAnalytics = VantrelModules::Analytics::VantrelAnalytics;
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.Analytics.ViewShownEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"viewShown", true};
    static constexpr std::string_view kDescription = "A view started to appear.";
    // The class with its event, category and description attributes.
    static void Describe(core::reflection::Registry& registry);

    ViewShownEvent(std::string viewName, std::string viewParams) : ViewName(std::move(viewName)), ViewParams(std::move(viewParams)) {}

    // The view's object name.
    VantrelAnalytics::RequiredParam<std::string> ViewName;
    // The view's load parameters joined with commas.
    VantrelAnalytics::OptionalParam<std::string> ViewParams;

    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kViewEventCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

class ViewClosedEvent : public VantrelModules::Analytics::BasicEvent {
public:
    using VantrelAnalytics = VantrelModules::Analytics::VantrelAnalytics;
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.Analytics.ViewClosedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"viewClosed", true};
    static constexpr std::string_view kDescription = "A view started to disappear.";
    // The class with its event, category and description attributes.
    static void Describe(core::reflection::Registry& registry);

    ViewClosedEvent(std::string viewName, std::string viewButton, std::string viewParams, int secondsOpen)
        : ViewName(std::move(viewName)), ViewButton(std::move(viewButton)), ViewParams(std::move(viewParams)), SecondsOpen(secondsOpen) {}

    VantrelAnalytics::RequiredParam<std::string> ViewName;
    // The message of the last button that fired, or "Close".
    VantrelAnalytics::RequiredParam<std::string> ViewButton;
    VantrelAnalytics::OptionalParam<std::string> ViewParams;
    // Seconds from shown to closed, without the time the application spent without focus.
    VantrelAnalytics::OptionalParam<int> SecondsOpen;

    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kViewEventCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

}  // namespace VantrelModules::OmbrelUi::Analytics
