// Pieces that release a power pattern at their tile: the four single-colour pieces of a level and the combo ball of the power cats.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/board/pieces/FWPiece.h"
#include "game/powers/cats/PowerCombination.h"

#include <memory>

namespace engine {
class GameObject;
}  // namespace engine

namespace board {

class ISkeletonLoop;

// Fires on a direct hit, a power hit or being placed by a shot, once per resolve: the flag is
// cleared on spawn and after every shot prediction, which runs the same hit code on real pieces.
class PowerPieceBase : public FWPiece {
public:
    void SpawnedByBoard(board::Board& board) override;
    void PostPredictionCleanup() override { hasTriggered = false; }
    void Hit(IHitResolver& resolver) override;
    void OnSpawned() override;
    virtual void TriggerPower(const Tile& origin, IHitResolver& resolver) = 0;

    bool hasTriggered = false;

protected:
    // Fires one colour's pattern.
    static void TriggerColour(powers::PowerColor colour, const Tile& origin, IHitResolver& resolver);
};

class FirePiece : public PowerPieceBase {
    BOARD_PIECE_CLASS(FirePiece)
    void TriggerPower(const Tile& origin, IHitResolver& resolver) override;
};

class PowerPieceVertical : public PowerPieceBase {
    BOARD_PIECE_CLASS(PowerPieceVertical)
    void TriggerPower(const Tile& origin, IHitResolver& resolver) override;
};

class PowerPieceTriple : public PowerPieceBase {
    BOARD_PIECE_CLASS(PowerPieceTriple)
    void TriggerPower(const Tile& origin, IHitResolver& resolver) override;
};

// The frog piece: its frog idles in a loop while the object is enabled.
class PowerPieceHorizontal : public PowerPieceBase {
    BOARD_PIECE_CLASS(PowerPieceHorizontal)
    void TriggerPower(const Tile& origin, IHitResolver& resolver) override;

    // The frog's skeleton; taken from the object's components when the object wakes. Not owned.
    ISkeletonLoop* spine = nullptr;
    std::unique_ptr<Fibers::Fiber> animFiber;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

// The ball the cannon is loaded with while power cats are activated: fires, and shows, the
// combination current when it was made.
class ComboPowerPiece : public PowerPieceBase {
    BOARD_PIECE_CLASS(ComboPowerPiece)
    void TriggerPower(const Tile& origin, IHitResolver& resolver) override;
    // Takes the session's current combination.
    void Initialize(LevelSession& session) override;
    // Stores the combination and shows its colour pivots, fire note and frog.
    void SetPowerCombination(powers::PowerCombination combination);

    // Child objects of the same names, found when the object wakes unless set before.
    engine::Ref<engine::GameObject> yellowPivot, redPivot, bluePivot, greenPivot, finalPowerPivot;
    engine::Ref<engine::GameObject> normalFrog, fireFrog;
    engine::Ref<engine::GameObject> fireNote;
    powers::PowerCombination currentCombination;
    std::unique_ptr<Fibers::Fiber> animFiber;

protected:
    void Awake() override;
    // Steps the frog's loop; the combo ball does not spring.
    void Update() override;
};

// The frog's idle loop on a skeleton: "FrogIntoBubble" from "Frog_Idle_Start", then between
// "Frog_Idle_Start" and "Frog_Idle_End", on a manually stepped fiber.
std::unique_ptr<Fibers::Fiber> StartFrogLoop(ISkeletonLoop& skeleton);

}  // namespace board
