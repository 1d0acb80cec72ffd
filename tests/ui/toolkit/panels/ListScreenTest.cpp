// A whole screen: a view built from its template, holding a list panel of 50 button cells with
// labels, shown with its layer animation, dragged, tapped, and closed with the tapped cell's payload.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/rendering/Collider.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;
using engine::Vector3;

// Runs a list screen from opening to closing through simulated pointer input. The fixture
// registers the view class and the templates for the view and its cells, and showing the view then
// runs ViewLoad, which fills the list and ties each button to closing the view with that button's
// payload. The test needs the view's camera to turn world positions into pointer positions, so it
// picks that up after the appear animation and only then drags and taps.
constexpr int kRows = 50;

// Fills its list when loaded and closes with the payload of the first cell clicked.
class ListView : public UIView {
public:
    void ViewLoad(const ViewParameters&) override {
        list = gameObject()->GetComponentInChildren<UIListPanel>(true);
        // This collider covers the whole list area, while each cell below gets its own of 640 x
        // 100.
        auto* collider = list->gameObject()->AddComponent<engine::BoxCollider>();
        collider->size = {640, 800, 1};
        collider->center = {0, 0, -10};  // in front of the cells
        list->BeginAdding();
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject* cell = engine().Instantiate("Cells/ButtonCell");
            cell->AddComponent<engine::BoxCollider>()->size = {640, 100, 1};
            // The label sits on a child of the cell, while the button is on the cell itself, hence
            // the two kinds of lookup.
            cell->GetComponentInChildren<UILabel>(true)->SetText("Row " + std::to_string(i));
            auto* button = cell->GetComponent<UIButton>();
            // The row number is the payload, so the closing result tells which cell was tapped.
            button->SetPayloadAsInt(i);
            clicks.push_back(button->Clicked().Subscribe([this](UIButton* b) { Close(b->Payload()); }));
            list->AddToContent(cell->GetComponent<UIElement>());
        }
        list->EndAdding();
    }
    UIListPanel* list = nullptr;
    // Keeps the click subscriptions together with the view whose Close they call.
    std::vector<engine::Subscription> clicks;
};

class ListScreenTest : public ViewsTest {
protected:
    ListScreenTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        RegisterView<ListView>(engine.registry(), "ListView", "Tests.ListView");
        auto cell = engine::AssetValue::Parse(R"({"name": "ButtonCell", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 100]}}, {"class": "UIButton"}],
            "children": [{"name": "Label", "components": [{"class": "UIElement", "fields": {"mSize": [600, 80]}},
                {"class": "UILabel", "fields": {"mFont": "Fonts/DefaultFont", "mText": "Row"}}]}]})");
        // A constructor can't use the ASSERT macros, so the check is followed by an if that keeps
        // a failed parse from being dereferenced.
        EXPECT_TRUE(cell);
        if (cell) engine.RegisterTemplate("Cells/ButtonCell", *cell);
        AddTemplate("ListView", "{}", R"([{"name": "List", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 800]}},
            {"class": "UIListPanel", "fields": {"scrollAxis": 1, "startFromTop": true, "paddingAmount": 10}}]}])");
        UseViewTable({"ListView"});
    }
    // Needs camera, which stays null until the test sets it after the view is shown.
    Vector3 ScreenOf(Vector3 world) const { return camera->WorldToScreenPoint(world); }
    void PointerAt(Vector3 screen) { engine.input().SetMousePosition({screen.x, screen.y, 0}); }

    engine::Camera* camera = nullptr;
};

TEST_F(ListScreenTest, AListScreenIsShownDraggedTappedAndClosedWithTheCellsPayload) {
    auto state = manager->ShowView<ListView>();
    ListView* view = state->View();
    ASSERT_NE(view, nullptr);
    UIListPanel* list = view->list;
    ASSERT_EQ(list->ScrollRoot()->childCount(), kRows);
    // 50 * 100 + 49 * 10 = 5490.
    EXPECT_EQ(list->TotalContentSize().y, kRows * 100 + (kRows - 1) * 10);
    Frames(60);  // the layer's appear animation
    camera = LayerOf(view)->ViewCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(list->ViewCamera(), camera) << "found through the view's layer";

    // Drag the list up by 300 pixels and let it come to rest.
    const Vector3 centre = ScreenOf(list->transform()->position());
    const float before = list->actualScrollOffset().y;
    PointerAt(centre);
    engine.input().PressMouseButton(0);
    // A frame with the pointer down and still, so the press is registered at the centre before the
    // drag begins.
    engine.Step();
    // Ten steps of 30 pixels, one per frame, make up the 300.
    for (int i = 1; i <= 10; ++i) {
        PointerAt(centre + Vector3{0, 30.0f * i, 0});
        engine.Step();
    }
    engine.input().ReleaseMouseButton(0);
    engine.Step();
    Frames(600);
    EXPECT_GT(list->actualScrollOffset().y, before + 300) << "the drag and its momentum moved the list";
    EXPECT_FALSE(state->IsClosed()) << "a drag clicks nothing";

    // Tap the cell under the list's centre.
    int expected = -1;
    engine::Transform* tapped = nullptr;
    // Larger than any real distance here, so the first active cell replaces it.
    float nearest = 1e9f;
    for (int i = 0; i < kRows; ++i) {
        engine::Transform* cell = list->ScrollRoot()->GetChild(i);
        const float dy = std::fabs(cell->position().y - list->transform()->position().y);
        if (cell->gameObject()->activeSelf() && dy < nearest) {
            nearest = dy;
            // Read before the tap, while the view is still open.
            expected = cell->gameObject()->GetComponent<UIButton>()->PayloadAsInt();
            tapped = cell;
        }
    }
    ASSERT_NE(tapped, nullptr);
    // Rules out both the starting value -1 and row 0.
    EXPECT_GT(expected, 0);
    // Aims at the cell's own middle, because the list's centre may fall in the 10-unit gap between
    // two cells.
    PointerAt(ScreenOf(tapped->position()));
    engine.input().PressMouseButton(0);
    engine.Step();
    engine.input().ReleaseMouseButton(0);
    // Closing may take several frames, so this waits, but for no more than 120.
    for (int frame = 0; frame < 120 && !state->IsClosed(); ++frame) engine.Step();
    ASSERT_TRUE(state->IsClosed());
    ASSERT_TRUE(state->ClosingResult().has_value());
    // any_cast throws if the payload is not an int, so the type is checked along with the value.
    EXPECT_EQ(std::any_cast<int>(state->ClosingResult()), expected);
}

}  // namespace
}  // namespace toolkit_test
