// What the boot asks of modules that are not built yet.
#pragma once

#include <memory>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "game/screens/placements/MapPopupManager.h"

namespace Fablewick {

// The player-consent step of the consent module, offered as a build result by that module's
// builder. Show runs the whole step (forms, age gate) to its end.
// Port: filled by the consent module (not built yet: while no build result offers it, the boot
// skips the step); stand-in: tests/game/boot/BootFakes.h (ScriptedConsentsPresenter).
class IPlayerConsentsPresenter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayerConsent.IPlayerConsentsPresenter";
    virtual ~IPlayerConsentsPresenter() = default;
    virtual Fibers::Coroutine Show() = 0;
};

// The map popup that lets the player reopen the consent forms. At its least it has nothing to
// show; it keeps its presenter for the consent module's forms.
class PlayerConsentPopup final : public placements::IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.PlayerConsentPopup";
    explicit PlayerConsentPopup(std::shared_ptr<IPlayerConsentsPresenter> presenter) : presenter(std::move(presenter)) {}
    void TryShowPopup(int /*unlockedLevelIndex*/, placements::PopupFlow& /*popupFlow*/) override {}
    const std::shared_ptr<IPlayerConsentsPresenter>& Presenter() const { return presenter; }

private:
    std::shared_ptr<IPlayerConsentsPresenter> presenter;
};

}  // namespace Fablewick
