/*
 * Turns sound references into definitions and plays them, or hands them to the audio manager as
 * music. The sound, music and boss loop classes share DefinitionSounds::Find, whose null result
 * each caller handles. A boss loop wraps the source that its definition started, and the wrapper
 * then controls that source until Stop.
 */
#include "game/audio/client/GameSounds.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundAssets.h"

namespace audio {

SoundDefinition* DefinitionSounds::Find(const board::SoundDefinitionRef& sound) {
    if (sound.IsEmpty()) return nullptr;
    // The caller gets a plain pointer without ownership, so the definition lives only as long as
    // another owner holds it.
    return SoundAssets::Current().Definition(sound.asset).get();
}

void DefinitionSounds::Play(const board::SoundDefinitionRef& sound) {
    if (SoundDefinition* d = Find(sound)) d->PlaySound();
}

void DefinitionSounds::ResetSequence(const board::SoundDefinitionRef& sound) {
    if (SoundDefinition* d = Find(sound)) d->ResetSequential();
}

void DefinitionSounds::PlaySequential(const board::SoundDefinitionRef& sound) {
    if (SoundDefinition* d = Find(sound)) d->PlaySequential();
}

void DefinitionSounds::SetMusic(const board::SoundDefinitionRef* music, bool loop) {
    if (AudioManager* manager = AudioManager::Instance()) manager->SetMusic(music ? Find(*music) : nullptr, loop);
}

void DatabaseLevelMusic::PlayInGameMusic() {
    if (AudioManager* manager = AudioManager::Instance())
        manager->SetMusic(database_ ? DefinitionSounds::Find(database_->ingameMusic) : nullptr, true);
}

void DatabaseLevelMusic::StopMusic() {
    if (AudioManager* manager = AudioManager::Instance()) manager->SetMusic(nullptr, false);
}

bool SourceNoiseLoop::IsPlaying() const {
    const engine::AudioSource* source = source_.Get();
    return source && source->isPlaying();
}

void SourceNoiseLoop::Pause() {
    if (engine::AudioSource* source = source_.Get()) source->Pause();
}

void SourceNoiseLoop::Resume() {
    engine::AudioSource* source = source_.Get();
    if (!source || source->isPlaying()) return;
    // A paused source continues where it was; one that is neither playing nor paused starts from
    // the beginning.
    if (source->isPaused()) source->UnPause();
    else source->Play();
}

void SourceNoiseLoop::Stop() {
    engine::AudioSource* source = source_.Get();
    if (!source) return;
    source->Stop();
    // A source that belongs to a shared pool outlives this wrapper, so it is handed back without
    // the loop flag.
    source->loop = false;
    if (ownsObject_) engine::Object::Destroy(source->gameObject());
    // With the reference cleared, a second Stop, such as the destructor's after an explicit one,
    // returns early.
    source_.Reset();
}

std::shared_ptr<bosspresentation::INoiseLoop> BossLoopSounds::StartLoop(const board::SoundDefinitionRef& sound) {
    SoundDefinition* definition = DefinitionSounds::Find(sound);
    engine::AudioSource* source = definition ? definition->Play(true) : nullptr;
    if (!source) return nullptr;
    return std::make_shared<SourceNoiseLoop>(*source, !definition->sharedPool);
}

bool BossLoopSounds::SoundEffectsOn() const {
    const AudioManager* manager = AudioManager::Instance();
    return !manager || manager->SoundEffectsActive();
}

}  // namespace audio
