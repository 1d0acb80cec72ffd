/*
 * Answers questions about a map's entries from its stubs, their metadata and the bundle info, and
 * converts between positions in the full list (dot indexes) and positions that leave out one class
 * of entry, gates by default. A conversion walks the collection and keeps the answers per
 * collection serial and class, with one cache for each direction. The proxy forms walk the
 * collection the proxy gives and fall back to this database when it gives none. Whether
 * assetBundleInfo is set decides if file name and revision come from a download or from the app's
 * version code.
 */
#include "game/levels/LevelDatabase.h"

#include "game/levels/LevelProxy.h"
#include "engine/device/Application.h"
#include "engine/scene/ObjectCast.h"

#include <charconv>
#include <regex>

namespace levels {

namespace {

// Exact class of the entry's metadata; an entry without metadata never matches.
bool MetaDataIs(ILevelCollection& collection, int index, std::type_index type) {
    const auto metaData = GetLevelMetaData(collection, index);
    if (!metaData) return false;
    const auto& data = *metaData;
    // typeid on the dereferenced object gives its runtime class, so a class derived from the asked
    // one does not match, unlike with the casts in GetGateIndex.
    return std::type_index(typeid(data)) == type;
}

}  // namespace

LevelProxy LevelDatabase::GetLevel(int levelIndex) { return LevelProxy(GetMapAndLevelsIdentifier(), std::vector<int>{levelIndex}); }

int LevelDatabase::GetHumanNumber(const LevelProxy& proxy) const {
    const int index = proxy.Index();
    return index >= 0 && index < NumberOfAvailableLevels() ? levelStubs[index].humanNumber : -1;
}

LevelDifficulty LevelDatabase::GetLevelDifficulty(int levelId) {
    // The order decides: a gate is Normal whatever the modifier or the list says, the modifier can
    // only turn a level Hard, and an entry beyond the list is Normal.
    if (engine::ObjectCast<GateMetaData>(GetLevelMetaData(*this, levelId).get())) return LevelDifficulty::Normal;
    if (levelDifficultyModifier && levelDifficultyModifier->IsLevelHard(GetLevel(levelId))) return LevelDifficulty::Hard;
    if (levelId >= 0 && levelId < static_cast<int>(levelDifficultyList.size())) return levelDifficultyList[levelId];
    return LevelDifficulty::Normal;
}

std::string LevelDatabase::AssetBundleFilename() const {
    if (assetBundleInfo) return assetBundleInfo->Filename.value_or("");
    // With version code 120 this gives "LevelDatabase-android-120.assetbundle".
    return std::string(AssetBundleFilenamePrefix) + std::to_string(engine::Application::versionCode()) + ".assetbundle";
}

std::string LevelDatabase::AssetBundleFilenameForAnalytics() const {
    return assetBundleInfo ? assetBundleInfo->Filename.value_or("") : std::string();
}

std::string LevelDatabase::AssetBundleURL() const { return assetBundleInfo ? assetBundleInfo->Url.value_or("") : std::string(); }

int LevelDatabase::RevisionOfFilename(const std::string& filename) {
    // The number needs four dashes before it and one after: "a-b-c-d-42-x.assetbundle" gives 42.
    // The leading part is greedy, so with more dashes a later number wins:
    // "a-b-c-d-42-7-x.assetbundle" gives 7.
    static const std::regex pattern(R"(.*-.*-.*-.*-([0-9\.]+).*-.*.assetbundle)");
    std::smatch match;
    if (!std::regex_match(filename, match, pattern)) return -1;
    const std::string group = match[1].str();
    int revision = 0;
    const auto [end, error] = std::from_chars(group.data(), group.data() + group.size(), revision);
    // The pattern lets dots through, so the whole group must parse: "4.2" stops at the dot and
    // gives -1, as does a number too large for int.
    if (error != std::errc() || end != group.data() + group.size()) return -1;
    return revision;
}

int LevelDatabase::DatabaseRevision() const {
    // The name built for a shipped database has too few dashes for the pattern, so its revision
    // comes straight from the version code.
    if (!assetBundleInfo) return engine::Application::versionCode();
    return RevisionOfFilename(AssetBundleFilename());
}

double LevelDatabase::GetLevelProgress(const LevelProxy& proxy) const { return GetHumanNumber(proxy) + GetGateProgress(proxy); }

int LevelDatabase::GetGateIndex(int entryIndex) {
    // The raw pointer outlives the temporary shared pointer because the stub keeps the metadata.
    const auto* gate = dynamic_cast<const GateMetaData*>(GetLevelMetaData(*this, entryIndex).get());
    return gate ? gate->gateIndex : -1;
}

LevelStub* LevelDatabase::GetGateStubFromIndex(int gateIndex) {
    for (int i = 0; i < NumberOfAvailableLevels(); ++i) {
        const auto* gate = dynamic_cast<const GateMetaData*>(GetLevelMetaData(*this, i).get());
        // The result points into levelStubs and is valid only until that vector reallocates or is
        // replaced. If several gates carry the index, the first wins.
        if (gate && gate->gateIndex == gateIndex) return &levelStubs[i];
    }
    return nullptr;
}

int LevelDatabase::NonGateIndexToDotIndex(const LevelProxy& proxy, std::optional<std::type_index> metaClass) {
    const int n = proxy.Index();
    if (n < 0) return n;
    // This shared pointer keeps the collection alive during the walk.
    const std::shared_ptr<ILevelCollection> walked = proxy.LevelCollection();
    return NonGateIndexToDotIndexIn(walked ? *walked : *this, n, metaClass.value_or(typeid(GateMetaData)));
}

int LevelDatabase::NonGateIndexToDotIndex(int n, std::type_index metaClass) {
    return n < 0 ? n : NonGateIndexToDotIndexIn(*this, n, metaClass);
}

const int* LevelDatabase::GateAnswers::Find(int index) const {
    if (index >= 0 && index < static_cast<int>(walked.size())) return &walked[index];
    const auto found = past.find(index);
    return found == past.end() ? nullptr : &found->second;
}

void LevelDatabase::GateAnswers::AddWalked(int index, int answer) {
    // Walks count indexes up from 0, so an index is either known or the next one.
    if (index < static_cast<int>(walked.size())) return;
    // An index first asked while past the end can be reached by a later walk if entries were
    // added. Its first answer then moves from past into the list, so callers keep getting the same
    // number.
    const auto earlier = past.find(index);
    walked.push_back(earlier == past.end() ? answer : earlier->second);
    if (earlier != past.end()) past.erase(earlier);
}

int LevelDatabase::NonGateIndexToDotIndexIn(ILevelCollection& collection, int n, std::type_index type) {
    GateAnswers& answers = nonGateIndexToDotIndexCache_[GateCacheKey{collection.CollectionSerial(), type}];
    if (const int* cached = answers.Find(n)) return *cached;
    // One walk answers every index of the collection: the k-th entry that is not of the class is
    // at dot i; an index past them all lies past the end by the count of the class's entries.
    const int count = static_cast<int>(collection.LevelStubs().size());
    int counted = 0;
    int nonGate = 0;
    for (int i = 0; i < count; ++i) {
        if (MetaDataIs(collection, i, type)) {
            ++counted;
            continue;
        }
        // For level, gate, level, level, gate the walk stores 0, 2, 3 for indexes 0, 1, 2. Index 3
        // lies past them and, with two gates counted, gives 3 + 2 = 5.
        answers.AddWalked(nonGate++, i);
    }
    if (const int* cached = answers.Find(n)) return *cached;
    answers.past.emplace(n, n + counted);
    return n + counted;
}

int LevelDatabase::DotIndexToNonGateIndex(const LevelProxy& proxy, std::optional<std::type_index> metaClass) {
    const int d = proxy.Index();
    if (d < 0) return d;
    const std::shared_ptr<ILevelCollection> walked = proxy.LevelCollection();
    ILevelCollection* collection = walked ? walked.get() : this;
    const std::type_index type = metaClass.value_or(typeid(GateMetaData));
    GateAnswers& answers = dotIndexToNonGateIndexCache_[GateCacheKey{collection->CollectionSerial(), type}];
    if (const int* cached = answers.Find(d)) return *cached;
    // One walk answers every dot of the collection: the dot less the entries of the class up to
    // it; a dot past the end less all of them.
    const int count = static_cast<int>(collection->LevelStubs().size());
    int gates = 0;
    for (int i = 0; i < count; ++i) {
        if (MetaDataIs(*collection, i, type)) ++gates;
        // An entry of the class is counted before its own answer is stored: level, gate, level,
        // level, gate gives 0, 0, 1, 2, 2. A gate thus shares the index of the level before it, a
        // gate at dot 0 gives -1, and dot 5 gives 5 - 2 = 3.
        answers.AddWalked(i, i - gates);
    }
    if (const int* cached = answers.Find(d)) return *cached;
    answers.past.emplace(d, d - gates);
    return d - gates;
}

int LevelDatabase::GetRewardAssetIndex(const LevelProxy& proxy) {
    const std::shared_ptr<ILevelCollection> collection = proxy.LevelCollection();
    if (!collection) return 0;
    int ordinal = 0;
    for (const LevelStub& stub : collection->LevelStubs()) {
        // Compares the stored class name, so no metadata is decoded. The match below goes by the
        // stub's own index field, not its place in the list.
        if (stub.metaClassType != RewardLevelMetaData::ClassName) continue;
        if (stub.index == proxy.Index()) return ordinal;
        ++ordinal;
    }
    // Without a match the result is the number of reward entries, one past the last ordinal.
    return ordinal;
}

}  // namespace levels
