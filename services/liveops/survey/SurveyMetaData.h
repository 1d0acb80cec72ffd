// What a survey instance's metadata holds (intro, pages of agree/disagree statements, an optional
// reward) and the per-page result record that goes to analytics.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"

namespace VantrelModules::Survey {

struct SurveyButtonData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyButtonData";
    static constexpr const char* ACTION_CONTINUE = "continue";
    static constexpr const char* ACTION_CANCEL = "cancel";
    static void Describe(core::reflection::Registry& registry);

    std::string Label;   // shown as given
    std::string Action;  // ACTION_CONTINUE or ACTION_CANCEL
};

struct SurveyIntroData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyIntroData";
    static void Describe(core::reflection::Registry& registry);

    std::string Text;
    std::vector<SurveyButtonData> Buttons;
};

struct SurveyAnswerData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyAnswerData";
    static constexpr const char* DISAGREE = "Disagree";
    static constexpr const char* NEITHER = "Neither agree nor disagree";
    static constexpr const char* AGREE = "Agree";
    static void Describe(core::reflection::Registry& registry);

    // Any text; only the three above are translated when shown.
    std::string Answer;
};

struct SurveyQuestionData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyQuestionData";
    static void Describe(core::reflection::Registry& registry);

    // Not stored: the question's place in its group once the group is shuffled.
    int Id = 0;
    std::string Question;
    std::vector<SurveyAnswerData> Answers;
};

struct SurveyGroupData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyGroupData";
    static void Describe(core::reflection::Registry& registry);

    std::string Header;
    std::string Subheader;
    std::vector<SurveyQuestionData> Questions;
};

struct SurveyRewardData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyRewardData";
    static void Describe(core::reflection::Registry& registry);

    std::string Text;
    std::vector<game::ItemAmount> Items;
};

struct SurveyMetaData : FeatureManager::FeatureMetaData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyMetaData";
    static void Describe(core::reflection::Registry& registry);

    std::string Name;  // for the team only
    SurveyIntroData Intro;
    std::vector<SurveyGroupData> Groups;
    // None: the survey gives nothing.
    std::shared_ptr<SurveyRewardData> Reward;
};

struct AnswerResultData {
    std::string Question;
    std::string Answer;
};

struct SurveyResultData {
    std::string SurveyId;
    std::string SurveyName;
    int PageNumber = 0;  // 0: the intro
    std::vector<AnswerResultData> AnswerResults;

    // Compact JSON: [{"question":…,"answer":…},…] in list order.
    std::string GetAnswersAsJSON() const;
};

}  // namespace VantrelModules::Survey
