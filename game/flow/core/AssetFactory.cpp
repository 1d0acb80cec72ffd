/*
 * Instantiates the start view's template through the current engine and returns the view component
 * found on it, throwing rather than returning null.
 */
#include "game/flow/core/AssetFactory.h"

#include "engine/scene/Engine.h"
#include "game/flow/core/LevelStartView.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

ILevelStartView* AssetFactory::CreateLevelStartView() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(LevelStartViewTemplate);
    if (!instance) throw std::runtime_error("No level start view template \"" + std::string(LevelStartViewTemplate) + "\"");
    if (auto* view = instance->GetComponent<LevelStartView>()) return view;
    // The instance is already made at this point, so it is destroyed before the throw instead of
    // being left behind.
    engine.DestroyImmediate(instance);
    throw std::runtime_error("The template \"" + std::string(LevelStartViewTemplate) + "\" carries no LevelStartView");
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
