// SideMapButton: the base of every button in the main map's left and right columns: a click
// event fed by its UI button, a once-per-second hook on a fiber of its own, and the answers the
// side buttons area asks for (side, size, visibility, data).
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

#include <any>
#include <string_view>

namespace VantrelModules::SideMapButtons {

// The value is the sign of the button's horizontal position.
enum class AreaSide { Left = -1, Right = 1 };

class ISideMapButton {
public:
    virtual ~ISideMapButton() = default;
    virtual engine::EventView<> Clicked() = 0;
};

// Lifetime: the loop fiber is a member and ends when the object is destroyed.
class SideMapButton : public engine::Behaviour, public ISideMapButton {
public:
    static constexpr std::string_view ClassName = "SideMapButton";

    AreaSide side = AreaSide::Left;

    engine::EventView<> Clicked() override { return clicked; }
    virtual void Setup() {}
    // Called when the object is destroyed.
    virtual void Destroy() {}
    virtual void UpdateOncePerSecond() {}
    virtual AreaSide Side() const { return side; }
    virtual bool VisibilityChecker(const std::any& /*data*/) { return true; }
    virtual engine::Vector2 Size() const { return {0.0f, 0.0f}; }
    virtual std::any Data() const { return {}; }
    virtual bool ShouldDestroy() const { return false; }
    virtual void OnButtonShown() {}
    virtual void OnButtonHidden() {}

    // Raises Clicked, as the UI button does.
    void RaiseClicked() { clicked.Invoke(); }

protected:
    void Start() override;
    void OnDestroy() override;
    // The size of the UI element on this object, (0, 0) without one.
    engine::Vector2 ElementSize() const;

private:
    static Fibers::Coroutine Loop(SideMapButton* self);

    engine::Event<> clicked;
    engine::Subscription uiButtonClicked;
    Fibers::Fiber fiber;
};

}  // namespace VantrelModules::SideMapButtons
