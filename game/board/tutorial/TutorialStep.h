// One step of an in-level tutorial as the level asset stores it, and its reading from JSON.
#pragma once

#include "game/board/session/LevelSessionPorts.h"
#include "runtime/json/JsonValue.h"

#include <string>
#include <vector>

namespace board {

// dismissType and activeTiles live in the base, which is what the session's aim check reads.
struct TutorialStep : TutorialStepState {
    std::string message = "<Tutorial Message>";
    InventoryItem useBoosterType;
    int pointAtTile = -1;
    bool slowAiming = false;
    bool highlightShooter = false;
    bool highlightPowercats = false;
    bool highlightBasket = false;
    bool showTraceLine = false;
    bool highlightFinger = true;
    bool highlightBoss = false;
    bool highlightBeehive = false;

    // The finger is shown only for a tile on the board.
    bool ShowsFinger() const { return pointAtTile >= 0; }
    // Only these hints carry their own tap-to-continue button.
    bool HintHasContinueButton() const {
        return dismissType == DismissType::BossNewStage || dismissType == DismissType::TapToContinueTight;
    }
};

// Missing or mistyped fields keep their new-step values; a dismiss type may be given by number or
// by name, and one that is neither keeps its number so the step ends at once when run.
TutorialStep TutorialStepFromJson(const VantrelModules::JSON::Hashtable& table);
// Entries that are not tables are skipped.
std::vector<TutorialStep> TutorialStepsFromJson(const VantrelModules::JSON::ArrayList* steps);

}  // namespace board
