// The place in a view's template (the out-of-moves view's) where a piece of level context shows.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/flow/level/QuitLevelContextController.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class LevelContextContainer final : public engine::Behaviour, public ILevelContextContainer {
public:
    static constexpr std::string_view ClassName = "LevelContextContainer";

    // Makes the display's element a child placed at the container's origin (its depth kept), on
    // the container's layer with all its children, and as large as the container's element, laid
    // out again. A display without an element adds nothing.
    void AddLevelContextDisplay(std::shared_ptr<ILevelContextDisplay> display) override;
    // The displays added, which the container keeps while it lives.
    const std::vector<std::shared_ptr<ILevelContextDisplay>>& Displays() const { return displays_; }

private:
    std::vector<std::shared_ptr<ILevelContextDisplay>> displays_;
};

// LevelContextContainer, under its class name; call after the toolkit's.
void RegisterGameFlowLevelComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
