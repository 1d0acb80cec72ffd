// The scroll panel driven frame by frame with injected touches: forwarded presses and clicks, the
// drag threshold, elastic edges and momentum, resting places, programmatic and animated scrolling,
// the content size and cell visibility.
#include "tests/ui/toolkit/panels/PanelTestSupport.h"

#include <gmock/gmock.h>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using OmbrelUI::ScrollAxis;
using OmbrelUI::UIScrollablePanel;
using engine::Vector2;
using Log = std::vector<std::string>;

// The tests share one geometry: a panel covers -200 to 200 on both axes about its own origin, and
// actualScrollOffset is where the content root's lower-left corner sits in it. Content of height h
// therefore starts at y = -200 and ends at 200 - h, so 800 high content ends at -600, and a larger
// y moves the picture up. The base class supplies the engine, the message log, the panel and cell
// builders and the touch helpers. Touches and messages take effect as they are sent, while
// momentum, elastic return and animation advance with engine steps, so tests of those step frame
// by frame.
class ScrollablePanelTest : public PanelTest {};

TEST_F(ScrollablePanelTest, TapOnContentIsForwardedAsPressReleaseAndClick) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    // The content root starts at the panel's lower-left corner: local (200, 200) is the panel's centre.
    engine::GameObject* button = MakeCell(panel, "button", {200, 200});
    std::vector<engine::GameObject*> clicked;
    auto subscription = panel->OnContentClicked().Subscribe([&](engine::GameObject* go) { clicked.push_back(go); });
    Frames(1);
    // Clearing here leaves just the messages caused by the touch to be compared, whatever creation
    // and the first frame logged.
    log.clear();
    Press({0, 0});
    Release();
    EXPECT_EQ(log, (Log{"button:OnPress(true)", "button:OnPress(false)", "button:OnClick"}));
    EXPECT_THAT(clicked, ElementsAre(button));
}

TEST_F(ScrollablePanelTest, MovingMoreThanFifteenPixelsStartsADragAndCancelsTheClick) {
    // The two distances lie on either side of the limit: exactly 15 is still a tap, 16 is a drag.
    struct Case {
        float distance;
        bool drags;
        Log messages;
    };
    const Case cases[] = {
        {15, false, {"button:OnPress(true)", "button:OnPress(false)", "button:OnClick"}},
        {16, true, {"button:OnPress(true)", "button:OnPress(false)"}},
    };
    for (const Case& c : cases) {
        UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
        panel->SetTotalContentSize(400, 2000);
        // The cell is 300 square and centred under the finger, so it reaches 150 each way. A move
        // of 16 stays on it, and the lost click can be put down to the drag instead of to the
        // finger leaving the button.
        MakeCell(panel, "button", {200, 200}, {300, 300});
        Frames(1);
        log.clear();
        Press({0, 0});
        Move({0, c.distance});
        EXPECT_EQ(panel->IsDragging(), c.drags) << c.distance;
        // Checked before the release: otherwise the OnPress(false) could just as well have come
        // from lifting the finger.
        if (c.drags) {
            EXPECT_EQ(log, (Log{"button:OnPress(true)", "button:OnPress(false)"})) << "the press ends when the drag starts";
        }
        Release();
        // In the drag case the release adds nothing to the log, so the button sees one end of the
        // press and not two.
        EXPECT_EQ(log, c.messages) << c.distance;
        // The next case builds its panel in the same place. Destroying this one at once keeps it
        // from taking the next touch as well.
        engine::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(ScrollablePanelTest, ReleaseWhileTheContentCoastsClicksNothing) {
    // The limit lies between these speeds. One damping turns 0.011 into 0.01078 and 0.009 into
    // 0.00882, which leaves both cases on their own side of it.
    struct Case {
        float speed;
        bool clicks;
    };
    // The panel's own frame may damp the speed once before the release arrives.
    for (const Case c : {Case{0.011f, false}, Case{0.009f, true}}) {
        UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
        panel->SetTotalContentSize(400, 2000);
        MakeCell(panel, "button", {200, 200}, {300, 300});
        Frames(1);
        log.clear();
        Press({0, 0});
        // The speed is set after the press, so the content is coasting at the moment of release.
        // The finger itself never moves, which rules out a drag as the reason for a missing click.
        panel->SetSpeed({0, -c.speed});
        Release();
        // The test for an empty log comes first because back() on an empty vector is undefined.
        EXPECT_EQ(!log.empty() && log.back() == "button:OnClick", c.clicks) << c.speed;
        engine::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(ScrollablePanelTest, PastAnEdgeTheContentFollowsAtHalfTheFingerAndReturnsAfterRelease) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    panel->SetTotalContentSize(400, 800);  // offsets from -600 (end) to -200 (start)
    Frames(1);
    Press({0, 0});
    Move({0, 20});  // the drag starts here
    Move({0, 40});  // 20 up: past the upper edge from now on
    // Of the 40 units moved only the last 20 count, since the move that starts the drag shifts
    // nothing: -200 + 20 = -180. That step begins exactly at the edge and is still followed in
    // full; halving sets in with the next one.
    const float guarded = panel->actualScrollOffset().y;
    EXPECT_FLOAT_EQ(guarded, -180);
    Move({0, 140});
    // The finger goes 100 further and the content 50. The next 100 give another 50, so the
    // resistance stays at one half and does not grow with distance.
    EXPECT_FLOAT_EQ(panel->actualScrollOffset().y, guarded + 50);
    Move({0, 240});
    EXPECT_FLOAT_EQ(panel->actualScrollOffset().y, guarded + 100);

    // After release: each frame pulls toward the edge at 5 per second of the distance, and the
    // speed is halved there before it moves the content (then damped by 2 %).
    Release();
    for (int frame = 0; frame < 5; ++frame) {
        // Position and speed are read before the step because both expected values are built from
        // the state the frame starts with.
        const float before = panel->actualScrollOffset().y;
        const float speed = panel->Speed().y;
        engine.Step();
        // Read after the step, so that it is the length of the frame just run.
        const float dt = engine.time().deltaTime;
        // The first frame starts at -80. With a frame of 0.02 s, for example, the pull would be
        // (-200 + 80) * 0.02 * 5 = -12, with half of the remaining speed added on top.
        EXPECT_NEAR(panel->actualScrollOffset().y, before + (-200 - before) * dt * 5 + speed * 0.5f, 1e-3) << frame;
        EXPECT_NEAR(panel->Speed().y, speed * 0.5f * 0.98f, 1e-4) << frame;
    }
    // The pull shrinks with the distance, so the content approaches the edge without landing on it
    // exactly; hence many frames and a tolerance.
    Frames(300);
    EXPECT_NEAR(panel->actualScrollOffset().y, -200, 0.01);
}

TEST_F(ScrollablePanelTest, AFlickDecaysByTwoPercentAFrame) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    // Content this long keeps the flick clear of both the far end and its elastic braking: four
    // frames cover about 78 units.
    panel->SetTotalContentSize(400, 100000);
    Frames(1);
    panel->SetSpeed({0, -20});
    float expectedSpeed = -20;
    float expectedOffset = panel->actualScrollOffset().y;
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step();
        // The frame moves by the undamped speed and damps afterwards, so the offsets run -220,
        // -239.6, -258.808. Swapping these two lines would expect a first move of 19.6.
        expectedOffset += expectedSpeed;
        expectedSpeed *= 0.98f;
        EXPECT_FLOAT_EQ(panel->actualScrollOffset().y, expectedOffset) << frame;
        EXPECT_FLOAT_EQ(panel->Speed().y, expectedSpeed) << frame;
    }
}

TEST_F(ScrollablePanelTest, TheWheelScrollsOnlyAMouseScrollablePanel) {
    for (bool scrollable : {true, false}) {
        UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
        panel->isMouseScrollable = scrollable;
        panel->SetTotalContentSize(400, 100000);
        Frames(1);
        // The message goes straight to the panel's object, so where the pointer is plays no part
        // and the flag alone decides the outcome.
        engine::SendMessage(panel->gameObject(), "OnScroll", -1.0f);
        engine.Step();
        // The offset is taken after one step because the second step already moves by the damped
        // wheel speed.
        const float first = panel->actualScrollOffset().y;
        engine.Step();
        if (scrollable) {
            // 30 units a wheel unit, damped by 2 % a frame; the speed takes a faster value at once
            // and follows a slower one by a fifth of the difference a frame.
            EXPECT_FLOAT_EQ(first, -230);
            // The second frame moves by 29.4, giving -259.4. The reported speed lags behind: it
            // closes a fifth of the gap from -30 to -29.4 and reads -29.88.
            EXPECT_FLOAT_EQ(panel->actualScrollOffset().y, -230 - 30 * 0.98f);
            EXPECT_FLOAT_EQ(panel->Speed().y, -30 + (-30 * 0.98f + 30) * 0.2f);
        } else {
            EXPECT_FLOAT_EQ(panel->actualScrollOffset().y, -200);
        }
        engine::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(ScrollablePanelTest, RectanglesAreScrolledIntoViewAndOffsetsSetFromTheCorner) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Horizontal);
    panel->SetTotalContentSize(1000, 400);
    EXPECT_EQ(panel->actualScrollOffset(), Vector2(-200, -200));
    // The cases run on one panel in order, each starting from the offset the one before left. 500
    // to 600 needs its right end at 200, so the offset becomes 200 - 600 = -400. Then -50 has to
    // land on the left edge: -200 + 50 = -150. At -150 the last rectangle covers -150 to -50,
    // already inside, and nothing moves.
    struct Case {
        engine::Rect rect;
        float offsetX;
    };
    // Past the right edge, then past the left one, then already inside.
    const Case cases[] = {{{500, 0, 100, 10}, -400}, {{-50, 0, 100, 10}, -150}, {{0, 0, 100, 10}, -150}};
    for (const Case& c : cases) {
        panel->ScrollRectToVisible(c.rect);
        EXPECT_EQ(panel->actualScrollOffset(), Vector2(c.offsetX, -200)) << c.rect.x;
    }
    // A non-zero speed beforehand makes the reset to zero visible.
    panel->SetSpeed({5, 5});
    panel->SetContentOffset({30, 40});
    // The content point (30, 40) is put on the lower-left corner: -200 - 30 and -200 - 40. The
    // content is exactly as high as the panel, so -240 also shows that this call does not clamp.
    EXPECT_EQ(panel->actualScrollOffset(), Vector2(-230, -240));
    EXPECT_EQ(panel->Speed(), Vector2(0, 0));
}

TEST_F(ScrollablePanelTest, ShortContentRestsAtTheBottomOrAtTheTop) {
    // 100 high in a 400 high panel: the root's origin is the content's bottom.
    struct Case {
        bool startFromTop;
        // From the bottom the root rests at -200. From the top it rests at 200 - 100 = 100, with
        // the content's upper edge on the panel's.
        float restingY;
    };
    for (const Case c : {Case{false, -200}, Case{true, 100}}) {
        UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
        panel->startFromTop = c.startFromTop;
        panel->SetTotalContentSize(400, 100);
        // The start lies between the two resting places, so the content has to travel in either
        // case.
        panel->SetActualScrollOffset({-200, 0});
        Frames(400);
        EXPECT_NEAR(panel->actualScrollOffset().y, c.restingY, 0.01) << c.startFromTop;
        engine::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(ScrollablePanelTest, SetScrollOnAVerticalPanelCentresXAndClampsY) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    panel->SetTotalContentSize(300, 800);
    // Content 300 wide in a 400 wide panel is centred at x = -150 whatever x is asked for. The
    // allowed y runs from 200 - 800 = -600 to -200: 500 and -1000 are pulled back to those limits
    // and -400 passes unchanged.
    struct Case {
        Vector2 target;
        Vector2 result;
    };
    const Case cases[] = {{{55, 500}, {-150, -200}}, {{55, -1000}, {-150, -600}}, {{0, -400}, {-150, -400}}};
    for (const Case& c : cases) {
        panel->SetSpeed({3, 3});
        panel->SetScroll(c.target);
        EXPECT_EQ(panel->actualScrollOffset(), c.result) << c.target.x << "," << c.target.y;
        EXPECT_EQ(panel->Speed(), Vector2(0, 0));
    }
}

TEST_F(ScrollablePanelTest, ContentSizeComesFromTheCellsOrFromTheLimits) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    // Two of the values, 5 and 11, go to the width and two, 7 and 13, to the height. All four
    // differ so that a mix-up changes a sum.
    panel->SetAutoContentSizePadding({5, 7, 11, 13});
    MakeCell(panel, "upper", {0, 0}, {200, 100});
    // The cells are placed by their centres: the upper one covers y from -50 to 50, the lower from
    // -160 to -60, together 210 with the gap of 10 included.
    engine::GameObject* lower = MakeCell(panel, "lower", {0, -110}, {200, 100});
    panel->CalculateContentSize();
    EXPECT_EQ(panel->TotalContentSize(), Vector2(200 + 5 + 11, 210 + 7 + 13));
    // Measuring also moves the cells: the lower one goes from y = -110 to 57, so that its lower
    // edge, 50 below its centre, sits at 7.
    EXPECT_FLOAT_EQ(lower->transform()->localPosition().y - 50, 7);  // the lower cell's bottom on the bottom padding
    EXPECT_EQ(panel->actualScrollOffset(), panel->LowerLeft());

    UIScrollablePanel* limited = MakePanel(ScrollAxis::Vertical);
    limited->SetAutoContentSizePadding({5, 7, 11, 13});
    limited->limitAutoContentSize = true;
    // The limits take the place of the measured range: 640 wide and 0 high, to which the paddings
    // are added, giving 656 by 20. The 2000 square cell has no influence.
    limited->autoContentSizeLimits = {0, 0, 640, 0};
    MakeCell(limited, "ignored", {0, 0}, {2000, 2000});
    limited->CalculateContentSize();
    EXPECT_EQ(limited->TotalContentSize(), Vector2(640 + 5 + 11, 0 + 7 + 13));
}

TEST_F(ScrollablePanelTest, EmptyContentHasNoSizeAndDestroyedContentLeavesNothingBehind) {
    // With no cells the measured range is empty: the size is the paddings alone, never negative.
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Both);
    panel->SetAutoContentSizePadding({1, 2, 3, 4});
    panel->CalculateContentSize();
    // 1 + 3 wide and 2 + 4 high.
    EXPECT_EQ(panel->TotalContentSize(), Vector2(4, 6));

    // Destroying the content drops the checker that pointed at the cells.
    MakeCell(panel, "a", {200, 200});
    panel->CalculateContentSize();
    panel->PrepareOptimization();
    panel->DestroyAllContent();
    EXPECT_FALSE(panel->HasOptimization());
    EXPECT_EQ(panel->TotalContentSize(), Vector2(0, 0));
    // A scroll and two frames go through the code that handles cell visibility once the cells are
    // gone. There is nothing to compare; getting through without touching a destroyed cell is the
    // check.
    panel->SetScroll({-500, -500});
    Frames(2);
}

// A cell that keeps its own visibility.
class SelfVisible : public engine::Behaviour, public OmbrelUI::IScrollVisibility {
public:
    bool ElementIsVisible() const override { return visible; }
    void SetElementIsVisible(bool v) override { visible = v; }
    // Starts out true, so a false found later was written by the panel.
    bool visible = true;
};

TEST_F(ScrollablePanelTest, HiddenCellsAreDeactivatedUnlessTheyKeepTheirOwnVisibility) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    engine::GameObject* inside = MakeCell(panel, "inside", {200, 200});
    // With the root at -200 this cell's centre is at 800 and the next one's at 1000, far above the
    // panel's upper edge at 200, while the first cell sits in the middle.
    engine::GameObject* plain = MakeCell(panel, "plain", {200, 1000});
    engine::GameObject* own = MakeCell(panel, "own", {200, 1200});
    auto* selfVisible = own->AddComponent<SelfVisible>();
    Log changes;
    auto subscription = panel->OnCellVisibilityChanged().Subscribe(
        [&](OmbrelUI::UIElement* e, bool v) { changes.push_back(e->gameObject()->name() + (v ? "+" : "-")); });
    // This pass reports all three cells, the visible one included.
    panel->UpdateCellVisibility(true);
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_FALSE(plain->activeSelf());
    // The object stays active because its own component was told instead; deactivating it too
    // would take the choice away from the cell.
    EXPECT_TRUE(own->activeSelf());
    EXPECT_FALSE(selfVisible->visible);
    EXPECT_EQ(changes, (Log{"inside+", "plain-", "own-"}));

    // Scrolling the far cells into view shows them again by the same means.
    panel->SetTotalContentSize(400, 1400);
    changes.clear();
    // The range is now -1200 to -200, so -1100 is not clamped. The far cells land at -100 and 100
    // and the first one at -900. No frame is stepped: the scroll itself brings visibility up to
    // date.
    panel->SetScroll({0, -1100});
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_TRUE(selfVisible->visible);
    EXPECT_FALSE(inside->activeSelf());
}

TEST_F(ScrollablePanelTest, OptimisedVisibilityAgreesWithTheScanAndJumpsReportNetChanges) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    std::vector<engine::GameObject*> cells;
    // y falls as the index grows, so c0 is the top cell and c19 the bottom one. The panel starts
    // at the bottom, which is why the highest numbers are visible first.
    for (int i = 0; i < 20; ++i) cells.push_back(MakeCell(panel, "c" + std::to_string(i), {0, -110.0f * i}));
    panel->CalculateContentSize();
    // The states are settled by a scan before the checker is prepared and before anyone
    // subscribes, so the log holds the changes of the jump alone.
    panel->UpdateCellVisibility(true);
    panel->PrepareOptimization();
    Log changes;
    auto subscription = panel->OnCellVisibilityChanged().Subscribe(
        [&](OmbrelUI::UIElement* e, bool v) { changes.push_back(e->gameObject()->name() + (v ? "+" : "-")); });
    // Reads the active flags of the objects instead of the events, which gives a second,
    // independent view of the result.
    auto visibleNames = [&] {
        Log names;
        for (engine::GameObject* c : cells)
            if (c->activeSelf()) names.push_back(c->name());
        return names;
    };
    // A jump to the far end (the top) reports each net change once, in child order.
    EXPECT_THAT(visibleNames(), ElementsAre("c16", "c17", "c18", "c19"));
    // The target lies far beyond the end and is clamped to it. c4 to c15 are passed over and must
    // not appear in the log.
    panel->JumpToTarget({0, -100000});
    const Log afterJump = visibleNames();
    EXPECT_EQ(changes, (Log{"c0+", "c1+", "c2+", "c3+", "c16-", "c17-", "c18-", "c19-"}));
    // The scan agrees with the checker.
    panel->InvalidateOptimization();
    panel->UpdateCellVisibility(true);
    EXPECT_EQ(visibleNames(), afterJump);
    EXPECT_THAT(afterJump, ElementsAre("c0", "c1", "c2", "c3"));
}

TEST_F(ScrollablePanelTest, AnimatedScrollReachesItsTargetInTheFirstStepAtItsDuration) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    panel->SetTotalContentSize(400, 2000);
    // Steps of 0.125 are exact in binary, as are their sums, so the offsets can be compared
    // without a tolerance.
    engine.Step(0.125f);
    panel->SetScrollAnimated({0, -1000}, 0.5f);
    bool waited = false;
    // The lambda captures nothing: it is a temporary that is gone after this statement, while its
    // parameters are copied into the coroutine's frame and last until it ends.
    Fibers::FiberCtrl::Pool().Run(
        [](UIScrollablePanel* p, bool* done) -> Fibers::Coroutine {
            co_yield p->WaitForScrollAnimation();
            *done = true;
        }(panel, &waited),
        true);
    std::vector<float> offsets;
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step(0.125f);
        offsets.push_back(panel->actualScrollOffset().y);
        // 800 units in four steps are 200 a step. The fourth reaches 0.5 s, and that same step
        // sets the target and ends the animation.
        EXPECT_EQ(panel->IsAnimating(), frame < 3) << frame;
    }
    EXPECT_THAT(offsets, ElementsAre(-400, -600, -800, -1000));
    // One more step gives the waiting fiber a frame in which to resume.
    engine.Step(0.125f);
    EXPECT_TRUE(waited);
}

TEST_F(ScrollablePanelTest, ASecondAnimatedScrollReplacesTheFirst) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    panel->SetTotalContentSize(400, 2000);
    engine.Step(0.125f);
    panel->SetScrollAnimated({0, -1000}, 0.5f);
    engine.Step(0.125f);
    const float start = panel->actualScrollOffset().y;  // -400
    // The new animation starts from where the first one has got to: 400 units in eight steps of
    // 50, from -400 to -800.
    panel->SetScrollAnimated({0, start - 400}, 1.0f);
    std::vector<float> offsets;
    // Two steps more than the second animation needs: were the first still running, it would pull
    // the offset on toward -1000.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step(0.125f);
        offsets.push_back(panel->actualScrollOffset().y);
        EXPECT_EQ(panel->IsAnimating(), frame < 7) << frame;
    }
    EXPECT_THAT(offsets, ElementsAre(-450, -500, -550, -600, -650, -700, -750, -800, -800, -800));
}

TEST_F(ScrollablePanelTest, DisablingThePanelEndsTheAnimationAndHidesTheCells) {
    UIScrollablePanel* panel = MakePanel(ScrollAxis::Vertical);
    engine::GameObject* cell = MakeCell(panel, "cell", {200, 200});
    panel->SetTotalContentSize(400, 2000);
    engine.Step(0.125f);
    Log disappeared;
    auto subscription =
        panel->OnCellDisappear().Subscribe([&](OmbrelUI::UIElement* e) { disappeared.push_back(e->gameObject()->name()); });
    panel->SetScrollAnimated({0, -1000}, 0.5f);
    // After one step the offset is -400 and the cell's centre is on the lower edge, so it is still
    // partly in view. Its disappearance therefore comes from disabling the panel and not from the
    // scroll.
    engine.Step(0.125f);
    panel->SetEnabled(false);
    EXPECT_FALSE(panel->IsAnimating());
    const float stopped = panel->actualScrollOffset().y;
    // An animation that had survived would have finished within these frames, so an unchanged
    // offset proves that it is gone.
    Frames(5);
    EXPECT_FLOAT_EQ(panel->actualScrollOffset().y, stopped);
    EXPECT_FALSE(cell->activeSelf());
    EXPECT_EQ(disappeared, Log{"cell"});
}

}  // namespace
}  // namespace toolkit_test
