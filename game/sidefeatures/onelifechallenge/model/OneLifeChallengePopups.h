// The challenge's three map popups, placed in the popup sequence by their class names: the start
// of an offered run, the reminder of a running one at a session's start, and the end of a run whose
// time is over. None shows while the kill switch is off.
#pragma once

#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/screens/placements/MapPopupManager.h"

namespace Fablewick {

class OneLifeChallengeManager;

namespace OneLifeChallengePopups {

class OneLifeChallengePopup : public placements::IMapPopup {
public:
    // Held weakly: the feature manager owns the handler.
    explicit OneLifeChallengePopup(std::weak_ptr<OneLifeChallengeManager> manager) : manager_(std::move(manager)) {}

protected:
    std::weak_ptr<OneLifeChallengeManager> manager_;
};

class OneLifeChallengeStartPopup final : public OneLifeChallengePopup {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.OneLifeChallengePopups.OneLifeChallengeStartPopup";
    using OneLifeChallengePopup::OneLifeChallengePopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

class OneLifeChallengeSessionStartPopup final : public OneLifeChallengePopup {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.OneLifeChallengePopups.OneLifeChallengeSessionStartPopup";
    using OneLifeChallengePopup::OneLifeChallengePopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

class OneLifeChallengeEndPopup final : public OneLifeChallengePopup {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.OneLifeChallengePopups.OneLifeChallengeEndPopup";
    using OneLifeChallengePopup::OneLifeChallengePopup;
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
};

}  // namespace OneLifeChallengePopups

// Registers the start, session-start and end popups, in this order, with `mapPopups`.
void RegisterOneLifeChallengePopups(std::weak_ptr<OneLifeChallengeManager> manager, placements::IMapPopupManager& mapPopups);
void RegisterOneLifeChallengePopupTypes(core::reflection::Registry& registry);

}  // namespace Fablewick
