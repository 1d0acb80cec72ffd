// ScriptedLevelStartView: a start dialog that, once shown, presses the button its script names, so
// that the module's tests go through the real controller without the game's own dialog (which the
// shipped "LevelPlaying/LevelStartView" template carries).
#pragma once

#include "game/flow/core/LevelStartView.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ScriptedLevelStartView : public LevelStartView {
public:
    static constexpr std::string_view ClassName = "ScriptedLevelStartView";
    static constexpr std::string_view FullTypeName = "VantrelModules.PuzzleCore.LevelPlaying.ScriptedLevelStartView";
    // The view class with its template fields "press" and "framesBeforePress".
    static void Register(engine::ComponentRegistry& registry);

    // "Play", "PlayWithExtraMoves", "Dismiss", "CheatComplete" (with cheatStars) or "None" (waits
    // for someone else to close it). An unknown script presses nothing and logs an error once.
    std::string press = "Play";
    // Frames after the view appeared before the press.
    int framesBeforePress = 0;
    int cheatStars = 3;

    void Initialize(const levels::LevelProxy& levelProxy, LevelStartViewOptions options, std::shared_ptr<IPlayFlowContext> context,
                    std::shared_ptr<IDeviceTier> deviceTier, std::shared_ptr<IPlayLevel> playLevelImplementation) override;
    void ViewDidAppear() override { appeared_ = true; }
    void Update() override;

    // What the last Initialize was given, for the checks of tests and headless play.
    levels::LevelProxy initializedLevel;
    LevelStartViewOptions initializedOptions;
    std::shared_ptr<IPlayFlowContext> initializedContext;
    std::shared_ptr<IDeviceTier> initializedDeviceTier;
    std::shared_ptr<IPlayLevel> initializedPlayLevel;
    bool initialized = false;
    // The scripted press has happened.
    bool Pressed() const { return pressed_; }

private:
    bool appeared_ = false;
    bool pressed_ = false;
    int framesWaited_ = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
