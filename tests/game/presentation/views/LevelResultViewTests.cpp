// The victory screen: the buttons of a first completion, the count-up's length and form, the stars
// with their sounds and shakes, the band and kittens for the stars earned, the skip flag, the
// closing choices, and a pooled view's kittens.
#include "tests/game/presentation/views/EndLevelFixture.h"

#include "engine/scene/KeyframeAnimation.h"
#include "engine/scene/Transform.h"
#include "game/presentation/views/EndLevelRules.h"
#include "game/presentation/views/KittenArea.h"
#include "game/presentation/views/LevelResultView.h"
#include "ui/toolkit/text/UISprite.h"

namespace leveldialogs::testing {
namespace {

using Action = LevelResultView::PostLevelPlayedAction;

// Supplies a fully wired result screen and a won session, but leaves loading to the tests. They
// usually pass Won to LoadedFromPool and then call ViewDidAppear to start the animation, so the
// state after each step can be checked separately.
class ResultTest : public EndLevelTest {
protected:
    // A result view with its stars, buttons, animations and a kitten area.
    LevelResultView& MakeView() {
        LevelResultView& view = Make<LevelResultView>();
        engine::Transform* root = view.transform();
        for (auto& star : view.stars) {
            engine::GameObject* sprite = engine.CreateGameObject("Star");
            sprite->transform()->SetParent(root, false);
            star.star = sprite->AddComponent<OmbrelUI::UISprite>();
            star.normalSpriteName = "star";
            star.hardSpriteName = "star_hard";
        }
        // The loop takes the addresses of the three fields, so that each new button is stored in
        // the view itself.
        for (auto* part : {&view.buttonMap, &view.buttonRetry, &view.buttonNext}) {
            engine::GameObject* button = engine.CreateGameObject("Button");
            button->transform()->SetParent(root, false);
            *part = button;
        }
        view.centerButton = engine.CreateGameObject("Center")->transform();
        // This object stands for the parts that stay out of sight during the animation. Loading
        // must switch it off and the final step must switch it on again.
        engine::GameObject* hidden = engine.CreateGameObject("Hidden");
        view.hideUntilAnimated.push_back(hidden);
        view.appearAnimation = engine.CreateGameObject("Appear")->AddComponent<engine::KeyframeAnimation>();
        // The entry lasts half a second, and the tests have to add that time before they expect
        // any counting or stars.
        view.appearAnimation->AddState("appear", 0.5f);
        view.endUIAnimation = engine.CreateGameObject("End")->AddComponent<engine::KeyframeAnimation>();
        view.endUIAnimation->AddState("end", 1.0f);
        engine::GameObject* areaObject = engine.CreateGameObject("Area");
        areaObject->transform()->SetParent(root, false);
        area = areaObject->AddComponent<KittenArea>();
        engine::GameObject* kitten = engine.CreateGameObject("WalkingKitten");
        kitten->transform()->SetParent(areaObject->transform(), false);
        kitten->AddComponent<WalkingKitten>();
        area->walkingKittenTemplate = kitten;
        view.kittenArea = area;
        // Zero and one star both use the first entry, so they give 2 kittens; two stars give 3 and
        // three stars give 5.
        view.numberOfKittensPerStar = {2, 3, 5};
        engine::GameObject* bandAnchor = engine.CreateGameObject("Band");
        bandAnchor->transform()->SetParent(root, false);
        view.bandAnchor = bandAnchor->transform();
        return view;
    }
    // Prepares a completed session with the given points. The level counts as completed before
    // unless firstTime is passed, so the map and retry buttons are normally available.
    board::LevelSession& Won(int points, bool firstTime = false) {
        board::LevelSession& session = Session();
        session.Points = points;
        session.SessionState = board::LevelSessionState::Completed;
        session.wasCompletedBefore = !firstTime;
        return session;
    }
    // Hides the template of the same name in the base class, hence the qualified call.
    static int ResultOf(const LevelResultView& view) { return EndLevelTest::ResultOf<Action>(view); }

    // Points to the area of the view made last, and is null until MakeView has run. A second
    // MakeView call replaces it.
    KittenArea* area = nullptr;
};

TEST(ResultRules, TheCountUpLastsTheStarsFlightsOrAQuarterSecondAndRoundsHalvesToEven) {
    // The first star lands after the hit delay and each further one adds its flight: 0.5 + 0.4 x 2
    // = 1.3 for three stars. With no stars, 0.2 - 0.5 = -0.3 is below the minimum, so 0.25
    // applies. Skipping also gives 0.25, whatever the stars.
    struct Case {
        float hitDelay, starDuration;
        int stars;
        bool skip;
        float effective;
    } cases[] = {{0.5f, 0.4f, 3, false, 1.3f}, {0.5f, 0.4f, 1, false, 0.5f}, {0.2f, 0.5f, 0, false, 0.25f},
                 {0.5f, 0.4f, 3, true, 0.25f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EffectiveDuration(CountUpSeconds(c.hitDelay, c.starDuration, c.stars, c.skip)), c.effective) << c.stars;
    // Half of 5 is 2.5 and rounds down to the even 2, while half of 7 is 3.5 and rounds up to the
    // even 4. Rounding halves upwards would give 3 for the first.
    EXPECT_EQ(CountedScore(5, 0.5f), 2);
    EXPECT_EQ(CountedScore(7, 0.5f), 4);
    // At full progress the counter must land on the exact score, with no digit lost on the way.
    EXPECT_EQ(CountedScore(1234567, 1.0f), 1234567);
    // Groups start at four digits, so 999 has no comma. The minus sign doesn't count as a digit,
    // so -45000 gets just one.
    struct Text {
        long long number;
        const char* text;
    } texts[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-45000, "-45,000"}};
    for (const Text& t : texts) EXPECT_EQ(ThousandsSeparated(t.number), t.text);
}

TEST(ResultRules, StarsBandAndKittensFollowThePoints) {
    const std::vector<int> thresholds{100, 200, 300};
    // A threshold counts as reached when the points equal it, so 100 gives one star and 300 gives
    // three. Points far above the last one still give three. The band never falls below one singer
    // and jumps from two to four at the third star.
    struct Case {
        int points, stars, singers, kittenEntry;
    } cases[] = {{50, 0, 1, 0}, {100, 1, 1, 0}, {250, 2, 2, 1}, {300, 3, 4, 2}, {9000, 3, 4, 2}};
    // The fixed seed makes the draws the same on each run. The checks cover only the size and the
    // absence of repeats, not who is picked.
    VantrelModules::Random::SeededRandom random(3);
    for (const Case& c : cases) {
        const int stars = StarsFromPoints(c.points, thresholds);
        EXPECT_EQ(stars, c.stars) << c.points;
        EXPECT_EQ(BandSize(stars), c.singers) << c.points;
        EXPECT_EQ(KittenEntryIndex(stars), c.kittenEntry) << c.points;
        std::vector<std::string> lineUp = BandLineUp({"a", "b", "c", "d", "e"}, stars, random);
        EXPECT_EQ(lineUp.size(), static_cast<std::size_t>(c.singers)) << c.points;
        // adjacent_find compares only neighbours, so the names must be sorted first for a repeated
        // singer to be found.
        std::sort(lineUp.begin(), lineUp.end());
        EXPECT_EQ(std::adjacent_find(lineUp.begin(), lineUp.end()), lineUp.end()) << "a singer twice";
    }
}

TEST_F(ResultTest, AFirstCompletionShowsOnlyTheNextButtonCentred) {
    for (bool firstTime : {true, false}) {
        LevelResultView& view = MakeView();
        view.LoadedFromPool({&Won(150, firstTime)});
        EXPECT_EQ(view.OnlyNextButton(), firstTime);
        EXPECT_EQ(view.buttonMap->activeSelf(), !firstTime);
        EXPECT_EQ(view.buttonRetry->activeSelf(), !firstTime);
        // Comparing the parent test with firstTime covers both rows: the button must move under
        // the centre on a first completion and must not do so otherwise.
        EXPECT_EQ(view.buttonNext->transform()->parent() == view.centerButton.Get(), firstTime);
        if (firstTime) {
            EXPECT_EQ(view.buttonNext->transform()->localPosition(), engine::Vector3(0, 0, 0));
        }
    }
}

TEST_F(ResultTest, TheAnimationCountsUpFliesEachStarWithItsSoundAndShakeThenTheBandSings) {
    LevelResultView& view = MakeView();
    // This score is far above the top threshold, so it gives three stars, and it also needs two
    // separators in the final text.
    view.LoadedFromPool({&Won(1234567)});
    EXPECT_EQ(view.StarsEarned(), 3);
    EXPECT_EQ(audio->calls.front(), "silence");
    // Loading must leave the score blank and the marked parts hidden, since nothing has been
    // animated yet.
    EXPECT_EQ(view.ScoreText(), "");
    EXPECT_FALSE(view.hideUntilAnimated[0]->activeSelf());
    view.ViewDidAppear();
    EXPECT_EQ(band->anchor, view.bandAnchor.Get()) << "the band stands on the result screen";
    EXPECT_EQ(band->configured.size(), 4u);
    EXPECT_FALSE(band->randomised);
    EXPECT_EQ(band->song, "victory-1");
    // The entry animation, then 0.5 + 0.4 x 2 s of counting and the stars' flights.
    Seconds(0.5f + 0.1f);
    EXPECT_FALSE(view.FinalStepShown());
    Seconds(1.3f + 0.4f);
    EXPECT_EQ(view.ScoreText(), "1,234,567");
    EXPECT_FLOAT_EQ(view.CountUpSeconds(), 1.3f);
    EXPECT_EQ(view.CameraShakes(), 3);
    // The star sound is restarted once for the whole run and then advanced once per star, so it
    // isn't reset between stars.
    EXPECT_EQ(audio->Count("restart levelResultStar"), 1);
    EXPECT_EQ(audio->Count("next levelResultStar"), 3);
    for (const auto& star : view.stars) EXPECT_TRUE(star.Active());
    EXPECT_TRUE(view.FinalStepShown());
    EXPECT_TRUE(view.hideUntilAnimated[0]->activeSelf());
    EXPECT_EQ(audio->Count("play levelResultFireworks"), 1);
    EXPECT_EQ(view.endUIAnimation->Plays() > 2, true);
    EXPECT_EQ(band->sings, 1);
    EXPECT_FALSE(band->looping);
    // The end of the animation doesn't close the screen. It waits for a button, and the choice
    // becomes its result.
    EXPECT_FALSE(view.IsClosing());
    view.NextButtonClicked();
    EXPECT_EQ(ResultOf(view), static_cast<int>(Action::NextLevel));
    view.ViewDidDisappear();
    // The band is released when the view has disappeared, not when the button is pressed, so the
    // test has to call ViewDidDisappear first.
    EXPECT_EQ(band->anchor, nullptr) << "and is put away after it";
}

TEST_F(ResultTest, ZeroStarsStillGiveOneKittenEntryAndAOneSingerBand) {
    LevelResultView& view = MakeView();
    view.LoadedFromPool({&Won(10)});
    EXPECT_EQ(view.StarsEarned(), 0);
    EXPECT_EQ(area->Kittens().size(), 2u);
    view.ViewDidAppear();
    EXPECT_EQ(band->configured.size(), 1u);
    // Half a second of entry and the quarter-second minimum count-up fit well within this time.
    Seconds(1.5f);
    EXPECT_EQ(view.CameraShakes(), 0);
    // 0.5 - 0.4 s: the hit delay less one star's flight.
    EXPECT_FLOAT_EQ(view.CountUpSeconds(), 0.1f);
    for (const auto& star : view.stars) EXPECT_FALSE(star.Active());
    EXPECT_TRUE(view.FinalStepShown());
}

TEST_F(ResultTest, TheSkipFlagClosesAtOnceWithNextLevelClearsTheFlagAndShowsTheFinalState) {
    board::LevelSession& session = Won(250);
    session.skipLevelResultFlow = true;
    LevelResultView& view = MakeView();
    view.LoadedFromPool({&session});
    // Taken after loading, so that the comparison below counts only the plays started by
    // ViewDidAppear.
    const int appearPlays = view.appearAnimation->Plays();
    view.ViewDidAppear();
    Frames(1);
    EXPECT_EQ(ResultOf(view), static_cast<int>(Action::NextLevel));
    // The flag works once. If it stayed set, a later result shown for the same session would be
    // skipped too.
    EXPECT_FALSE(session.skipLevelResultFlow);
    EXPECT_TRUE(view.FinalStepShown());
    EXPECT_TRUE(view.hideUntilAnimated[0]->activeSelf());
    EXPECT_FALSE(view.endUIAnimation->IsPlaying());
    // The first sampled time is read next, so the list must not be empty. Exactly one sample also
    // shows that the animation was set to a single point near its end at 1.0.
    ASSERT_EQ(view.endUIAnimation->SampledTimes().size(), 1u);
    EXPECT_FLOAT_EQ(view.endUIAnimation->SampledTimes()[0], 0.99f);
    // The entry animation is only set to its frames, never played through.
    EXPECT_FALSE(view.appearAnimation->IsPlaying());
    EXPECT_EQ(view.appearAnimation->Plays(), appearPlays + 2);
    Seconds(0.5f);
    // The view already has its result, yet the score text still arrives. With the skip flag the
    // count-up takes a quarter of a second, so half a second is enough.
    EXPECT_EQ(view.ScoreText(), "250");
}

TEST_F(ResultTest, EachButtonClosesWithItsChoiceAndASecondCloseIsIgnored) {
    struct Case {
        void (LevelResultView::*press)();
        Action action;
    } cases[] = {{&LevelResultView::DismissClicked, Action::Exit},
                 {&LevelResultView::RetryButtonClicked, Action::Retry},
                 {&LevelResultView::NextButtonClicked, Action::NextLevel}};
    for (const Case& c : cases) {
        LevelResultView& view = MakeView();
        view.LoadedFromPool({&Won(150)});
        (view.*c.press)();
        // A second press would ask for Exit. In the retry and next rows the result must keep the
        // first choice, and in the first row both presses agree.
        view.DismissClicked();
        EXPECT_EQ(ResultOf(view), static_cast<int>(c.action));
    }
}

TEST_F(ResultTest, APooledViewStartsEachResultWithItsOwnKittensOnly) {
    LevelResultView& view = MakeView();
    view.LoadedFromPool({&Won(300)});
    EXPECT_EQ(area->Kittens().size(), 5u);
    Frames(2);
    // The same view is loaded again without being made anew, as a pool would do. The five kittens
    // of the three-star result must give way to three for two stars, not add up to eight.
    view.LoadedFromPool({&Won(250)});
    Frames(2);
    EXPECT_EQ(area->Kittens().size(), 3u);
    std::size_t kittenObjects = 0;
    // The scene is counted as well as the area's own list. A kitten dropped from the list but left
    // active under the area would raise this number above three.
    for (engine::Transform* child : area->transform()->children())
        if (child->gameObject()->activeSelf() && child->gameObject()->GetComponent<WalkingKitten>()) ++kittenObjects;
    EXPECT_EQ(kittenObjects, 3u);
}

TEST_F(ResultTest, TheButtonsMoveToTheLoggedInPlaceOnlyWithACloudUser) {
    for (bool cloudUser : {true, false}) {
        account->cloudUser = cloudUser;
        LevelResultView& view = MakeView();
        view.buttonsPivot = engine.CreateGameObject("Buttons")->transform();
        view.loggedInButtonsLocation = engine.CreateGameObject("In")->transform();
        view.loggedInButtonsLocation->SetLocalPosition(engine::Vector3(0, 10, 0));
        view.notLoggedInButtonsLocation = engine.CreateGameObject("Out")->transform();
        view.notLoggedInButtonsLocation->SetLocalPosition(engine::Vector3(0, -10, 0));
        view.LoadedFromPool({&Won(150)});
        view.ViewDidAppear();
        // The two places lie on opposite sides of zero, so a pivot left at the origin would fail
        // both rounds.
        EXPECT_EQ(view.buttonsPivot->localPosition().y, cloudUser ? 10.0f : -10.0f);
    }
}

}  // namespace
}  // namespace leveldialogs::testing
