/*
 * Calls the intro's methods directly, without a popup run, and checks its button layout, its
 * closing result and the one results event it sends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/liveops/survey/views/SurveyIntro.h"
#include "tests/game/liveops/survey/SurveyFakes.h"

namespace survey_test {
namespace {

TEST_F(SurveyFlowTest, TheIntroPutsEachButtonInItsKindsHostAndSendsOneAnswerBeforeClosing) {
    SurveyIntro intro;
    // The object name joins the button's place in the given list and its label: "Sure" is second
    // here, hence 1_Sure. The kind, not the place, picks the host.
    intro.Initialize("Help us?", {{"Later", "cancel"}, {"Sure", "continue"}}, *surveys);
    EXPECT_EQ(intro.gridColumns, 2);
    EXPECT_TRUE(intro.positive.shown);
    EXPECT_EQ(intro.positive.objectName, "1_Sure");
    EXPECT_EQ(intro.positive.caption, "Sure");
    EXPECT_EQ(intro.negative.objectName, "0_Later");

    intro.Initialize("Only one", {{"Go", "continue"}}, *surveys);
    EXPECT_EQ(intro.gridColumns, 1);
    EXPECT_FALSE(intro.negative.shown) << "a host without a button stays hidden";

    struct Case {
        std::function<void(SurveyIntro&)> tap;
        const char* answer;
        int result;
    };
    // Closing reports the fixed answer "Cancel", not the "Later" of the cancel button, though both
    // end with result 0.
    const Case cases[] = {{[](SurveyIntro& i) { i.OnPositiveOptionClick("Sure"); }, "Sure", 1},
                          {[](SurveyIntro& i) { i.OnNegativeOptionClick("Later"); }, "Later", 0},
                          {[](SurveyIntro& i) { i.OnCloseClicked(); }, "Cancel", 0}};
    for (const Case& c : cases) {
        surveyAnalytics->events.clear();
        intro.Initialize("Help us?", {{"Sure", "continue"}, {"Later", "cancel"}}, *surveys);
        c.tap(intro);
        // A second tap must add no event: the count below stays at one.
        c.tap(intro);
        EXPECT_EQ(intro.closingResult, c.result) << c.answer;
        ASSERT_EQ(surveyAnalytics->events.size(), 1u) << c.answer;
        EXPECT_EQ(surveyAnalytics->events[0].Param("surveyAnswers"), R"([{"question":"Help us?","answer":")" + std::string(c.answer) + R"("}])");
        EXPECT_EQ(surveyAnalytics->events[0].Param("surveyPage"), "0");
    }
}

}  // namespace
}  // namespace survey_test
