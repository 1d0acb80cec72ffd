// The screen of one puzzle: the same picture twice (plain on top, with the differences below),
// the countdown, which starts after a grace second, and the result the flow polls: won once every
// difference is found, lost when the clock runs out, quit by the close button.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/mapevents/findthedifference/model/FindTheDifferenceData.h"
#include "game/mapevents/findthedifference/model/FindTheDifferencePorts.h"
#include "game/screens/widgets/views/ExtensibleView.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::PuzzleGame::FindTheDifference {

class FindTheDifferencePuzzle;

enum class FindTheDifferenceGameResult : int { InProgress = 0, WinGame = 1, LoseGame = 2, QuitGame = 3 };

// The view's one load parameter, as a std::shared_ptr.
struct FindTheDifferenceGameViewParams {
    std::shared_ptr<Data::FindTheDifferenceMetaData> metaData;
    int currentPuzzleIndex = 0;
    std::shared_ptr<Data::IFindTheDifferenceProvider> provider;
};

// Optional, on the view's object; the game ships none.
class IFindTheDifferenceGameViewExtension {
public:
    virtual ~IFindTheDifferenceGameViewExtension() = default;
    virtual void OnLevelCompleted() = 0;
    virtual void OnItemFound() = 0;
    virtual void OnIncorrectPress() = 0;
    virtual void OnLevelLost() = 0;
};

// Children when unset: labels "Countdown", "LevelProgress", "Instruction"; pivots "TopPivot",
// "BottomPivot"; the close button "Close".
class FindTheDifferenceGameView : public widgets::ExtensibleView<IFindTheDifferenceGameViewExtension> {
public:
    static constexpr std::string_view ClassName = "FindTheDifferenceGameView";
    static constexpr std::string_view TemplatePath = "FindTheDifference/FindTheDifferenceGameView";
    static constexpr float kGracePeriod = 1.0f;
    static constexpr float kEndPause = 1.5f;
    FindTheDifferenceGameView();
    ~FindTheDifferenceGameView() override;

    engine::Ref<OmbrelUI::UILabel> countdownText, levelProgressText, instructionText;
    engine::Ref<engine::Transform> topPuzzlePivot, bottomPuzzlePivot;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;
    void Dismiss() { result = FindTheDifferenceGameResult::QuitGame; }
    void SetResult(FindTheDifferenceGameResult value) { result = value; }
    FindTheDifferenceGameResult Result() const { return result; }

    FindTheDifferencePuzzle* TopPuzzle() const { return topPuzzle.Get(); }
    FindTheDifferencePuzzle* BottomPuzzle() const { return bottomPuzzle.Get(); }
    float SecondsLeft() const { return secondsLeft; }

protected:
    void Update() override;

private:
    static Fibers::Coroutine GameFlow(FindTheDifferenceGameView* self);
    void DropPuzzles();
    void DisableInput();
    void EnableInput();

    std::shared_ptr<Data::IFindTheDifferenceProvider> provider;
    std::shared_ptr<Data::FindTheDifferenceMetaData> metaData;
    FindTheDifferenceGameResult result = FindTheDifferenceGameResult::InProgress;
    int puzzleIndex = 0;
    engine::Ref<FindTheDifferencePuzzle> topPuzzle, bottomPuzzle;
    float secondsLeft = 0.0f;
    float gracePeriod = kGracePeriod;
    int numDifferences = 0;
    std::unique_ptr<Fibers::Fiber> gameFlowFiber;
    bool inputDisabled = false;
    engine::Subscription topFound_, topWrong_, bottomFound_, bottomWrong_;
};

// The countdown as shown: the nearest whole number, halves to the even one.
std::string CountdownText(float seconds);
// `text` with "{0}", "{1}", ... replaced by the arguments.
std::string FillIn(std::string text, std::initializer_list<std::string> arguments);

void RegisterFindTheDifferenceGameView(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
