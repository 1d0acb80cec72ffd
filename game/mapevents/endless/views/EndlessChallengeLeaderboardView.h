// The endless challenge's leaderboard view: one row per participant from the leaderboard table
// (the player's own raised and coloured), the not-connected note, the panel sized for the rows,
// and the play button. Made from "EndlessChallenge/EndlessChallengeLeaderboardView", its rows
// from "EndlessChallenge/EndlessChallengeLeaderboardItem".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/mapevents/endless/EndlessChallengeLeaderboard.h"
#include "ui/toolkit/views/UIView.h"

namespace OmbrelUI {
class UIElement;
}
namespace engine {
class Texture;
}
namespace VantrelModules::PuzzleGame::MapStreaming {
class UserImageWidget;
}

namespace VantrelModules::PuzzleGames::EndlessChallenge {

// Puts players' pictures into the rows' user-image widgets.
// Port: filled at composition by the boot's user-image helpers (game/boot/liveevents/EndlessChallengeAdapters.h);
// stand-in: tests/game/mapevents/endless/EndlessChallengeFakes.h. Without one, rows keep the template's picture.
class IEndlessChallengeUserImages {
public:
    using Widget = PuzzleGame::MapStreaming::UserImageWidget;
    virtual ~IEndlessChallengeUserImages() = default;
    virtual void SetCurrentUser(Widget& widget) = 0;
    virtual void SetUser(Widget& widget, const std::string& deviceId, const std::string& accountType, const std::string& userId) = 0;
    // The pictures of participants without a profile, one picked by each participant's device id.
    virtual std::vector<std::shared_ptr<engine::Texture>> PlaceholderPortraits() = 0;
};

// Parts the template leaves unset: "Frame", "List", "NotConnected". A row's parts are its
// children "FirstName", "BestRow", "Position", "AllTimeBest" (with "AllTimeBestRow"),
// "LeaderIcon", "Background" and "Portrait" (a user-image widget).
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
    // Read from the user images when the table is built; none without them.
    std::vector<std::shared_ptr<engine::Texture>> randomPortraitTextures;

    // The run's user images; none leaves the rows' pictures as the template has them.
    static void SetUserImages(std::shared_ptr<IEndlessChallengeUserImages> userImages);

    // Rebuilds the rows: the participants when `showOthers`, else the own row and the note.
    void UpdateTable(bool showOthers);
    const std::vector<engine::Ref<engine::GameObject>>& Rows() const { return rows_; }
    const LeaderboardTable& Table() const { return table_; }

    void OnPlayClicked();
    void OnCloseClicked();

private:
    void ClearRows();
    void HandleViewSize(int scoreEntries);
    void SetPortrait(EndlessChallengeHandler& handler, engine::Component& row, const LeaderboardRow& entry);

    std::vector<engine::Ref<engine::GameObject>> rows_;
    LeaderboardTable table_;
    // The list's and the frame's heights as the template made them.
    float listHeight_ = -1.0f;
    float frameHeight_ = -1.0f;
};

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
