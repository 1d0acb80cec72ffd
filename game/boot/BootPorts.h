// What the boot asks of the consent module, and the map popup that reruns it.
#pragma once

#include <memory>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "services/consent/presenter/PlayerConsent.h"
#include "game/screens/placements/MapPopupManager.h"

namespace Fablewick {

// The player-consent step, offered as a build result by the consent module's builder
// (services/consent/presenter/). Show runs the whole step (age gate, tracking request) to its end.
using IPlayerConsentsPresenter = VantrelModules::PlayerConsent::IPlayerConsentsPresenter;

// The map popup that shows the consents again on the map, each time the popups are gathered.
class PlayerConsentPopup final : public placements::IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.PlayerConsentPopup";
    explicit PlayerConsentPopup(std::shared_ptr<IPlayerConsentsPresenter> presenter) : presenter(std::move(presenter)) {}
    // Whatever the level, but only while a consent is due: an empty popup would still take one of
    // the sequence's places (and, urgent, block the others) while showing nothing.
    void TryShowPopup(int /*unlockedLevelIndex*/, placements::PopupFlow& popupFlow) override {
        if (presenter && presenter->AnyDue()) popupFlow.AddPopup(presenter->Show());
    }
    const std::shared_ptr<IPlayerConsentsPresenter>& Presenter() const { return presenter; }

private:
    std::shared_ptr<IPlayerConsentsPresenter> presenter;
};

}  // namespace Fablewick
