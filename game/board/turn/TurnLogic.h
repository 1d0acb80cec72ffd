// The turn pipeline of a level session: a fired shot flies, lands, hits, pops, drops floaters, keeps the streak and hands the turn back.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/board/grid/Tile.h"
#include "game/board/grid/TileSet.h"
#include "game/board/modules/LogicModule.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/turn/Clusters.h"
#include "game/board/turn/ITurnLogic.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace board {

class FWPiece;
class GameBoard;
class LevelSession;
class ResolveState;
class TrajectoryObstacles;

// What the turn asks of the beehive (charged by good moves, emptied by dead ones).
// Port: filled by game/powers/beehive/BeehiveScript.h; stand-in: tests/game/board/TurnFixture.h.
class ITurnBeehive {
public:
    virtual ~ITurnBeehive() = default;
    virtual void Reset() = 0;
    virtual void AddCharge(int amount) = 0;
};

// Owned by its level session, which outlives it; the board is the session's and outlives it too.
// The turn runs on resolveFiber and the floaters of each turn on floatersLogic, both stepped by
// the fiber controller once per engine frame; a turn's resolve state is shared by the turn and its
// floaters and dies with the last of them.
class TurnLogic : public ITurnLogic {
public:
    // The 2D bounds of the points a turn gave, for the streak effect.
    struct Bounds2D {
        engine::Vector2 min;
        engine::Vector2 max;
        bool empty = true;
        void Encapsulate(engine::Vector2 p);
    };
    struct PointsSummary {
        int totalPoints = 0;
        Bounds2D areaOfGivenPoints;
    };

    // One fired ray: where it starts, where it turns and ends, and the tile it ran into.
    class Shot {
    public:
        std::vector<engine::Vector2> collisionPoints;
        Tile hitTile = Tile::Invalid;
        engine::Vector2 origin;
        // Over the given obstacles, or the board's own when none.
        void Calculate(GameBoard& board, engine::Vector2 origin, engine::Vector2 dir,
                       const TrajectoryObstacles* obstacles = nullptr);
    };

    // Animates one segment of a flight itself; an empty coroutine leaves the segment to the turn.
    using CustomPieceMovementDelegate =
        std::function<Fibers::Coroutine(int movementIndex, FWPiece* piece, engine::Vector3 from, engine::Vector3 to)>;
    // Takes a flying piece out of the game; the bool is the caller's and does not matter here.
    using InterceptAction = std::function<void(bool)>;
    // (marks of the simulation, its state before the reset)
    using SimulationCallback = std::function<void(const std::vector<HitMark>&, ResolveState&)>;

    explicit TurnLogic(LevelSession& session);
    ~TurnLogic() override;
    TurnLogic(const TurnLogic&) = delete;
    TurnLogic& operator=(const TurnLogic&) = delete;

    // The turn raises its events; others subscribe.
    engine::EventView<const std::vector<Shot>&, ResolveState&> ShotFired() { return shotFired_; }
    engine::EventView<TurnLogic&> ResolveCompleted() { return resolveCompleted_; }
    engine::EventView<FWPiece*> PieceDiscarded() { return pieceDiscarded_; }
    engine::EventView<> HitsMarked() { return hitsMarked_; }
    engine::EventView<FWPiece*, const InterceptAction&> ShotMovementStarted() { return shotMovementStarted_; }
    engine::EventView<FWPiece*> ShotMovementEnded() { return shotMovementEnded_; }
    // (the squid the boss popped)
    engine::EventView<FWPiece*> ForceSquidRetreat() { return forceSquidRetreat_; }
    CustomPieceMovementDelegate CustomPieceMovement;

    // ITurnLogic
    int StreakMultiplier() const override { return streakMultiplier_; }
    void SetStreakMultiplier(int value) { streakMultiplier_ = value; }
    void SetBoard(GameBoard* board) override { board_ = board; }
    GameBoard* Board() const { return board_; }
    void Shoot(std::vector<ShotRay> aims, std::function<void()> finished) override;
    void Initialize() override;
    void Destroy() override;
    bool FloatersAreAnimating() const override;
    bool IsFibersTerminated() const;

    void BossPoppedSquid(FWPiece* squid) { forceSquidRetreat_(squid); }
    // Resets the streak; the state's removals raise PieceCleared like a turn's.
    std::unique_ptr<ResolveState> CreateResolveStateForAftermath();
    // Marks each cluster tile with a Cluster hit, paced by its search step; none when fewer than
    // three tiles cluster and no origin holds a rainbow or beehive piece.
    std::vector<ClusterHit> HitClusters(const std::vector<Tile>& originTiles, ResolveState& resolveState);
    std::vector<ClusterHit> FindAllClusters(const std::vector<Tile>& originTiles);
    template <class T>
    static bool IsPieceTypeInEnumerable(const std::vector<Tile>& tiles) {
        for (const Tile& t : tiles)
            if (dynamic_cast<T*>(t.Piece())) return true;
        return false;
    }

    // --- flight, landing and simulation ---
    Fibers::Coroutine AnimateShot(Shot shot, PieceId pieceToShoot, std::shared_ptr<ResolveState> resolveState);
    bool ShouldFlyOffTop(const Tile& destinationTile) const;
    void OptimizedAddForcesToBubbleWobble(const Tile& tile);
    // Plays the shot through without animation and hands its marks to the callback; the board
    // is left as it was.
    void ResolveShootSimulation(const std::vector<ShotRay>& aims, const SimulationCallback& callback) override {
        ResolveShootSimulation(aims, callback, nullptr);
    }
    // The same, the shots' paths traced over obstacles built from the board as it stands (shared
    // by many simulations of one board), or over the board's own when none.
    void ResolveShootSimulation(const std::vector<ShotRay>& aims, const SimulationCallback& callback,
                                const TrajectoryObstacles* obstacles);
    // The free tiles around the tiles that probes ran into, gathered once for the many probes of
    // one board: valid while the board's pieces and trimmed top stand as at the first probe after
    // Clear. A shot that ends at a piece it ran into can only land on one of these.
    class LandingNeighbourhoods {
    public:
        void Clear() {
            rangeOfTile_.clear();
            tiles_.clear();
        }

    private:
        friend class TurnLogic;
        struct Range {
            int begin = -1;
            int end = -1;
            engine::Vector2 centre;
        };
        struct Near {
            int index;
            engine::Vector2 centre;
        };
        // By tile index; begin -1 until gathered.
        std::vector<Range> rangeOfTile_;
        // Each gathered tile's run, in index order.
        std::vector<Near> tiles_;
    };
    // The tile a simulated shot along the ray would land on, or -1 when it would not land. A
    // single shot's simulation depends on nothing else of its ray, so shots that land alike
    // resolve alike. Probes of one board may share neighbourhoods to search their landing in.
    int SimulatedLandingTile(const ShotRay& ray, const TrajectoryObstacles* obstacles,
                             LandingNeighbourhoods* neighbourhoods = nullptr);
    // ResolveShootSimulation of the one ray SimulatedLandingTile traced last, on the path and
    // landing it found: the board and the queue must not have changed since.
    void ResolveProbedSimulation(const SimulationCallback& callback);
    // The shot's piece, spawned and placed where the shot would land; none when it cannot spawn.
    FWPiece* ShotSimulation(const Shot& shot, const PieceId& pieceToShoot, ResolveState& resolveState);

    const PointsSummary& pointsThisTurn() const { return pointsThisTurn_; }
    // The tiles the last turn's shot pieces landed on, in landing order.
    const std::vector<int>& LastLandedTiles() const { return lastLandedTiles_; }

    // The turn modules, in running order; tests may replace them before Initialize.
    std::vector<std::unique_ptr<LogicModule>> logicModules;
    // While true the turn does not pan back to the bottom (an effect moves the camera itself).
    bool manualPanning = false;
    // Not owned; none skips the beehive step.
    ITurnBeehive* beehive = nullptr;
    // Boss levels: rows at and beyond which a placed piece pops, and the boss character's
    // "hit by a power" flag that the turn waits on (none reads as false).
    int bossMaxRowsCount = std::numeric_limits<int>::max();
    std::function<bool()> bossIsHitByPower;

protected:
    // Protected, not private, so that a test may stand in for the turn and raise one.
    engine::Event<const std::vector<Shot>&, ResolveState&> shotFired_;
    engine::Event<TurnLogic&> resolveCompleted_;
    engine::Event<FWPiece*> pieceDiscarded_;
    engine::Event<> hitsMarked_;
    engine::Event<FWPiece*, const InterceptAction&> shotMovementStarted_;
    engine::Event<FWPiece*> shotMovementEnded_;
    engine::Event<FWPiece*> forceSquidRetreat_;

private:
    Fibers::Coroutine ResolveShoot(std::vector<ShotRay> aims, std::function<void()> finished);
    Fibers::Coroutine DoFloaters(std::shared_ptr<ResolveState> resolveState);
    void HandlePieceRemovedByResolver(FWPiece* piece, int points, const HitMark& hit);
    void CompleteTurn();
    std::vector<Shot> BuildShots(const std::vector<ShotRay>& aims, const TrajectoryObstacles* obstacles = nullptr);
    // HitClusters into a list the caller keeps; false when nothing was marked (the list then
    // holds what the search found).
    bool MarkClusters(const std::vector<Tile>& originTiles, ResolveState& resolveState, std::vector<ClusterHit>& all);
    // The free tile nearest the end of the flight, or Tile::Invalid (also for a fly-off).
    // Neighbourhoods, when given, stand for the board as it is.
    Tile FindDestination(const Shot& shot, const ResolveState& resolveState, bool& flyOffTop,
                         LandingNeighbourhoods* neighbourhoods = nullptr);
    // The free tile nearest the end of the flight, searched in the neighbourhood of the tile the
    // shot ran into; false, and nothing found, when the end lies off that tile's piece.
    bool FindClosestNear(const Shot& shot, const ResolveState& resolveState, LandingNeighbourhoods& neighbourhoods,
                         Tile& found) const;
    FWPiece* SpawnShotPiece(const PieceId& pieceToShoot);
    bool IsBossLevel() const;

    LevelSession& session_;
    GameBoard* board_ = nullptr;
    int streakMultiplier_ = 1;
    PointsSummary pointsThisTurn_;
    std::vector<int> lastLandedTiles_;
    Fibers::Fiber resolveFiber{Fibers::FiberBucket::Update};
    Fibers::FiberRunner floatersLogic{Fibers::FiberBucket::Update};
    // Its handlers on the resolve states it made: a state kept by an aftermath may outlive the turn.
    engine::Subscriptions resolveStateSubscriptions_;
    // The state the last simulated shot used, emptied, for the next one: the aimer simulates a
    // hundred shots a turn. None while a simulation runs.
    std::unique_ptr<ResolveState> spareSimulationState_;
    // The tiles a landing's wobble has reached, and its walk over them, kept with their storage
    // for the next landing.
    TileSet wobbleListed_;
    std::vector<int> wobbleWalk_;
    // The lists of a simulation, kept with their storage for the next one (the automatic player
    // simulates a hundred shots a turn).
    struct SimulationLists {
        std::vector<Shot> shots;
        std::vector<FWPiece*> spawned;
        std::vector<Tile> placedTiles;
        std::vector<ClusterHit> clusters;
        // A landing's probe, traced without a simulation, and where it lands (Tile::Invalid
        // when it does not).
        Shot probe;
        Tile probeDestination = Tile::Invalid;
    };
    std::unique_ptr<SimulationLists> spareSimulationLists_;
    // Makes the spare state (for this board) and lists where they are missing.
    void MakeSpareSimulation();
    // ShotSimulation onto knownDestination when given (found for the state as it is).
    FWPiece* ShotSimulationTo(const Shot& shot, const Tile* knownDestination, const PieceId& pieceToShoot,
                              ResolveState& resolveState);
    // The simulation of the spare lists' shots, traced already; destination, when given, is where
    // the one shot lands.
    void ResolveTracedSimulation(const SimulationCallback& callback, const Tile* destination);
};

}  // namespace board
