/*
 * Drives SurveyQuestionnaire without a view and checks its pages, answers, translated captions and
 * the results sent for each page. The test plays both sides: it clicks options and Next, then
 * steps the manual fiber that runs Paging, since the questionnaire moves on to the next page in
 * that step. Results go to the fixture's surveyAnalytics, and the texts come from a small table
 * set as the global localization runtime.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/liveops/survey/views/SurveyQuestionnaire.h"
#include "runtime/util/random/SeededRandom.h"
#include "tests/game/liveops/survey/SurveyFakes.h"

namespace survey_test {
namespace {

class SurveyQuestionnaireTest : public SurveyFlowTest {
public:
    SurveyQuestionnaireTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<TableLocalization>(
            std::map<std::string, std::string>{{"Agree", "Oui"}, {"Disagree", "Non"}, {"Next", "Suivant"}, {"Finish", "Fin"}}));
    }
    // The fiber runs a coroutine of `questionnaire`, so it goes first, before the localization
    // runtime is cleared.
    ~SurveyQuestionnaireTest() override {
        fiber.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    void Start(std::vector<SurveyGroupData> groups) {
        questionnaire.Initialize(std::move(groups), *surveys, std::make_shared<SurveyLocalizationData>());
        fiber = std::make_unique<Fibers::Fiber>(questionnaire.Paging(), Fibers::FiberBucket::Manual);
        fiber->Step();
    }
    // Answers every statement on the page with option `option`, presses Next and moves on.
    void AnswerPage(int option = 1) {
        // Next does nothing until each row has an answer, so all rows are clicked first. With the
        // default statements option 0 is "Disagree" and option 1 "Agree".
        for (int row = 0; row < static_cast<int>(questionnaire.PageQuestions().size()); ++row) questionnaire.OnOptionClick(row, option);
        questionnaire.OnNextClicked();
        fiber->Step();
    }

    // `questionnaire` is given a pointer to this source, which therefore has to be declared first
    // and so outlive it.
    VantrelModules::Random::SeededRandom random{7};
    SurveyQuestionnaire questionnaire{4, &random};
    std::unique_ptr<Fibers::Fiber> fiber;
};

TEST_F(SurveyQuestionnaireTest, TwoGroupsOfNineGiveSixPagesAndTheLastCarriesFinish) {
    Start({Group(9, "A"), Group(9, "B")});
    EXPECT_EQ(questionnaire.totalPagesCount, 6);
    ASSERT_EQ(questionnaire.pageIndicators.size(), 6u);

    // A page does not mix groups: with four statements to a page, nine take 4 + 4 + 1. That makes
    // six pages for the two groups, where 18 statements in one run would fit on five.
    const std::vector<int> sizes = {4, 4, 1, 4, 4, 1};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(questionnaire.currentPage, page);
        EXPECT_EQ(static_cast<int>(questionnaire.PageQuestions().size()), sizes[page]);
        EXPECT_EQ(questionnaire.titleText, page < 3 ? "A" : "B");
        EXPECT_EQ(questionnaire.descriptionText, page < 3 ? "A sub" : "B sub");
        EXPECT_EQ(questionnaire.nextButtonText, page == 5 ? "Fin" : "Suivant");
        // Indicators are lit up to and including the current page: on page index 2, three of six.
        EXPECT_EQ(std::count(questionnaire.pageIndicators.begin(), questionnaire.pageIndicators.end(), true), page + 1);
        EXPECT_FALSE(questionnaire.closingResult);
        AnswerPage();
    }
    EXPECT_EQ(questionnaire.closingResult, 1);
    Log pages;
    for (const auto& record : surveyAnalytics->events) pages.push_back(*record.Param("surveyPage"));
    // Reported pages count from 1, one above currentPage, because the intro reports as page 0.
    EXPECT_EQ(pages, (Log{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(SurveyQuestionnaireTest, OnePageShowsNoIndicatorAndFinishesAtOnce) {
    Start({Group(3, "A")});
    EXPECT_EQ(questionnaire.totalPagesCount, 1);
    EXPECT_TRUE(questionnaire.pageIndicators.empty());
    EXPECT_EQ(questionnaire.nextButtonText, "Fin");
}

TEST_F(SurveyQuestionnaireTest, NextIsEnabledExactlyWhenEveryStatementIsAnsweredAndAChangedAnswerKeepsOneEntry) {
    Start({Group(3, "A")});
    // The statements are shuffled, so their texts are read from the page instead of being assumed.
    // Row 1 is answered before row 0, and the report has to keep that order.
    const std::string first = questionnaire.PageQuestions()[0].Question;
    const std::string second = questionnaire.PageQuestions()[1].Question;
    const std::string third = questionnaire.PageQuestions()[2].Question;
    questionnaire.OnOptionClick(1, 0);
    questionnaire.OnOptionClick(0, 0);
    EXPECT_FALSE(questionnaire.nextButtonEnabled);
    questionnaire.OnNextClicked();
    fiber->Step();
    EXPECT_TRUE(surveyAnalytics->events.empty()) << "a disabled Next does nothing";
    questionnaire.OnOptionClick(2, 1);
    EXPECT_TRUE(questionnaire.nextButtonEnabled);
    questionnaire.OnOptionClick(1, 1);
    EXPECT_TRUE(questionnaire.nextButtonEnabled) << "a changed answer stays one entry";
    EXPECT_EQ(questionnaire.activeOption[1], 1);
    questionnaire.OnNextClicked();
    fiber->Step();
    ASSERT_EQ(surveyAnalytics->events.size(), 1u);
    EXPECT_EQ(surveyAnalytics->events[0].Param("surveyAnswers"), R"([{"question":")" + second + R"(","answer":"Oui"},{"question":")" + first +
                                                                      R"(","answer":"Non"},{"question":")" + third + R"(","answer":"Oui"}])")
        << "in the order first answered, with the last choice";
    EXPECT_EQ(questionnaire.closingResult, 1);
}

TEST_F(SurveyQuestionnaireTest, UnknownAnswersAreShownAndReportedAsWrittenKnownOnesTranslated) {
    Start({Group(1, "A", {"Agree", "Bof", "Neither agree nor disagree"})});
    EXPECT_EQ(questionnaire.OptionCaptions(0), (std::vector<std::string>{"Oui", "Bof", "Neither agree nor disagree"}));
    questionnaire.OnOptionClick(0, 1);
    // The event is checked without another fiber step: the click on Next itself sends it.
    questionnaire.OnNextClicked();
    EXPECT_EQ(surveyAnalytics->events.at(0).Param("surveyAnswers"), R"([{"question":"A-0","answer":"Bof"}])");
}

TEST_F(SurveyQuestionnaireTest, ClosingOnPageThreeHasSentPagesOneAndTwoOnly) {
    Start({Group(9, "A"), Group(9, "B")});
    AnswerPage();
    AnswerPage();
    // Page three holds one statement, now answered, but without Next its answer is not sent.
    questionnaire.OnOptionClick(0, 0);
    questionnaire.OnCloseClicked();
    EXPECT_EQ(questionnaire.closingResult, 0);
    Log pages;
    for (const auto& record : surveyAnalytics->events) pages.push_back(*record.Param("surveyPage"));
    EXPECT_EQ(pages, (Log{"1", "2"}));
}

TEST_F(SurveyQuestionnaireTest, StatementsAreShuffledWithinTheirGroupByTheGivenSourceAndNumberedInShuffledOrder) {
    auto shownOrder = [this](int seed) {
        VantrelModules::Random::SeededRandom seeded(seed);
        SurveyQuestionnaire q(4, &seeded);
        q.Initialize({Group(8, "A")}, *surveys, std::make_shared<SurveyLocalizationData>());
        Fibers::Fiber paging(q.Paging(), Fibers::FiberBucket::Manual);
        paging.Step();
        Log order;
        for (int page = 0; page < 2; ++page) {
            for (std::size_t i = 0; i < q.PageQuestions().size(); ++i) {
                // Ids follow the shuffled order across pages: with four to a page, row 2 of page 1
                // has id 6.
                EXPECT_EQ(q.PageQuestions()[i].Id, page * 4 + static_cast<int>(i));
                order.push_back(q.PageQuestions()[i].Question);
                q.OnOptionClick(static_cast<int>(i), 0);
            }
            q.OnNextClicked();
            paging.Step();
        }
        return order;
    };
    const Log once = shownOrder(11);
    EXPECT_EQ(shownOrder(11), once) << "one seed, one order";
    // Eight distinct texts from eight rows: the shuffle loses and repeats none.
    EXPECT_EQ(std::set<std::string>(once.begin(), once.end()).size(), 8u);
    bool anyDiffers = false;
    // Another seed could give the same order by chance, so up to five are tried and one difference
    // is enough.
    for (int seed = 1; seed < 6 && !anyDiffers; ++seed) anyDiffers = shownOrder(seed) != once;
    EXPECT_TRUE(anyDiffers);
}

}  // namespace
}  // namespace survey_test
