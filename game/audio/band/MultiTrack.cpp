/*
 * Turns a song's JSON text into a shared MultiTrack and keeps every song that loads for the rest
 * of the engine run. LoadMultiTrack looks in the run's cache first, then checks the path, reads
 * the text and passes it to MultiTrackFromJson, which resolves clip names through the sound
 * assets. Callers asking for the same path share one track object, so a change made through one
 * pointer is seen by all of them.
 */
#include "game/audio/band/MultiTrack.h"

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Resources.h"
#include "game/audio/SoundAssets.h"
#include "runtime/json/MiniJSON.h"

#include <array>
#include <map>
#include <set>

namespace band {

namespace {

// The order must follow the VoiceType enum, because VoiceTypeFromText casts the index of a match
// straight to the enum.
constexpr std::array<std::string_view, kVoiceTypeCount> kVoiceNames = {"Soprano", "Tenor", "Alto", "Bass", "Alternate_Big", "Alternate_Small"};

std::shared_ptr<engine::AudioClip> ClipNamed(const VantrelModules::JSON::Hashtable& table, std::string_view key) {
    const std::string name = table.getString(key);
    if (name.empty()) return nullptr;
    return audio::SoundAssets::Current().Clip(name);
}

// Only successful loads enter songs. A path that failed is tried again on the next call, and
// reported keeps its error from being logged twice.
struct LoadedSongs {
    std::map<std::string, std::shared_ptr<MultiTrack>, std::less<>> songs;
    std::set<std::string, std::less<>> reported;
};

}  // namespace

// The match is exact and case-sensitive: "Tenor" and "1" both give Tenor, while "tenor", "01" and
// "6" give nothing.
std::optional<VoiceType> VoiceTypeFromText(std::string_view text) {
    for (int i = 0; i < kVoiceTypeCount; ++i)
        if (kVoiceNames[static_cast<std::size_t>(i)] == text || std::to_string(i) == text) return static_cast<VoiceType>(i);
    return std::nullopt;
}

std::shared_ptr<MultiTrack> MultiTrackFromJson(std::string_view text, std::string* error) {
    VantrelModules::JSON::HashtablePtr table = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(text);
    if (!table) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    auto track = std::make_shared<MultiTrack>();
    track->id = table->getString("id");
    track->mouthThreshold = static_cast<float>(table->getDouble("mouthThreshold", 0.1));
    track->delayBeforeTitle = static_cast<float>(table->getDouble("delayBeforeTitle", 0.0));
    track->backgroundAudio = ClipNamed(*table, "backgroundAudio");
    if (VantrelModules::JSON::ArrayListPtr voices = table->getArrayList("voices")) {
        for (const auto& entry : *voices) {
            // Empty places count towards the limit too, so the index of an entry in the JSON array
            // remains its VoiceType number.
            if (track->voices.size() == static_cast<std::size_t>(kVoiceTypeCount)) break;
            VantrelModules::JSON::HashtablePtr voice = entry.tryHashtable();
            // A voice without a clip keeps its place, empty. Filled in place: a temporary voice here
            // makes g++ warn that its clip may be destroyed uninitialised.
            std::optional<MultiTrack::Voice>& added = track->voices.emplace_back();
            std::shared_ptr<engine::AudioClip> clip = voice ? ClipNamed(*voice, "clip") : nullptr;
            // Leaving here keeps the empty optional already appended. Skipping the entry
            // altogether would shift later parts to the wrong voice type.
            if (!clip) continue;
            added.emplace();
            added->clip = std::move(clip);
            added->audioStartTime = static_cast<float>(voice->getDouble("audioStartTime", 0.0));
        }
    }
    return track;
}

std::shared_ptr<MultiTrack> LoadMultiTrack(const std::string& path) {
    LoadedSongs& loaded = engine::Engine::Current().RunState<LoadedSongs>();
    if (auto it = loaded.songs.find(path); it != loaded.songs.end()) return it->second;
    std::string error = "no such song";
    std::shared_ptr<MultiTrack> track;
    // The path is checked before any read, and the preset error text stands when the path is fine
    // but no asset is found.
    if (!engine::ResourceStore::IsSafePath(path)) {
        error = "unsafe path";
    } else if (auto asset = engine::Resources::LoadText(path)) {
        track = MultiTrackFromJson(asset->text, &error);
    }
    if (!track) {
        if (loaded.reported.insert(path).second) engine::Debug::LogError("MultiTrack \"" + path + "\": " + error);
        return nullptr;
    }
    loaded.songs[path] = track;
    return track;
}

}  // namespace band
