// ConsequencePages: the two pages that tell what giving up a level costs, shared by the quit
// dialog and the out-of-moves view: the season-pass points a later attempt earns instead of this
// one, or the life that is lost.
#pragma once

#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace board {
class LevelSession;
}
namespace engine {
class GameObject;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace leveldialogs {

struct ConsequencePages {
    // Template parts; each may be absent.
    engine::Ref<engine::GameObject> livesPanel;
    engine::Ref<OmbrelUI::UILabel> livesBeforeLabel, livesAfterLabel;
    std::vector<engine::Ref<OmbrelUI::UISprite>> heartIcons;
    engine::Ref<engine::GameObject> seasonPassPanel;
    engine::Ref<OmbrelUI::UILabel> seasonPassPointsBeforeLabel, seasonPassPointsAfterLabel;

    // Whether the season-pass page is the one to show first for the session's level.
    static bool SeasonPassPageFirst(const board::LevelSession* session, bool neverOnEndlessChallenge);
    // Whether a life is at stake (so the lives page follows the season-pass page).
    static bool LifeAtStakeFor(const board::LevelSession* session);

    void ShowSeasonPass();
    void ShowLives(const board::LevelSession* session);

    bool isSeasonPassPanelActive = false;
    bool livesPanelShown = false;
    std::string lifeItem;
    std::string livesBefore, livesAfter, heartSprite;
    std::string pointsBefore, pointsAfter;
};

}  // namespace leveldialogs
