// The event's views around its map: the reward information (the start, session-start and chest
// view: the chest's content and the time left), the end view, the two-step wheel tutorial, the
// wheel reward view, and the paged information views. Each finds the event anew on every use.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "engine/scene/Object.h"
#include "game/boot/views/InfoView.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersRewardViews.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class UILabel;
}
namespace Vantrel {
class MaskOverlay;
class MaskOverlayCutout;
}  // namespace Vantrel

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersHandler;

// None without a feature manager in the manager repository or without the event in it.
std::shared_ptr<SlidesAndLaddersHandler> FindSlidesAndLadders();

// The reward information view's extension: the rewards' grid.
class IReward {
public:
    virtual ~IReward() = default;
    virtual void Initialize(const std::vector<game::ItemAmount>& rewards) = 0;
};

// "Dismiss" closes with 0, "Continue" with 1; "TimeLeft" shows the event's time left, refreshed
// once a second of real time. The boolean parameter of its openings is not read.
class SlidesAndLaddersRewardInfoView : public widgets::ExtensibleView<IReward> {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersRewardInfoView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersRewardInfoView";
    SlidesAndLaddersRewardInfoView();

    engine::Ref<OmbrelUI::UILabel> timeLeftLabel;
    // Seconds since start-up of the last refresh; below 0 before the first.
    float lastUpdated = -1.0f;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(std::any(0)); }
    void Continue() { Close(std::any(1)); }

protected:
    void Update() override;
};

// "Dismiss" closes with 0.
class SlidesAndLaddersEndView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersEndView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersEndView";
    SlidesAndLaddersEndView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(std::any(0)); }
};

// The wheel tutorial's two steps ("StepFirst", "StepSecond") and its "Button", which sends
// "ButtonPressed". The mask it is given is the caller's; the view only places and shows it.
class SlidesAndLaddersTutorialView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersTutorialView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersTutorialView";
    static constexpr float kMaskAlpha = 0.8f;
    static constexpr float kWheelCutoutSide = 450.0f;
    SlidesAndLaddersTutorialView();

    engine::Ref<engine::GameObject> tutorialStepFirst;
    engine::Ref<engine::GameObject> tutorialStepSecond;
    engine::Ref<engine::GameObject> button;
    std::function<void()> OnButtonPressed;
    // Kept while shown; the caller owns it and outlives the view's use of it.
    Vantrel::MaskOverlay* maskOverlay = nullptr;
    std::shared_ptr<Vantrel::MaskOverlayCutout> wheelCutout;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ShowFirstTutorialStep();
    void ShowSecondTutorialStep();
    // Initialises the overlay unless it is built, alpha 0.8, just above `buttonView`, enabled.
    void ShowMask(Vantrel::MaskOverlay& overlay, OmbrelUI::UIView& buttonView);
    // An oval of 450 by 450 at the wheel, placed through the camera that draws it.
    void HighlightWheelInMask(engine::GameObject& wheelWidget);
    void HideMask();
    void ButtonPressed() {
        if (OnButtonPressed) OnButtonPressed();
    }

private:
    void FillInParts();
};

// Shown with Initialize: input off, the extension's sound and animation, close with 1, input on.
// No flow of the event opens it.
class SlidesAndLaddersWheelRewardView : public widgets::ExtensibleView<IRewardAnimation> {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersWheelRewardView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersWheelRewardView";
    ~SlidesAndLaddersWheelRewardView() override;

    Fibers::Fiber animationFiber{Fibers::FiberBucket::Manual};

    void Initialize(const std::vector<game::ItemAmount>& rewards);
    void ViewWillDisappear() override;

protected:
    void Update() override;

private:
    Fibers::Coroutine Routine();
    bool closeWhenDone = false;
};

// The event's paged explanations; their pages are the template's.
class SlidesAndLaddersInfoView : public Fablewick::InfoView {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersInfoView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersInfoView";
};

class SlidesAndLaddersAdditionalTutorialView : public Fablewick::InfoView {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersAdditionalTutorialView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersAdditionalTutorialView";
};

void RegisterSlidesAndLaddersEventViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
