// The endless challenge's start and end popup views and the end view after each attempt, each
// made from its template under "EndlessChallenge/", and the model's screens over the view manager.
// Every view finds the handler through the feature manager on each use and closes with 0.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/mapevents/endless/EndlessChallengeHandler.h"
#include "game/powers/endless/EndlessChallengePlayFlow.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::PuzzleGames::EndlessChallenge {

// "Ok" starts the endless level (the view stays: the change of screen removes it); "Close" closes.
class EndlessChallengeStartPopupView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "EndlessChallengeStartPopupView";
    static constexpr std::string_view TemplatePath = "EndlessChallenge/EndlessChallengeStartPopupView";
    EndlessChallengeStartPopupView();
    // The templates name each button's message but not its receiver: the view wires its buttons.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void OnOkClicked();
    void OnCloseClicked() { Close(std::any(0)); }
};

// The part the template leaves unset is its child "YourBest".
class EndlessChallengeEndPopupView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "EndlessChallengeEndPopupView";
    static constexpr std::string_view TemplatePath = "EndlessChallenge/EndlessChallengeEndPopupView";
    EndlessChallengeEndPopupView();
    engine::Ref<OmbrelUI::UILabel> yourBestLabel;
    // "Your best:{0}" with the instance's best row.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void OnCloseClicked() { Close(std::any(0)); }
};

// Parts the template leaves unset: "RoundScore", "BestScore", "HappyImage". Loaded without
// parameters it keeps the previous row (0 for a new view).
class EndlessChallengeEndView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "EndlessChallengeEndView";
    static constexpr std::string_view TemplatePath = "EndlessChallenge/EndlessChallengeEndView";
    EndlessChallengeEndView();
    engine::Ref<OmbrelUI::UILabel> descriptionRoundScore, descriptionBestScore;
    engine::Ref<engine::GameObject> happyImage;
    int currentRow = 0;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void OnCloseClicked() { Close(std::any(0)); }
};

// The views through the view manager; each coroutine ends when its view has closed, at once when
// it cannot be shown.
class EndlessChallengeViewsOnScreen {
public:
    static Fibers::Coroutine ShowStartPopupView();
    static Fibers::Coroutine ShowEndPopupView();
    static void ShowEndView(int rowsCleared);
    static Fibers::Coroutine WaitForEndViewClosed();
    // The leaderboard filled by UpdateTable(showOthers); ends once shown, or once closed.
    static Fibers::Coroutine ShowLeaderboardView(bool showOthers, bool waitUntilClosed);
};

void RegisterEndlessChallengeViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
