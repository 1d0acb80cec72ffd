// The hunt's three map popups, placed in the popup sequence by their class names: the start of an
// offered hunt, the reminder of a running one at a session's start, and the end of a hunt whose
// time is over.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/screens/placements/MapPopupManager.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

class TreasureHuntManager;

struct TreasureHuntPopupServices {
    // Held weakly: the feature manager owns the handler.
    std::weak_ptr<TreasureHuntManager> manager;
    // The human number of the farthest unlocked main level.
    std::function<int()> farthestUnlockedLevelHumanNumber;
};

class TreasureHuntPopup : public placements::IMapPopup {
public:
    // std::invalid_argument when the level reader is missing.
    explicit TreasureHuntPopup(TreasureHuntPopupServices services);

protected:
    TreasureHuntPopupServices services_;
};

class TreasureHuntStartPopup final : public TreasureHuntPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntStartPopup";
    using TreasureHuntPopup::TreasureHuntPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

class TreasureHuntSessionStartPopup final : public TreasureHuntPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntSessionStartPopup";
    using TreasureHuntPopup::TreasureHuntPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

class TreasureHuntEndPopup final : public TreasureHuntPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntEndPopup";
    using TreasureHuntPopup::TreasureHuntPopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

// Registers the three with `mapPopups`: end, session start, start.
void RegisterTreasureHuntPopups(const TreasureHuntPopupServices& services, placements::IMapPopupManager& mapPopups);
void RegisterTreasureHuntPopupTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
