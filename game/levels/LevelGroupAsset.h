// Group assets: entries of a collection that hold stubs of their own (gates, sequences) and so
// open a further level of a proxy's index path.
#pragma once

#include "game/levels/LevelCollection.h"

namespace levels {

class LevelGroupAsset : public LevelCollectionEntry, public ILevelCollection {
public:
    std::vector<LevelStub> levelStubs;
    int numberOfEntriesValue = 0;

    int NumberOfAvailableLevels() const override { return static_cast<int>(levelStubs.size()); }
    int GetHumanNumber(const LevelProxy& proxy) const override;
    std::vector<LevelStub>& LevelStubs() override { return levelStubs; }
    std::shared_ptr<ILevelEntrySource> AssetBundle() const override { return assetBundle_; }
    void SetAssetBundle(std::shared_ptr<ILevelEntrySource> bundle) override { assetBundle_ = std::move(bundle); }
    bool ValidateLevelIndex(int index) const override { return index >= 0 && index < NumberOfAvailableLevels(); }
    int numberOfEntries() const override { return numberOfEntriesValue; }
    std::string GetPersistedKey(const LevelProxy&) const { return "DummyEntryGate"; }
    // The class name that "_type_" gives on disk.
    virtual std::string_view TypeName() const = 0;

private:
    std::shared_ptr<ILevelEntrySource> assetBundle_;
};

class GateAsset : public LevelGroupAsset {
public:
    static constexpr std::string_view ClassName = "GateAsset";
    std::string GetAnalyticsDescriptor() const override { return "gate"; }
    std::string_view TypeName() const override { return ClassName; }
};

class LevelSequenceAsset : public LevelGroupAsset {
public:
    static constexpr std::string_view ClassName = "LevelSequenceAsset";
    std::string GetAnalyticsDescriptor() const override { return "LevelSequenceAsset"; }
    std::string_view TypeName() const override { return ClassName; }
};

}  // namespace levels
