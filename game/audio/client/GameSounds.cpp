#include "game/audio/client/GameSounds.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundAssets.h"

namespace audio {

SoundDefinition* DefinitionSounds::Find(const board::SoundDefinitionRef& sound) {
    if (sound.IsEmpty()) return nullptr;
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

}  // namespace audio
