/*
 * Registers the survey structs with reflection, property by property, so that a survey's metadata
 * can be read from JSON, and turns one page's answers into JSON text. The metadata nests: a survey
 * holds groups, these hold questions, and these hold answers, each level with its own
 * registration.
 */
#include "services/liveops/survey/SurveyMetaData.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::Survey {

void SurveyButtonData::Describe(core::reflection::Registry& registry) {
    registry.Class<SurveyButtonData>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(SurveyButtonData, Label)
        .BUBBLES_JSON_PROPERTY(SurveyButtonData, Action);
}

void SurveyIntroData::Describe(core::reflection::Registry& registry) {
    registry.Class<SurveyIntroData>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(SurveyIntroData, Text)
        .BUBBLES_JSON_PROPERTY(SurveyIntroData, Buttons);
}

void SurveyAnswerData::Describe(core::reflection::Registry& registry) {
    registry.Class<SurveyAnswerData>().Constructor<>().BUBBLES_JSON_PROPERTY(SurveyAnswerData, Answer);
}

// Id is left out on purpose of storage: it stays 0 after reading until the group is shuffled.
void SurveyQuestionData::Describe(core::reflection::Registry& registry) {
    registry.Class<SurveyQuestionData>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(SurveyQuestionData, Question)
        .BUBBLES_JSON_PROPERTY(SurveyQuestionData, Answers);
}

void SurveyGroupData::Describe(core::reflection::Registry& registry) {
    registry.Class<SurveyGroupData>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(SurveyGroupData, Header)
        .BUBBLES_JSON_PROPERTY(SurveyGroupData, Subheader)
        .BUBBLES_JSON_PROPERTY(SurveyGroupData, Questions);
}

void SurveyRewardData::Describe(core::reflection::Registry& registry) {
    registry.Class<SurveyRewardData>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(SurveyRewardData, Text)
        .BUBBLES_JSON_PROPERTY(SurveyRewardData, Items);
}

// Registered through the custom-data helper, with FeatureMetaData as base, unlike the plain
// structs above.
void SurveyMetaData::Describe(core::reflection::Registry& registry) {
    FeatureManager::DescribeCustomData<SurveyMetaData, FeatureManager::FeatureMetaData>(registry)
        .BUBBLES_JSON_PROPERTY(SurveyMetaData, Name)
        .BUBBLES_JSON_PROPERTY(SurveyMetaData, Intro)
        .BUBBLES_JSON_PROPERTY(SurveyMetaData, Groups)
        .BUBBLES_JSON_PROPERTY(SurveyMetaData, Reward);
}

// Covers the answers only, not the survey's id, name or page. One result with "Fun?" and "Agree"
// gives [{"question":"Fun?","answer":"Agree"}]; no results give an empty array.
std::string SurveyResultData::GetAnswersAsJSON() const {
    auto list = JSON::ArrayList::Make();
    for (const AnswerResultData& result : AnswerResults)
        list->push_back(JSON::Hashtable::Make({{"question", result.Question}, {"answer", result.Answer}}));
    return JSON::MiniJSON::jsonEncode(list);
}

}  // namespace VantrelModules::Survey
