// The game's sound ports filled by sound definitions: the board's and power cats' sounds, the game
// view's sequential sounds and music, and the level's music. Definitions are found by the names the
// sound database holds and played through the run's AudioManager.
#pragma once

#include "game/board/setup/SoundDatabase.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "game/presentation/level/view/GameViewServices.h"

#include <memory>

namespace audio {

class SoundDefinition;

class DefinitionSounds final : public gameview::IGameViewSounds, public powers::ISoundPlayer {
public:
    // An empty or unknown name plays nothing.
    void Play(const board::SoundDefinitionRef& sound) override;
    void ResetSequence(const board::SoundDefinitionRef& sound) override;
    void PlaySequential(const board::SoundDefinitionRef& sound) override;
    // Nothing before the run's AudioManager exists.
    void SetMusic(const board::SoundDefinitionRef* music, bool loop) override;

    static SoundDefinition* Find(const board::SoundDefinitionRef& sound);
};

// The in-level music of a sound database.
class DatabaseLevelMusic final : public VantrelModules::PuzzleCore::LevelPlaying::ILevelMusic {
public:
    explicit DatabaseLevelMusic(std::shared_ptr<const board::SoundDatabase> database) : database_(std::move(database)) {}
    void PlayInGameMusic() override;
    void StopMusic() override;

private:
    std::shared_ptr<const board::SoundDatabase> database_;
};

}  // namespace audio
