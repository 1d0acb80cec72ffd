// The star tournament's button on the side of the saga map: shown with the time left while the
// player takes part in a running instance; a tap opens the live leaderboard after pushing the
// unsubmitted stars, or, once the instance is due to end, fetches the final results and runs the
// end flow.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/tournaments/star/flows/PlayFlowListener.h"

class IDialogViewProvider;

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class IViewPresenter;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::StarTournament {

class IActivation;
class IControllerFactory;
class IFiberRunner;
class IResults;
class IResultsFactory;
class IStarSubmitter;
class IStarTournamentCloudRequestFactory;
class IStarTournamentViewFactory;
class ISynchronizer;

class IStarTournamentSideMapButton : public SideMapButtons::ISideMapButton {
public:
    virtual void SetTimerText(const std::string& timerText) = 0;
};

// Its "Timer" child's label is the timer when the template names none.
class StarTournamentSideMapButton : public SideMapButtons::SideMapButton, public IStarTournamentSideMapButton {
public:
    static constexpr std::string_view ClassName = "StarTournamentSideMapButton";
    engine::Ref<OmbrelUI::UILabel> timerLabel;

    engine::EventView<> Clicked() override { return SideMapButton::Clicked(); }
    void SetTimerText(const std::string& timerText) override;
    // What the timer was last given, also without a label.
    const std::string& TimerText() const { return timerText; }
    engine::Vector2 Size() const override { return ElementSize(); }

protected:
    void Awake() override;

private:
    std::string timerText;
};

struct SideMapButtonServices {
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IStarTournamentViewFactory> viewFactory;
    std::shared_ptr<IControllerFactory> controllerFactory;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory;
    // The tap's own: a second tap ends the first tap's coroutine.
    std::shared_ptr<IFiberRunner> fiberRunner;
    std::shared_ptr<IResults> results;
    std::shared_ptr<IDialogViewProvider> dialogs;
    std::shared_ptr<ISynchronizer> synchronizer;
    std::shared_ptr<IStarSubmitter> starSubmitter;
    std::shared_ptr<IResultsFactory> resultsFactory;
};

// Lifetime: the side buttons area keeps it while its map lives; the button is owned by its scene
// object, which the area destroys with the map. The tap coroutine holds the controller.
class StarTournamentSideMapButtonController final : public IStarTournamentSideMapButtonController,
                                                    public std::enable_shared_from_this<StarTournamentSideMapButtonController> {
public:
    // std::invalid_argument when any service is missing. Without a button from the template the
    // controller has none (HasButton), and the provider drops it.
    explicit StarTournamentSideMapButtonController(SideMapButtonServices services);
    bool HasButton() const { return static_cast<bool>(button); }
    StarTournamentSideMapButton* Button() const { return button.Get(); }

    // Hidden without an enabled, active instance; the timer text is refreshed on every check of
    // an active instance, shown or not.
    bool VisibilityChecker(const std::any& data) override;
    SideMapButtons::ISideMapButton* GetSideMapButtonInstance() override;
    std::string GetTimeLeftAsString();
    void ButtonClicked();

    // Failed final-result tries since the last success, for tests and tools.
    int EndedFeatureAttempts() const { return endedFeatureAttemps; }

private:
    static Fibers::Coroutine Tap(std::shared_ptr<StarTournamentSideMapButtonController> self);
    static Fibers::Coroutine LiveLeaderboard(std::shared_ptr<StarTournamentSideMapButtonController> self);
    static Fibers::Coroutine EndedInstance(std::shared_ptr<StarTournamentSideMapButtonController> self);

    SideMapButtonServices services;
    engine::Ref<StarTournamentSideMapButton> button;
    engine::Subscription clicked;
    bool waitForResult = false;
    bool waitForSubmit = false;
    int endedFeatureAttemps = 0;
};

class SideMapButtonControllerProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    explicit SideMapButtonControllerProvider(SideMapButtonServices services) : services(std::move(services)) {}
    // One new controller over a new button.
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;

private:
    SideMapButtonServices services;
};

// The button's class, for its template.
void RegisterStarTournamentSideMapButton(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::StarTournament
