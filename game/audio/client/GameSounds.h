// The game's sound ports filled by sound definitions: the board's and power cats' sounds, the game
// view's sequential sounds and music, the level's music and the boss's noise loop. Definitions are found by the names the
// sound database holds and played through the run's AudioManager.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "game/presentation/boss/BossLevelPresentation.h"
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

// A looping player of a sound definition. Resumed, a player that the sound-effects switch kept
// silent from its start begins to play; stopped, it is gone (its own object with it, a shared
// pool's player is left to the pool).
class SourceNoiseLoop final : public bosspresentation::INoiseLoop {
public:
    SourceNoiseLoop(engine::AudioSource& source, bool ownsObject) : source_(&source), ownsObject_(ownsObject) {}
    ~SourceNoiseLoop() override { Stop(); }
    SourceNoiseLoop(const SourceNoiseLoop&) = delete;
    SourceNoiseLoop& operator=(const SourceNoiseLoop&) = delete;
    bool IsAlive() const override { return source_.Get() != nullptr; }
    bool IsPlaying() const override;
    void Pause() override;
    void Resume() override;
    void Stop() override;

private:
    engine::Ref<engine::AudioSource> source_;
    bool ownsObject_;
};

// The boss's loops from the sound definitions, and the run's sound-effects switch (on before
// the run's AudioManager exists, as the manager starts).
class BossLoopSounds final : public bosspresentation::IBossLoopSounds {
public:
    std::shared_ptr<bosspresentation::INoiseLoop> StartLoop(const board::SoundDefinitionRef& sound) override;
    bool SoundEffectsOn() const override;
};

}  // namespace audio
