/*
 * Runs one picture of a spot-the-difference pair from touch to result. A press reaches OnPress as
 * a message, becomes a world point through the UI camera and goes to PressAt, which tests it
 * against the unfound items' circles and either marks hits or starts the penalty. Update counts
 * the penalty down in incorrectCrosstimer, which doubles as the lock on further taps. The pictures
 * hold no link to each other: UpdatePuzzleState must be called with both to copy finds across and
 * learn whether the puzzle is solved.
 */
#include "game/mapevents/findthedifference/puzzle/FindTheDifferencePuzzle.h"

#include "engine/device/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UISprite.h"

namespace VantrelModules::PuzzleGame::FindTheDifference {

namespace {

template <class T>
T* ChildComponent(engine::Component& owner, std::string_view name) {
    // A missing child gives null, which leaves the reference unset; code that uses these
    // references tests them first.
    engine::Transform* child = owner.transform()->Find(name);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

void SetColour(const engine::Ref<OmbrelUI::UIWidget>& widget, engine::Color colour) {
    if (OmbrelUI::UIWidget* target = widget.Get()) target->SetColor(colour);
}

}  // namespace

void FindTheDifferenceItem::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "hiddenColour", &FindTheDifferenceItem::hiddenColour);
    registry.RegisterField(className, "visibleColour", &FindTheDifferenceItem::visibleColour);
}

void FindTheDifferenceItem::Awake() {
    // References set before Awake win over the child lookup. The tick starts hidden, while the
    // difference sprite keeps its colour until Hide or Show is called.
    if (!differenceSprite) differenceSprite = ChildComponent<OmbrelUI::UIWidget>(*this, "Difference");
    if (!tickSprite) tickSprite = ChildComponent<OmbrelUI::UIWidget>(*this, "Tick");
    SetColour(tickSprite, hiddenColour);
    hitArea = gameObject()->GetComponent<engine::CircleCollider2D>();
}

void FindTheDifferenceItem::Hide() { SetColour(differenceSprite, hiddenColour); }

void FindTheDifferenceItem::Show() { SetColour(differenceSprite, visibleColour); }

// Marks the item found even without a tick, and raises no event: PressAt does that for taps.
void FindTheDifferenceItem::SetFound(bool showTick) {
    if (showTick) SetColour(tickSprite, visibleColour);
    isFound = true;
}

bool FindTheDifferenceItem::HitTest(engine::Vector2 pos) const {
    const engine::CircleCollider2D* circle = hitArea.Get();
    if (!circle) return false;
    const engine::Vector3 position = transform()->position();
    const float dx = pos.x - (position.x + circle->offset.x);
    const float dy = pos.y - (position.y + circle->offset.y);
    // Comparing squares avoids a root, and a point on the rim counts. Item at (10, 5), offset (1,
    // 0), radius 2, tap at (12, 6): dx = 1, dy = 1, and 2 <= 4 is a hit.
    return dx * dx + dy * dy <= circle->radius * circle->radius;
}

void FindTheDifferencePuzzle::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "showTicksWhenFound", &FindTheDifferencePuzzle::showTicksWhenFound);
    registry.RegisterField(className, "incorrectPenaltyTime", &FindTheDifferencePuzzle::incorrectPenaltyTime);
}

FindTheDifferencePuzzle::FindTheDifferencePuzzle() {
    OnMessage<bool>("OnPress", [this](bool pressed) { OnPress(pressed); });
}

void FindTheDifferencePuzzle::Awake() {
    if (items.empty())
        for (FindTheDifferenceItem* item : gameObject()->GetComponentsInChildren<FindTheDifferenceItem>(true)) items.emplace_back(item);
    if (!incrorrectCross) incrorrectCross = ChildComponent<OmbrelUI::UISprite>(*this, "Cross");
    ShowCross(false);
}

void FindTheDifferencePuzzle::Update() {
    if (incorrectCrosstimer <= 0.0f) return;
    // With a penalty of 0.4 and frames of 0.25 s the timer goes 0.15, then -0.1, so the cross
    // hides and taps count again on the second frame.
    incorrectCrosstimer -= engine::Time::deltaTime();
    if (incorrectCrosstimer <= 0.0f) ShowCross(false);
}

void FindTheDifferencePuzzle::ShowCross(bool shown) {
    if (OmbrelUI::UISprite* cross = incrorrectCross.Get()) cross->gameObject()->SetActive(shown);
}

void FindTheDifferencePuzzle::OnPress(bool pressed) {
    // A wrong tap locks this picture for the penalty; the other picture has its own lock.
    if (!pressed || incorrectCrosstimer > 0.0f) return;
    engine::Camera* camera = OmbrelUI::UICamera::CurrentCamera();
    if (!camera) return;
    const engine::Vector2 screen = OmbrelUI::UICamera::lastTouchPosition();
    PressAt(camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}));
}

void FindTheDifferencePuzzle::PressAt(engine::Vector3 world) {
    // Repeats the lock test of OnPress because PressAt is public and can be called directly.
    if (incorrectCrosstimer > 0.0f) return;
    // With a penalty of zero or less Update returns early and leaves the cross up, so the next tap
    // has to hide it here.
    ShowCross(false);
    bool found = false;
    for (const auto& held : items) {
        FindTheDifferenceItem* item = held.Get();
        if (!item || item->IsFound() || !item->HitTest({world.x, world.y})) continue;
        item->SetFound(showTicksWhenFound);
        found = true;
        // Fires once per item, so a tap inside two overlapping circles raises it twice.
        itemFound_.Invoke();
    }
    if (found) return;
    if (OmbrelUI::UISprite* cross = incrorrectCross.Get()) {
        const float depth = transform()->position().z - 10.0f;
        // A local position is relative to the parent, so the world point is converted into the
        // parent's space, or the picture's when the cross has no parent.
        engine::Transform* space = cross->transform()->parent() ? cross->transform()->parent() : transform();
        cross->transform()->SetLocalPosition(space->InverseTransformPoint({world.x, world.y, depth}));
    }
    ShowCross(true);
    // Set before the event goes out, so listeners already see the picture locked.
    incorrectCrosstimer = incorrectPenaltyTime;
    incorrectPress_.Invoke();
}

bool UpdatePuzzleState(FindTheDifferencePuzzle& top, FindTheDifferencePuzzle& bottom) {
    bool allFound = true;
    const auto& topItems = top.Items();
    const auto& bottomItems = bottom.Items();
    // Items pair up by index, so both lists need the same order; a bottom item with no top partner
    // is judged alone.
    for (std::size_t i = 0; i < bottomItems.size(); ++i) {
        FindTheDifferenceItem* lower = bottomItems[i].Get();
        FindTheDifferenceItem* upper = i < topItems.size() ? topItems[i].Get() : nullptr;
        const bool found = (lower && lower->IsFound()) || (upper && upper->IsFound());
        if (!found) {
            allFound = false;
            continue;
        }
        // Mirrored finds go straight to SetFound, so OnItemFound fires for the tapped picture and
        // not for its partner.
        if (lower && !lower->IsFound()) lower->SetFound(true);
        if (upper && !upper->IsFound()) upper->SetFound(false);
    }
    return allFound;
}

void RegisterFindTheDifferencePuzzleComponents(engine::ComponentRegistry& registry) {
    registry.Describe<FindTheDifferenceItem>();
    registry.Describe<FindTheDifferencePuzzle>();
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
