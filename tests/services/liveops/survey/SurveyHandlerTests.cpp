#include <gtest/gtest.h>

#include "runtime/prefs/FileErrors.h"
#include "tests/services/liveops/survey/SurveyFixtures.h"

namespace survey_test {
namespace {

TEST_F(SurveyManagerTest, TheHandlerIsAMultiInstanceTypeAtVersionThreeAndOnlyPassesTheFirstTwoSteps) {
    SurveyNormalFeatureTypeHandler handler(*manager);
    EXPECT_EQ(handler.FeatureType(), "survey-normal");
    EXPECT_TRUE(handler.AllowMultipleFeatureInstances());
    EXPECT_EQ(handler.MetaDataVersion(), 3);

    struct Step {
        int from, to;
        bool passes;
    };
    // The two passing steps must return the same metadata object, not a copy. The last row jumps
    // from 0 to 2 and is refused although each step within it passes, so an upgrade has to go one
    // version at a time.
    const Step steps[] = {{0, 1, true}, {1, 2, true}, {2, 3, false}, {3, 4, false}, {0, 2, false}};
    for (const Step& step : steps) {
        auto meta = JSON::Hashtable::Make({{"Name", "x"}});
        if (step.passes)
            EXPECT_EQ(handler.UpgradeMetaData(meta, step.from, step.to), meta) << step.from << "->" << step.to;
        else
            EXPECT_THROW(handler.UpgradeMetaData(meta, step.from, step.to), VantrelModules::RuntimeTools::NotSupportedError)
                << step.from << "->" << step.to;
    }
}

TEST_F(SurveyManagerTest, RegistrationKeepsStoredSurveysAtVersionThreeAndEndsOlderOnes) {
    State()->FeatureTypeDatas.emplace("survey-normal", std::make_shared<FM::FeatureTypeData>(std::make_shared<FM::FeatureTypeCustomData>()));
    for (int version : {0, 1, 2, 3}) {
        const std::string id = "s" + std::to_string(version);
        Store(Survey(id));
        // The cached version is what decides the outcome. s3 is already at the handler's version
        // and needs no step. s0, s1 and s2 all have to pass from 2 to 3, which the handler
        // refuses, so each is ended with one report.
        cache->Set(id, JSON::MiniJSON::jsonDecode(SurveyMetaJson()).asHashtable(), version);
    }
    auto handler = std::make_shared<SurveyNormalFeatureTypeHandler>(*manager);
    manager->RegisterFeatureHandler(handler);

    std::vector<std::string> running;
    for (const auto& instance : State()->FeatureTypeDatas.at("survey-normal")->ActivatedFeatureInstanceDatas) running.push_back(instance->Id());
    EXPECT_EQ(running, std::vector<std::string>{"s3"});
    EXPECT_EQ(State()->DeactivatedFeatures, (std::vector<std::string>{"s0", "s1", "s2"}));
    EXPECT_EQ(managerAnalytics->Lines("FailedUpgradingMetaData").size(), 3u) << "each refusal is caught and reported";
}

TEST_F(SurveyManagerTest, FadeToBlackActivatesEveryListedSurveyThatMayStart) {
    auto handler = std::make_shared<SurveyNormalFeatureTypeHandler>(*manager);
    manager->RegisterFeatureHandlers({handler});
    manager->ServerTimeUpdated(1000);
    // The server time is 1000, so a start of 1000000 still lies ahead and the third survey must
    // stay inactive.
    Offer({Survey("a"), Survey("b"), Feature("late", "survey-normal", 1000000, 2000000)});
    EXPECT_TRUE(manager->GetActivatedFeatures(*handler).empty()) << "nothing before the sync point";

    manager->FadedToBlack();
    std::vector<std::string> active;
    for (const auto& instance : manager->GetActivatedFeatures(*handler)) active.push_back(instance->Id());
    EXPECT_EQ(active, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SurveyManagerTest, MetadataDecodesEveryFieldKeepsUnknownAnswersAndMayLackAReward) {
    auto handler = std::make_shared<SurveyNormalFeatureTypeHandler>(*manager);
    manager->RegisterFeatureHandlers({handler});
    // A count of -1 leaves the reward out altogether, while 0 would write a reward with an empty
    // item list.
    std::string json = SurveyMetaJson(2, -1);
    // Replaces the 26 characters of the first match, which is the second answer of the first
    // question. The unknown text must survive decoding unchanged, between two known answers.
    json.replace(json.find("Neither agree nor disagree"), 26, "Sort of");
    auto feature = Survey("a", json);

    auto meta = manager->GetFeatureInstanceMetaData<SurveyMetaData>(feature);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->Name, "Mood");
    EXPECT_EQ(meta->Intro.Text, "Help us?");
    ASSERT_EQ(meta->Intro.Buttons.size(), 2u);
    EXPECT_EQ(meta->Intro.Buttons[1].Label, "Later");
    EXPECT_EQ(meta->Intro.Buttons[1].Action, SurveyButtonData::ACTION_CANCEL);
    ASSERT_EQ(meta->Groups.size(), 2u);
    EXPECT_EQ(meta->Groups[1].Subheader, "S2");
    const auto& answers = meta->Groups[0].Questions[0].Answers;
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].Answer, SurveyAnswerData::DISAGREE);
    EXPECT_EQ(answers[1].Answer, "Sort of");
    EXPECT_EQ(answers[2].Answer, SurveyAnswerData::AGREE);
    EXPECT_EQ(meta->Reward, nullptr);

    auto rewarded = manager->GetFeatureInstanceMetaData<SurveyMetaData>(Survey("b", SurveyMetaJson(2, 2)));
    ASSERT_NE(rewarded->Reward, nullptr);
    EXPECT_EQ(rewarded->Reward->Text, "Thanks");
    EXPECT_EQ(rewarded->Reward->Items, (std::vector<game::ItemAmount>{{"Coin", 50}, {"Coin", 51}}));
}

TEST(SurveyResultDataTest, AnswersBecomeACompactArrayOfQuestionAnswerObjects) {
    // The quotes inside the first question must come out escaped, or the array would not be valid
    // JSON. Without answers the result is an empty array, not an empty string.
    SurveyResultData result{"id", "name", 2, {{"I like \"cats\"", "Agree"}, {"Q2", "Disagree"}}};
    EXPECT_EQ(result.GetAnswersAsJSON(), R"([{"question":"I like \"cats\"","answer":"Agree"},{"question":"Q2","answer":"Disagree"}])");
    EXPECT_EQ(SurveyResultData{}.GetAnswersAsJSON(), "[]");
}

}  // namespace
}  // namespace survey_test
