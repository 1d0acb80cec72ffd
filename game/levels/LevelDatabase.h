// LevelDatabase: a map's ordered list of level stubs, with the questions every level proxy asks
// of it (numbers, gates, difficulty, revision) and the accomplishments its map stores.
#pragma once

#include "game/levels/LevelCollection.h"
#include "game/levels/MapIdentifier.h"
#include "runtime/json/JsonValue.h"
#include "services/content/bundles/ManagedAssetBundles.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace levels {

class LevelProxy;

// A level's stored result on its map.
class ILevelAccomplishment {
public:
    virtual ~ILevelAccomplishment() = default;
    virtual int Points() const = 0;
    virtual void SetPoints(int points) = 0;
    virtual int Stars() const = 0;
    virtual void SetStars(int stars) = 0;
};

class LevelAccomplishment : public ILevelAccomplishment {
public:
    int points = 0;
    int stars = 0;
    int Points() const override { return points; }
    void SetPoints(int value) override { points = value; }
    int Stars() const override { return stars; }
    void SetStars(int value) override { stars = value; }
};

// Tells whether a level is to be played hard (the hard-level feature and its kin).
class ILevelDifficultyModifier {
public:
    virtual ~ILevelDifficultyModifier() = default;
    virtual bool IsLevelHard(const LevelProxy& level) const = 0;
};

using VantrelModules::Content::AssetBundleInfo;

class LevelDatabase : public ILevelCollection {
public:
    static constexpr std::string_view AssetBundleFilenamePrefix = "LevelDatabase-android-";

    bool validateHardLevelData = false;
    int startIndexForHardLevelDataValidation = 0;
    std::vector<LevelStub> levelStubs;
    std::vector<LevelDifficulty> levelDifficultyList;
    std::string contentHash;
    int loopingStartIndex = 0;
    int loopingEndIndex = 0;
    int gatesQuant = 0;
    int numberOfEntriesValue = 0;
    std::shared_ptr<ILevelDifficultyModifier> levelDifficultyModifier;
    // The downloaded bundle's entry and the bundle itself; none for the shipped database.
    std::optional<AssetBundleInfo> assetBundleInfo;

    // What each map supplies.
    virtual LevelProxy GetLevel(int levelIndex);
    std::string GetAnalyticsDescriptor() const override = 0;
    // Held by the database (or for the whole run): the collection compares it on every look-up.
    virtual const MapIdentifier& GetMapAndLevelsIdentifier() const = 0;
    virtual std::string GetPersistedKey(const LevelProxy& proxy) const = 0;
    virtual void Save() = 0;
    virtual std::shared_ptr<ILevelAccomplishment> GetLevelData(bool createIfNotExisting, const LevelProxy& proxy) = 0;
    virtual void RemoveLevelData(const LevelProxy& proxy) = 0;
    virtual double GetGateProgress(const LevelProxy& proxy) const = 0;
    // The "_type_" name of the database's class ("MainLevelDatabase"): what IsLevelDatabaseOfClass
    // compares.
    virtual std::string_view LevelDatabaseClassName() const = 0;
    // Reads the fields a map's own class adds from its database document, after the common ones;
    // an error text refuses the document. The common database adds none.
    virtual std::string ReadOwnFields(const VantrelModules::JSON::Hashtable&) { return {}; }

    int NumberOfAvailableLevels() const override { return static_cast<int>(levelStubs.size()); }
    bool ValidateLevelIndex(int index) const override { return index >= 0 && index < static_cast<int>(levelStubs.size()); }
    int GetHumanNumber(const LevelProxy& proxy) const override;
    std::vector<LevelStub>& LevelStubs() override { return levelStubs; }
    std::shared_ptr<ILevelEntrySource> AssetBundle() const override { return assetBundle_; }
    void SetAssetBundle(std::shared_ptr<ILevelEntrySource> bundle) override { assetBundle_ = std::move(bundle); }
    int numberOfEntries() const override { return numberOfEntriesValue; }
    virtual LevelDifficulty GetLevelDifficulty(int levelId);

    void Initialize(std::shared_ptr<ILevelDifficultyModifier> modifier) { levelDifficultyModifier = std::move(modifier); }
    const std::string& GetContentHash() const { return contentHash; }
    static std::string GetAssetName(const MapIdentifier& map) { return map.ToString() + "leveldatabase"; }

    std::string AssetBundleFilename() const;
    std::string AssetBundleFilenameForAnalytics() const;
    std::string AssetBundleURL() const;
    int DatabaseRevision() const;
    // The revision a bundle file name carries, -1 when it carries none.
    static int RevisionOfFilename(const std::string& filename);

    double GetLevelProgress(const LevelProxy& proxy) const;
    int GetGateIndex(int entryIndex);
    LevelStub* GetGateStubFromIndex(int gateIndex);
    // A null class means GateMetaData; classes compare exactly.
    int NonGateIndexToDotIndex(const LevelProxy& proxy, std::optional<std::type_index> metaClass = std::nullopt);
    // The same for an index of this database's own entries, without a proxy to walk.
    int NonGateIndexToDotIndex(int index, std::type_index metaClass);
    int DotIndexToNonGateIndex(const LevelProxy& proxy, std::optional<std::type_index> metaClass = std::nullopt);
    int GetRewardAssetIndex(const LevelProxy& proxy);

private:
    int NonGateIndexToDotIndexIn(ILevelCollection& collection, int index, std::type_index metaClass);
    // The answers for one collection walked and one metadata class, by index: those of the walk in
    // a list (the main progression asks every frame), an index past the walked entries apart. The
    // first answer for an index stays; a later walk only adds indexes.
    struct GateAnswers {
        std::vector<int> walked;
        std::map<int, int> past;
        const int* Find(int index) const;
        void AddWalked(int index, int answer);
    };
    using GateCacheKey = std::pair<std::uint64_t, std::type_index>;
    std::map<GateCacheKey, GateAnswers> nonGateIndexToDotIndexCache_;
    std::map<GateCacheKey, GateAnswers> dotIndexToNonGateIndexCache_;
    std::shared_ptr<ILevelEntrySource> assetBundle_;
};

}  // namespace levels
