/*
 * Drives a single music source on an object that survives scene loads, and lets two stored
 * switches decide whether music and sound effects are heard. Each switch setter changes its field,
 * brings the source into line through RefreshMusicState and saves both preferences. SetMusic only
 * prepares the source and leaves starting it to the same refresh, so a track chosen while music is
 * off starts once music is switched on. Sound effects are not played here: the constructor gives
 * SoundDefinition a function that reads the switch at each play.
 */
#include "game/audio/AudioManager.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"

namespace audio {

namespace {
struct AudioManagerSlot {
    std::shared_ptr<AudioManager> instance;
};
}  // namespace

std::shared_ptr<IAudioManager> AudioManager::CreateInstance() {
    auto made = std::make_shared<AudioManager>();
    engine::Engine::Current().RunState<AudioManagerSlot>().instance = made;
    return made;
}

// TryCurrent lets this be asked with no engine running; the answer is then null.
AudioManager* AudioManager::Instance() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->RunState<AudioManagerSlot>().instance.get() : nullptr;
}

AudioManager::AudioManager() {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* go = e.CreateGameObject(kObjectName);
    e.DontDestroyOnLoad(go);
    go->AddComponent<engine::AudioListener>();
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    backgroundMusic_ = source;
    soundEffectsActive = VantrelPrefStore::GetBool(KEY_SFX, true);
    musicActive = VantrelPrefStore::GetBool(KEY_MUSIC, true);
    // The disabler reads the switch through the run's slot, so it never outlives the manager.
    SoundDefinition::SetSoundDisablerFunction([] {
        AudioManager* manager = Instance();
        return manager && !manager->soundEffectsActive;
    });
}

AudioManager::~AudioManager() = default;

void AudioManager::SetSoundEffectsActive(bool active) {
    soundEffectsActive = active;
    RefreshMusicState();
    Store();
}

void AudioManager::SetMusicActive(bool active) {
    musicActive = active;
    RefreshMusicState();
    Store();
}

void AudioManager::Store() {
    VantrelPrefStore::SetBool(KEY_SFX, soundEffectsActive);
    VantrelPrefStore::SetBool(KEY_MUSIC, musicActive);
    VantrelPrefStore::Save();
}

// Play is called only on a source that is not playing, so changing the sound-effect switch does
// not restart the track.
void AudioManager::RefreshMusicState() {
    engine::AudioSource* source = backgroundMusic();
    if (!source) return;
    if (!musicActive)
        source->Stop();
    else if (!source->isPlaying())
        source->Play();
}

void AudioManager::SetMusic(SoundDefinition* music, bool loop) {
    engine::AudioSource* source = backgroundMusic();
    if (!source) return;
    const SoundData* data = music ? music->GetRandomSoundData() : nullptr;
    // Setting the clip that is already on the source does not stop it; only its volume, loop flag
    // and pitch are written again.
    if (music && data) {
        // A new track starts from its beginning.
        if (source->clip != data->Clip) source->Stop();
        source->clip = data->Clip;
        source->volume = data->Volume;
        source->loop = loop;
    } else {
        source->Stop();
        source->clip = nullptr;
        source->volume = 0.0f;
    }
    source->pitch = 1.0f;
    RefreshMusicState();
}

void AudioManager::PauseMusic(bool pause) {
    engine::AudioSource* source = backgroundMusic();
    if (!musicActive || !source) return;
    if (pause)
        source->Pause();
    else if (source->isPaused())
        source->UnPause();
    else if (!source->isPlaying())
        source->Play();
}

Fibers::Coroutine AudioManager::FadeMusicDown() {
    // The starting volume is read at the call, not at the first step. From 0.5, a progress of 0.25
    // gives 0.375. The captured Ref is asked again at each step, so a source destroyed during the
    // fade is skipped.
    engine::Ref<engine::AudioSource> source = backgroundMusic_;
    const float from = source ? source->volume : 0.0f;
    return Fibers::FiberAnimation::Animate(kFadeSeconds, [source, from](float v) {
        if (engine::AudioSource* s = source.Get()) s->volume = (1.0f - v) * from;
    });
}

}  // namespace audio
