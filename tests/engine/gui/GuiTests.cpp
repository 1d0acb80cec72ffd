// Tests of the immediate-mode GUI: GUILayout's measured rects, clicks on buttons, modal windows,
// the passes of a frame and calls outside a pass.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/console/Debug.h"
#include "engine/gui/GUI.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::GUI;
using engine::GUILayout;
using engine::GuiElementKind;
using engine::Rect;

// Draws what the test gives it, and counts its passes by kind.
class Drawer : public engine::Behaviour {
public:
    // May stay empty: OnGUI checks it before the call, so a Drawer without it still records its
    // passes.
    std::function<void()> draw;
    // Kept in the order received, so that a test can compare the whole sequence of a frame and not
    // just a number.
    std::vector<engine::GuiEventType> passes;

protected:
    void OnGUI() override {
        // Recorded before draw runs, so a pass whose drawing throws is still in the list. The
        // event is dereferenced unchecked, which holds because OnGUI runs inside a pass, where
        // there is a current event.
        passes.push_back(engine::CurrentGuiEvent()->type);
        if (draw) draw();
    }
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size matters to tests that turn screen coordinates into GUI ones: with a height of
        // 800, a mouse y of 760 from the bottom is a GUI y of 40 from the top.
        engine.screen().width = 1000;
        engine.screen().height = 800;
    }
    // The callback usually captures the test's locals by reference, so these must outlive the last
    // Step that draws. The returned component belongs to its game object and is not to be deleted
    // by the test.
    Drawer* Add(bool layout, std::function<void()> draw) {
        Drawer* drawer = engine.CreateGameObject("Drawer")->AddComponent<Drawer>();
        drawer->SetUseGUILayout(layout);
        drawer->draw = std::move(draw);
        return drawer;
    }
    engine::Engine engine;
};

TEST_F(GuiTest, FlexibleSpacesShareWhatARowLeavesSoAnElementCentres) {
    // Both passes of the frame write these. The Layout pass stores placeholders, then the repaint
    // overwrites them with the measured rects that are checked below.
    Rect labelRect, rowRect;
    Add(true, [&] {
        GUI::ModalWindow(7, Rect(100, 100, 416, 300), [&](int) {
            GUILayout::Space(40);
            GUILayout::BeginHorizontal();
            GUILayout::FlexibleSpace();
            GUILayout::Label("0123456789");  // 10 characters of 7 pixels, 4 of padding: 74 by 20
            labelRect = engine::GUILayoutUtility::GetLastRect();
            GUILayout::FlexibleSpace();
            GUILayout::EndHorizontal();
            rowRect = engine::GUILayoutUtility::GetLastRect();
        }, "Caption");
    });
    engine.Step();
    // The window's content starts inside its padding (8 left, 20 top): 400 wide.
    EXPECT_FLOAT_EQ(labelRect.width, 74.0f);
    EXPECT_FLOAT_EQ(labelRect.height, 20.0f);
    // The row is 400 wide and the label takes 74, so 326 are left over; each flexible space gets
    // 163 and the label starts at 8 + 163 = 171.
    EXPECT_FLOAT_EQ(labelRect.x, 8.0f + (400.0f - 74.0f) / 2.0f);
    EXPECT_FLOAT_EQ(labelRect.y, 20.0f + 40.0f);
    EXPECT_FLOAT_EQ(rowRect.width, 400.0f);
    const engine::GuiDrawn* label = engine.gui().FindDrawn(GuiElementKind::Label, "0123456789");
    ASSERT_NE(label, nullptr);
    // GetLastRect answers in the window's own coordinates while a drawn record is in the screen's,
    // so the window's corner is added: x is 100 + 171 = 271 and y is 100 + 60 = 160.
    EXPECT_FLOAT_EQ(label->screenRect.x, 100.0f + labelRect.x);
    EXPECT_FLOAT_EQ(label->screenRect.y, 100.0f + labelRect.y);
    EXPECT_EQ(label->windowId, 7);
    const engine::GuiDrawn* window = engine.gui().FindDrawn(GuiElementKind::Window, "Caption");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->modal);
}

TEST_F(GuiTest, AButtonIsClickedByAPressAndReleaseOverIt) {
    int clicks = 0;
    Add(false, [&] {
        if (GUI::Button(Rect(10, 10, 100, 30), "Go")) ++clicks;
    });
    engine.Step();
    // The point lies inside the button, which spans x 10 to 110 and y 10 to 40. The click is
    // queued and takes effect in the next Step.
    engine.gui().Click({50, 20});
    engine.Step();
    EXPECT_EQ(clicks, 1);
    // A whole click that misses the button; the count checked at the end covers this one too.
    engine.gui().Click({500, 500});
    engine.Step();
    // Pressed over it, released elsewhere: no click.
    engine.gui().QueueEvent({engine::GuiEventType::MouseDown, {50, 20}, 0});
    engine.gui().QueueEvent({engine::GuiEventType::MouseUp, {500, 500}, 0});
    engine.Step();
    EXPECT_EQ(clicks, 1);
}

// A frame whose GUI reaches no behaviour still ends what the frames before it left: what the last
// repaint drew goes, and a press held is let go by its release; each frame counts its repaint.
TEST_F(GuiTest, AFrameThatReachesNoBehaviourStillEndsWhatTheFramesBeforeLeft) {
    int clicks = 0;
    Drawer* drawer = Add(false, [&] {
        GUI::Label(Rect(0, 0, 100, 20), "Shown");
        if (GUI::Button(Rect(10, 30, 100, 30), "Go")) ++clicks;
    });
    engine.Step();
    ASSERT_EQ(engine.gui().drawn().size(), 2u);
    const int repaints = engine.gui().repaintCount();

    // Pressed over the button (the screen's y counts from the bottom), released elsewhere.
    engine.input().SetMousePosition({50, 760, 0});
    // The GUI y of the pointer is 800 - 760 = 40, inside the button's 30 to 60.
    engine.input().PressMouseButton(0);
    engine.Step();
    drawer->SetEnabled(false);
    engine.Step();
    // The list holds what the latest repaint drew. That repaint reached nobody, so the label and
    // the button of the frame before must be gone.
    EXPECT_TRUE(engine.gui().drawn().empty());
    engine.input().SetMousePosition({500, 300, 0});
    engine.input().ReleaseMouseButton(0);
    engine.Step();
    engine.Step();
    // Four frames were stepped since the count was taken: the press, the first without the drawer,
    // the release, and one more.
    EXPECT_EQ(engine.gui().repaintCount(), repaints + 4);

    // The press went with its release: a release over the button alone is no click.
    drawer->SetEnabled(true);
    engine.Step();
    engine.gui().QueueEvent({engine::GuiEventType::MouseUp, {50, 40}, 0});
    engine.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine.gui().drawn().size(), 2u);
}

TEST_F(GuiTest, AModalWindowTakesTheMouseFromControlsOutsideIt) {
    int outside = 0;
    int inside = 0;
    Add(false, [&] {
        // Covers the whole screen, the window's area included, so both clicks below would land on
        // it if the window did not take them.
        if (GUI::Button(Rect(0, 0, 1000, 800), "Behind")) ++outside;
        GUI::ModalWindow(3, Rect(300, 300, 200, 100), [&](int) {
            if (GUI::Button(Rect(10, 30, 100, 30), "Front")) ++inside;
        }, "Modal");
    });
    // In each pass the button behind is asked before ModalWindow is called, so what it can know of
    // the window comes from an earlier pass. This frame provides one before the clicks arrive.
    engine.Step();
    engine.gui().Click({50, 50});
    // In the window's coordinates this is (50, 40), inside the front button's x 10 to 110 and y 30
    // to 60.
    engine.gui().Click({350, 340});
    engine.Step();
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 1);
}

TEST_F(GuiTest, LayoutPassesReachOnlyBehavioursThatUseGuiLayout) {
    Drawer* plain = Add(false, [] {});
    Drawer* laidOut = Add(true, [] {});
    engine.Step();
    using T = engine::GuiEventType;
    // No input is queued, so the frame has no event passes and the two lists can be compared
    // exactly.
    EXPECT_EQ(plain->passes, (std::vector<T>{T::Repaint}));
    EXPECT_EQ(laidOut->passes, (std::vector<T>{T::Layout, T::Repaint}));
}

TEST_F(GuiTest, GuiLayoutWithoutItsLayoutPassOrWithOtherCallsIsReported) {
    Add(false, [] { GUILayout::Label("unmeasured"); });
    engine.Step();
    EXPECT_TRUE(engine.console().Contains("no Layout pass measured these elements"));

    // The first drawer stays in the scene and draws again in the next frame. Its report has
    // another text, so it cannot satisfy the second check.
    engine.console().Clear();
    // Without input the second drawer gets two passes in the frame: the count is 1 in Layout and 2
    // in the repaint, which is why odd means Layout.
    int pass = 0;
    Add(true, [&] {
        // The Layout pass sees a label, the repaint a row.
        if (++pass % 2 == 1) {
            GUILayout::Label("one");
        } else {
            GUILayout::BeginHorizontal();
            GUILayout::Label("one");
            GUILayout::EndHorizontal();
        }
    });
    engine.Step();
    EXPECT_TRUE(engine.console().Contains("differ from those of its Layout pass"));
}

TEST_F(GuiTest, CallsOutsideAGuiPassThrow) {
    // No Step is running here. An engine exists, but that alone does not make the GUI calls valid.
    EXPECT_THROW(GUILayout::Label("x"), std::logic_error);
    EXPECT_THROW(GUI::Button(Rect(0, 0, 1, 1), "x"), std::logic_error);
    EXPECT_THROW(engine::GUILayoutUtility::GetLastRect(), std::logic_error);
    EXPECT_EQ(engine::CurrentGuiEvent(), nullptr);
}

TEST_F(GuiTest, TheLastRectIsAPlaceholderDuringLayout) {
    std::vector<Rect> seen;
    Add(true, [&] {
        GUILayout::Button("OK");
        seen.push_back(engine::GUILayoutUtility::GetLastRect());
    });
    engine.Step();
    ASSERT_EQ(seen.size(), 2u);
    // The first entry comes from the Layout pass, where sizes are still being gathered, so a 1 by
    // 1 rect stands in.
    EXPECT_FLOAT_EQ(seen[0].width, 1.0f);
    EXPECT_FLOAT_EQ(seen[0].height, 1.0f);
    // The repaint has the real size: two characters of 7 plus 16 of padding make 30, and a line of
    // 16 plus 8 makes 24.
    EXPECT_FLOAT_EQ(seen[1].width, 2 * 7.0f + 16.0f);
    EXPECT_FLOAT_EQ(seen[1].height, 16.0f + 8.0f);
}

}  // namespace

TEST_F(GuiTest, TexturesAndStyledLabelsAreRecordedOnlyByTheRepaint) {
    auto image = std::make_shared<engine::Texture2D>(3, 2);
    // A copy, so the changes below leave the skin's own label style alone; the plain label in this
    // test depends on that.
    engine::GUIStyle bold = engine::GUI::skin().label;
    bold.fontSize = 16;
    bold.fontStyle = engine::FontStyle::Bold;
    bold.textColor = engine::Color(1, 0, 0, 1);
    int passes = 0;
    Add(false, [&] {
        ++passes;
        GUI::DrawTexture(Rect(10, 20, 30, 40), image, engine::Color(0.2f, 0.2f, 0.2f, 0.5f));
        GUI::Label(Rect(10, 20, 30, 40), "styled", bold);
        GUI::Label(Rect(10, 60, 30, 40), "plain");
    });
    engine.gui().Click({500, 500});  // a press and a release: two passes before the repaint
    engine.Step();
    EXPECT_EQ(passes, 3);
    const auto& drawn = engine.gui().drawn();
    // The callback ran three times with three draw calls each, yet there are three records and not
    // nine. They stand in the order of the calls, which the indexes below rely on.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, GuiElementKind::Texture);
    EXPECT_EQ(drawn[0].texture, image);
    EXPECT_FLOAT_EQ(drawn[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(drawn[0].screenRect.y, 20.0f);
    EXPECT_EQ(drawn[1].fontSize, 16);
    EXPECT_EQ(drawn[1].fontStyle, engine::FontStyle::Bold);
    EXPECT_FLOAT_EQ(drawn[1].color.g, 0.0f);
    EXPECT_EQ(drawn[2].fontSize, 0) << "a plain label keeps the font's own size";
    EXPECT_FLOAT_EQ(drawn[2].color.g, 1.0f);
    // The frame is over, so this call is outside a pass and throws.
    EXPECT_THROW(GUI::DrawTexture(Rect(), image), std::logic_error);
}
