// The scripted player on the main map and in its levels, acting only through the engine's input
// and the views' own buttons: it taps the map's farthest dot once the map is idle, Play on the
// level's start view, shoots by touching the cannon along the angle the aimer chooses, declines
// every continue offer, taps the result view's next button and a present that waits for a tap,
// closes message boxes, and stops at the start view after its last level. It tells what it sees
// to a listener.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/player/CannonTouches.h"
#include "apps/player/ReadyGameView.h"
#include "apps/player/RunPlayer.h"
#include "apps/player/TopViewKinds.h"
#include "apps/player/ViewTaps.h"
#include "engine/scene/GameObject.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/screens/flows/hooks/IFlowStack.h"

namespace engine {
class Engine;
}
namespace OmbrelUI {
class UIView;
class UIViewManager;
}
namespace leveldialogs {
class LevelResultView;
}
namespace VantrelModules::SagaCore {
class MainMapFlow;
class MainMapButtonsViewExtension;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace gameview {
class GameView;
}
namespace Fablewick::EngagementRewards {
class EngagementRewardView;
}

namespace VantrelModules::PuzzleCloud {
class LevelLeaderboardView;
}
namespace VantrelModules::Rewards {
class RewardViewBase;
}

namespace apps::player {

// One level's end as the player saw it.
struct PlayedLevel {
    std::string map;
    std::string level;  // its number on the map, as shown
    std::string result;
    int stars = 0;
    int points = 0;
    int turns = 0;
    int continuesDeclined = 0;
    // Continues won by watching a video, and the moves the last one gave.
    int continuesVideo = 0;
    int videoMoves = 0;
};

// The buttons view over the main map (its bottom menu and pages); none before the map has it.
VantrelModules::SagaCore::MainMapButtonsViewExtension* MapButtonsOf(VantrelModules::SagaCore::MainMapFlow* map);

// The leaderboard after a won level as the player read it before closing it.
struct ShownLeaderboard {
    std::string map;
    std::string level;  // its number on the map, as shown
    // The service answered this run's fetch; otherwise the list shown is the cached one.
    bool fetched = false;
    // The player's place in the list and the list's rows; place 0 when it has no row.
    int place = 0;
    int rows = 0;
};

class MapPlayerListener {
public:
    virtual ~MapPlayerListener() = default;
    // What the player did or saw, a line each ("tap  dot 2  level 3", "attempt Completed ...").
    virtual void Line(const std::string& line) = 0;
    // A level ended and its result view was closed.
    virtual void LevelPlayed(const PlayedLevel& level) = 0;
    // A won level's leaderboard was read, just before it was closed.
    virtual void LeaderboardRead(const ShownLeaderboard&) {}
};

class MapPlayer final : public IRunPlayer {
public:
    static constexpr int kTapGap = kTapGapFrames;
    // Frames the map stays idle before the player taps its farthest dot.
    static constexpr int kIdleBeforeTap = 30;

    // Everything outlives the player. `command` starts the lines it prints on stderr.
    MapPlayer(engine::Engine& engine, screens::IFlowStack& flows, OmbrelUI::UIViewManager& views,
              VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents,
              std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression, int levels,
              MapPlayerListener& listener, const char* command);
    ~MapPlayer();
    MapPlayer(const MapPlayer&) = delete;
    MapPlayer& operator=(const MapPlayer&) = delete;

    // After each frame of the engine: what the player does next. Done once its levels are played
    // (or the map has no more); Stuck with a line on stderr when something it needs is not there.
    State AfterFrame() override { return AfterFrame(std::nullopt); }
    // The top view as a caller read it this frame, with nothing tapped since: `level` when it is a
    // level's game view.
    struct FrameTop {
        OmbrelUI::IUIView* view = nullptr;
        bool level = false;
    };
    // The same, with the top view the caller read (read here when none is given): a player built on
    // this one reads it for its own answers first, and it need not be looked up twice a frame.
    State AfterFrame(std::optional<FrameTop> top);
    // Whether the main map has held the screen (it stays handed over through the levels it starts).
    bool MapShown() const { return map_ != nullptr; }
    // Whether a level has the screen now. Asked several times a frame by the run and the players
    // built on this one: kept inline, on the map's own flow pointer.
    bool InLevel() const override { return mapFlow_ && flows_.Top().get() != mapFlow_; }
    int LevelsCompleted() const override { return completed_; }
    // Shots taken in the attempt under way.
    int TurnsThisAttempt() const { return turns_; }
    // The level under way has a shot behind it that has landed, and none on its way.
    bool ShotLanded() const;
    // The main map flow once it has held the screen.
    VantrelModules::SagaCore::MainMapFlow* Map() const { return map_.get(); }
    // Asked each time the idle map would have its farthest dot tapped: true holds the tap off (the
    // asker has something of its own to do on the map first).
    void HoldDotTaps(std::function<bool()> hold) { holdDotTap_ = std::move(hold); }
    // Asked as each start view shows: buttons of the view to tap before Play.
    void TapBeforePlay(std::function<std::vector<std::string>()> taps) { tapsBeforePlay_ = std::move(taps); }
    // Asked at each shot: true shoots wide of every piece, so that the level is lost once its moves
    // are spent (the continues declined as always).
    void AimWide(std::function<bool()> wide) { aimWide_ = std::move(wide); }
    static constexpr float kWideAngle = 15.0f;
    // On: in the run's first level the player shoots wide until the out-of-moves offer shows, then
    // taps its ad button; the aimer finishes the level. A later offer, or one with no ad button, is declined.
    void WatchFirstVideo(bool on) { videoWanted_ = on; }
    // Frames the player waits for the offer's ad button to be ready, or for a tapped video to end.
    static constexpr int kVideoWait = 600;
    // The videos that won a continue, and the moves the last one gave.
    int VideosWatched() const { return videos_; }
    int VideoMoves() const { return videoMoves_; }
    // Asked as a level ends: the name of the event map it was played on, or empty for the main
    // map. An event map's levels are reported under its name and do not count as the run's levels.
    void LevelMapOf(std::function<std::string()> map) { levelMap_ = std::move(map); }
    // Asked as a start view shows once the run's levels are played: true plays it all the same (a
    // level of a map the run's count leaves out, such as the tournament's).
    void PlayPastTheLevels(std::function<bool()> play) { playPast_ = std::move(play); }
    // On: the notification prompt is accepted (otherwise dismissed); the farthest unlocked level
    // when it showed is kept, 0 while it has not shown.
    void AcceptNotificationPrompt(bool on) { acceptPrompt_ = on; }
    int PromptShownAtLevel() const { return promptLevel_; }

private:
    void Watch(const std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow>& flow);
    std::string DotText(int dot) const;
    void ReportMapShown();
    bool TapDot(int dot);
    // Reports the leaderboard after a win and closes it once its climb has ended.
    bool CloseLeaderboardWhenShown(VantrelModules::PuzzleCloud::LevelLeaderboardView& view);
    // A campaign link's reward view: its one button closes it.
    bool CloseEngagementRewardView(Fablewick::EngagementRewards::EngagementRewardView& view);
    // Taps `button` of `view` a tap gap after it opened, saying `line`; false when it has none.
    bool TapAfterGap(engine::Component& view, const char* button, const std::string& line, const char* what);
    // The classes of the view on top, kept while the same view stays there.
    struct TopCasts;
    struct PiggyTap {
        // None: not a piggy bank view; "": one that waits.
        const char* button = nullptr;
        std::string line;
        OmbrelUI::UIView* view = nullptr;
    };
    PiggyTap PiggyBankTap(const TopCasts& top) const;
    bool TapOnceShown(OmbrelUI::UIView& view, const PiggyTap& tap);
    bool TapNextWhenShown(leveldialogs::LevelResultView& view);
    // Taps a present that waits for the tap, again after each tap gap until it opens.
    bool TapGiftWhenWaiting(VantrelModules::Rewards::RewardViewBase& view);
    bool TapWithPointer(engine::GameObject& target);
    // Taps a tutorial step's overlay once, a tap gap after it showed.
    bool TapStepAfterGap(OmbrelUI::UIView& step);
    bool StartViewShown();
    // The video asked of the out-of-moves offer on screen: true while the player is busy with it.
    bool AnswerWithVideo(engine::Component& offer);
    // Shoots when a shot may go; true while a level is being played.
    bool Shoot();
    // What the frame does about the view on top; none when the player does not answer it.
    std::optional<State> AnswerTopView(OmbrelUI::IUIView* top);

    const char* command_;
    std::function<bool()> holdDotTap_;
    std::function<bool()> aimWide_;
    std::function<std::string()> levelMap_;
    std::function<bool()> playPast_;
    std::function<std::vector<std::string>()> tapsBeforePlay_;
    engine::Engine& engine_;
    screens::IFlowStack& flows_;
    OmbrelUI::UIViewManager& views_;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression_;
    const int levels_;
    MapPlayerListener& listener_;
    engine::Subscription created_;

    std::shared_ptr<VantrelModules::SagaCore::MainMapFlow> map_;
    // map_ as the flow stack holds it.
    const screens::IFlow* mapFlow_ = nullptr;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow> playFlow_;
    screens::HookToken walked_{};
    bool shown_ = false;
    bool buttonsShown_ = false;
    int idle_ = 0;

    engine::Ref<engine::Component> seen_;
    // A view keeps its class: the casts of the view on top are made once while it stays there, and
    // a view of none of the classes the player answers is skipped.
    std::unique_ptr<TopViewKinds<TopCasts>> topCasts_;
    std::string seenButton_;
    std::vector<std::string> pending_;
    int wait_ = 0;
    // The message box shown is closed with its second button.
    bool quitBox_ = false;
    // The pointer pressed on a message box's button, to be lifted.
    bool boxPressed_ = false;
    bool tapped_ = false;
    engine::Ref<engine::Component> tappedResult_;
    int sinceGiftTap_ = 0;
    bool giftPressed_ = false;
    bool stepPressed_ = false;
    int sinceResultTap_ = 0;
    bool failedLast_ = false;
    int completed_ = 0;
    int attempt_ = -1;
    int turns_ = 0;
    int declined_ = 0;
    bool videoWanted_ = false;
    bool acceptPrompt_ = false;
    int promptLevel_ = 0;
    bool videoTapped_ = false;
    int videoWait_ = 0;
    int videos_ = 0;
    int videoMoves_ = 0;
    int videoContinues_ = 0;
    bool levelEnded_ = false;
    PlayedLevel played_;

    ReadyGameView readyView_;
    CannonTouches finger_;
};

}  // namespace apps::player
