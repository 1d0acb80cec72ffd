// Between the wheel widget and the event's record: the controller that turns a tap into a roll,
// turns the wheel to the rolled slot and reports the roll and the wheel's rest to the map's flow;
// and the two-step tutorial of the first visit, which ends with the first spin.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"

namespace OmbrelUI {
class UIScrollablePanel;
}
namespace Vantrel {
class MaskOverlay;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersMapButtonView;
class SlidesAndLaddersTutorialView;
class SlidesAndLaddersWheelWidget;

// Lifetime: the map's flow keeps the controller while the event map is shown; the widget is held
// by handle, so a widget gone with its view leaves the controller idle.
class SlidesAndLaddersWheelWidgetController {
public:
    SlidesAndLaddersWheelWidgetController(std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> data, std::vector<WheelSlot> wheelSlots,
                                          SlidesAndLaddersWheelWidget& wheelWidget, std::shared_ptr<Random::IRandom> random = nullptr,
                                          ClientErrorReporter reportClientError = LogClientErrors());
    SlidesAndLaddersWheelWidgetController(const SlidesAndLaddersWheelWidgetController&) = delete;
    SlidesAndLaddersWheelWidgetController& operator=(const SlidesAndLaddersWheelWidgetController&) = delete;

    // Set by the map's flow: a roll (stored at once, before the wheel stops), and the wheel's rest.
    std::function<void(const WheelSlot&)> OnWheelClicked;
    std::function<void(const WheelSlot&)> OnAnimatingIsDone;

    void RefreshState();
    // "nws" 0, "csw" true, and the widget shown available.
    void Reset();
    void PlayWheelAvailableEffect();
    SlidesAndLaddersWheelModel& WheelModel() { return wheelModel; }
    const std::optional<WheelSlot>& LastSlot() const { return wheelSlot; }

private:
    void WheelClicked();
    void AnimatingIsDone();

    SlidesAndLaddersWheelModel wheelModel;
    engine::Ref<SlidesAndLaddersWheelWidget> wheelWidget;
    std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> data;
    std::optional<WheelSlot> wheelSlot;
    engine::Subscription clicked;
    engine::Subscription done;
};

struct SlidesAndLaddersWheelTutorialParts {
    std::shared_ptr<ISlidesAndLaddersFeatureProgression> progression;
    engine::Ref<SlidesAndLaddersWheelWidget> wheelWidget;
    engine::Ref<OmbrelUI::UIScrollablePanel> scrollablePanel;
    engine::Ref<SlidesAndLaddersMapButtonView> slidesAndLaddersMapButtonView;
    // The mask to show; the run's shared one when none is given. It outlives the controller.
    Vantrel::MaskOverlay* maskOverlay = nullptr;
};

// Lifetime: kept by whoever made it (the map's flow) while the map is shown. Its handlers are
// subscribed after the widget controller's, so they run after the roll was stored.
class SlidesAndLaddersWheelTutorialController {
public:
    // std::invalid_argument without the progression or the widget.
    explicit SlidesAndLaddersWheelTutorialController(SlidesAndLaddersWheelTutorialParts parts);
    // Takes its handler back from a tutorial view still shown.
    ~SlidesAndLaddersWheelTutorialController();
    SlidesAndLaddersWheelTutorialController(const SlidesAndLaddersWheelTutorialController&) = delete;
    SlidesAndLaddersWheelTutorialController& operator=(const SlidesAndLaddersWheelTutorialController&) = delete;

    // Shows the tutorial unless the player has seen it ("sal").
    void StartTutorial();
    // The first explanation, with the map held still and the mask over the overlay.
    void ShowTutorial();
    // The second step: the wheel cut out of the mask and made available.
    void TutorialButtonClicked();
    // The tutorial spin was rolled: the view goes and "sal" records it.
    void TutorialWheelClicked();
    // The tutorial spin came to rest: the mask goes and the map scrolls again.
    void TutorialDone();

    SlidesAndLaddersTutorialView* TutorialView() const;

private:
    void SetMapScrollable(bool scrollable);

    SlidesAndLaddersWheelTutorialParts parts;
    engine::Ref<SlidesAndLaddersTutorialView> tutorialView;
    engine::Subscription wheelClicked;
    engine::Subscription wheelDone;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
