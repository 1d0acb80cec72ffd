// The level database of the endless challenge map: one endless level that keeps no progress.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace powers {

class EndlessChallengeLevelDatabase;

// A level of this database by its index path.
struct EndlessLevelProxy {
    const EndlessChallengeLevelDatabase* database = nullptr;
    std::vector<int> indexPath;
};

// What the level database reports about a level's parent (the gate it stands behind).
struct EndlessLevelParent {
    bool valid = false;
    bool isGate = false;
};

class EndlessChallengeLevelDatabase {
public:
    static constexpr int NO_LEVEL = -1;

    // Completion comes from the players' progress, which this database does not keep.
    EndlessChallengeLevelDatabase(int numberOfAvailableLevels, std::function<bool(int)> isCompleted)
        : numberOfAvailableLevels_(numberOfAvailableLevels), isCompleted_(std::move(isCompleted)) {}

    EndlessLevelProxy GetLevel(int levelIndex) const { return EndlessLevelProxy{this, {levelIndex}}; }
    std::string GetAnalyticsDescriptor() const { return "endless"; }
    std::string GetMapAndLevelsIdentifier() const { return "EndlessChallenge"; }
    std::string GetPersistedKey(const EndlessLevelProxy&) const { return "DummyEntryEndlessChallenge"; }
    int GetHumanNumber(const EndlessLevelProxy&) const { return 1; }
    void Save() {}
    void RemoveLevelData(const EndlessLevelProxy&) {}
    // The endless level keeps no accomplishment record.
    std::optional<int> GetLevelData(bool createIfNotExisting, const EndlessLevelProxy&) const {
        (void)createIfNotExisting;
        return std::nullopt;
    }
    int NumberOfAvailableLevels() const { return numberOfAvailableLevels_; }
    int FarthestCompleteLevelID() const;
    int FarthestUnlockedLevelID() const;
    float GetGateProgress(const EndlessLevelParent& parent) const { return parent.valid && parent.isGate ? 0.1f : 0.0f; }

    int loadedLevelGroup = 0;
    std::vector<std::string> dummyGates;

private:
    int numberOfAvailableLevels_;
    std::function<bool(int)> isCompleted_;
};

}  // namespace powers
