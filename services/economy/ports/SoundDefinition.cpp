// The record of played sounds.
#include "services/economy/ports/SoundDefinition.h"

#include "services/economy/ports/SoundPlayer.h"

namespace economy {

namespace {
// A function-local static is built on first use, so a Play during static initialisation elsewhere
// still finds it ready.
std::vector<std::string>& Record() {
    static std::vector<std::string> played;
    return played;
}
SoundAssetPlayer& Player() {
    static SoundAssetPlayer player;
    return player;
}
}  // namespace

void SetSoundAssetPlayer(SoundAssetPlayer player) { Player() = std::move(player); }

void SoundDefinition::Play() const {
    if (IsEmpty()) return;
    Record().push_back(asset);
    // An empty std::function tests false here; calling it would throw std::bad_function_call. The
    // name is already recorded by then.
    if (const SoundAssetPlayer& player = Player()) player(asset);
}

const std::vector<std::string>& SoundPlayback::Played() { return Record(); }
void SoundPlayback::Reset() { Record().clear(); }

}  // namespace economy
