/*
 * Forwards the menus' music and switch calls to the audio manager, looked up anew on each call, so
 * this class keeps no state of its own.
 */
#include "game/audio/client/MenuAudio.h"

#include "game/audio/AudioManager.h"
#include "game/audio/client/GameSounds.h"

namespace audio {

void MenuAudio::SetMusic(const std::optional<std::string>& music) {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    SoundDefinition* definition = music ? DefinitionSounds::Find(board::SoundDefinitionRef{*music}) : nullptr;
    // Looping follows the lookup: a found definition is set with true, while a missing one gives
    // null and false.
    manager->SetMusic(definition, definition != nullptr);
}

bool MenuAudio::MusicActive() const {
    const AudioManager* manager = AudioManager::Instance();
    // Without a manager the first operand is already true, so the pointer is not dereferenced.
    return !manager || manager->MusicActive();
}

void MenuAudio::SetMusicActive(bool active) {
    if (AudioManager* manager = AudioManager::Instance()) manager->SetMusicActive(active);
}

bool MenuAudio::SoundEffectsActive() const {
    const AudioManager* manager = AudioManager::Instance();
    return !manager || manager->SoundEffectsActive();
}

void MenuAudio::SetSoundEffectsActive(bool active) {
    if (AudioManager* manager = AudioManager::Instance()) manager->SetSoundEffectsActive(active);
}

}  // namespace audio
