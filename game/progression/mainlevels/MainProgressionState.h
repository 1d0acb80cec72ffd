// The main progression's two settings objects: "le" (the result of each level, the hard stars and
// the farthest completed dot) and "lePublic" (what other players read of it).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/LevelDatabase.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace VantrelModules::PuzzleGame::MainLevels {

// One level's best result: {"stars": 0..3, "points": best score}. Completed when points > 0. An
// opened gate holds 1337 points and 1 star.
class PersistedLevelContextData : public levels::ILevelAccomplishment {
public:
    PersistedLevelContextData() = default;
    PersistedLevelContextData(int stars, int points) : Stars_(stars), Points_(points) {}

    int Points() const override { return Points_; }
    void SetPoints(int points) override { Points_ = points; }
    int Stars() const override { return Stars_; }
    void SetStars(int stars) override { Stars_ = stars; }

private:
    std::int32_t Stars_ = 0;
    std::int32_t Points_ = 0;
};

// "le": {"levels": {persisted key: result}, "hardStars": {persisted key: stars} or absent, "map":
// farthest completed dot, -1 for none}. Level entries are shared with the level proxies that read
// them, so a copy is deep.
class MainProgressionPersistableState : public Vantrel::IPersistableState<MainProgressionPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.MainProgressionManager+PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"le", false}; }
    // The store's codec. An entry or field of the wrong kind is skipped (the field keeps its new
    // player's value); a tree that is not an object is refused, so the store keeps what it had.
    static Vantrel::SettingsDescriptor Descriptor();

    using LevelTable = std::map<std::string, std::shared_ptr<PersistedLevelContextData>, std::less<>>;

    MainProgressionPersistableState() = default;
    MainProgressionPersistableState(const MainProgressionPersistableState& other);
    MainProgressionPersistableState& operator=(const MainProgressionPersistableState& other);
    MainProgressionPersistableState(MainProgressionPersistableState&&) noexcept = default;
    MainProgressionPersistableState& operator=(MainProgressionPersistableState&&) noexcept = default;

    // The union of both copies' levels with the larger points and stars each, the larger hard
    // stars per key, then "map" recalculated from the merged levels (by the run's main
    // progression; without one, the larger of the two). The last synchronised copy is not read.
    void MergeFromOther(const MainProgressionPersistableState& newest, const MainProgressionPersistableState* last) override;

    // Never null entries.
    LevelTable Levels;
    std::optional<std::map<std::string, std::int32_t, std::less<>>> HardStars;
    std::int32_t _farthestCompletedLevelId = -1;
};

// "lePublic": {"at": the farthest completed dot as every save writes it}.
class MainProgressionPublicState : public Vantrel::IPersistableState<MainProgressionPublicState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.MainProgressionManager+PublicState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"lePublic", true}; }
    static Vantrel::SettingsDescriptor Descriptor();

    // The larger of the two.
    void MergeFromOther(const MainProgressionPublicState& newest, const MainProgressionPublicState* last) override;

    std::int32_t LatestUnlockedIndex = 0;
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
