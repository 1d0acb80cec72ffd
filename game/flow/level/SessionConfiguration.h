// The session's configuration sections, read through the configuration repository.
#pragma once

#include "game/board/session/LevelSessionPorts.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Asks the repository at every read, so a session sees a section updated mid-level; a section the
// repository does not hold (or an empty factory) reads as the section's zero defaults.
class SessionConfiguration final : public board::ISessionConfiguration {
public:
    explicit SessionConfiguration(const std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>& factory);

    board::LevelImprovementConfig GetLevelImprovementConfig() const override;
    powers::BeehiveConfig GetBeehiveConfig() const override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<board::LevelImprovementConfig>> levelImprovement_;
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<powers::BeehiveConfig>> beehive_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
