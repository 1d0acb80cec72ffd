// The scripted player of `bubbles level`: in the booted game, once the main map is idle, it plays
// one level of a map's database through the composed play flow as its caller (the command names
// the level; no dot of the map is tapped, so a locked level plays too). On the level's start view
// it taps the chosen boosters and Play, shoots by touching the cannon at the script's angles and
// then the aimer's, answers each continue offer as scripted (coins, ad or no), and chooses the
// victory screen's action. Each turn, offer and flow event is told as a line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/player/CannonTouches.h"
#include "apps/player/ReadyGameView.h"
#include "apps/player/RunPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/board/headless/PlaySupport.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/boot/economy/ShopAdapters.h"

namespace engine {
class Engine;
}
namespace Fablewick {
class Boot;
}
namespace OmbrelUI {
class UIViewManager;
}
namespace screens {
class IFlowStack;
}
namespace board {
class GameBoard;
class LevelSession;
class TurnLogic;
}  // namespace board

namespace apps::player {

class LifeCharges;

// The start view's booster buttons, in their order on the view.
inline constexpr const char* kStartBoosters[] = {"BoosterSuperAim", "BoosterSuperQueue", "BoosterShield"};

// How a continue offer is answered.
enum class ContinueAnswer { Coins, Ad, No };
const char* ToString(ContinueAnswer answer);

struct LevelScript {
    std::string map;
    // The level's number as the map shows it.
    int number = 1;
    // Shot after shot; once they run out, the aimer's angles.
    std::vector<float> angles;
    // The start view's boosters to choose (each held once), by id.
    std::vector<std::string> boosters;
    // The answers to the offers in turn; past them, no.
    std::vector<ContinueAnswer> continues;
    // The victory screen's first choice; a retried level's next victory goes on.
    VantrelModules::PuzzleCore::LevelPlaying::PostLevelPlayedAction victory = VantrelModules::PuzzleCore::LevelPlaying::PostLevelPlayedAction::NextLevel;
    bool retries = false;
    // What the run's lives and coins start at.
    int lives = 5;
    int coins = 900;
    // The run's seed, told with the level.
    int seed = 1;
    // A booster of limited availability, offered by a local feature instance made before the
    // level: its type and coin price. The player switches it on at the start view.
    std::optional<std::pair<std::string, int>> scheduledBooster;
};

// Each line the player tells, as text and as one JSON object.
class LevelLines {
public:
    virtual ~LevelLines() = default;
    virtual void Line(const std::string& text, const std::string& json) = 0;
    // A turn has settled (the bonus round with it when the turn won the level).
    virtual void Turn(const board::TurnReport& report) = 0;
};

// What the player saw by the end, for the command's last line.
struct LevelOutcome {
    bool ended = false;
    int sessions = 0;
    // The level sessions' ids, in the order they started.
    std::vector<std::string> sessionIds;
    int offers = 0;
    std::string finalAction = "Exit";
    std::string finalAttempt = "none";
    // The shop's purchases started and completed in the run.
    std::shared_ptr<Fablewick::Economy::ShopPurchaseCounter> shop = std::make_shared<Fablewick::Economy::ShopPurchaseCounter>();
    // Of the script's scheduled booster: whether a level started with it.
    bool scheduledApplied = false;
};

class LevelPlayer final : public IRunPlayer {
public:
    // Frames between two scripted taps on a view, as a player's hand would leave them.
    static constexpr int kTapGap = 10;
    // Frames an offer may stay open after its last scripted tap before it is declined.
    static constexpr int kAnswerWait = 120;
    static constexpr const char* kQuickShop = "QuickShopLocation/QuickShop";
    // Frames the map stays idle before the level starts.
    static constexpr int kIdleBeforeStart = 30;

    // The boot, engine, lines and outcome outlive the player. The run's lives and coins are set
    // now, and each booster of the script is held once.
    LevelPlayer(engine::Engine& engine, const Fablewick::Boot& boot, LevelScript script, LevelLines& lines, LevelOutcome& outcome,
                const char* command);
    ~LevelPlayer() override;
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    State AfterFrame() override;
    bool InLevel() const override;
    int LevelsCompleted() const override { return completed_; }

private:
    class CallerFlow;

    State Start();
    // False when the feature manager could not make the instance.
    bool OfferScheduledBooster();
    void Watch(const std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow>& flow);
    State AnswerViews(bool& shown);
    // True the first frame a view is answered, which starts its tap gap.
    bool FirstSeen(engine::Component& view);
    // Taps the target by pointer once, when the tap gap has run out (the press is lifted in the next
    // frame); Stuck, with the failure on the error output, when there is nothing to tap.
    State TapWhenDue(engine::GameObject* target, const char* failure);
    std::vector<std::string> StartTaps();
    std::vector<std::string> OfferTaps(bool death);
    bool Shoot();
    void FinishTurn();
    bool BossBusy(gameview::GameView& view, const board::LevelSession& session) const;
    board::LevelSession* Session() const;

    engine::Engine& engine_;
    const Fablewick::Boot& boot_;
    const LevelScript script_;
    LevelLines& lines_;
    LevelOutcome& outcome_;
    const char* command_;
    screens::IFlowStack& flows_;
    OmbrelUI::UIViewManager& views_;
    std::unique_ptr<LifeCharges> lifeCharges_;
    engine::Subscription created_;
    engine::Subscription shopScreen_;

    int idle_ = 0;
    std::shared_ptr<CallerFlow> caller_;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow> flow_;
    int completed_ = 0;
    bool retrying_ = false;

    // The view being answered and its taps still to come.
    engine::Ref<engine::Component> seen_;
    engine::Ref<engine::Component> infoSeen_;
    std::vector<std::string> pending_;
    int wait_ = 0;
    bool consequenceShown_ = false;
    // Frames the continue still waits for the quick shop to go; 0 when it waits for nothing.
    int quickShopHold_ = 0;
    // A pointer pressed on a view (a message box's button, a tutorial step) is lifted in the next frame.
    bool pointerPressed_ = false;
    std::size_t offers_ = 0;

    ReadyGameView readyView_;
    CannonTouches finger_;
    std::size_t shotIndex_ = 0;
    board::ShotTally tally_;
    board::TurnLogic* tallied_ = nullptr;
    engine::Subscriptions tallySubscriptions_;
    bool turnPending_ = false;
    // The winning turn, waiting for its bonus round.
    bool bonusPending_ = false;
    board::TurnReport report_;
    board::BonusReport bonus_;
    int pointsBeforeBonus_ = 0;
    // The balls left as the session got ready for its aftermath; -1 before.
    int aftermathBalls_ = -1;
    engine::Subscription aftermath_;
    board::LevelSession* watchedSession_ = nullptr;
    board::LevelSession* turnSession_ = nullptr;
    board::GameBoard* turnBoard_ = nullptr;
    int pointsBefore_ = 0;
    board::PieceId ball_{};
    float angle_ = 0.0f;
    int turns_ = 0;
};

}  // namespace apps::player
