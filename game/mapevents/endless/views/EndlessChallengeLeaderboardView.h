// The endless challenge's leaderboard view: one row per participant from the leaderboard table
// (the player's own raised and coloured), the not-connected note, the panel sized for the rows,
// and the play button. Made from "EndlessChallenge/EndlessChallengeLeaderboardView", its rows
// from "EndlessChallenge/EndlessChallengeLeaderboardItem".
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/mapevents/endless/EndlessChallengeLeaderboard.h"
#include "ui/toolkit/views/UIView.h"

namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::PuzzleGames::EndlessChallenge {

// Parts the template leaves unset: "Frame", "List", "NotConnected". A row's parts are its
// children "FirstName", "BestRow", "Position", "AllTimeBest" (with "AllTimeBestRow"),
// "LeaderIcon" and "Background".
class EndlessChallengeLeaderboardView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "EndlessChallengeLeaderboardView";
    static constexpr std::string_view TemplatePath = "EndlessChallenge/EndlessChallengeLeaderboardView";
    static constexpr std::string_view ItemTemplatePath = "EndlessChallenge/EndlessChallengeLeaderboardItem";

    EndlessChallengeLeaderboardView();
    // Wires the play and close buttons, which the templates leave without a receiver.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

    engine::Ref<OmbrelUI::UIElement> frame, itemList, notConnectedPivot;
    std::vector<std::string> leaderSpriteNames{"leader_gold", "leader_silver", "leader_bronze"};
    engine::Color myNameLabelColor{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Color myBackgroundColor{0.25f, 0.55f, 1.0f, 1.0f};
    std::size_t portraitCount = 1;

    // Rebuilds the rows: the participants when `showOthers`, else the own row and the note.
    void UpdateTable(bool showOthers);
    const std::vector<engine::Ref<engine::GameObject>>& Rows() const { return rows_; }
    const LeaderboardTable& Table() const { return table_; }

    void OnPlayClicked();
    void OnCloseClicked();

private:
    void ClearRows();
    void HandleViewSize(int scoreEntries);

    std::vector<engine::Ref<engine::GameObject>> rows_;
    LeaderboardTable table_;
    // The list's and the frame's heights as the template made them.
    float listHeight_ = -1.0f;
    float frameHeight_ = -1.0f;
};

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
