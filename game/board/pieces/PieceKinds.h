// The piece kinds of a level other than the attachments: coloured bubbles, goals, boosters, specials and obstacles.
#pragma once

#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/MatchFlag.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace board {

class INestedTemplate;
class ISpriteTint;

// Kinds whose template sets a colour.
class ColoredPiece : public FWPiece {
public:
    // The piece's fields and "matchColor"; every coloured kind inherits them.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    const board::MatchFlag& MatchFlag() const override { return matchColor; }
    board::MatchFlag matchColor;
};

// The plain bubble.
class NormalPiece : public ColoredPiece {
    BOARD_PIECE_CLASS(NormalPiece)
    bool IsBasicPiece() const override { return true; }
};

// A trapped kitten: the level is won when none is left.
class GoalPiece : public NormalPiece {
    BOARD_PIECE_CLASS(GoalPiece)
    bool IsBasicPiece() const override { return false; }
    int PointsForRemoving() const override { return 500; }
    // Starts the kitten's animation at a random phase so kittens do not move in step.
    void AfterBoardSetup(board::Board& board) override;
    // The nested template that holds the kitten's skeletal animation; not owned. Taken from the
    // object's components when the object wakes.
    INestedTemplate* part = nullptr;

protected:
    void Awake() override;
};

// A bubble that carries an in-level booster.
class BoosterPiece : public ColoredPiece {
    BOARD_PIECE_CLASS(BoosterPiece)
    bool IsBasicPiece() const override { return true; }
};
class ShieldBoosterPiece : public BoosterPiece {
    BOARD_PIECE_CLASS(ShieldBoosterPiece)
};
class SuperaimBoosterPiece : public BoosterPiece {
    BOARD_PIECE_CLASS(SuperaimBoosterPiece)
};
class SuperqueueBoosterPiece : public BoosterPiece {
    BOARD_PIECE_CLASS(SuperqueueBoosterPiece)
};

// Clearing it takes two balls unless the shield is up.
class MinusPiece : public ColoredPiece {
    BOARD_PIECE_CLASS(MinusPiece)
    ClearingEffect EffectOfClearing() const override { return {.ballsTaken = 2}; }
};

// Clearing it adds two balls; it pops big, in front of everything.
class PlusPiece : public ColoredPiece {
    BOARD_PIECE_CLASS(PlusPiece)
    ClearingEffect EffectOfClearing() const override { return {.ballsAdded = 2}; }
    Fibers::Coroutine AnimatePop() override;
    static constexpr int kPopSortLayer = 15000;
};

class BonusPiece : public ColoredPiece {
    BOARD_PIECE_CLASS(BonusPiece)
};

// Clearing it fills a power cat at once.
class FillPowerPiece : public ColoredPiece {
    BOARD_PIECE_CLASS(FillPowerPiece)
    ClearingEffect EffectOfClearing() const override { return {.fillsPowerCat = true}; }
};

// Changes colour every turn; each life in the pool starts in its template colour.
class MorphPiece : public ColoredPiece {
    BOARD_PIECE_CLASS(MorphPiece)
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    void SpawnedByBoard(board::Board& board) override;
    // Sets the colour and shows the sprite "Morph" + colour.
    void UpdateMatchFlag(const board::MatchFlag& newMatchFlag);

    ISpriteTint* sprite = nullptr;
    // The template colour; taken from matchColor when the object wakes (or at its first spawn).
    board::MatchFlag defaultMatchColor;

protected:
    void Awake() override;
};

// Matches any colour in the cluster search; removable after clusters anywhere.
class RainbowPiece : public FWPiece {
    BOARD_PIECE_CLASS(RainbowPiece)
    bool RemovableAfterClusters() const override { return true; }
};

// A direct hit removes it without a pop (it still scores).
class CloudPiece : public FWPiece {
    BOARD_PIECE_CLASS(CloudPiece)
    void Hit(IHitResolver& resolver) override;
};

// A direct hit removes it with an ink splatter; clearing it triggers the level's death state.
class DeathPiece : public FWPiece {
    BOARD_PIECE_CLASS(DeathPiece)
    ClearingEffect EffectOfClearing() const override { return {.triggersDeath = true}; }
    void Hit(IHitResolver& resolver) override;
    Fibers::Coroutine AnimateSplatter();
};

// Ice: a power removes it; a coloured splash thaws it into a normal piece of that colour.
class FrozenPiece : public FWPiece {
    BOARD_PIECE_CLASS(FrozenPiece)
    void Hit(IHitResolver& resolver) override;
    Fibers::Coroutine AnimateShatter();
};

// Indestructible and unmoving.
class MetalPiece : public FWPiece {
    BOARD_PIECE_CLASS(MetalPiece)
    void Hit(IHitResolver&) override {}
    bool CanMoveBySpring() const override { return false; }
};

// A square obstacle, turned by its rotation, that shots bounce off.
class BumperPiece : public FWPiece {
    BOARD_PIECE_CLASS(BumperPiece)
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    bool IsRotatable() const override { return true; }
    bool CanMoveBySpring() const override { return false; }
    void Hit(IHitResolver&) override {}
    // Shows one of spriteNames, chosen on the cosmetic stream.
    void SpawnedByBoard(board::Board& board) override;

    ISpriteTint* sprite = nullptr;
    std::vector<std::string> spriteNames;
};

// A piece placed next to it is removed after the clusters.
class SpikePiece : public FWPiece {
    BOARD_PIECE_CLASS(SpikePiece)
    void Hit(IHitResolver&) override {}
};

}  // namespace board
