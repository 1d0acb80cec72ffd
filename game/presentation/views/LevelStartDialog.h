// LevelStartDialog: the component of the level start dialog's template that the level start view
// fills (stars, labels, booster buttons) and listens to (play, dismiss, cheat); and the
// "DifficultyConfig" section that says whether the dialog shows the level's difficulty.
#pragma once

#include "core/reflection/fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UISprite;
struct UIEvent;
}  // namespace OmbrelUI

namespace leveldialogs {

// Main thread only. The template's parts are the dialog's objects; a gone one is skipped.
class LevelStartDialog : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LevelStartDialog";

    struct StarSprite {
        engine::Ref<OmbrelUI::UISprite> sprite;
        std::string normalSpriteName;
        std::string hardSpriteName;
    };

    std::vector<StarSprite> stars;
    std::vector<engine::Ref<engine::GameObject>> hardObjects;

    // Star i (from 0) shows when i < numStars, with the hard sprite when i < numHardStars.
    void SetStars(int numStars, int numHardStars);

    // The template's buttons call these by name; the cheat's payload is an integer (or its text).
    void HandlePlayClicked(const OmbrelUI::UIEvent& e);
    void HandleClosedClicked(const OmbrelUI::UIEvent& e);
    void HandleCheatClicked(const OmbrelUI::UIEvent& e);

    engine::EventView<> ClickedDismiss() { return clickedDismiss_; }
    engine::EventView<> ClickedPlay() { return clickedPlay_; }
    engine::EventView<int> ClickedCheat() { return clickedCheat_; }

private:
    engine::Event<> clickedDismiss_;
    engine::Event<> clickedPlay_;
    engine::Event<int> clickedCheat_;
};

// The configuration section "DifficultyConfig"; ShowLevelDifficulty is false unless configured.
struct DifficultyConfig {
    static constexpr std::string_view QualifiedName = "Ombrel.DifficultyConfig";
    static constexpr std::string_view SectionName = "DifficultyConfig";
    static void Describe(core::reflection::Registry& registry);

    bool ShowLevelDifficulty = false;
};

}  // namespace leveldialogs
