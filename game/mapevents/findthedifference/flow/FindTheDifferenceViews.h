// The run's views and the main map's side button: the start view (the number of puzzles; play or
// dismiss), the failed view after a lost puzzle, the screens over the view manager, and the button
// with the time left that opens the start view.
#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceMapFlow.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::PuzzleGame::FindTheDifference {

class FindTheDifferenceSystem;

// Found by name when unset: "Description". Load parameter: the number of puzzles (an int).
class FindTheDifferencePuzzleCountView : public OmbrelUI::UIView {
public:
    engine::Ref<OmbrelUI::UILabel> descriptionLabel;
    int numberOfPuzzles = 1;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(std::any(0)); }
};

// "StartGame" closes with 1, "Dismiss" with 0.
class FindTheDifferenceStartView final : public FindTheDifferencePuzzleCountView {
public:
    static constexpr std::string_view ClassName = "FindTheDifferenceStartView";
    static constexpr std::string_view TemplatePath = "FindTheDifference/FindTheDifferenceStartView";
    FindTheDifferenceStartView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void StartGame() { Close(std::any(1)); }
};

class FindTheDifferenceFailedView final : public FindTheDifferencePuzzleCountView {
public:
    static constexpr std::string_view ClassName = "FindTheDifferenceFailedView";
    static constexpr std::string_view TemplatePath = "FindTheDifference/FindTheDifferenceFailedView";
    FindTheDifferenceFailedView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
};

class ViewManagerFindTheDifferenceScreens final : public IFindTheDifferenceScreens {
public:
    Fibers::Coroutine ShowStartView(int numberOfPuzzles, std::shared_ptr<int> result) override;
    Fibers::Coroutine PlayPuzzle(std::shared_ptr<FindTheDifferenceGameViewParams> params, std::shared_ptr<FindTheDifferenceGameResult> result) override;
    Fibers::Coroutine ShowFailedView(int numberOfPuzzles) override;
};

// The run in the manager repository; none without it.
std::shared_ptr<FindTheDifferenceSystem> FindFindTheDifference();

// Child "Timer" (a label) when unset. Shown while a run is active with time left and the feature
// switched on; a tap opens the start view.
class FindTheDifferenceMapButton final : public SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "FindTheDifferenceMapButton";
    static constexpr std::string_view TemplatePath = "FindTheDifference/FindTheDifferenceMapButton";
    engine::Ref<OmbrelUI::UILabel> timerLabel;
    void UpdateOncePerSecond() override;
    bool VisibilityChecker(const std::any& data) override;
    engine::Vector2 Size() const override { return ElementSize(); }
    void OnButtonClicked();

protected:
    void Awake() override;

private:
    engine::Subscription clicked_;
};

class FindTheDifferenceMapButtonProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;
};

void RegisterFindTheDifferenceViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
