// The record of played sounds.
#include "services/economy/ports/SoundDefinition.h"

namespace economy {

namespace {
std::vector<std::string>& Record() {
    static std::vector<std::string> played;
    return played;
}
}  // namespace

void SoundDefinition::Play() const {
    if (!IsEmpty()) Record().push_back(asset);
}

const std::vector<std::string>& SoundPlayback::Played() { return Record(); }
void SoundPlayback::Reset() { Record().clear(); }

}  // namespace economy
