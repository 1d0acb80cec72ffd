// GameHud: the in-level head-up display: the score, three star bars filled by the score against the
// level's thresholds, the goal label (kittens saved of the total, or rows cleared in the endless
// challenge), the kitten icon that bounces when a kitten arrives, and the rules that enable and
// disable the booster bar's buttons.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace board {
class FWPiece;
struct HitMark;
}  // namespace board

namespace hud {

// Sends a saved kitten's flight from a world position to the goal counter and calls `onFinished`
// when it arrives. The default spawns "SavedKittenEffect" from the effect pool (and arrives at
// once without a pool).
using KittenSender = std::function<void(engine::Vector3 worldStart, engine::Vector3 worldEnd, std::function<void()> onFinished)>;

// Main thread only. The session and everything in it must outlive the HUD's level, which ends with
// Release (the view disappears) or the next Initialize; a flight that lands after the HUD has gone
// does nothing.
class GameHud final : public gameview::IGameHud {
public:
    static constexpr const char* kNormalStarSpriteName = "star_normal";
    static constexpr const char* kHardStarSpriteName = "star_hard";

    // The bar is the view's part; the HUD fills it and sets its rules.
    explicit GameHud(std::shared_ptr<BoosterBar> boosterBar, KittenSender sendKitten = {});
    ~GameHud() override;

    void Initialize(board::LevelSession& session) override;
    void Update(float deltaTime) override;
    void BossHit(engine::Vector3 worldPosition) override;
    void Release() override;

    void UpdateUI();
    void UpdateGoalLabel();
    void UpdateEndlessChallengeGoalLabel();
    void AnimateGoalLabelIncrease();
    void SavedKitten(engine::Vector3 worldPosition);

    BoosterBar* GetBoosterBar() const { return boosterBar_.get(); }
    // The level shown; none once released.
    board::LevelSession* Session() const { return levelSession; }
    const std::string& ScoreText() const { return scoreText_; }
    const std::string& GoalText() const { return goalText_; }
    const std::array<float, 3>& StarFills() const { return starFills_; }
    const std::string& StarSpriteName() const { return starSpriteName_; }
    bool ScoreShown() const { return scoreShown_; }
    bool StarsShown() const { return starsShown_; }
    bool KittenTargetShown() const { return kittenTargetShown_; }
    float GoalLabelX() const { return goalLabelX_; }
    // The kitten icon's scale while it bounces (1 at rest).
    float KittenIconScale() const { return iconScale_; }
    int CollectEffectsShown() const { return collectEffects_; }

    // Template positions: where kittens fly to, and the goal label's x before the endless move.
    engine::Vector3 savedKittenEffectTarget{0, 600, 0};
    float goalLabelStartX = 120.0f;
    // The icon's scale over a bounce; a short pop when the template gives none.
    engine::AnimationCurve kittenIconBounceCurve;

private:
    void HandlePieceCleared(board::FWPiece* piece, int points, const board::HitMark& hit);
    void InitializeBoosterBar(board::LevelSession& session);
    bool TutorialStepCurrent() const;

    std::shared_ptr<BoosterBar> boosterBar_;
    KittenSender sendKitten_;
    board::LevelSession* levelSession = nullptr;
    bool uiIsDirty = false;
    std::string scoreText_, goalText_, starSpriteName_ = kNormalStarSpriteName;
    std::array<float, 3> starFills_{};
    bool scoreShown_ = true, starsShown_ = true, kittenTargetShown_ = true;
    float goalLabelX_ = 120.0f;
    float iconScale_ = 1.0f;
    float bounceTime_ = -1.0f;
    int collectEffects_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Subscription pieceListener_;
    engine::Subscriptions levelSubscriptions_;
};

}  // namespace hud
