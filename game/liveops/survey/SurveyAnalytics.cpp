/*
 * Turns one page of survey answers into an analytics event and hands it to the analytics service.
 * LogSurveyResultsEvent builds the event, and Params lists its values when asked. Describe
 * registers the same parameters with the reflection registry.
 */
#include "game/liveops/survey/SurveyAnalytics.h"

#include <tuple>

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::Survey {

namespace {
// The one list of parameters, pairing each sent name with its field. Params and Describe both read
// it, so what is registered and what is sent stay the same; a new field must be added here to
// appear in either.
auto Members() {
    using E = SurveyAnalytics::SurveyResults;
    return std::make_tuple(Analytics::EventParamField("surveyId", &E::surveyId), Analytics::EventParamField("surveyName", &E::surveyName),
                           Analytics::EventParamField("surveyPage", &E::surveyPage),
                           Analytics::EventParamField("surveyAnswers", &E::surveyAnswers));
}
}  // namespace

SurveyAnalytics::SurveyResults::SurveyResults(std::string surveyId_, std::string surveyName_, int surveyPage_, std::string surveyAnswers_)
    : surveyId(std::move(surveyId_)), surveyName(std::move(surveyName_)), surveyPage(surveyPage_), surveyAnswers(std::move(surveyAnswers_)) {}

std::vector<Analytics::EventParam> SurveyAnalytics::SurveyResults::Params() const { return Analytics::ListParams(*this, Members()); }

void SurveyAnalytics::SurveyResults::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<SurveyResults>()
                       .Base<Analytics::BasicEvent>()
                       .Attribute(kEvent)
                       .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
    Analytics::DescribeEventParams(builder, Members());
}

// The answers arrive already serialized and go out as one text parameter, not as one parameter per
// question.
void SurveyAnalytics::LogSurveyResultsEvent(Analytics::IAnalytics& analytics, const std::string& surveyId, const std::string& surveyName,
                                            int surveyPageNumber, const std::string& surveyAnswersJson) {
    SurveyResults event(surveyId, surveyName, surveyPageNumber, surveyAnswersJson);
    analytics.LogEvent(event, Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
}

}  // namespace VantrelModules::Survey
