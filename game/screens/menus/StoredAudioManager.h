// StoredAudioManager: the music and sound-effect switches kept in the device's stored preferences.
#pragma once

#include "game/screens/menus/MenuServices.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PlayerPrefsStore;
}

namespace menus {

// Both switches start on. Every change is saved at once, so it outlives the run. The music itself
// is only recorded (CurrentMusic) until the game's audio plays it.
class StoredAudioManager final : public IAudioManager {
public:
    static constexpr std::string_view kMusicKey = "MusicActive";
    static constexpr std::string_view kSoundEffectsKey = "SoundEffectsActive";

    explicit StoredAudioManager(std::shared_ptr<engine::PlayerPrefsStore> prefs);

    void SetMusic(const std::optional<std::string>& music) override { currentMusic = music; }
    const std::optional<std::string>& CurrentMusic() const { return currentMusic; }
    bool MusicActive() const override;
    void SetMusicActive(bool active) override;
    bool SoundEffectsActive() const override;
    void SetSoundEffectsActive(bool active) override;

private:
    void Store(std::string_view key, bool active);

    std::shared_ptr<engine::PlayerPrefsStore> prefs;
    std::optional<std::string> currentMusic;
};

}  // namespace menus
