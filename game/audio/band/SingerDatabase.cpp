/*
 * Holds the singers and default band of the current engine run, read from a JSON resource the
 * first time they are asked for. Singers are looked up by id, and a known id leads on to the name
 * of its template asset. Instance and SetInstance work on the same per-run slot, so a database set
 * before the first Instance call prevents the resource from being read.
 */
#include "game/audio/band/SingerDatabase.h"

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/storage/Resources.h"
#include "runtime/json/MiniJSON.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace band {

namespace {

// The optional tells a database not read yet from one that was read and is empty.
struct CurrentDatabase {
    std::optional<SingerDatabase> database;
};

}  // namespace

SingerDatabase& SingerDatabase::Instance() {
    CurrentDatabase& current = engine::Engine::Current().RunState<CurrentDatabase>();
    if (!current.database) {
        std::optional<SingerDatabase> read;
        if (auto asset = engine::Resources::LoadText(ResourcePath)) read = FromJson(asset->text);
        if (!read) engine::Debug::LogError(std::string("SingerDatabase: \"") + ResourcePath + "\" is missing or malformed; no singers");
        // A failed read stores an empty database, so later calls neither try the resource again
        // nor repeat the error.
        current.database = read ? std::move(*read) : SingerDatabase{};
    }
    return *current.database;
}

// Pointers from FindInfo point into the singers vector being replaced, so none may be kept across
// this call.
void SingerDatabase::SetInstance(SingerDatabase database) {
    engine::Engine::Current().RunState<CurrentDatabase>().database = std::move(database);
}

std::optional<SingerDatabase> SingerDatabase::FromJson(std::string_view text) {
    VantrelModules::JSON::HashtablePtr table = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(text);
    if (!table) return std::nullopt;
    SingerDatabase database;
    if (auto singers = table->getArrayList("singers")) {
        for (const auto& entry : *singers) {
            auto singer = entry.tryHashtable();
            // An entry that is not an object is skipped, and the singers around it are still read.
            if (!singer) continue;
            SingerInfo info{singer->getString("id"), singer->getString("name"), singer->getString("description"), VoiceType::Soprano};
            // The voice may be text or a number: "Bass", "3" and 3 all give Bass, while 6 is out
            // of range and leaves Soprano.
            const auto voice = singer->get("preferredVoice");
            if (const std::string* name = voice.tryString()) info.preferredVoice = VoiceTypeFromText(*name).value_or(VoiceType::Soprano);
            else if (auto n = voice.tryInt(); n && *n >= 0 && *n < kVoiceTypeCount) info.preferredVoice = static_cast<VoiceType>(*n);
            database.singers.push_back(std::move(info));
        }
    }
    // Ids are taken in order without checking them against the singers, and entries that are not
    // text are dropped.
    if (auto band = table->getArrayList("defaultBand"))
        for (const auto& id : *band)
            if (const std::string* s = id.tryString()) database.defaultBand.push_back(*s);
    return database;
}

// Ids compare exactly, and the first of two equal ids wins. The pointer stays valid only while the
// singers vector is unchanged.
const SingerInfo* SingerDatabase::FindInfo(std::string_view id) const {
    auto it = std::find_if(singers.begin(), singers.end(), [&](const SingerInfo& s) { return s.id == id; });
    return it == singers.end() ? nullptr : &*it;
}

// The name is built from the prefix and the stored id, so "red" gives "SingerPrefabs/singer_red"
// once it is known to exist.
std::optional<std::string> SingerDatabase::TemplateName(std::string_view id) const {
    const SingerInfo* info = FindInfo(id);
    if (!info) return std::nullopt;
    return kTemplatePrefix + info->id;
}

engine::GameObject* SingerDatabase::LoadTemplateFromResources(std::string_view id) const {
    const std::optional<std::string> name = TemplateName(id);
    // An id comes from the data, so it is checked before it becomes part of a path.
    if (!name || !engine::ResourceStore::IsSafePath(*name)) return nullptr;
    return engine::LoadTemplateAsset(*name);
}

std::string SingerDatabase::GetMissingBandMember() const {
    static constexpr std::array<std::string_view, 5> kCandidates = {"pink", "red", "green", "blue", "yellow"};
    for (std::string_view candidate : kCandidates) {
        if (std::find(defaultBand.begin(), defaultBand.end(), candidate) != defaultBand.end()) continue;
        std::string name(candidate);
        // Ids are lower case, so the capital is added only after the comparison. The cast to
        // unsigned char is needed because toupper is undefined for negative char values.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    }
    return "Red";
}

}  // namespace band
