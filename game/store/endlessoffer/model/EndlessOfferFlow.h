// Showing the offer: the view controller the screen supplies, the flow that restarts the global
// cooldown and shows the screen, the factory of both, and the "EndlessOfferPopup" placement.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "game/store/endlessoffer/model/EndlessOffer.h"

namespace VantrelModules::EndlessOffer {

inline constexpr std::string_view kPlacementId = "EndlessOfferPopup";

class IEndlessOfferViewController {
public:
    virtual ~IEndlessOfferViewController() = default;
    // Ends when the view has closed. `presenter` null: the view manager shows it.
    [[nodiscard]] virtual Fibers::Coroutine ShowView(std::shared_ptr<placements::IViewPresentation> presenter) = 0;
};

// Port: filled by game/store/endlessoffer/views/EndlessOfferScreen.h (EndlessOfferScreens); stand-in:
// tests/game/store/endlessoffer/EndlessOfferFakes.h (RecordingScreens).
class IEndlessOfferViewControllerFactory {
public:
    virtual ~IEndlessOfferViewControllerFactory() = default;
    virtual std::shared_ptr<IEndlessOfferViewController> Create(std::shared_ptr<IEndlessOffer> offer) = 0;
};

// The game's presentation of a claimed tier, from the world positions its rewards fly from.
// Port: filled by game/store/endlessoffer/views/EndlessOfferScreen.h (EndlessOfferRewardFlow).
class IEndlessOfferRewardFlow {
public:
    virtual ~IEndlessOfferRewardFlow() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::vector<engine::Vector3> positions, EndlessOfferTierData tier) = 0;
};

class IEndlessOfferFlow {
public:
    virtual ~IEndlessOfferFlow() = default;
    // Restarts the global cooldown, then shows the offer until its view closes. `presenter` null:
    // the view manager shows it.
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<placements::IViewPresentation> presenter, std::shared_ptr<IEndlessOffer> offer) = 0;
};

class IEndlessOfferControllerFactory {
public:
    virtual ~IEndlessOfferControllerFactory() = default;
    virtual std::shared_ptr<IEndlessOfferFlow> CreateFlow() = 0;
    // Null while the game supplies no screen.
    virtual std::shared_ptr<IEndlessOfferViewController> CreateViewController(std::shared_ptr<IEndlessOffer> offer) = 0;
};

class EndlessOfferControllerFactory final : public IEndlessOfferControllerFactory, public std::enable_shared_from_this<EndlessOfferControllerFactory> {
public:
    // `screens` may be null: the flow then shows nothing and leaves the cooldown alone.
    EndlessOfferControllerFactory(std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown, std::shared_ptr<IEndlessOfferViewControllerFactory> screens);
    std::shared_ptr<IEndlessOfferFlow> CreateFlow() override;
    std::shared_ptr<IEndlessOfferViewController> CreateViewController(std::shared_ptr<IEndlessOffer> offer) override;

private:
    std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown;
    std::shared_ptr<IEndlessOfferViewControllerFactory> screens;
};

class EndlessOfferFlow final : public IEndlessOfferFlow {
public:
    EndlessOfferFlow(std::shared_ptr<IEndlessOfferControllerFactory> factory, std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown);
    // The routine holds what it uses from the call on, so a caller may drop the flow at once (a
    // coroutine only starts at its first step, long after a temporary flow is gone).
    Fibers::Coroutine Run(std::shared_ptr<placements::IViewPresentation> presenter, std::shared_ptr<IEndlessOffer> offer) override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<IEndlessOfferControllerFactory> factory, std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown,
                                  std::shared_ptr<placements::IViewPresentation> presenter, std::shared_ptr<IEndlessOffer> offer);
    std::shared_ptr<IEndlessOfferControllerFactory> factory;
    std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown;
};

// Silent unless an instance is active and the global cooldown has run out.
class EndlessOfferPlacement final : public placements::IPlacementRunnableNoBreak {
public:
    EndlessOfferPlacement(std::shared_ptr<IEndlessOfferControllerFactory> factory, std::shared_ptr<IEndlessOfferController> controller,
                          std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown);
    std::string ID() const override { return std::string(kPlacementId); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    std::shared_ptr<IEndlessOfferControllerFactory> factory;
    std::shared_ptr<IEndlessOfferController> controller;
    std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown;
};

}  // namespace VantrelModules::EndlessOffer
