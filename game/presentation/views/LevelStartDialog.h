// LevelStartDialog: the component of the level start dialog's template that the level start view
// fills (stars, labels, booster buttons, the slides-and-ladders row) and listens to (play,
// dismiss, cheat); BoosterButton, one pre-game booster button of it; and the "DifficultyConfig"
// section that says whether the dialog shows the level's difficulty.
#pragma once

#include "core/reflection/fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class UILabel;
class UISprite;
struct UIEvent;
}  // namespace OmbrelUI

namespace leveldialogs {

// One pre-game booster button. The start view sets its state; its template's button sends
// "ButtonClicked", which raises Clicked with the booster id unless the button takes no taps.
// Locked reads false while disabled, as the booster bar's button does.
class BoosterButton : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "BoosterButton";
    static void Describe(engine::ComponentRegistry& registry);

    BoosterButton();

    std::string BoosterId;
    bool Disabled = false;
    bool Free = false;
    bool Selected = false;
    bool Unlimited = false;
    bool IsHotStreakReward = false;
    bool locked = false;
    // A free booster or a hot-streak reward is given, not chosen: its button ignores taps.
    bool TakesTaps = true;
    // The unlocked shield wobbles all the time to be noticed.
    bool ConstantWobble = false;

    bool Locked() const { return locked && !Disabled; }
    void SetLocked(bool value) { locked = value; }

    void HandleClicked();
    engine::EventView<const std::string&> Clicked() { return clicked_; }

private:
    engine::Event<const std::string&> clicked_;
};

// Main thread only. The template's parts are the dialog's objects; a gone one is skipped. Parts
// the template leaves unset are found in Awake by their paths: "Stars/Star0".."Star2",
// "BoosterButtons/Button0".."Button2", "Labels/NextGoal", "Labels/Level", "Labels/ChooseBoosters",
// "ButtonAddonPivot", "ButtonPlay", "SlidesAndLadders" with "Slide", "Ladder" and "Chest" in it.
class LevelStartDialog : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "LevelStartDialog";
    static void Describe(engine::ComponentRegistry& registry);

    LevelStartDialog();
    void Awake() override;

    struct StarSprite {
        engine::Ref<OmbrelUI::UISprite> sprite;
        std::string normalSpriteName;
        std::string hardSpriteName;
    };

    std::vector<StarSprite> stars;
    std::vector<engine::Ref<engine::GameObject>> hardObjects;
    // Super aim, super queue, shield, in that order.
    std::vector<engine::Ref<BoosterButton>> boosterButtons;
    engine::Ref<OmbrelUI::UILabel> nextGoalLabel;
    engine::Ref<OmbrelUI::UILabel> levelLabel;
    engine::Ref<OmbrelUI::UILabel> chooseBoostersLabel;
    engine::Ref<engine::GameObject> buttonAddonPivot;
    engine::Ref<engine::GameObject> buttonPlay;
    std::vector<engine::Ref<engine::GameObject>> cheatButtons;
    std::vector<engine::Ref<engine::GameObject>> slideAndLadders;
    engine::Ref<engine::GameObject> slide;
    engine::Ref<engine::GameObject> ladder;
    engine::Ref<engine::GameObject> chest;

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
