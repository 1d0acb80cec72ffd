// The info page's staged entrance: hidden, then each element at its own time fades, grows and slides.
#include "tests/game/screens/menus/MenuFakes.h"

#include "engine/scene/Transform.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/menus/InfoViewPage.h"
#include "ui/toolkit/text/UISprite.h"

namespace menus_test {
namespace {

using menus::InfoViewPage;

// Three sprites on one InfoViewPage are brought in by an entrance that the tests step by hand. The
// constructor gives them starts at x 0, 10 and 20 and show times of 0, 0.2 and 0.4 s, on top of a
// 0.5 s page delay and a 0.3 s animation. Begin starts the page's coroutine and Play moves it on,
// frame by frame, while the tests read alpha, scale and position in between. One run must end
// before the next Begin, since both would move the same sprites. The last test leaves the page to
// start itself.
class InfoViewPageTest : public MenusTest {
protected:
    // The delays and start times used here are multiples of this step, so a start falls on a frame
    // boundary, give or take float rounding.
    static constexpr float kFrame = 0.05f;

    InfoViewPageTest() {
        page = MakeWith<InfoViewPage>("Page");
        for (int i = 0; i < 3; ++i) {
            auto* element = MakeWith<OmbrelUI::UISprite>("Element" + std::to_string(i), page->gameObject());
            // Each element gets its own x, so a restored position shows which element it belongs
            // to.
            element->transform()->SetLocalPosition({10.0f * i, 0.0f, 0.0f});
            page->elementsToShow.push_back(element);
        }
        page->elementsShowTimings = {0.0f, 0.2f, 0.4f};
        page->animationDelay = 0.5f;
        page->elementAnimationDuration = 0.3f;
        target = Make("Target", page->gameObject());
        // The target lies off the elements' row, so a slide changes y for each of them and x for
        // elements 1 and 2.
        target->transform()->SetLocalPosition({0.0f, 100.0f, 0.0f});
    }
    OmbrelUI::UIWidget& Element(int i) const { return *page->elementsToShow[i]; }
    float ScaleOf(int i) const { return Element(i).transform()->localScale().x; }
    // The entrance, entered as the info view enters it: at once.
    std::unique_ptr<widgets_test::Driven> Begin() {
        auto run = std::make_unique<widgets_test::Driven>(page->StartAnimation());
        // No engine frame runs before this first step, so a test can check the hidden state at
        // time zero.
        run->Step();
        return run;
    }
    // Runs the entrance for `seconds` (to its end when 0) and answers whether it still runs.
    bool Play(widgets_test::Driven& run, float seconds = 0.0f) {
        // Adding 0.5 rounds to the nearest frame: 0.6 / 0.05 may come out just under 12, and plain
        // truncation would then lose a frame. The 200 frames used for 0 are 10 s, a cap that makes
        // a stuck entrance fail instead of hanging the test.
        const int frames = seconds > 0.0f ? static_cast<int>(seconds / kFrame + 0.5f) : 200;
        for (int i = 0; i < frames && run.Running(); ++i) {
            // Engine time moves first, so the coroutine's step already sees the new frame.
            engine.Step(kFrame);
            run.Step();
        }
        return run.Running();
    }

    InfoViewPage* page = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(InfoViewPageTest, EachElementWaitsItsOwnTimeThenFadesGrowsAndSlidesToItsTarget) {
    // Two entries for three elements cover both ways of having no target: a null entry for element
    // 0 and no entry at all for element 2.
    page->elementsMovePositions = {nullptr, target->transform()};
    auto run = Begin();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Element(i).Alpha(), 0.0f);

    // 0.5 s delay, then element 0 starts at once, element 1 after 0.2 s, element 2 after 0.4 s.
    Play(*run, 0.6f);
    // At 0.6 s element 0 is 0.1 s into its animation, while element 1 starts at 0.5 + 0.2 = 0.7 s.
    EXPECT_GT(Element(0).Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Element(1).Alpha(), 0.0f);
    // This brings the total to 0.85 s: element 1 is 0.15 s in, and element 2 waits until 0.9 s.
    Play(*run, 0.25f);
    EXPECT_GT(Element(1).Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Element(2).Alpha(), 0.0f);
    EXPECT_FALSE(Play(*run));

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Element(i).Alpha(), 1.0f);
        widgets_test::ExpectVector(Element(i).transform()->localScale(), {1.0f, 1.0f, 1.0f});
    }
    widgets_test::ExpectVector(Element(1).transform()->position(), target->transform()->position());
    // Without a target (an empty entry, or past the list's end) an element stays in place.
    widgets_test::ExpectVector(Element(0).transform()->localPosition(), {0.0f, 0.0f, 0.0f});
    widgets_test::ExpectVector(Element(2).transform()->localPosition(), {20.0f, 0.0f, 0.0f});
}

TEST_F(InfoViewPageTest, ShowingThePageAgainReplaysFromTheSavedPositions) {
    // One shared target makes the elements end on the same spot, so the second run can't work out
    // their starts from where they stand.
    page->elementsMovePositions = {target->transform(), target->transform(), target->transform()};
    auto first = Begin();
    EXPECT_FALSE(Play(*first));
    widgets_test::ExpectVector(Element(2).transform()->position(), target->transform()->position());

    auto second = Begin();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Element(i).Alpha(), 0.0f);
        // The first step alone must both hide the elements and put them back at x 0, 10 and 20.
        widgets_test::ExpectVector(Element(i).transform()->localPosition(), {10.0f * i, 0.0f, 0.0f});
    }
    EXPECT_FALSE(Play(*second));
    widgets_test::ExpectVector(Element(0).transform()->position(), target->transform()->position());
}

// Hiding happens whatever the flags say, and with the fade off nothing raises alpha again.
TEST_F(InfoViewPageTest, WithFadeAndScaleOffAndNoTargetsTheElementsStayInvisible) {
    page->fadeAlpha = false;
    page->fadeScale = false;
    auto run = Begin();
    EXPECT_FALSE(Play(*run));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Element(i).Alpha(), 0.0f);
        widgets_test::ExpectVector(Element(i).transform()->localPosition(), {10.0f * i, 0.0f, 0.0f});
    }
}

TEST_F(InfoViewPageTest, TheTimingsScaleByTheMultiplierAndTheSkeletonsTimeScale) {
    struct Case {
        const char* name;
        float multiplier;
        std::optional<float> skeletonTimeScale;
        float secondStartsAfter;  // seconds after the delay
    };
    // The expected start is 0.2 s times the multiplier, divided by the skeleton's time scale: 0.2
    // * 2 / 4 = 0.1 s for the last case.
    const std::vector<Case> cases = {
        {"plain", 1.0f, std::nullopt, 0.2f},
        {"multiplied", 3.0f, std::nullopt, 0.6f},
        {"a skeleton at half speed", 1.0f, 0.5f, 0.4f},
        {"both", 2.0f, 4.0f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->elementsTimingsMultiplier = c.multiplier;
        // The page is shared by the cases, so the skeleton of an earlier one must not carry over.
        page->skeletonAnimation = nullptr;
        if (c.skeletonTimeScale) {
            auto* skeleton = MakeWith<effects::SkeletonAnimation>("Skeleton", page->gameObject());
            skeleton->timeScale = *c.skeletonTimeScale;
            page->skeletonAnimation = skeleton;
        }
        auto run = Begin();
        // Stops two frames before the expected start; the next call ends two frames after it. For
        // a start at 0.2 s the checks fall at 0.6 s and 0.8 s, which pins the start to within 0.1
        // s.
        Play(*run, page->animationDelay + c.secondStartsAfter - 2 * kFrame);
        EXPECT_FLOAT_EQ(Element(1).Alpha(), 0.0f);
        Play(*run, 4 * kFrame);
        EXPECT_GT(Element(1).Alpha(), 0.0f);
        Play(*run);
    }
}

TEST_F(InfoViewPageTest, APageThatAnimatesOnStartRunsItsEntranceByItself) {
    page->animateOnStart = true;
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(Element(0).Alpha(), 0.0f);
    // Another 2 s, well past the end of the last element at 0.5 + 0.4 + 0.3 = 1.2 s.
    Frames(40, kFrame);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Element(i).Alpha(), 1.0f);
}

}  // namespace
}  // namespace menus_test
