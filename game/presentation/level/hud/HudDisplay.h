// HudDisplay: the HUD's widgets on the level screen: the score, the moves left, the goal and the
// three stars, shown from the game view's HUD and session as they change.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <array>
#include <string>
#include <string_view>

namespace OmbrelUI {
class UIFilledSprite;
class UILabel;
}  // namespace OmbrelUI

namespace hud {

// On the game view template's "Hud" object, whose children "Score", "Moves" and "Goal" carry
// labels and "Star0".."Star2" filled sprites. Reads the current game view environment's HUD and
// the session the HUD shows in its late update; it writes to its own widgets only, so a level
// plays the same with or without it.
class HudDisplay : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "HudDisplay";

    // "12,345": the score as the victory screen counts it.
    static std::string Grouped(int value);

    // The label a value was last shown on (its instance id: a new label may take a gone one's
    // address), and the value.
    struct Shown {
        int label = 0;
        long long value = 0;
    };

protected:
    void LateUpdate() override;

private:
    enum class Widget { Score, Moves, Goal };
    OmbrelUI::UILabel* Label(Widget widget);
    OmbrelUI::UIFilledSprite* Star(int index);

    std::array<engine::Ref<OmbrelUI::UILabel>, 3> labels_;
    std::array<engine::Ref<OmbrelUI::UIFilledSprite>, 3> stars_;
    Shown shownScore_;
    Shown shownMoves_;
};

}  // namespace hud
