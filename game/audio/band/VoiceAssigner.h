// VoiceAssigner: hands out a song's parts to singers, each part once, by preferred voice type.
#pragma once

#include "game/audio/band/MultiTrack.h"

#include <map>
#include <optional>

namespace band {

class VoiceAssigner {
public:
    explicit VoiceAssigner(const MultiTrack& track);
    // The preferred type when it is still free, else the next free one, wrapping after
    // Alternate_Small to Soprano; nothing once every part is given.
    std::optional<MultiTrack::Voice> GrabVoice(VoiceType preferred);

    std::map<VoiceType, MultiTrack::Voice> available;
};

}  // namespace band
