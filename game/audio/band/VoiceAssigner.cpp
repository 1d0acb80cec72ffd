/*
 * Copies the track's voices that have a clip into a map by type; each grab erases what it returns,
 * so no part goes out twice.
 */
#include "game/audio/band/VoiceAssigner.h"

namespace band {

VoiceAssigner::VoiceAssigner(const MultiTrack& track) {
    for (std::size_t i = 0; i < track.voices.size() && i < static_cast<std::size_t>(kVoiceTypeCount); ++i)
        if (track.voices[i] && track.voices[i]->clip) available.emplace(static_cast<VoiceType>(i), *track.voices[i]);
}

std::optional<MultiTrack::Voice> VoiceAssigner::GrabVoice(VoiceType preferred) {
    if (available.empty()) return std::nullopt;
    int type = static_cast<int>(preferred);
    // Goes round the types once at most: from the last type, the modulo continues at 0 and ends
    // just before the start.
    for (int tried = 0; tried < kVoiceTypeCount; ++tried, type = (type + 1) % kVoiceTypeCount) {
        auto it = available.find(static_cast<VoiceType>(type));
        if (it == available.end()) continue;
        MultiTrack::Voice voice = it->second;
        available.erase(it);
        return voice;
    }
    return std::nullopt;
}

}  // namespace band
