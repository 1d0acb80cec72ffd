#include "game/mapevents/findthedifference/puzzle/FindTheDifferenceGameView.h"

#include <any>
#include <cmath>

#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/mapevents/findthedifference/puzzle/FindTheDifferencePuzzle.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGame::FindTheDifference {

namespace parts = widgets::template_parts;
using Localization::L;

std::string CountdownText(float seconds) {
    // nearbyint rounds in the default mode: to the nearest, halves to even.
    return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

std::string FillIn(std::string text, std::initializer_list<std::string> arguments) {
    int index = 0;
    for (const std::string& argument : arguments) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + argument.size())) text.replace(at, mark.size(), argument);
    }
    return text;
}

FindTheDifferenceGameView::FindTheDifferenceGameView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

FindTheDifferenceGameView::~FindTheDifferenceGameView() {
    gameFlowFiber.reset();
    EnableInput();
}

void FindTheDifferenceGameView::DropPuzzles() {
    topFound_.Unsubscribe();
    topWrong_.Unsubscribe();
    bottomFound_.Unsubscribe();
    bottomWrong_.Unsubscribe();
    for (engine::Ref<FindTheDifferencePuzzle>* puzzle : {&topPuzzle, &bottomPuzzle}) {
        if (FindTheDifferencePuzzle* held = puzzle->Get()) engine::Engine::Current().DestroyImmediate(held->gameObject());
        *puzzle = nullptr;
    }
}

void FindTheDifferenceGameView::DisableInput() {
    if (inputDisabled) return;
    inputDisabled = true;
    OmbrelUI::UICamera::DisableInput();
}

void FindTheDifferenceGameView::EnableInput() {
    if (!inputDisabled) return;
    inputDisabled = false;
    OmbrelUI::UICamera::EnableInput();
}

void FindTheDifferenceGameView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    parts::FillIn(countdownText, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Countdown"));
    parts::FillIn(levelProgressText, parts::ChildComponent<OmbrelUI::UILabel>(*this, "LevelProgress"));
    parts::FillIn(instructionText, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Instruction"));
    if (!topPuzzlePivot) topPuzzlePivot = transform()->Find("TopPivot");
    if (!bottomPuzzlePivot) bottomPuzzlePivot = transform()->Find("BottomPivot");
    parts::Bind(*this, "Close", gameObject(), "Dismiss");
    // A pooled view comes back with nothing of its last puzzle.
    gameFlowFiber.reset();
    EnableInput();
    DropPuzzles();
    gracePeriod = kGracePeriod;
    result = FindTheDifferenceGameResult::InProgress;
    numDifferences = 0;
    secondsLeft = 0.0f;

    std::shared_ptr<FindTheDifferenceGameViewParams> params;
    if (!parameters.empty())
        if (const auto* held = std::any_cast<std::shared_ptr<FindTheDifferenceGameViewParams>>(&parameters.front())) params = *held;
    provider = params ? params->provider : nullptr;
    metaData = params ? params->metaData : nullptr;
    puzzleIndex = params ? params->currentPuzzleIndex : 0;
    const int count = metaData ? static_cast<int>(metaData->Puzzles.size()) : 0;
    parts::SetText(levelProgressText, FillIn(L::Get("{0}/{1}"), {std::to_string(puzzleIndex + 1), std::to_string(count)}));

    // Without a puzzle to show the view cannot be played: it counts as quit.
    if (!provider || puzzleIndex < 0 || puzzleIndex >= count) {
        result = FindTheDifferenceGameResult::QuitGame;
        return;
    }
    const Data::FindTheDifferencePuzzleData& puzzle = metaData->Puzzles[static_cast<std::size_t>(puzzleIndex)];
    const std::optional<std::string> asset = provider->GetPuzzleAsset(puzzle.PuzzleID);
    auto make = [&](const engine::Ref<engine::Transform>& pivot) -> FindTheDifferencePuzzle* {
        engine::Transform* parent = pivot.Get() ? pivot.Get() : transform();
        engine::GameObject* copy = asset ? engine::Engine::Current().Instantiate(*asset, parent) : nullptr;
        FindTheDifferencePuzzle* found = copy ? copy->GetComponent<FindTheDifferencePuzzle>() : nullptr;
        if (copy && !found) engine::Engine::Current().DestroyImmediate(copy);
        if (found) found->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        return found;
    };
    topPuzzle = make(topPuzzlePivot);
    bottomPuzzle = make(bottomPuzzlePivot);
    if (!topPuzzle || !bottomPuzzle) {
        DropPuzzles();
        result = FindTheDifferenceGameResult::QuitGame;
        return;
    }
    auto found = [this] {
        if (IFindTheDifferenceGameViewExtension* extension = Extension()) extension->OnItemFound();
    };
    auto wrong = [this] {
        if (IFindTheDifferenceGameViewExtension* extension = Extension()) extension->OnIncorrectPress();
    };
    topFound_ = topPuzzle->OnItemFound().Subscribe(found);
    topWrong_ = topPuzzle->OnIncorrectPress().Subscribe(wrong);
    bottomFound_ = bottomPuzzle->OnItemFound().Subscribe(found);
    bottomWrong_ = bottomPuzzle->OnIncorrectPress().Subscribe(wrong);
    // Ticks only ever show on the bottom picture; the top one shows the plain picture.
    topPuzzle->showTicksWhenFound = false;
    numDifferences = static_cast<int>(bottomPuzzle->Items().size());
    for (const auto& item : topPuzzle->Items())
        if (item) item->Hide();
    parts::SetText(instructionText, FillIn(L::Get("Tap the {0} differences"), {std::to_string(numDifferences)}));
    secondsLeft = puzzle.TimeLimitSeconds;
    parts::SetText(countdownText, CountdownText(secondsLeft));
    gameFlowFiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
}

void FindTheDifferenceGameView::ViewDidAppear() {
    if (gameFlowFiber) gameFlowFiber->Start(GameFlow(this));
}

void FindTheDifferenceGameView::ViewWillDisappear() {
    gameFlowFiber.reset();
    EnableInput();
}

void FindTheDifferenceGameView::Update() {
    ExtensibleView::Update();
    if (gameFlowFiber && !gameFlowFiber->IsTerminated()) gameFlowFiber->Step();
}

Fibers::Coroutine FindTheDifferenceGameView::GameFlow(FindTheDifferenceGameView* self) {
    for (;;) {
        if (self->result != FindTheDifferenceGameResult::InProgress) {
            co_yield nullptr;
            co_return;
        }
        parts::SetText(self->countdownText, CountdownText(self->secondsLeft));
        FindTheDifferencePuzzle* top = self->topPuzzle.Get();
        FindTheDifferencePuzzle* bottom = self->bottomPuzzle.Get();
        // The completion test comes first: a puzzle finished in the frame the time runs out is won.
        if (top && bottom && UpdatePuzzleState(*top, *bottom)) {
            if (IFindTheDifferenceGameViewExtension* extension = self->Extension()) extension->OnLevelCompleted();
            parts::SetText(self->instructionText, FillIn(L::Get("You found all {0}!"), {std::to_string(self->numDifferences)}));
            self->DisableInput();
            co_yield Fibers::FiberHelper::Wait(kEndPause);
            self->EnableInput();
            self->result = FindTheDifferenceGameResult::WinGame;
            co_return;
        }
        const float frame = engine::Time::deltaTime();
        if (self->gracePeriod > 0.0f)
            self->gracePeriod -= frame;
        else
            self->secondsLeft -= frame;
        if (self->secondsLeft < 0.0f) {
            self->secondsLeft = 0.0f;
            if (IFindTheDifferenceGameViewExtension* extension = self->Extension()) extension->OnLevelLost();
            parts::SetText(self->instructionText, L::Get("OUT OF TIME!"));
            self->DisableInput();
            co_yield Fibers::FiberHelper::Wait(kEndPause);
            self->EnableInput();
            self->result = FindTheDifferenceGameResult::LoseGame;
            co_return;
        }
        co_yield nullptr;
    }
}

void RegisterFindTheDifferenceGameView(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<FindTheDifferenceGameView>(registry, std::string(FindTheDifferenceGameView::ClassName),
                                                      "VantrelModules.PuzzleGame.FindTheDifference.FindTheDifferenceGameView");
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
