// "surveyResults": one page of a survey's answers (page 0 is the intro's answer).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::Survey {

// Holds the survey's analytics event and the static call that logs it. The event carries its name
// and category as constants, which serve both the reflection description and the virtual getters,
// so the two cannot drift apart. Callers go through the static call and need not build the event
// themselves.
class SurveyAnalytics {
public:
    class SurveyResults final : public Analytics::BasicEvent {
    public:
        static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyAnalytics.SurveyResults";
        static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"surveyResults", true};
        static constexpr std::string_view kCategory = "Survey";
        static void Describe(core::reflection::Registry& registry);

        // Three of the four arguments are strings, so swapping the id, the name or the answers
        // still compiles; keep the order.
        SurveyResults(std::string surveyId, std::string surveyName, int surveyPage, std::string surveyAnswers);

        // The fields are public because the parameter list in the source file refers to them by
        // member pointer.
        Analytics::VantrelAnalytics::RequiredParam<std::string> surveyId;
        Analytics::VantrelAnalytics::RequiredParam<std::string> surveyName;
        Analytics::VantrelAnalytics::RequiredParam<int> surveyPage;
        Analytics::VantrelAnalytics::RequiredParam<std::string> surveyAnswers;

        Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
        std::string_view Category() const override { return kCategory; }
        std::vector<Analytics::EventParam> Params() const override;
    };

    // Logged with no timestamp and no session override.
    static void LogSurveyResultsEvent(Analytics::IAnalytics& analytics, const std::string& surveyId, const std::string& surveyName,
                                      int surveyPageNumber, const std::string& surveyAnswersJson);
};

}  // namespace VantrelModules::Survey
