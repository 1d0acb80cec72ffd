// PiggyBankSideMapButton: the right-column button of the piggy bank. It shows the coins saved
// against the capacity and a badge while the bank can be opened, is visible while the bank is
// active, and opens the bank's view when tapped. The game's button draws the state.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"

#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {
class UIButton;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::SideMapButtons {

enum class PiggyBankState { Inactive = 0, Tutorial = 1, Locked = 2, FreeOpening = 3, PaidOpening = 4 };

// The piggy bank as its button reads it; found in the manager repository.
// Port: filled by game/store/piggybank (PiggyBankSideButtonManager, registered by the boot); stand-in:
// tests/game/map/features/MapFeaturesFakes.h
class IPiggyBankManager {
public:
    virtual ~IPiggyBankManager() = default;
    virtual engine::EventView<> ContentUpdated() = 0;
    virtual PiggyBankState GetCurrentState() = 0;
    virtual long long CollectedCoins() = 0;
    virtual long long Capacity() = 0;
    // Whether the feature runs and its tutorial has been shown.
    virtual bool IsActive() = 0;
    // The manager outlives the run.
    virtual Fibers::Coroutine RunPiggyBankViewController() = 0;
};

// Lifetime: the view fiber is a member; the manager is shared.
class PiggyBankSideMapButton : public SideMapButton {
public:
    engine::Ref<engine::GameObject> piggyBankBadge;
    engine::Ref<OmbrelUI::UIButton> button;
    engine::Ref<OmbrelUI::UILabel> contentLabel;

    void Setup() override;
    void Destroy() override;
    AreaSide Side() const override { return AreaSide::Right; }
    bool VisibilityChecker(const std::any& data) override;
    engine::Vector2 Size() const override { return ElementSize(); }
    std::any Data() const override { return {}; }

    void UpdateButton();
    std::string GetButtonText();
    static bool IsUnlocked(PiggyBankState state) { return state == PiggyBankState::FreeOpening || state == PiggyBankState::PaidOpening; }
    void ShowPiggyBankView();
    bool IsViewRunning() const { return !showViewFiber.IsTerminated(); }
    PiggyBankState currentPiggyBankButtonState() const { return currentState; }

protected:
    virtual void ShowState(PiggyBankState state) = 0;
    void Awake() override;
    void OnDisable() override;

    PiggyBankState currentState = PiggyBankState::Inactive;

private:
    Fibers::Fiber showViewFiber;
    std::shared_ptr<IPiggyBankManager> piggyBankManager;
    engine::Subscription contentUpdated;
    engine::Subscription clicked;
};

}  // namespace VantrelModules::SideMapButtons
