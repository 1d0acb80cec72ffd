// SoundAssets: clips and sound definitions read from the data folder and kept for the run.
// Definitions are JSON under "Sounds/<name>" (the names the sound database holds, "Sounds/aim");
// clips are 16-bit PCM WAV files under "Sounds/Clips/<clip>.wav".
#pragma once

#include "game/audio/SoundDefinition.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace audio {

class SoundAssets {
public:
    static constexpr const char* kClipFolder = "Sounds/Clips/";

    // The current engine's assets.
    static SoundAssets& Current();

    // The clip, read once; null with an error logged once when it is missing or unreadable.
    std::shared_ptr<engine::AudioClip> Clip(const std::string& name);
    // The definition at a resource path, read once and kept (it carries its cool-down and sequence
    // state); null for an empty path, and null with an error logged once when missing or malformed.
    std::shared_ptr<SoundDefinition> Definition(const std::string& path);
    // Puts a clip or definition in place without files (tests, tools).
    void Put(const std::string& clipName, std::shared_ptr<engine::AudioClip> clip) { clips_[clipName] = std::move(clip); }
    void Put(const std::string& path, std::shared_ptr<SoundDefinition> definition) { definitions_[path] = std::move(definition); }

private:
    void ErrorOnce(const std::string& key, const std::string& message);

    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<SoundDefinition>> definitions_;
    std::set<std::string> reported_;
};

}  // namespace audio
