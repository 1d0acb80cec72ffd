// The timed hits, tile effects, notes and final power of the power patterns.
#include "game/powers/cats/PowerResolvementHelper.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/board/turn/IHitResolver.h"
#include "game/powers/cats/PowerEffectPorts.h"

#include <algorithm>

namespace powers {

using board::HitCause;
using board::Tile;
using board::TopologyHelper;

namespace {

// Plays a sound of the database later, from inside the resolve; an empty entry stays silent.
Fibers::Coroutine PlayDelayed(float delay, board::SoundDefinitionRef board::SoundDatabase::*sound) {
    // Captures only which database entry to play. The settings are read when the delay has passed,
    // so a Reset in between silences the sound instead of leaving a stale player in use.
    return Fibers::FiberHelper::RunDelayed(delay, [sound] {
        const PowerEffectSettings& settings = PowerResolvementHelper::Settings();
        if (!settings.sounds || !settings.soundPlayer) return;
        const board::SoundDefinitionRef& ref = (*settings.sounds).*sound;
        if (!ref.IsEmpty()) settings.soundPlayer->Play(ref);
    });
}

// The world position of the origin's row centre, which the final power's shark is centred on.
engine::Vector3 RowCentre(const Tile& origin) {
    const int row = origin.Coord().y;
    // A board of another type, or none, fails the cast and falls through to x = 0 at the tile's
    // own height: a tile at (120, 40, 0) gives (0, 40, 0).
    if (const auto* gameBoard = dynamic_cast<const board::GameBoard*>(origin.Board()))
        return gameBoard->GetBoardRowNrWorldPosition(row);
    const engine::Vector3 p = origin.WorldPosition();
    return engine::Vector3(0.0f, p.y, p.z);
}

}  // namespace

// Hands out the one shared instance by reference, so a change made here is seen by effects and
// sounds that start later.
PowerEffectSettings& PowerResolvementHelper::Settings() {
    static PowerEffectSettings settings;
    return settings;
}

void PowerResolvementHelper::DoOmbrelStarCircle(const Tile& origin, board::IHitResolver& resolver, int radius) {
    TopologyHelper area;
    area.AddCircle(origin, radius);
    // One splash at the origin stands for the whole circle, while the hits ripple outwards:
    // distance 0 at once, distance 100 after 0.1 seconds.
    resolver.QueueEffect(AnimateTileSplashEffect(origin, "OmbrelStarHitEffect"), 0.0f);
    for (const auto& [tile, d] : area.GetDistanceTiles(origin)) resolver.MarkHit(tile, HitCause::Power, DistanceToTime(d));
}

void PowerResolvementHelper::DoFrogLine(const Tile& origin, board::IHitResolver& resolver, int height, int distance) {
    TopologyHelper area;
    area.AddRow(origin, height, distance);
    // The half second is waited inside the coroutine, which is itself queued at 0.
    resolver.QueueEffect(PlayDelayed(0.5f, &board::SoundDatabase::frog), 0.0f);
    resolver.QueueEffect(FrogHitEffect(origin), 0.0f);
    // The 1.2 seconds give the frog time to show before the first hit. A tile 300 units away is
    // hit at 0.3 * 0.7 + 1.2 = 1.41.
    for (const auto& [tile, d] : area.GetDistanceTiles(origin))
        resolver.MarkHit(tile, HitCause::Power, DistanceToTime(d) * 0.7f + 1.2f);
}

void PowerResolvementHelper::DoNotesColumn(const Tile& origin, board::IHitResolver& resolver, int width, int height,
                                           bool hitTiles, float delay) {
    TopologyHelper area;
    area.AddColumn(origin, width, height);
    // The delay shifts notes and hits together. With delay 0, a tile 200 units away is hit at 0.1
    // + 0.2 * 1.2 = 0.34 seconds.
    resolver.QueueEffect(AnimateNotesHitEffect(origin, area, width, height), delay);
    if (!hitTiles) return;
    for (const auto& [tile, d] : area.GetDistanceTiles(origin))
        resolver.MarkHit(tile, HitCause::Power, delay + 0.1f + DistanceToTime(d) * 1.2f);
}

void PowerResolvementHelper::DoExplosion(const Tile& origin, board::IHitResolver& resolver, int radius) {
    TopologyHelper area;
    area.AddCircle(origin, radius);
    resolver.QueueEffect(PlayDelayed(0.0f, &board::SoundDatabase::burn), 0.0f);
    DoPower(origin, resolver, area, &BurnEffect, 1.5f, 0.0f);
}

void PowerResolvementHelper::DoPower(const Tile& origin, board::IHitResolver& resolver, const TopologyHelper& area,
                                     const TileAnimation& tileAnimation, float delay, float effectDelay) {
    for (const auto& [tile, d] : area.GetDistanceTiles(origin)) {
        resolver.MarkHit(tile, HitCause::Power, DistanceToTime(d) + delay);
        // An empty animation gives hits without effects; the test is needed because calling an
        // empty std::function throws.
        if (tileAnimation) resolver.QueueEffect(tileAnimation(tile), DistanceToTime(d) + effectDelay);
    }
}

void PowerResolvementHelper::DoEffects(const Tile& origin, board::IHitResolver& resolver, const TopologyHelper& area,
                                       const TileAnimation& tileAnimation, float delay) {
    if (!tileAnimation) return;
    for (const auto& [tile, d] : area.GetDistanceTiles(origin))
        resolver.QueueEffect(tileAnimation(tile), DistanceToTime(d) + delay);
}

void PowerResolvementHelper::DoFinalPower(const Tile& origin, board::IHitResolver& resolver, int height) {
    TopologyHelper area;
    area.AddRow(origin, height, 0);
    IFinalPowerHitEffect* shark = nullptr;
    // Spawned at once rather than queued, because the hit times below are asked from the live
    // effect.
    if (engine::Transform* effect = InstantiateEffect(origin, "FinalPowerHitEffect")) {
        // Replaces the board scale that InstantiateEffect has just applied.
        effect->SetLocalScale(engine::Vector3::one());
        shark = effect->gameObject()->GetComponentInChildren<IFinalPowerHitEffect>();
        // Centred before the loop asks for bite times, since moving the effect may change when it
        // reaches a point.
        if (shark) shark->SetCenter(RowCentre(origin));
    }
    for (const Tile& tile : area.GetTiles()) {
        const engine::Vector3 position = tile.WorldPosition();
        // Without the effect or its component, all tiles share 0.4 seconds and are hit together.
        const float t = shark ? shark->GetDelayFromWorldPos(position) : kFinalPowerDefaultDelay;
        resolver.MarkHit(tile, HitCause::Power, t);
        // Only tiles holding a piece at this moment get a pop, timed with their hit.
        if (tile.Piece()) resolver.QueueAnimation(AnimatePop(position), t);
    }
}

Fibers::Coroutine PowerResolvementHelper::FrogHitEffect(const Tile& tile) { return AnimateTileSplashEffect(tile, "FrogHitEffect"); }
Fibers::Coroutine PowerResolvementHelper::BurnEffect(const Tile& tile) { return AnimateTileSplashEffect(tile, "BurnEffect"); }
Fibers::Coroutine PowerResolvementHelper::OmbrelStarHitEffect(const Tile& tile) {
    return AnimateTileSplashEffect(tile, "OmbrelStarHitEffect");
}
Fibers::Coroutine PowerResolvementHelper::OmbrelStarSingleHitEffect(const Tile& tile) {
    return AnimateTileSplashEffect(tile, "OmbrelStarSingleHitEffect");
}

// Tile and name are taken by value so that the coroutine's frame owns them; references could
// dangle before its first step. A failed spawn is simply ignored.
Fibers::Coroutine PowerResolvementHelper::AnimateTileSplashEffect(Tile atTile, std::string name) {
    InstantiateEffect(atTile, name);
    co_return;
}

engine::Transform* PowerResolvementHelper::InstantiateEffect(const Tile& atTile, const std::string& name) {
    board::IEffectPool* pool = board::PieceContext::Current().effects.get();
    if (!pool) return nullptr;
    const PowerEffectSettings& settings = Settings();
    engine::Transform* effect = pool->SpawnEffect(name, engine::Vector3(0, 0, 0), settings.Layer);
    if (!effect) return nullptr;
    effect->SetLocalScale(settings.scale);
    const engine::Vector3 world = atTile.WorldPosition();
    // With no panning root, the world position serves as the local one. The step of -1 in z is
    // added after the conversion, so it is measured in the root's space: (120, 40, 0) without a
    // root becomes (120, 40, -1).
    const engine::Transform* root = settings.panningRoot.Get();
    effect->SetLocalPosition((root ? root->InverseTransformPoint(world) : world) + engine::Vector3(0, 0, -1));
    // SpawnEffect was already given the layer; this carries it to the children too.
    effect->gameObject()->SetLayerRecursively(settings.Layer);
    return effect;
}

NotesLayout PowerResolvementHelper::LayoutNotes(const TopologyHelper& area, int width, int height) {
    NotesLayout layout;
    // The note count follows the requested height, while the nodes follow the rows the area holds,
    // so the two can differ.
    layout.numberOfNotes = height;
    float maxWidth = 0.0f;
    std::optional<float> firstCentre;
    for (const std::vector<Tile>& row : area.GetRowTiles()) {
        const engine::Vector3 first = row.front().WorldPosition();
        float minX = first.x;
        float maxX = first.x;
        for (const Tile& t : row) {
            const float x = t.WorldPosition().x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
        maxWidth = std::max(maxWidth, maxX - minX);
        const float mid = (minX + maxX) / 2.0f;
        float x = mid;
        if (width <= 3) {
            // Later rows keep swinging around the first row's centre, whatever their own centre
            // is. With that centre at 100 and width 1, rows 4 to 7 give x = 100, 120, 100, 80;
            // widths 2 and 3 swing by only 5.
            if (!firstCentre) firstCentre = mid;
            // sin(r * 90 degrees), exactly.
            static constexpr float kWave[4] = {0.0f, 1.0f, 0.0f, -1.0f};
            const int r = row.front().Coord().y;
            // The remainder of a negative row is negative in C++, so 4 is added to keep the index
            // in 0 to 3: row -1 gives 3.
            x = *firstCentre + kWave[((r % 4) + 4) % 4] * (width == 1 ? 20.0f : 5.0f);
        }
        layout.noteMeshNodesWorldPositions.emplace_back(x, first.y, first.z);
    }
    // Widths run between tile centres, so a single column measures 0 and gets the minimum of 50.
    // An empty area also ends here, which keeps front() below from meeting an empty list. An area
    // of width 2 or 3 that spans 50 or more leaves the mesh width unset.
    if (maxWidth < 50.0f) {
        layout.noteMeshWidth = 50.0f;
    } else if (width > 3) {
        // The first pass assigns the front node to itself, so its x stays intact for the others.
        for (engine::Vector3& node : layout.noteMeshNodesWorldPositions) node.x = layout.noteMeshNodesWorldPositions.front().x;
        layout.noteMeshWidth = maxWidth;
    }
    return layout;
}

// The area is copied into the coroutine because the caller's local one is gone by the time it
// runs. World positions are read at that point, not when the effect was queued.
Fibers::Coroutine PowerResolvementHelper::AnimateNotesHitEffect(Tile origin, TopologyHelper topology, int width,
                                                                int height) {
    if (engine::Transform* effect = InstantiateEffect(origin, "NoteHitEffect")) {
        if (auto* notes = effect->gameObject()->GetComponentInChildren<INoteHitEffect>()) {
            NotesLayout layout = LayoutNotes(topology, width, height);
            notes->SetNoteMeshNodesWorldPositions(std::move(layout.noteMeshNodesWorldPositions));
            notes->SetNumberOfNotes(layout.numberOfNotes);
            if (layout.noteMeshWidth) notes->SetNoteMeshWidth(*layout.noteMeshWidth);
        }
    }
    co_return;
}

Fibers::Coroutine PowerResolvementHelper::AnimatePop(engine::Vector3 worldPosition) {
    // Spawns straight at the world position, without the scale and panning root that
    // InstantiateEffect applies.
    if (board::IEffectPool* pool = board::PieceContext::Current().effects.get())
        pool->SpawnEffect("SharkEatBubbleEffect", worldPosition, Settings().Layer);
    co_return;
}

}  // namespace powers
