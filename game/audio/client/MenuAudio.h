// The menus' audio port filled by the run's AudioManager: the settings toggles flip its stored
// switches, and a named music plays its definition on a loop.
#pragma once

#include "game/screens/menus/MenuServices.h"

#include <optional>
#include <string>

namespace audio {

// Before the run's AudioManager exists the switches read on and nothing plays.
class MenuAudio final : public menus::IAudioManager {
public:
    // None, an empty or an unknown name stops the music.
    void SetMusic(const std::optional<std::string>& music) override;
    bool MusicActive() const override;
    void SetMusicActive(bool active) override;
    bool SoundEffectsActive() const override;
    void SetSoundEffectsActive(bool active) override;
};

}  // namespace audio
