// The audio switches in stored preferences.
#include "game/screens/menus/StoredAudioManager.h"

#include "engine/storage/PlayerPrefs.h"

#include <stdexcept>

namespace menus {

// Keeps each switch as an integer in the preferences, 1 for on and 0 for off; reads go to the
// store each time and both setters write through Store.
StoredAudioManager::StoredAudioManager(std::shared_ptr<engine::PlayerPrefsStore> prefs) : prefs(std::move(prefs)) {
    // `this->` matters: the plain name is the parameter, which the move has just emptied.
    if (!this->prefs) throw std::invalid_argument("StoredAudioManager needs a preferences store");
}

bool StoredAudioManager::MusicActive() const { return prefs->GetInt(kMusicKey, 1) != 0; }
void StoredAudioManager::SetMusicActive(bool active) { Store(kMusicKey, active); }
bool StoredAudioManager::SoundEffectsActive() const { return prefs->GetInt(kSoundEffectsKey, 1) != 0; }
void StoredAudioManager::SetSoundEffectsActive(bool active) { Store(kSoundEffectsKey, active); }

void StoredAudioManager::Store(std::string_view key, bool active) {
    prefs->SetInt(key, active ? 1 : 0);
    prefs->Save();
}

}  // namespace menus
