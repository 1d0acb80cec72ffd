/*
 * Describes the two engine audio components and then the two game ones to the registry it is
 * given, and keeps no state.
 */
#include "game/audio/RegisterGameAudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AudioAnalyser.h"
#include "game/audio/DucklingGrooveScaler.h"

namespace audio {

void RegisterGameAudioComponents(engine::ComponentRegistry& registry) {
    registry.Describe<engine::AudioSource>();
    registry.Describe<engine::AudioListener>();
    registry.Describe<AudioAnalyser>();
    registry.Describe<DucklingGrooveScaler>();
}

}  // namespace audio
