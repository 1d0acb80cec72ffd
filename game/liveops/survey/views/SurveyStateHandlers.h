// Two small switches between an active and an inactive look: one swaps a sprite's name, the other
// a label's text style. Both take their initial look when created.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::Survey {

// What both switches share: the two states, the initial one (applied when created) and the
// current one.
class SurveyStateHandler : public engine::Behaviour {
public:
    std::string activeState;
    std::string inactiveState;
    bool isInitiallyActive = false;

    // Template fields "activeState", "inactiveState" and "isInitiallyActive", for each handler.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    void SetState(bool isActive);
    bool IsActive() const { return isActive; }

protected:
    void Awake() override;
    // Finds what the handler drives.
    virtual void FindTarget() = 0;
    // Shows `state`, which may be empty.
    virtual void Apply(const std::string& state) = 0;

private:
    bool isActive = false;
};

// Drives the first sprite among its object's children (its own object included); the states are
// sprite names. Nothing without a sprite.
class SpriteStateHandler : public SurveyStateHandler {
public:
    static constexpr std::string_view ClassName = "SpriteStateHandler";

    engine::Ref<OmbrelUI::UISprite> sprite;

protected:
    void FindTarget() override;
    void Apply(const std::string& state) override;
};

// Drives the label on its own object; the states are text-style resource paths. A style that does
// not load leaves the label's style as it is.
class FontStyleStateHandler : public SurveyStateHandler {
public:
    static constexpr std::string_view ClassName = "FontStyleStateHandler";

    engine::Ref<OmbrelUI::UILabel> label;

protected:
    void FindTarget() override;
    void Apply(const std::string& state) override;
};

}  // namespace VantrelModules::Survey
