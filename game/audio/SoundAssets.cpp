/*
 * Loads clips and sound definitions on first request and answers later requests from maps that
 * live as long as the engine run. A definition is parsed from its text, and each clip it names is
 * fetched through Clip, so definitions naming the same clip share one object. Failed loads are
 * remembered as well as successful ones.
 */
#include "game/audio/SoundAssets.h"

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"

namespace audio {

SoundAssets& SoundAssets::Current() { return engine::Engine::Current().RunState<SoundAssets>(); }

// The "clip:" and "def:" prefixes keep a clip and a definition of the same name from silencing
// each other's error.
void SoundAssets::ErrorOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second) engine::Debug::LogError(message);
}

std::shared_ptr<engine::AudioClip> SoundAssets::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<engine::AudioClip> clip;
    engine::ResourceStore store(engine::Engine::Current().application().dataPath);
    const std::string path = kClipFolder + name;
    if (!engine::ResourceStore::IsSafePath(path)) {
        ErrorOnce("clip:" + name, "Sound clip \"" + name + "\" has an unsafe name");
    } else if (auto bytes = store.LoadBytes(path, ".wav")) {
        engine::WavReadResult read = engine::ReadWav(name, *bytes);
        if (read.clip)
            clip = read.clip;
        else
            ErrorOnce("clip:" + name, read.error);
    } else {
        ErrorOnce("clip:" + name, "Sound clip \"" + name + "\" not found");
    }
    // A null is stored too, so a missing clip is not looked for again in this run unless Put
    // replaces the entry.
    clips_[name] = clip;
    return clip;
}

std::shared_ptr<SoundDefinition> SoundAssets::Definition(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = definitions_.find(path); it != definitions_.end()) return it->second;
    std::shared_ptr<SoundDefinition> definition;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        ErrorOnce("def:" + path, "Sound definition \"" + path + "\" not found");
    } else {
        std::string error;
        auto value = engine::AssetValue::Parse(text->text, &error);
        std::optional<SoundDefinition> read;
        // The callback captures this, which is fine because FromAsset uses it only during the call
        // and does not keep it.
        if (value) read = SoundDefinition::FromAsset(*value, [this](const std::string& clip) { return Clip(clip); }, &error);
        if (read)
            definition = std::make_shared<SoundDefinition>(std::move(*read));
        else
            ErrorOnce("def:" + path, "Sound definition \"" + path + "\" is malformed: " + error);
    }
    definitions_[path] = definition;
    return definition;
}

}  // namespace audio
