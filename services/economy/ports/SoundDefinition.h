// SoundDefinition: a sound asset by resource name, and the record of what was played.
#pragma once

#include <string>
#include <vector>

namespace economy {

// Port: filled by game/audio/client (through the SoundPlayer hook), which plays the asset; stand-in: the record below,
// which tests read.
struct SoundDefinition {
    std::string asset;  // "" leaves the event silent

    bool IsEmpty() const { return asset.empty(); }
    // Records the asset's name; a silent definition records nothing.
    void Play() const;
};

// Every sound played since the last Reset, oldest first.
class SoundPlayback {
public:
    static const std::vector<std::string>& Played();
    static void Reset();
};

}  // namespace economy
