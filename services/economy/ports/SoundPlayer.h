// The player behind economy::SoundDefinition::Play: once installed, each played asset is handed to
// it as well as recorded. Main thread only.
// Port: filled by game/audio/client (AudioClientSystemBuilder); stand-in: the record of SoundPlayback.
#pragma once

#include <functional>
#include <string>

namespace economy {

using SoundAssetPlayer = std::function<void(const std::string& asset)>;
// None removes the player; the record goes on either way.
void SetSoundAssetPlayer(SoundAssetPlayer player);

}  // namespace economy
