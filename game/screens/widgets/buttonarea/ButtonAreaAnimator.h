// ButtonAreaAnimator: slides a button area (or any part of a view) between where it stands and a
// marked hidden place, with its view and when other views cover and uncover the view.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/screens/flows/ViewStackAnimationComponents.h"
#include "ui/toolkit/views/UIView.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace VantrelModules::GameCore::ButtonArea {

// The coroutines run on the view's animation fiber; the view's tree keeps the animator alive.
class ButtonAreaAnimator : public OmbrelUI::UIViewAnimator, public ViewStackAnimation::IViewAnimateAtStackChange {
public:
    static constexpr std::string_view ClassName = "ButtonAreaAnimator";
    static constexpr float kDuration = 0.15f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // Where the part goes when hidden; without one it stays where it is.
    engine::Ref<engine::GameObject> InvisiblePosition;
    bool SetPositionOnCreate = false;

    // Remembers the present world position as the visible one and the marker's as the hidden one;
    // once only, later calls do nothing.
    void RememberPositions();
    bool PositionSet() const { return positionSet; }
    engine::Vector3 StartPosition() const { return startPosition; }
    engine::Vector3 HiddenPosition() const { return invisiblePosition; }

    Fibers::Coroutine AnimateIn() override;
    Fibers::Coroutine AnimateOut() override;
    bool SupportsMultiplePerView() const override { return UIViewAnimator::SupportsMultiplePerView(); }

protected:
    void Awake() override;

private:
    engine::Vector3 startPosition{};
    engine::Vector3 invisiblePosition{};
    bool positionSet = false;
};

}  // namespace VantrelModules::GameCore::ButtonArea
