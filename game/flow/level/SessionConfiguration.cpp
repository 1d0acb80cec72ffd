/*
 * Obtains one getter per section at construction and reads through it on every call, so callers
 * receive a copy of the section as it stands at that moment.
 */
#include "game/flow/level/SessionConfiguration.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {

// Both absences end in the same T{}: no getter, because the constructor had no factory, and a
// getter that returns null.
template <class T> T ReadOrDefault(const std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<T>>& getter) {
    if (!getter) return T{};
    const std::shared_ptr<T> section = getter->Get();
    return section ? *section : T{};
}

}  // namespace

SessionConfiguration::SessionConfiguration(const std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>& factory) {
    if (!factory) return;
    levelImprovement_ = factory->GetConfiguration<board::LevelImprovementConfig>();
    beehive_ = factory->GetConfiguration<powers::BeehiveConfig>();
}

board::LevelImprovementConfig SessionConfiguration::GetLevelImprovementConfig() const { return ReadOrDefault(levelImprovement_); }

powers::BeehiveConfig SessionConfiguration::GetBeehiveConfig() const { return ReadOrDefault(beehive_); }

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
