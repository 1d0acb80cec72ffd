/*
 * Plays a start dialog from template fields instead of a player's tap. Initialize only records its
 * arguments for later inspection; the frame updates then wait until the view has appeared, count
 * the delay and fire the one chosen button handler.
 */
#include "game/flow/core/ScriptedLevelStartView.h"

#include "engine/console/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void ScriptedLevelStartView::Register(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<ScriptedLevelStartView>(registry, std::string(ClassName), std::string(FullTypeName));
    registry.RegisterField(ClassName, "press", &ScriptedLevelStartView::press);
    registry.RegisterField(ClassName, "framesBeforePress", &ScriptedLevelStartView::framesBeforePress);
    registry.RegisterField(ClassName, "cheatStars", &ScriptedLevelStartView::cheatStars);
}

void ScriptedLevelStartView::Initialize(const levels::LevelProxy& levelProxy, LevelStartViewOptions options,
                                        std::shared_ptr<IPlayFlowContext> context, std::shared_ptr<IDeviceTier> deviceTier,
                                        std::shared_ptr<IPlayLevel> playLevelImplementation) {
    initializedLevel = levelProxy;
    initializedOptions = options;
    initializedContext = std::move(context);
    initializedDeviceTier = std::move(deviceTier);
    initializedPlayLevel = std::move(playLevelImplementation);
    initialized = true;
}

void ScriptedLevelStartView::Update() {
    // Frames before the view appears are not counted, and a dialog already closing by other means
    // gets no press.
    if (!appeared_ || pressed_ || IsClosing()) return;
    // With framesBeforePress at 2, the first two updates return (0 < 2, 1 < 2) and the third
    // presses; at 0 the first update presses.
    if (framesWaited_++ < framesBeforePress) return;
    // Set before the branches, so the script is acted on once, and an unknown one logs once
    // instead of at each update.
    pressed_ = true;
    if (press == "Play")
        InvokePlayButtonClicked();
    else if (press == "PlayWithExtraMoves")
        InvokePlayButtonWithExtraMovesClicked();
    else if (press == "Dismiss")
        InvokeDismissButtonClicked();
    else if (press == "CheatComplete")
        Developer_InvokeCheatCompleteClicked(cheatStars);
    else if (press != "None")
        engine::Debug::LogError("ScriptedLevelStartView: unknown press \"" + press + "\"");
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
