// AudioManager: the one music player and the sound-effect and music switches, kept in stored
// preferences. One per engine run (the game keeps it in a static; a new engine starts without).
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "game/audio/SoundDefinition.h"

#include <memory>

namespace audio {

class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    virtual bool SoundEffectsActive() const = 0;
    virtual void SetSoundEffectsActive(bool active) = 0;
    virtual bool MusicActive() const = 0;
    virtual void SetMusicActive(bool active) = 0;
    // Fades the music's volume to 0 over 0.3 s; neither stops the music nor restores the volume.
    // The manager lives for the run, so the routine may outlive its caller.
    [[nodiscard]] virtual Fibers::Coroutine FadeMusicDown() = 0;
    // Null silences the music (no clip, volume 0). Pitch, variance and cool-down do not apply.
    virtual void SetMusic(SoundDefinition* music, bool loop) = 0;
    // Nothing while music is off.
    virtual void PauseMusic(bool pause) = 0;
};

class AudioManager final : public IAudioManager {
public:
    static constexpr const char* KEY_SFX = "AudioManager_sfx";
    static constexpr const char* KEY_MUSIC = "AudioManager_music";
    static constexpr const char* kObjectName = "[AudioManager]";
    static constexpr float kFadeSeconds = 0.3f;

    // Creates the manager of the current engine run and makes it the Instance.
    static std::shared_ptr<IAudioManager> CreateInstance();
    // The current run's manager, or null before CreateInstance.
    static AudioManager* Instance();

    AudioManager();
    ~AudioManager() override;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    bool SoundEffectsActive() const override { return soundEffectsActive; }
    void SetSoundEffectsActive(bool active) override;
    bool MusicActive() const override { return musicActive; }
    void SetMusicActive(bool active) override;
    [[nodiscard]] Fibers::Coroutine FadeMusicDown() override;
    void SetMusic(SoundDefinition* music, bool loop) override;
    void PauseMusic(bool pause) override;

    // The music source, or null once the scene object is gone (the engine tearing down).
    engine::AudioSource* backgroundMusic() const { return backgroundMusic_.Get(); }

private:
    void RefreshMusicState();
    void Store();

    engine::Ref<engine::AudioSource> backgroundMusic_;
    bool soundEffectsActive = true;
    bool musicActive = true;
};

}  // namespace audio
