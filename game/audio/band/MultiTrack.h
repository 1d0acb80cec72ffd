// MultiTrack: a song sung in parts, one clip per voice type with the time that part starts, over a
// background track; and the voice types singers prefer.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace band {

enum class VoiceType { Soprano = 0, Tenor = 1, Alto = 2, Bass = 3, Alternate_Big = 4, Alternate_Small = 5 };
constexpr int kVoiceTypeCount = 6;

// "Tenor" or "3"; nothing for any other text.
std::optional<VoiceType> VoiceTypeFromText(std::string_view text);

struct MultiTrack {
    struct Voice {
        std::shared_ptr<engine::AudioClip> clip;
        // Seconds into the song at which this part starts singing.
        float audioStartTime = 0.0f;
    };

    std::string id;
    // Index i is the part of VoiceType i; a missing part is nothing.
    std::vector<std::optional<Voice>> voices;
    std::shared_ptr<engine::AudioClip> backgroundAudio;
    float mouthThreshold = 0.1f;
    float delayBeforeTitle = 0.0f;
};

// A song from its JSON form: {"id", "voices": [{"clip", "audioStartTime"} or null, ...],
// "backgroundAudio", "mouthThreshold", "delayBeforeTitle"}; clips are names under the sound
// clips folder. More than six voices are dropped; a clip that cannot be read leaves its part out.
// Nothing, with `error` set, for text that is not such an object.
std::shared_ptr<MultiTrack> MultiTrackFromJson(std::string_view text, std::string* error = nullptr);

// The song at a resource path ("Music/TitleSong"), read once per run; null, with an error logged
// once, when it is missing, unsafe or malformed.
std::shared_ptr<MultiTrack> LoadMultiTrack(const std::string& path);

}  // namespace band
