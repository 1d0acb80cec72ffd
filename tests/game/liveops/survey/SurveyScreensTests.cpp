// The survey's three views as shipped, on the view manager, tapped through the pointer; and one
// whole survey through them, from the schedule to the reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/SoftwareRasterizer.h"

#include "game/liveops/survey/views/SurveyButton.h"
#include "game/liveops/survey/views/SurveyIntroView.h"
#include "game/liveops/survey/views/SurveyMultiOptionsView.h"
#include "game/liveops/survey/views/SurveyQuestionnaireView.h"
#include "game/liveops/survey/views/SurveyRewardView.h"
#include "game/liveops/survey/views/SurveyStateHandlers.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "tests/game/liveops/survey/SurveyScreens.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace survey_test {
namespace {

// A null part and a part without a label both read as "<no label>", so a wrong path in a test
// shows up as a failed text comparison and not as a crash.
std::string TextOf(const engine::GameObject* part) {
    const auto* label = part ? part->GetComponentInChildren<OmbrelUI::UILabel>(true) : nullptr;
    return label ? label->Text() : "<no label>";
}

// Adds to the shared screens fixture what these tests repeat: reading the recorded answers back as
// text, and opening a questionnaire on a fiber that the test owns and steps itself.
class SurveyViewsOnScreenTest : public SurveyScreensTest {
public:
    // The page answers as "<page> <answers>", one line per "surveyResults".
    Log Pages() const {
        // Both parameters are dereferenced without a check, so this holds only while each recorded
        // event carries a page and its answers.
        Log lines;
        for (const auto& record : surveyAnalytics->events) lines.push_back(*record.Param("surveyPage") + " " + *record.Param("surveyAnswers"));
        return lines;
    }
    // Starts the questionnaire on `fiber` as the flow does, with a current survey to answer for.
    void StartQuestionnaire(Fibers::Fiber& fiber, std::vector<SurveyGroupData> groups, Fibers::EnumeratorResult<int> result) {
        // The result is handed on by value, yet the tests read the answer from their own object
        // afterwards, so copies of it have to share one value.
        fiber.Start(onScreen->ShowQuestionnaire(std::move(groups), *surveys, std::make_shared<SurveyLocalizationData>(), result));
        // The first step is what puts the view on screen; the lookup below would find nothing
        // before it.
        fiber.Step();
        ASSERT_NE(Questionnaire(), nullptr) << "no shipped questionnaire template or table entry";
        Settle();
    }
};

TEST_F(SurveyViewsOnScreenTest, TheIntroShowsItsButtonsInTheirHostsAndClosesWithTheTappedButtonsResult) {
    struct Case {
        const char* name;
        const char* tapped;
        const char* answer;
        int result;
    };
    // A button's name is its position in the option list and its caption, so "Later", listed
    // first, is 0_Later and "Sure" is 1_Sure. The close button belongs to no option: it reports
    // "Cancel" and gives 0, the same result as declining.
    const Case cases[] = {{"go on", "Buttons/1_Sure", "Sure", 1}, {"decline", "Buttons/0_Later", "Later", 0}, {"close", "CloseButton", "Cancel", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events pile up over the cases, and the last check compares the whole record, so each
        // case starts from an empty one.
        surveyAnalytics->events.clear();
        // Starts at -1, which no case expects, so that a result of 0 proves the view wrote it.
        Fibers::EnumeratorResult<int> result(-1);
        Fibers::Fiber fiber(onScreen->ShowIntro("Help us?", {{"Later", "cancel"}, {"Sure", "continue"}}, *surveys, result), Fibers::FiberBucket::Manual);
        fiber.Step();
        auto* intro = viewManager->FindView<SurveyIntroView>();
        ASSERT_NE(intro, nullptr) << "no shipped intro template or table entry";
        Settle();
        EXPECT_EQ(TextOf(PartOf<SurveyIntroView>("Question")), "Help us?");
        EXPECT_EQ(intro->grid->numColums, 2);
        EXPECT_EQ(TextOf(PartOf<SurveyIntroView>("Buttons/1_Sure")), "Sure");
        EXPECT_EQ(TextOf(PartOf<SurveyIntroView>("Buttons/0_Later")), "Later");

        Tap(PartOf<SurveyIntroView>(c.tapped));
        // The predicate says when to stop, not when to go on: the fiber is run until it has
        // terminated.
        RunWhile(fiber, [&] { return fiber.IsTerminated(); });
        EXPECT_TRUE(fiber.IsTerminated()) << "the intro closed and its showing ended";
        EXPECT_EQ(result.value(), c.result);
        // The intro counts as page 0, which leaves 1 and up to the questionnaire. What is sent is
        // the caption the player saw, so tapping the first case's button records "Sure" and not
        // its action "continue".
        EXPECT_EQ(Pages(), Log{"0 " + std::string(R"([{"question":"Help us?","answer":")") + c.answer + R"("}])"});
    }
}

TEST_F(SurveyViewsOnScreenTest, TwoGroupsOfNineArePagedFourFourOneWithLitDotsAndFinishOnTheSixthPage) {
    Fibers::EnumeratorResult<int> result(-1);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // A page holds at most four statements and never mixes groups. Nine statements make pages of
    // 4, 4 and 1, so two groups make six pages; all 18 in one run would have made only five.
    StartQuestionnaire(fiber, {Group(9, "A"), Group(9, "B")}, result);
    SurveyQuestionnaireView* view = Questionnaire();
    ASSERT_EQ(view->pageIndicators.size(), 6u);
    // Each dot is compared with the one before it, so the loop starts at 1.
    for (std::size_t i = 1; i < view->pageIndicators.size(); ++i)
        EXPECT_LT(view->pageIndicators[i - 1]->transform()->position().x, view->pageIndicators[i]->transform()->position().x) << "left to right";

    const std::vector<std::size_t> sizes = {4, 4, 1, 4, 4, 1};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Rows().size(), sizes[page]);
        // With three pages a group, page indexes 0 to 2 carry the headings of the first group and
        // 3 to 5 those of the second.
        EXPECT_EQ(TextOf(PartOf<SurveyQuestionnaireView>("Title")), page < 3 ? "A" : "B");
        EXPECT_EQ(TextOf(PartOf<SurveyQuestionnaireView>("Description")), page < 3 ? "A sub" : "B sub");
        // Only the last page of the whole survey changes the caption; the last page of the first
        // group, index 2, still offers to go on.
        EXPECT_EQ(view->nextButton->LabelText(), page == 5 ? "Fin" : "Suivant");
        // The dots show progress and not just the current page: on page index 2 the first three
        // are lit and the other three are not.
        int lit = 0;
        for (const auto& dot : view->pageIndicators) {
            lit += dot->IsActive();
            // Being active is a flag, and the picture is set apart from it, so both are checked to
            // agree on lit and unlit dots alike.
            EXPECT_EQ(dot->sprite->SpriteName(), dot->IsActive() ? dot->activeState : dot->inactiveState);
        }
        EXPECT_EQ(lit, page + 1);
        // Answering also moves on, so the next pass of the loop looks at the following page, and
        // the sixth call finishes the survey.
        AnswerPage();
    }
    RunWhile(fiber, [&] { return fiber.IsTerminated(); });
    EXPECT_EQ(result.value(), 1);
    Log pages;
    // A set drops duplicates, so its size reaches six only if no page was sent with the same
    // answers text as another.
    std::set<std::string> statements;
    for (const auto& record : surveyAnalytics->events) {
        pages.push_back(*record.Param("surveyPage"));
        statements.insert(*record.Param("surveyAnswers"));
    }
    EXPECT_EQ(pages, (Log{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(statements.size(), 6u);
}

TEST_F(SurveyViewsOnScreenTest, NextWaitsForEveryStatementAndAChangedAnswerKeepsOneEntryInThePlayersLanguage) {
    Fibers::EnumeratorResult<int> result(-1);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // "Disagree" and "Agree" have a translation and "Sort of" has none, which puts both paths of
    // the option captions into one row.
    StartQuestionnaire(fiber, {Group(2, "A", {"Disagree", "Sort of", "Agree"})}, result);
    EXPECT_TRUE(Questionnaire()->pageIndicators.empty()) << "one page shows no dots";
    // A single page is also the last one, so the finishing caption is there from the start.
    EXPECT_EQ(Questionnaire()->nextButton->LabelText(), "Fin");
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Read now: the rows go with the view.
    const std::string q0 = rows[0]->question.Question, q1 = rows[1]->question.Question;
    EXPECT_EQ(TextOf(Option(rows[0], 0)), "Non");
    EXPECT_EQ(TextOf(Option(rows[0], 1)), "Sort of") << "an unknown answer is shown as written";
    EXPECT_EQ(TextOf(Option(rows[0], 2)), "Oui");

    // One of the two statements is answered now, which must not be enough to enable the button.
    Tap(Option(rows[0], 2));
    EXPECT_FALSE(NextEnabled());
    // The tap goes through the pointer as a player's would, so this checks that the button refuses
    // it and not only that a flag reads as disabled.
    Tap(NextButton());
    EXPECT_TRUE(surveyAnalytics->events.empty()) << "a disabled Next sends nothing";

    Tap(Option(rows[1], 0));
    EXPECT_TRUE(NextEnabled());
    // The first statement is changed after the second was answered. Its entry has to be updated in
    // place: dropping and adding it again would put the second statement first in what is sent.
    Tap(Option(rows[0], 1));
    EXPECT_TRUE(NextEnabled()) << "a changed answer still answers the statement";
    auto* first = Option(rows[0], 1)->GetComponent<SurveyButton>();
    // Option 2 was the first choice in this row, so it is the one that has to lose its highlight.
    auto* dropped = Option(rows[0], 2)->GetComponent<SurveyButton>();
    EXPECT_TRUE(first->spriteStateHandler->IsActive());
    EXPECT_FALSE(dropped->spriteStateHandler->IsActive()) << "the earlier choice looks inactive again";

    Tap(NextButton());
    RunWhile(fiber, [&] { return fiber.IsTerminated(); });
    EXPECT_EQ(result.value(), 1);
    // The first statement carries its changed answer once, with no trace of the "Oui" tapped
    // earlier, and the second carries the translated "Non".
    EXPECT_EQ(Pages(), Log{"1 [{\"question\":\"" + q0 + "\",\"answer\":\"Sort of\"},{\"question\":\"" + q1 + "\",\"answer\":\"Non\"}]"})
        << "one entry a statement, in the order first answered, as shown";
}

TEST_F(SurveyViewsOnScreenTest, ClosingOnThePageThreeSendsPagesOneAndTwoAndAViewClosedFromOutsideReadsAsStop) {
    for (const bool fromOutside : {false, true}) {
        SCOPED_TRACE(fromOutside ? "closed from outside" : "closed by the player");
        surveyAnalytics->events.clear();
        Fibers::EnumeratorResult<int> result(-1);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        // Nine statements make pages of 4, 4 and 1, so two answered pages lead to the third, which
        // is neither the first page nor an untouched one when the view closes.
        StartQuestionnaire(fiber, {Group(9, "A")}, result);
        AnswerPage();
        AnswerPage();
        ASSERT_EQ(Rows().size(), 1u) << "page three";
        // The only statement of page three is answered but Next is not tapped. An answer is
        // therefore waiting when the view closes, and it must not be sent.
        Tap(Option(Rows()[0], 0));
        // Closing from outside goes past the view's own close button, so the flow has to notice
        // that the view is gone and still give 0; an unwritten result would read -1.
        if (fromOutside)
            viewManager->CloseAll();
        else
            Tap(PartOf<SurveyQuestionnaireView>("CloseButton"));
        RunWhile(fiber, [&] { return fiber.IsTerminated(); });
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(result.value(), 0);
        Log pages;
        for (const auto& record : surveyAnalytics->events) pages.push_back(*record.Param("surveyPage"));
        EXPECT_EQ(pages, (Log{"1", "2"}));
        // Lets the screen come to rest before the next pass opens another questionnaire on the
        // same view manager.
        Settle();
    }
}

TEST_F(SurveyViewsOnScreenTest, TheRewardChestGrantsOnceOnClaimOpensShowsTheGridAndClosesWithInputBack) {
    auto reward = std::make_shared<SurveyRewardData>(SurveyRewardData{"Thanks", {{"Coin", 50}, {"Life", 1}}});
    // A counter and not a flag, so that a second grant would show.
    int grants = 0;
    Fibers::Fiber fiber(onScreen->ShowReward(reward, [&] { ++grants; }), Fibers::FiberBucket::Manual);
    fiber.Step();
    auto* view = viewManager->FindView<SurveyRewardView>();
    ASSERT_NE(view, nullptr) << "no shipped reward template or table entry";
    Settle();
    // The reward text goes through the localization too: "Thanks" is shown as "Merci".
    EXPECT_EQ(TextOf(PartOf<SurveyRewardView>("Label")), "Merci");
    EXPECT_EQ(sounds->chestOpened, 1);
    ASSERT_NE(view->presentSpine.Get(), nullptr);
    EXPECT_EQ(view->presentSpine->AnimationName(), "Claim");
    ASSERT_NE(view->rewardGrid.Get(), nullptr);
    // The grid is filled before it is shown: it has a slot for each of the two rewards while its
    // object is still inactive.
    EXPECT_EQ(view->rewardGrid->Slots().size(), 2u);
    EXPECT_FALSE(view->rewardGrid->gameObject()->activeSelf());
    EXPECT_TRUE(view->ClaimButton->gameObject()->activeSelf());
    EXPECT_FALSE(view->ClaimButtonDisabled->gameObject()->activeSelf());

    // The view's field is a host for the button; the tap has to go to the instance made from it.
    engine::GameObject* claim = view->ClaimButton->GetInstance();
    Tap(claim);
    // The grant comes with the tap, before the chest has opened, so nothing that happens to the
    // animation can cost the player the reward.
    EXPECT_EQ(grants, 1);
    // The input lock is static and so shared by the whole interface. Each way out of this view has
    // to release it, or later screens would take no taps.
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled()) << "no taps while the chest opens";
    EXPECT_FALSE(view->ClaimButton->gameObject()->activeSelf());
    EXPECT_TRUE(view->ClaimButtonDisabled->gameObject()->activeSelf());
    EXPECT_EQ(view->presentSpine->AnimationName(), "opening");
    // Calling the method directly passes by both the input lock and the swapped button, so the
    // view itself has to remember that it was claimed.
    view->Claim();  // a second tap that got through
    EXPECT_EQ(grants, 1);

    // The test taps nothing more: once claimed, the chest opens and the view closes by itself.
    RunWhile(fiber, [&] { return fiber.IsTerminated(); });
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(SurveyViewsOnScreenTest, AViewClosedDuringTheChestAnimationGivesInputBackAndGrantsNoMore) {
    int grants = 0;
    Fibers::Fiber fiber(onScreen->ShowReward(std::make_shared<SurveyRewardData>(SurveyRewardData{"Thanks", {{"Coin", 50}}}), [&] { ++grants; }),
                        Fibers::FiberBucket::Manual);
    fiber.Step();
    auto* view = viewManager->FindView<SurveyRewardView>();
    ASSERT_NE(view, nullptr);
    Settle();
    Tap(view->ClaimButton->GetInstance());
    // Makes sure the view is closed while input is locked; without this the later check that input
    // is back could pass without testing anything.
    ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled());
    viewManager->CloseAll();
    RunWhile(fiber, [&] { return fiber.IsTerminated(); });
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "the screen is not left locked";
    // The one grant came with the tap. Closing early neither takes it back nor repeats it.
    EXPECT_EQ(grants, 1);
}

// A row reused for statements with fewer answers hides the extra buttons and takes them up again
// later, rather than making new ones each time.
// A player can read the intro and the reward: each stands on its panel, and each of its buttons
// shows on the panel with its caption, the claim button saying "Claim".
TEST_F(SurveyViewsOnScreenTest, TheIntroAndTheRewardDrawTheirPanelAndEachButtonWithItsCaption) {
    Fibers::EnumeratorResult<int> answer(-1);
    Fibers::Fiber intro(onScreen->ShowIntro("Help us?", {{"Later", "cancel"}, {"Sure", "continue"}}, *surveys, answer), Fibers::FiberBucket::Manual);
    intro.Step();
    Settle();
    // Draws one frame and samples it at the panel and at each button. The name only labels
    // failures: the panel is taken from the top layer view, so the view meant has to be open and
    // on top when this is called.
    const auto drawn = [&](const char* view, std::initializer_list<const engine::GameObject*> buttons) {
        SCOPED_TRACE(view);
        const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
        const engine::GameObject* panel = viewManager->GetTopLayerView()->gameObject()->transform()->Find("Panel")->gameObject();
        const engine::Vector3 middle = toolkit_test::OnScreen(*panel);
        // The colour at the panel's middle is the reference for the buttons, and pure black stands
        // for a spot where nothing was drawn.
        const toolkit_test::Rgb under = toolkit_test::ColourAt(*frame, middle.x, middle.y);
        EXPECT_NE(under, (toolkit_test::Rgb{0, 0, 0})) << "the panel draws nothing";
        for (const engine::GameObject* button : buttons) {
            ASSERT_NE(button, nullptr);
            SCOPED_TRACE(TextOf(button));
            // Sampled a little away from the button's middle, so that the colour compared is the
            // button's body and not its caption.
            const engine::Vector3 at = toolkit_test::OnScreen(*button, {0, 24, 0});
            EXPECT_NE(toolkit_test::ColourAt(*frame, at.x, at.y), under) << "the button draws nothing on the panel";
            // Two colours across the strip could be just the button and what lies around it, so a
            // third is needed before the caption counts as drawn.
            EXPECT_GT(toolkit_test::ColoursAcross(*frame, *button, -60, 60), 2u) << "the caption draws nothing";
        }
    };
    auto* shownIntro = viewManager->FindView<SurveyIntroView>();
    ASSERT_NE(shownIntro, nullptr);
    drawn("intro", {PartOf<SurveyIntroView>("Buttons/1_Sure"), PartOf<SurveyIntroView>("Buttons/0_Later"), PartOf<SurveyIntroView>("CloseButton")});
    // The intro has to be gone before the reward is drawn, since the panel is looked up on
    // whichever view is on top.
    Tap(PartOf<SurveyIntroView>("CloseButton"));
    RunWhile(intro, [&] { return intro.IsTerminated(); });

    auto reward = std::make_shared<SurveyRewardData>(SurveyRewardData{"Thanks", {{"Coin", 50}}});
    Fibers::Fiber shown(onScreen->ShowReward(reward, [] {}), Fibers::FiberBucket::Manual);
    shown.Step();
    auto* view = viewManager->FindView<SurveyRewardView>();
    ASSERT_NE(view, nullptr);
    Settle();
    engine::GameObject* claim = view->ClaimButton->GetInstance();
    EXPECT_EQ(TextOf(claim), "Claim");
    drawn("reward", {claim});
}

TEST_F(SurveyViewsOnScreenTest, AReusedOptionRowKeepsOneSetOfButtons) {
    // The row is made straight from its template, without a view manager, so the test has to
    // destroy it itself at the end.
    engine::GameObject* made = engine.Instantiate("Survey/SurveyMultiOptionsView");
    ASSERT_NE(made, nullptr) << "no shipped row template";
    auto* row = made->GetComponent<SurveyMultiOptionsView>();
    auto localizations = std::make_shared<SurveyLocalizationData>();
    std::vector<std::string> chosen;
    const auto choose = [&](const SurveyQuestionData&, const std::string& answer) { chosen.push_back(answer); };
    // Three answers, then two, then three again: the row first shrinks and then grows back, which
    // is where making new buttons would show. Creating a set each time would leave 3 + 2 + 3 = 8
    // children.
    const std::vector<std::vector<std::string>> answerSets = {{"Disagree", "Neither agree nor disagree", "Agree"}, {"Yes", "No"}, {"A", "B", "C"}};
    for (const auto& answers : answerSets) {
        SCOPED_TRACE(answers.size());
        row->Initialize(Group(1, "Q", answers).Questions[0], localizations, choose);
        // Stays at three in each pass. With two answers the third button is only hidden, which the
        // count of active ones below tells apart.
        EXPECT_EQ(row->surveyButtonsLayout->transform()->childCount(), 3);
        int shown = 0;
        for (const auto& button : row->surveyButtons) shown += button->gameObject()->activeSelf();
        EXPECT_EQ(shown, static_cast<int>(answers.size()));
    }
    // The third button was made for "Agree", hidden for the second set and taken up again for "C".
    // Exactly one "C" shows that it carries the new answer and that no callback from an earlier
    // set fires as well.
    row->OnOptionClick(*row->surveyButtons[2]);
    EXPECT_EQ(chosen, std::vector<std::string>{"C"});
    engine::Object::DestroyImmediate(made);
}

// The whole survey through the shipped views: scheduled, switched on at a sync point, offered by
// the popup run, answered page by page by taps, claimed; then a restart offers it no more.
TEST_F(SurveyViewsOnScreenTest, AScheduledSurveyIsAnsweredThroughItsViewsAndClaimedOnce) {
    Schedule({Survey("s", SurveyMetaJson(5, 2))});
    ASSERT_EQ(ActiveIds(), std::vector<std::string>{"s"});

    std::size_t sentAtClaim = 0;
    bool endedAtClaim = false;
    // The callback runs at the moment of claiming and takes down what is true then; after the run
    // it could no longer be told whether the survey ended at the claim or later.
    ASSERT_TRUE(PlaySurvey(2, [&] {
        sentAtClaim = surveyAnalytics->events.size();
        endedAtClaim = ActiveIds().empty();
    }));
    // The intro and the three question pages, all sent before the reward is claimed.
    EXPECT_EQ(sentAtClaim, 4u);
    EXPECT_TRUE(endedAtClaim) << "ended at Claim, while the chest still opens";

    Log pages;
    for (const auto& record : surveyAnalytics->events) {
        EXPECT_EQ(record.Param("surveyId"), "s");
        pages.push_back(*record.Param("surveyPage"));
    }
    EXPECT_EQ(pages, (Log{"0", "1", "2", "3"}));
    // The answers are sent in the language the player saw, here too.
    EXPECT_NE(surveyAnalytics->events.back().Param("surveyAnswers")->find("\"answer\":\"Oui\""), std::string::npos);
    EXPECT_EQ(inventory->added, (Log{"Coin 50 Survey", "Coin 51 Survey"}));
    // Equal lists mean that the last save came after both rewards were added; a save between them
    // would hold only the first.
    EXPECT_EQ(inventory->savedAtLastSave, inventory->added);
    EXPECT_EQ(managerAnalytics->Lines("featureEnded"), Log{"featureEnded s"});

    Restart();
    EXPECT_FALSE(PlaySurvey()) << "not offered again";
    // The record of added items lives through the restart, so it still holds the two from before
    // and would show a repeated grant as a third.
    EXPECT_EQ(inventory->added.size(), 2u);
}

}  // namespace
}  // namespace survey_test
