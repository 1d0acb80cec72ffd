// SingerDatabase: the cats that can sing, their preferred voices, and the default band.
#pragma once

#include "game/audio/band/MultiTrack.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace band {

struct SingerInfo {
    std::string id;  // lower case, "red"
    std::string name;
    std::string description;
    VoiceType preferredVoice = VoiceType::Soprano;
};

class SingerDatabase {
public:
    static constexpr const char* ResourcePath = "SingerDatabase";
    static constexpr const char* kTemplatePrefix = "SingerPrefabs/singer_";

    // The current run's database, read from ResourcePath on first use (empty, with an error
    // logged, when it is missing or malformed).
    static SingerDatabase& Instance();
    // Replaces the current run's database (tests, tools).
    static void SetInstance(SingerDatabase database);
    // {"singers": [{"id", "name", "description", "preferredVoice"}], "defaultBand": [ids]}; a
    // singer with an unknown voice prefers Soprano. Nothing for text that is not an object.
    static std::optional<SingerDatabase> FromJson(std::string_view text);

    std::vector<SingerInfo> singers;
    std::vector<std::string> defaultBand;

    const SingerInfo* FindInfo(std::string_view id) const;
    // The template's resource name for a known singer; nothing for an unknown one.
    std::optional<std::string> TemplateName(std::string_view id) const;
    // The singer's template asset (inactive, to be copied); null for an unknown singer.
    engine::GameObject* LoadTemplateFromResources(std::string_view id) const;
    std::vector<std::string> GetDefaultBand() const { return defaultBand; }
    // The first of pink, red, green, blue, yellow missing from the default band, capitalised;
    // "Red" when none is missing.
    std::string GetMissingBandMember() const;
};

}  // namespace band
