// Stand-in until the lives manager is built (the store, offers, economy and lives: subsystem 14).
// The lives module's builder: lives that never run out within a run (99), and the no-more-lives
// view that the play of a level shows when they do.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/level/PlayLevelPorts.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Lives {

struct LivesSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Lives.LivesSystem";
    std::shared_ptr<PuzzleCore::LevelPlaying::ILivesManager> livesManager;
    std::shared_ptr<PuzzleCore::LevelPlaying::INoMoreLivesView> noMoreLivesView;
};

class LivesSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<LivesSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Lives.LivesSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    LivesSystemBuilder() = default;
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
};

// The lives stand-ins, the system and its builder.
void RegisterStoreLivesTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Lives
