/*
 * Drives surveys from schedule to end through popup runs with scripted views, and checks what was
 * shown, reported and granted and which surveys stay active. A test schedules surveys, sets
 * views->script, calls RunPopups and then reads recorders shared through the fixture: views->log,
 * the analytics events and the inventory. The recorders grow until a test clears them, so a clear
 * comes before a second run whose entries must be judged alone. The last test uses no fixture and
 * sets the global localization runtime itself.
 */
#include <gtest/gtest.h>

#include "services/liveops/features/handlers/DummyFeatureHandler.h"
#include "tests/game/liveops/survey/SurveyFakes.h"

namespace survey_test {
namespace {

using Intro = PlayerScript::Intro;

// One popup run offers one survey: the first ends and leaves the list, while the second waits,
// still active, for the next run.
TEST_F(SurveyFlowTest, TwoActiveSurveysAreOfferedOneAtAPopupRunInListOrder) {
    Schedule({Survey("first", SurveyMetaJson(2, 1, "One")), Survey("second", SurveyMetaJson(2, 1, "Two"))});
    ASSERT_EQ(ActiveIds(), (std::vector<std::string>{"first", "second"}));

    RunPopups();
    EXPECT_EQ(ActiveIds(), std::vector<std::string>{"second"});
    EXPECT_EQ(views->log, (Log{"intro", "questionnaire", "reward", "claimed"}));
    for (const auto& record : surveyAnalytics->events) EXPECT_EQ(record.Param("surveyName"), "One");

    views->log.clear();
    RunPopups();
    EXPECT_TRUE(ActiveIds().empty());
    EXPECT_EQ(views->log, (Log{"intro", "questionnaire", "reward", "claimed"}));
    views->log.clear();
    RunPopups();
    EXPECT_TRUE(views->log.empty()) << "nothing left to offer";
}

TEST_F(SurveyFlowTest, EveryOutcomeButAnEmptyFirstGroupEndsTheInstanceAndLogsWhatWasAnswered) {
    struct Case {
        const char* name;
        // An empty script plays the survey to its end. A number after Intro::Continue is how many
        // pages are answered before the player leaves, so {Intro::Continue, 1} reports page 1 and
        // not page 2.
        PlayerScript script;
        // Passed to SurveyMetaJson: 1 gives a reward with one item, 0 a reward without items and
        // -1 no reward at all. The last two end the flow after the questionnaire, with no reward
        // view.
        int rewardItems;
        Log shown;
        // One line per results event: survey id, page and answers. Page 0 is the intro, and the
        // questionnaire's pages count from 1.
        Log results;
    };
    const std::string q12 = R"([{"question":"Q1","answer":"Agree"},{"question":"Q2","answer":"Agree"}])";
    const std::string q101 = R"([{"question":"Q101","answer":"Agree"},{"question":"Q102","answer":"Agree"}])";
    const Case cases[] = {
        {"declined at the intro: the cancel button's label", {Intro::Decline}, 1, {"intro"},
         {R"(s 0 [{"question":"Help us?","answer":"Later"}])"}},
        {"the intro closed", {Intro::Close}, 1, {"intro"}, {R"(s 0 [{"question":"Help us?","answer":"Cancel"}])"}},
        {"the intro closed from outside without a result", {Intro::ClosedFromOutside}, 1, {"intro"}, {}},
        {"abandoned after the first page", {Intro::Continue, 1}, 1, {"intro", "questionnaire"},
         {R"(s 0 [{"question":"Help us?","answer":"Sure"}])", "s 1 " + q12}},
        {"completed with a reward", {}, 1, {"intro", "questionnaire", "reward", "claimed"},
         {R"(s 0 [{"question":"Help us?","answer":"Sure"}])", "s 1 " + q12, "s 2 " + q101}},
        {"completed, the reward without items", {}, 0, {"intro", "questionnaire"},
         {R"(s 0 [{"question":"Help us?","answer":"Sure"}])", "s 1 " + q12, "s 2 " + q101}},
        {"completed without a reward", {}, -1, {"intro", "questionnaire"},
         {R"(s 0 [{"question":"Help us?","answer":"Sure"}])", "s 1 " + q12, "s 2 " + q101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        views->script = c.script;
        views->log.clear();
        surveyAnalytics->events.clear();
        // Each case reuses the id "s". The end of the previous case's survey is remembered in the
        // state, and unless it is forgotten here the new one would not become active.
        State()->DeactivatedFeatures.clear();
        Schedule({Survey("s", SurveyMetaJson(2, c.rewardItems))});
        ASSERT_EQ(ActiveIds(), std::vector<std::string>{"s"});

        RunPopups();
        EXPECT_EQ(views->log, c.shown);
        EXPECT_EQ(Results(), c.results);
        EXPECT_TRUE(ActiveIds().empty());
        EXPECT_EQ(surveys->CurrentSurveyData(), nullptr);
    }
}

TEST_F(SurveyFlowTest, ASurveyWithAnEmptyFirstGroupIsNeverShownAndStaysActive) {
    Schedule({Survey("empty", SurveyMetaJson(0))});
    for (int run = 0; run < 2; ++run) RunPopups();
    EXPECT_TRUE(views->log.empty());
    EXPECT_TRUE(surveyAnalytics->events.empty());
    EXPECT_EQ(ActiveIds(), std::vector<std::string>{"empty"});
    EXPECT_EQ(surveys->CurrentSurveyData()->Id(), "empty");
}

TEST_F(SurveyFlowTest, ClaimGrantsOnceWithTheSurveyTagAndEndsTheSurveyBeforeTheChestOpens) {
    // Claim comes twice, and the chest takes 50 frames, so a double grant would show as four
    // entries in inventory->added instead of two.
    views->script.claims = 2;
    views->script.chestFrames = 50;
    Schedule({Survey("s", SurveyMetaJson(2, 2))});
    {
        // The test steps the run itself so that it can stop right after the claim. ASSERT_TRUE
        // ends the loop with a failure if the run finishes without one.
        Fibers::Fiber fiber(popups->Run(popupProvider, false, -1), Fibers::FiberBucket::Manual);
        while (views->log.empty() || views->log.back() != "claimed") ASSERT_TRUE(fiber.Step());
        EXPECT_EQ(inventory->added, (Log{"Coin 50 Survey", "Coin 51 Survey"}));
        EXPECT_TRUE(ActiveIds().empty()) << "ended at Claim, while the chest still opens";
        EXPECT_EQ(inventory->savedAtLastSave, inventory->added) << "the save that ends the survey holds the items";
        fiber.Terminate();  // the game is killed during the chest animation
    }
    // Carries on from what was saved, as after the kill: the end of the survey and both items must
    // already be in that save, because the rest of the run never happened.
    Restart();
    views->log.clear();
    RunPopups();
    EXPECT_TRUE(views->log.empty()) << "not offered again";
    EXPECT_EQ(inventory->savedAtLastSave, (Log{"Coin 50 Survey", "Coin 51 Survey"}));
    EXPECT_EQ(inventory->added.size(), 2u);
    EXPECT_EQ(managerAnalytics->Lines("featureEnded"), Log{"featureEnded s"});
}

TEST_F(SurveyFlowTest, CreateNamesTheFirstMissingServiceAndGetHandlerFindsOnlyTheSurveyHandler) {
    auto provider = std::make_shared<SurveyManagerProvider>(views);
    struct Case {
        bool feature, popup, provider;
        const char* named;
    };
    // Each row supplies one service more than the row before. In the first, three are absent and
    // the error must name featureManager, the first one checked.
    const Case cases[] = {{false, false, false, "featureManager"}, {true, false, false, "mapPopupManager"}, {true, true, false, "provider"}};
    for (const Case& c : cases) {
        try {
            SurveyManager::Create(c.feature ? manager : nullptr, c.popup ? popups : nullptr, c.provider ? provider : nullptr, views, inventory,
                                  surveyAnalytics);
            ADD_FAILURE() << c.named;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(SurveyManager::Create(manager, popups, provider, views, inventory, surveyAnalytics), std::logic_error)
        << "the popup class is registered once";
    EXPECT_EQ(surveys->GetSurveyHandlers().size(), 1u);
    EXPECT_EQ(surveys->GetSurveyHandlers()[0], surveys->GetHandler<SurveyNormalFeatureTypeHandler>());
    try {
        surveys->GetHandler<FM::DummyFeatureHandler>();
        ADD_FAILURE() << "no dummy handler among the survey's";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "FeatureHandler not found!");
    }
}

TEST_F(SurveyFlowTest, TheResultsEventCarriesItsFourParametersAndTheResultRecordTheCurrentSurvey) {
    Schedule({Survey("s")});
    EXPECT_EQ(surveys->CreateSurveyResultData(3).SurveyId, "") << "no survey shown";
    views->script = {Intro::Continue, 0};
    RunPopups();
    ASSERT_EQ(surveyAnalytics->events.size(), 1u);
    const auto& record = surveyAnalytics->events[0];
    EXPECT_EQ(record.EventName, "surveyResults");
    EXPECT_TRUE(record.ValidationRequired);
    EXPECT_EQ(record.Param("surveyId"), "s");
    EXPECT_EQ(record.Param("surveyName"), "Mood");
    EXPECT_EQ(record.Param("surveyPage"), "0");
    EXPECT_EQ(record.Param("surveyAnswers"), R"([{"question":"Help us?","answer":"Sure"}])");
    EXPECT_EQ(record.OverrideEventTimestamp, VantrelModules::Analytics::IAnalytics::kNoTimestampOverride);
    EXPECT_EQ(record.OverrideSessionId, std::nullopt);
}

// "Sort of" has an entry in the table, so getting the original text back proves that an unknown
// answer is not looked up, and not merely that a translation was absent.
TEST(SurveyLocalizationDataTest, OnlyTheKnownAnswersAndTheButtonCaptionsAreTranslated) {
    VantrelModules::Localization::L::SetRuntime(std::make_shared<TableLocalization>(std::map<std::string, std::string>{
        {"Agree", "D'accord"}, {"Disagree", "Pas d'accord"}, {"Next", "Suivant"}, {"Finish", "Terminer"}, {"Sort of", "XX"}}));
    SurveyLocalizationData texts;
    EXPECT_EQ(texts.GetAnswerButtonText("Agree"), "D'accord");
    EXPECT_EQ(texts.GetAnswerButtonText("Disagree"), "Pas d'accord");
    EXPECT_EQ(texts.GetAnswerButtonText("Neither agree nor disagree"), "Neither agree nor disagree") << "no translation in the table";
    EXPECT_EQ(texts.GetAnswerButtonText("Sort of"), "Sort of") << "an unknown answer is never translated";
    EXPECT_EQ(texts.GetNextButtonText(), "Suivant");
    EXPECT_EQ(texts.GetFinishButtonText(), "Terminer");
    // The runtime is global and outlives this test, so it is reset to keep the table out of later
    // ones.
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

}  // namespace
}  // namespace survey_test
