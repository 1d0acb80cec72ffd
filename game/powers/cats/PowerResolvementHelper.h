// The building blocks of every power: star circles, frog rows, notes columns, explosions and the final power, as timed hits and effects.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/board/grid/Tile.h"
#include "game/board/grid/TopologyHelper.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace board {
class IHitResolver;
class SoundDatabase;
}  // namespace board

namespace powers {

class ISoundPlayer;

// The effect played for one tile; the returned coroutine must not keep the reference (copy the tile).
using TileAnimation = std::function<Fibers::Coroutine(const board::Tile&)>;

// What the level screen and the board set before a level is played; one per run, Reset between
// levels and tests. Without an effect pool (PieceContext) effects are skipped; without a player or
// database sounds are.
struct PowerEffectSettings {
    // Render layer of the effects.
    int Layer = 0;
    // Local scale of spawned tile effects: the board root's.
    engine::Vector3 scale = engine::Vector3::one();
    // The effects' panning root; effects are placed in its space.
    engine::Ref<engine::Transform> panningRoot;
    std::shared_ptr<const board::SoundDatabase> sounds;
    std::shared_ptr<ISoundPlayer> soundPlayer;

    void Reset() { *this = PowerEffectSettings(); }
};

// Where the notes of a "NoteHitEffect" go: one node per row of its area.
struct NotesLayout {
    std::vector<engine::Vector3> noteMeshNodesWorldPositions;
    int numberOfNotes = 0;
    // Left as the template has it when none.
    std::optional<float> noteMeshWidth;
};

// Every pattern marks its tiles with cause Power through the resolver, at delays counted from the
// power piece's own hit, and queues its effects; hit code draws no random numbers. The delay of a
// tile grows with its distance d (board units) from the pattern's origin.
class PowerResolvementHelper {
public:
    static PowerEffectSettings& Settings();

    // d / 100 * 0.1 seconds.
    static float DistanceToTime(float distance) { return distance / 100.0f * 0.1f; }

    // Hits at DistanceToTime(d).
    static void DoOmbrelStarCircle(const board::Tile& origin, board::IHitResolver& resolver, int radius);
    // Whole or partial rows; hits at DistanceToTime(d) * 0.7 + 1.2.
    static void DoFrogLine(const board::Tile& origin, board::IHitResolver& resolver, int height, int distance);
    // Hits (only with hitTiles) at delay + 0.1 + DistanceToTime(d) * 1.2.
    static void DoNotesColumn(const board::Tile& origin, board::IHitResolver& resolver, int width, int height,
                              bool hitTiles, float delay);
    // A burning circle: hits at DistanceToTime(d) + 1.5.
    static void DoExplosion(const board::Tile& origin, board::IHitResolver& resolver, int radius);
    // Hits every tile of the area at DistanceToTime(d) + delay; its animation (when given) at
    // DistanceToTime(d) + effectDelay.
    static void DoPower(const board::Tile& origin, board::IHitResolver& resolver, const board::TopologyHelper& area,
                        const TileAnimation& tileAnimation, float delay, float effectDelay);
    // Tile animations at DistanceToTime(d) + delay, without hits.
    static void DoEffects(const board::Tile& origin, board::IHitResolver& resolver, const board::TopologyHelper& area,
                          const TileAnimation& tileAnimation, float delay);
    // `height` whole rows, each tile hit when the shark reaches it.
    static void DoFinalPower(const board::Tile& origin, board::IHitResolver& resolver, int height);

    // Bite time used when there is no final-power effect to ask (a headless run).
    static constexpr float kFinalPowerDefaultDelay = 0.4f;

    // Not coroutines themselves: each copies the tile (a board handle) into the one it returns.
    static Fibers::Coroutine FrogHitEffect(const board::Tile& tile);
    static Fibers::Coroutine BurnEffect(const board::Tile& tile);
    static Fibers::Coroutine OmbrelStarHitEffect(const board::Tile& tile);
    static Fibers::Coroutine OmbrelStarSingleHitEffect(const board::Tile& tile);

    // Spawns the named effect at the tile on its first step.
    static Fibers::Coroutine AnimateTileSplashEffect(board::Tile atTile, std::string name);
    // The named effect from the effect pool, scaled and placed at the tile on Layer; none
    // without a pool or such an effect.
    static engine::Transform* InstantiateEffect(const board::Tile& atTile, const std::string& name);
    static Fibers::Coroutine AnimateNotesHitEffect(board::Tile origin, board::TopologyHelper topology, int width,
                                                   int height);
    // "SharkEatBubbleEffect" at the position on its first step.
    static Fibers::Coroutine AnimatePop(engine::Vector3 worldPosition);

    // The note nodes for an area: a wave around the first row's centre for widths up to 3, each
    // row's centre (a straight line once the area is 50 wide) for wider ones.
    static NotesLayout LayoutNotes(const board::TopologyHelper& area, int width, int height);
};

}  // namespace powers
