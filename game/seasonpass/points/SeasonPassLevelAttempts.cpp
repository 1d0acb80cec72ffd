/*
 * Counts how many attempts a player has made at the latest level of each map instance and keeps
 * the counts in persisted user settings. A started level attempt is watched until its first used
 * move; that event reaches CountAttempt, which resolves the level's map entity, updates the record
 * under its encoded key and saves. The registries decide which instance a map type currently has
 * and which types are left out, while ShouldCount is the shared gate for counting and for outside
 * queries. Records convert to and from a JSON tree and can be merged with another copy.
 */
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"

#include <algorithm>

#include "runtime/json/MiniJSON.h"

namespace VantrelModules::SeasonPass {

namespace lp = PuzzleCore::LevelPlaying;

// The text serves as the map key, so two entities match only if they encode to identical text.
// Changing the property order or the null form of the guid would orphan records already stored.
std::string EncodeMapEntityKey(const MapEntity& entity) {
    auto table = JSON::Hashtable::Make();
    table->set("type", entity.Type);
    table->set("guid", entity.GUID ? JSON::JsonValue(*entity.GUID) : JSON::JsonValue(nullptr));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

std::optional<MapEntity> DecodeMapEntityKey(std::string_view key) {
    const JSON::HashtablePtr table = JSON::MiniJSON::jsonDecode(key).tryHashtable();
    if (!table) return std::nullopt;
    const JSON::JsonValue* type = table->find("type");
    if (!type || !type->isString()) return std::nullopt;
    MapEntity entity{type->asString(), std::nullopt};
    // A guid that is null, absent or not a string leaves GUID empty, so an entity encoded without
    // one survives the round trip.
    if (const JSON::JsonValue* guid = table->find("guid"); guid && guid->isString()) entity.GUID = guid->asString();
    return entity;
}

namespace {

JSON::JsonValue IntList(const std::vector<std::int32_t>& values) {
    auto list = JSON::ArrayList::Make();
    for (std::int32_t value : values) list->push_back(value);
    return list;
}

}  // namespace

JSON::JsonValue LevelAttemptsState::ToTree() const {
    auto data = JSON::Hashtable::Make();
    for (const auto& [key, record] : Data)
        data->set(key, JSON::Hashtable::Make({{"latestLevelHumanNumber", record.LatestLevelHumanNumber},
                                              {"latestLevelAttempts", record.LatestLevelNumberOfAttempts},
                                              {"alreadyCompletedLevels", IntList(record.AlreadyCompletedLevels)}}));
    return JSON::Hashtable::Make({{"mapEntityAttemptsData", data}});
}

// A tree that isn't an object, or a single entry that isn't one, rejects the whole state with
// null. A missing data table is accepted as an empty state.
std::shared_ptr<LevelAttemptsState> LevelAttemptsState::FromTree(const JSON::JsonValue& tree) {
    const JSON::HashtablePtr table = tree.tryHashtable();
    if (!table) return nullptr;
    auto state = std::make_shared<LevelAttemptsState>();
    const JSON::HashtablePtr data = table->getHashtable("mapEntityAttemptsData");
    if (!data) return state;
    for (const auto& [key, value] : *data) {
        const JSON::HashtablePtr entry = value.tryHashtable();
        if (!entry) return nullptr;
        MapEntityAttempts record;
        // The fallbacks equal those of a fresh record, where -1 means no level has been counted
        // yet.
        record.LatestLevelHumanNumber = entry->getInt("latestLevelHumanNumber", -1);
        record.LatestLevelNumberOfAttempts = entry->getInt("latestLevelAttempts", 0);
        if (const JSON::ArrayListPtr completed = entry->getArrayList("alreadyCompletedLevels"))
            for (const JSON::JsonValue& level : *completed)
                if (auto number = level.tryInt()) record.AlreadyCompletedLevels.push_back(*number);
        state->Data[key] = std::move(record);
    }
    return state;
}

Vantrel::SettingsDescriptor LevelAttemptsState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<LevelAttemptsState>(
        SettingsProvider(), [](const LevelAttemptsState& state) { return state.ToTree(); },
        [](const JSON::JsonValue& tree) { return FromTree(tree); });
}

// Keys known only to this state stay untouched. The result may hold several instances of one map
// type until CountAttempt next opens a new one of that type.
void LevelAttemptsState::MergeFromOther(const LevelAttemptsState& newest, const LevelAttemptsState*) {
    for (const auto& [key, other] : newest.Data) {
        auto found = Data.find(key);
        if (found == Data.end()) {
            Data.emplace(key, other);
            continue;
        }
        MapEntityAttempts& mine = found->second;
        if (mine.LatestLevelHumanNumber == other.LatestLevelHumanNumber) {
            // Taking the maximum instead of the sum makes repeated merges harmless: 3 and 5
            // attempts give 5, and merging the same copy again still gives 5.
            mine.LatestLevelNumberOfAttempts = std::max(mine.LatestLevelNumberOfAttempts, other.LatestLevelNumberOfAttempts);
        } else {
            mine.LatestLevelHumanNumber = other.LatestLevelHumanNumber;
            mine.LatestLevelNumberOfAttempts = other.LatestLevelNumberOfAttempts;
        }
        for (std::int32_t level : other.AlreadyCompletedLevels)
            if (std::find(mine.AlreadyCompletedLevels.begin(), mine.AlreadyCompletedLevels.end(), level) == mine.AlreadyCompletedLevels.end())
                mine.AlreadyCompletedLevels.push_back(level);
    }
}

// When two providers report the same map type, the one registered first answers.
std::shared_ptr<IMapEntityDataProvider> MapEntityDataProviderRegistry::Find(const std::string& mapType) {
    for (const auto& provider : providers)
        if (provider->MapType() == mapType) return provider;
    return nullptr;
}

// A type without a provider gets one fixed guid, so its levels share a single record that no new
// instance replaces. Registering a provider later changes the key and starts another record.
MapEntity MapEntityDataProviderRegistry::GetMapEntity(const LevelFacts& level) {
    if (const auto provider = Find(level.mapType)) return MapEntity{level.mapType, provider->GetCurrentGUID()};
    return MapEntity{level.mapType, std::string(NoInstances)};
}

bool MapEntityDataProviderRegistry::ShouldStoreAlreadyCompletedLevels(const MapEntity& entity) {
    const auto provider = Find(entity.Type);
    return provider && provider->ShouldStoreAlreadyCompletedLevels();
}

// Only the type is compared, so an exclusion covers every instance of that map.
bool MapEntityExcludedMapTypesRegistry::IsExcluded(const MapEntity& entity) {
    return std::find(excluded.begin(), excluded.end(), entity.Type) != excluded.end();
}

FirstMoveUsedOnLevelListener::FirstMoveUsedOnLevelListener(lp::IPlayFlowEvents& playFlowEvents)
    : created(playFlowEvents.PlayFlowCreated().Subscribe([this](std::shared_ptr<lp::ICorePlayFlow> flow) {
          // The listener lives for the whole run, longer than any flow.
          (void)flow->LevelStartedHook().Register([this](lp::AttemptPtr attempt) -> Fibers::Coroutine {
              Watch(attempt);
              return {};
          });
      })) {}

// The old subscription is dropped before the null checks, so an attempt without a game leaves
// nothing watched rather than the previous attempt.
void FirstMoveUsedOnLevelListener::Watch(const std::shared_ptr<lp::ILevelAttempt>& attempt) {
    moves.Unsubscribe();
    const auto game = attempt ? attempt->GameImplementation() : nullptr;
    if (!game) return;
    moves = game->MovesUsed().Subscribe([this, level = attempt->LevelProxy()](std::int32_t movesUsed) {
        // Zero moves don't count as a start. The connection check also ignores a call arriving
        // while Subscribe is still running, before its result is stored in moves.
        if (movesUsed < 1 || !moves.Connected()) return;
        // Copied to a local because unsubscribing may release the callback together with its
        // captured level.
        const levels::LevelProxy played = level;
        moves.Unsubscribe();
        firstMoveUsed(played);
    });
}

SeasonPassLevelAttempts::SeasonPassLevelAttempts(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                 std::shared_ptr<Vantrel::IUserSettingsGetter<LevelAttemptsState>> state,
                                                 std::shared_ptr<IMapEntityDataProviderRegistry> providers,
                                                 std::shared_ptr<IMapEntityExcludedMapTypesRegistry> excluded,
                                                 std::shared_ptr<ILevelReader> reader, FirstMoveUsedOnLevelListener& listener)
    : userSettings(std::move(userSettings)),
      state(std::move(state)),
      providers(std::move(providers)),
      excluded(std::move(excluded)),
      reader(std::move(reader)),
      firstMove(listener.FirstMoveUsed().Subscribe([this](levels::LevelProxy level) { CountAttempt(level); })) {}

// Fetched from the getter on each call, so callers work on the state it currently hands out
// instead of a reference kept from earlier.
std::map<std::string, MapEntityAttempts>& SeasonPassLevelAttempts::Data() { return state->Get()->Data; }

// Refuses completed levels, excluded map types and levels listed as completed in the instance's
// record. An instance without a record passes, since nothing has been counted there yet.
bool SeasonPassLevelAttempts::ShouldCount(const LevelFacts& level) {
    if (level.completed) return false;
    const MapEntity entity = providers->GetMapEntity(level);
    if (excluded->IsExcluded(entity)) return false;
    const auto& data = Data();
    const auto found = data.find(EncodeMapEntityKey(entity));
    if (found == data.end()) return true;
    const auto& completed = found->second.AlreadyCompletedLevels;
    return std::find(completed.begin(), completed.end(), level.humanNumber) == completed.end();
}

// Three first moves on level 7 leave the record at 7 with count 3. A first move on level 8 then
// sets it to 8 with count 1, and 7 joins the completed list if the map's provider asks for that.
void SeasonPassLevelAttempts::CountAttempt(const levels::LevelProxy& proxy) {
    const LevelFacts level = reader->Read(proxy);
    if (!ShouldCount(level)) return;
    const MapEntity entity = providers->GetMapEntity(level);
    const std::string key = EncodeMapEntityKey(entity);
    auto& data = Data();
    if (!data.contains(key)) {
        // A new instance of the map: the counts of its earlier instances are of no more use.
        std::erase_if(data, [&](const auto& entry) {
            // Keys that can't be decoded are left in place, as their map type is unknown.
            const auto decoded = DecodeMapEntityKey(entry.first);
            return decoded && decoded->Type == entity.Type;
        });
        data[key] = MapEntityAttempts{};
    }
    MapEntityAttempts& record = data[key];
    if (record.LatestLevelHumanNumber == level.humanNumber) {
        ++record.LatestLevelNumberOfAttempts;
    } else {
        // Moving on to a higher number is taken as proof that the previous level was completed.
        // The -1 of a fresh record must not enter the list, and stepping back to a lower number
        // proves nothing.
        if (providers->ShouldStoreAlreadyCompletedLevels(entity) && record.LatestLevelHumanNumber != -1 &&
            record.LatestLevelHumanNumber < level.humanNumber)
            record.AlreadyCompletedLevels.push_back(record.LatestLevelHumanNumber);
        record.LatestLevelHumanNumber = level.humanNumber;
        record.LatestLevelNumberOfAttempts = 1;
    }
    userSettings->SaveLocalSettings();
}

// Looks the record up with find, so asking for a count never creates an entry.
int SeasonPassLevelAttempts::GetNumberOfAttempts(const levels::LevelProxy& proxy) {
    const LevelFacts level = reader->Read(proxy);
    const auto& data = Data();
    const auto found = data.find(EncodeMapEntityKey(providers->GetMapEntity(level)));
    if (found == data.end()) return 1;
    // Another level's count would make the previews of this level wrong.
    return found->second.LatestLevelHumanNumber == level.humanNumber ? found->second.LatestLevelNumberOfAttempts : 0;
}

void SeasonPassLevelAttempts::Clear() {
    Data().clear();
    userSettings->SaveLocalSettings();
}

// The listener must exist before the attempts object, whose constructor subscribes to it. It is
// held by pointer, so the address captured in its callbacks stays valid when the returned struct
// is moved.
SeasonPassLevelAttemptsSystem BuildSeasonPassLevelAttempts(lp::IPlayFlowEvents& playFlowEvents,
                                                           std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                           Vantrel::IUserSettingsGetterFactory& getters, std::shared_ptr<ILevelReader> reader) {
    SeasonPassLevelAttemptsSystem system;
    system.Listener = std::make_unique<FirstMoveUsedOnLevelListener>(playFlowEvents);
    auto providers = std::make_shared<MapEntityDataProviderRegistry>();
    auto excluded = std::make_shared<MapEntityExcludedMapTypesRegistry>();
    system.LevelAttempts = std::make_shared<SeasonPassLevelAttempts>(std::move(userSettings), getters.GetUserSettings<LevelAttemptsState>(),
                                                                     providers, excluded, std::move(reader), *system.Listener);
    // These are the same objects the attempts object uses, so providers and exclusions registered
    // after this call still take effect. Both registries start out empty.
    system.DataProviders = providers;
    system.ExcludedMapTypes = excluded;
    return system;
}

}  // namespace VantrelModules::SeasonPass
