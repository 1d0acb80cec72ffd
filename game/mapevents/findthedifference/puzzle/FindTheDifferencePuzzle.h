// One picture of a spot-the-difference puzzle and its differences: each difference has a hit
// circle, its difference sprite and a tick; a tap finds every unfound difference whose circle
// holds it, and a tap that finds none shows the cross and locks this picture for a moment.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"

namespace engine {
class CircleCollider2D;
class ComponentRegistry;
}  // namespace engine
namespace OmbrelUI {
class UIWidget;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::PuzzleGame::FindTheDifference {

// Children "Difference" and "Tick" (widgets) when unset; the circle on the same object.
class FindTheDifferenceItem : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "FindTheDifferenceItem";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UIWidget> differenceSprite;
    engine::Ref<OmbrelUI::UIWidget> tickSprite;
    engine::Ref<engine::CircleCollider2D> hitArea;
    engine::Color hiddenColour{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color visibleColour{1.0f, 1.0f, 1.0f, 1.0f};

    bool IsFound() const { return isFound; }
    void Hide();
    void Show();
    void SetFound(bool showTick);
    // World position, x and y only: within the circle around the item's position plus the offset,
    // its radius as authored.
    bool HitTest(engine::Vector2 pos) const;

protected:
    void Awake() override;

private:
    bool isFound = false;
};

// On the picture's object, with the collider that receives its taps. Items: the item behaviours
// below it in tree order when unset; the cross: the child "Cross" when unset.
class FindTheDifferencePuzzle : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "FindTheDifferencePuzzle";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    FindTheDifferencePuzzle();

    std::vector<engine::Ref<FindTheDifferenceItem>> items;
    engine::Ref<OmbrelUI::UISprite> incrorrectCross;
    bool showTicksWhenFound = true;
    float incorrectPenaltyTime = 0.4f;
    float incorrectCrosstimer = 0.0f;

    engine::EventView<> OnItemFound() { return itemFound_; }
    engine::EventView<> OnIncorrectPress() { return incorrectPress_; }
    const std::vector<engine::Ref<FindTheDifferenceItem>>& Items() const { return items; }
    // A touch down (true) or up on the picture, at the UI camera's current touch.
    void OnPress(bool pressed);
    // The tap at a world position (what OnPress does with the touch's position).
    void PressAt(engine::Vector3 world);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowCross(bool shown);
    engine::Event<> itemFound_;
    engine::Event<> incorrectPress_;
};

// Keeps the two pictures in step: a difference found on either is found on both, its tick on the
// bottom one only. True when every difference is found (also for none).
bool UpdatePuzzleState(FindTheDifferencePuzzle& top, FindTheDifferencePuzzle& bottom);

void RegisterFindTheDifferencePuzzleComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
