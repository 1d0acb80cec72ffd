#include "game/levels/LevelDatabase.h"

#include "game/levels/LevelProxy.h"
#include "engine/device/Application.h"

#include <charconv>
#include <regex>

namespace levels {

namespace {

// Exact class of the entry's metadata; an entry without metadata never matches.
bool MetaDataIs(ILevelCollection& collection, int index, std::type_index type) {
    const auto metaData = GetLevelMetaData(collection, index);
    if (!metaData) return false;
    const auto& data = *metaData;
    return std::type_index(typeid(data)) == type;
}

}  // namespace

LevelProxy LevelDatabase::GetLevel(int levelIndex) { return LevelProxy(GetMapAndLevelsIdentifier(), std::vector<int>{levelIndex}); }

int LevelDatabase::GetHumanNumber(const LevelProxy& proxy) const {
    const int index = proxy.Index();
    return index >= 0 && index < NumberOfAvailableLevels() ? levelStubs[index].humanNumber : -1;
}

LevelDifficulty LevelDatabase::GetLevelDifficulty(int levelId) {
    if (dynamic_cast<const GateMetaData*>(GetLevelMetaData(*this, levelId).get())) return LevelDifficulty::Normal;
    if (levelDifficultyModifier && levelDifficultyModifier->IsLevelHard(GetLevel(levelId))) return LevelDifficulty::Hard;
    if (levelId >= 0 && levelId < static_cast<int>(levelDifficultyList.size())) return levelDifficultyList[levelId];
    return LevelDifficulty::Normal;
}

std::string LevelDatabase::AssetBundleFilename() const {
    if (assetBundleInfo) return assetBundleInfo->Filename.value_or("");
    return std::string(AssetBundleFilenamePrefix) + std::to_string(engine::Application::versionCode()) + ".assetbundle";
}

std::string LevelDatabase::AssetBundleFilenameForAnalytics() const {
    return assetBundleInfo ? assetBundleInfo->Filename.value_or("") : std::string();
}

std::string LevelDatabase::AssetBundleURL() const { return assetBundleInfo ? assetBundleInfo->Url.value_or("") : std::string(); }

int LevelDatabase::RevisionOfFilename(const std::string& filename) {
    static const std::regex pattern(R"(.*-.*-.*-.*-([0-9\.]+).*-.*.assetbundle)");
    std::smatch match;
    if (!std::regex_match(filename, match, pattern)) return -1;
    const std::string group = match[1].str();
    int revision = 0;
    const auto [end, error] = std::from_chars(group.data(), group.data() + group.size(), revision);
    if (error != std::errc() || end != group.data() + group.size()) return -1;
    return revision;
}

int LevelDatabase::DatabaseRevision() const {
    if (!assetBundleInfo) return engine::Application::versionCode();
    return RevisionOfFilename(AssetBundleFilename());
}

double LevelDatabase::GetLevelProgress(const LevelProxy& proxy) const { return GetHumanNumber(proxy) + GetGateProgress(proxy); }

int LevelDatabase::GetGateIndex(int entryIndex) {
    const auto* gate = dynamic_cast<const GateMetaData*>(GetLevelMetaData(*this, entryIndex).get());
    return gate ? gate->gateIndex : -1;
}

LevelStub* LevelDatabase::GetGateStubFromIndex(int gateIndex) {
    for (int i = 0; i < NumberOfAvailableLevels(); ++i) {
        const auto* gate = dynamic_cast<const GateMetaData*>(GetLevelMetaData(*this, i).get());
        if (gate && gate->gateIndex == gateIndex) return &levelStubs[i];
    }
    return nullptr;
}

int LevelDatabase::NonGateIndexToDotIndex(const LevelProxy& proxy, std::optional<std::type_index> metaClass) {
    const int n = proxy.Index();
    if (n < 0) return n;
    const std::shared_ptr<ILevelCollection> walked = proxy.LevelCollection();
    return NonGateIndexToDotIndexIn(walked ? *walked : *this, n, metaClass.value_or(typeid(GateMetaData)));
}

int LevelDatabase::NonGateIndexToDotIndex(int n, std::type_index metaClass) {
    return n < 0 ? n : NonGateIndexToDotIndexIn(*this, n, metaClass);
}

int LevelDatabase::NonGateIndexToDotIndexIn(ILevelCollection& collection, int n, std::type_index type) {
    const GateCacheKey key{collection.CollectionSerial(), n, type};
    if (const auto cached = nonGateIndexToDotIndexCache_.find(key); cached != nonGateIndexToDotIndexCache_.end())
        return cached->second;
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
        nonGateIndexToDotIndexCache_.emplace(GateCacheKey{collection.CollectionSerial(), nonGate++, type}, i);
    }
    if (const auto cached = nonGateIndexToDotIndexCache_.find(key); cached != nonGateIndexToDotIndexCache_.end())
        return cached->second;
    nonGateIndexToDotIndexCache_.emplace(key, n + counted);
    return n + counted;
}

int LevelDatabase::DotIndexToNonGateIndex(const LevelProxy& proxy, std::optional<std::type_index> metaClass) {
    const int d = proxy.Index();
    if (d < 0) return d;
    const std::shared_ptr<ILevelCollection> walked = proxy.LevelCollection();
    ILevelCollection* collection = walked ? walked.get() : this;
    const std::type_index type = metaClass.value_or(typeid(GateMetaData));
    const GateCacheKey key{collection->CollectionSerial(), d, type};
    if (const auto cached = dotIndexToNonGateIndexCache_.find(key); cached != dotIndexToNonGateIndexCache_.end())
        return cached->second;
    // One walk answers every dot of the collection: the dot less the entries of the class up to
    // it; a dot past the end less all of them.
    const int count = static_cast<int>(collection->LevelStubs().size());
    int gates = 0;
    for (int i = 0; i < count; ++i) {
        if (MetaDataIs(*collection, i, type)) ++gates;
        dotIndexToNonGateIndexCache_.emplace(GateCacheKey{collection->CollectionSerial(), i, type}, i - gates);
    }
    if (const auto cached = dotIndexToNonGateIndexCache_.find(key); cached != dotIndexToNonGateIndexCache_.end())
        return cached->second;
    dotIndexToNonGateIndexCache_.emplace(key, d - gates);
    return d - gates;
}

int LevelDatabase::GetRewardAssetIndex(const LevelProxy& proxy) {
    const std::shared_ptr<ILevelCollection> collection = proxy.LevelCollection();
    if (!collection) return 0;
    int ordinal = 0;
    for (const LevelStub& stub : collection->LevelStubs()) {
        if (stub.metaClassType != RewardLevelMetaData::ClassName) continue;
        if (stub.index == proxy.Index()) return ordinal;
        ++ordinal;
    }
    return ordinal;
}

}  // namespace levels
