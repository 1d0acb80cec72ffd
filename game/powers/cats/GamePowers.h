// The power cats of one level session: their charge, activation and the colour combination they fire.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/session/NestedEnabler.h"
#include "game/powers/cats/PowerCombination.h"

#include <memory>
#include <utility>
#include <vector>

namespace board {
class LevelSession;
class Piece;
struct LevelImprovementConfig;
}  // namespace board

namespace powers {

class Beehive;

// Lives for one level session, which owns it; a retry builds a new one. Cats are owned here and
// keep their addresses for the object's whole life.
class GamePowers {
public:
    static constexpr int DEFAULT_CHARGE = 20;

    class Power {
    public:
        Power(GamePowers& owner, int maxValue, board::MatchFlag color)
            : powers(&owner), MaxValue(maxValue), Color(std::move(color)) {}
        Power(const Power&) = delete;
        Power& operator=(const Power&) = delete;

        GamePowers* powers;
        int MaxValue;
        int value = 0;
        // (colour of the cause, world position of the cause); the cat raises its events.
        engine::EventView<const board::MatchFlag&, engine::Vector3> ValueChanged() { return valueChanged_; }
        bool IsActivated = false;
        board::MatchFlag Color;
        engine::EventView<> Activated() { return activated_; }

        bool IsCharged() const { return value >= MaxValue; }
        float Progress() const { return static_cast<float>(value) / static_cast<float>(MaxValue); }
        bool IsChargingEnabled() const { return powers->ChargingEnabled.Enabled(); }

        // Raises ValueChanged even when the cat was already full (boosters show their pindles).
        void AddValue(int amount, const board::MatchFlag& color, engine::Vector3 worldPosition);
        void FillInstantly(const board::MatchFlag& color, engine::Vector3 worldPosition);
        // Empties the charge at once; does not check IsCharged, callers do.
        void Activate();
        void Reset() { IsActivated = false; }
        board::PieceId GetPieceId() const;

    private:
        engine::Event<const board::MatchFlag&, engine::Vector3> valueChanged_;
        engine::Event<> activated_;
    };

    GamePowers();
    GamePowers(const GamePowers&) = delete;
    GamePowers& operator=(const GamePowers&) = delete;

    // The charge comes from the session's override, the tutorial default or the configuration;
    // one cat per enabled colour, in the level's order.
    void Initialize(board::LevelSession& session);
    void Initialize(int maxCharge, const std::vector<board::MatchFlag>& enabledColors);
    // The charge a cat needs: the override when 1 or more, 20 on a tutorial level, else 20
    // scaled by the configured charge percentage.
    static int MaxChargeFor(int adjustedOverrideCharge, bool isTutorial, const board::LevelImprovementConfig& config);

    // None when the level does not enable the colour.
    Power* operator[](const board::MatchFlag& color) const;

    // Clears every activation; the charge stays.
    void Reset();
    std::vector<Power*> ActivatedPowers() const;
    bool AnyActive() const;
    bool IsColorActivated(const board::MatchFlag& color) const;
    // ComboPowerPiece while any cat is activated, else the empty id.
    board::PieceId GetPowerPiece() const;
    // One food for the cat of the piece's colour unless it is full.
    void CollectPieceForCharging(board::Piece& piece);
    void CollectForCharging(const board::MatchFlag& color, engine::Vector3 worldPosition);
    // Fills the cat of the piece's colour at once unless it is charged (a cleared fill-power piece).
    void FillInstantly(board::Piece& piece);
    void FillInstantly(const board::MatchFlag& color, engine::Vector3 worldPosition);
    void DoAwardFullBonusPoints() { onAwardPointsForFull_(); }
    // Yellow activated with at most one other colour: the shot splits three ways.
    bool UseThreewayShot() const;
    void SetOverrideCombination(PowerCombination combination) { overrideCombination = combination; }
    void ResetOverrideCombination() { overrideCombination = PowerCombination::None; }
    PowerCombination CurrentCombination() const;
    // Every cat in the level's order, charged or not.
    std::vector<Power*> AvailablePowers() const;
    // The single-colour power piece of a colour; the empty id for other colours.
    board::PieceId PowerPieceFor(const board::MatchFlag& color) const;

    // Set by the level screen's power area; not owned.
    Beehive* beehive = nullptr;
    board::NestedEnabler ChargingEnabled;
    // The cats raise their events; others subscribe.
    engine::EventView<Power&> PowerActivated() { return powerActivated_; }
    engine::EventView<> OnReset() { return onReset_; }
    engine::EventView<> OnAwardPointsForFull() { return onAwardPointsForFull_; }
    std::vector<std::pair<board::MatchFlag, board::PieceId>> PowerPiecePerColor;
    PowerCombination overrideCombination = PowerCombination::None;

    static board::PieceId ComboPowerPieceId();

private:
    engine::Event<Power&> powerActivated_;
    engine::Event<> onReset_;
    engine::Event<> onAwardPointsForFull_;
    std::vector<std::pair<board::MatchFlag, std::unique_ptr<Power>>> powers;
};

}  // namespace powers
