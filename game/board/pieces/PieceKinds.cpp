// Hit reactions and looks of the piece kinds.
#include "game/board/pieces/PieceKinds.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/grid/ZSorter.h"
#include "game/board/pieces/PieceAnimation.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/turn/IHitResolver.h"
#include "runtime/util/random/IRandom.h"

namespace board {

namespace {

// Supplies the template field setters, spawn behaviour, hit reactions and animations of the kinds
// that differ from their base class. Each DescribeFields runs its parent's first and then adds
// setters that return false for a wrong component or value type. The Hit overrides leave the piece
// itself alone: they mark an outcome on the resolver and may queue a coroutine for the looks, or
// fall back to FWPiece. Random choices draw from the cosmetic stream, so they cannot shift the
// rules' stream.
bool SetMatchFlag(board::MatchFlag& field, const engine::AssetValue& value) {
    const std::string* text = value.AsString();
    if (!text) return false;
    field = board::MatchFlag(*text);
    return true;
}

}  // namespace

void ColoredPiece::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    Piece::DescribeFields(registry, className);
    // Registered under the name passed in, so a derived kind such as MorphPiece gets the field
    // under its own class name.
    registry.RegisterField(className, "matchColor", [](engine::Component& target, const engine::AssetValue& value) {
        auto* piece = engine::ObjectCast<ColoredPiece>(&target);
        return piece && SetMatchFlag(piece->matchColor, value);
    });
}

void MorphPiece::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    ColoredPiece::DescribeFields(registry, className);
    registry.RegisterField(className, "defaultMatchColor", [](engine::Component& target, const engine::AssetValue& value) {
        auto* piece = engine::ObjectCast<MorphPiece>(&target);
        return piece && SetMatchFlag(piece->defaultMatchColor, value);
    });
}

void BumperPiece::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    Piece::DescribeFields(registry, className);
    registry.RegisterField(className, "spriteNames", [](engine::Component& target, const engine::AssetValue& value) {
        auto* piece = engine::ObjectCast<BumperPiece>(&target);
        const auto* list = value.AsArray();
        if (!piece || !list) return false;
        // Names are gathered aside and moved in only once every item proved to be a string; a list
        // with one bad item leaves the old names untouched.
        std::vector<std::string> names;
        for (const engine::AssetValue& item : *list) {
            const std::string* text = item.AsString();
            if (!text) return false;
            names.push_back(*text);
        }
        piece->spriteNames = std::move(names);
        return true;
    });
}

void GoalPiece::Awake() {
    // A part that is already set is kept.
    if (!part) part = GetComponentInChildren<INestedTemplate>(true);
}

void GoalPiece::AfterBoardSetup(board::Board&) {
    engine::GameObject* instance = part ? part->GetInstanceObject() : nullptr;
    auto* skeleton = instance ? instance->GetComponentInChildren<ISkeletonTint>() : nullptr;
    // The draw is scaled by the track's length: 0.25 on a track ending at 2 starts it at 0.5.
    // Without a playing track no number is drawn.
    if (skeleton && skeleton->Track0Playing())
        skeleton->SetTrack0Time(PieceContext::Current().Cosmetic().GetNextFloat() * skeleton->Track0EndTime());
}

Fibers::Coroutine PlusPiece::AnimatePop() {
    ZSorter* sorter = FindZSorter(*this);
    const int rememberedLayer = sorter ? sorter->layerValue() : 0;
    if (sorter) sorter->SetLayerValue(kPopSortLayer);
    // Copied, not referenced, because the coroutine lives across frames in which the level's
    // visuals may be replaced.
    const engine::AnimationCurve curve = PieceContext::Current().Visuals().bigBubblePopScale;
    engine::Ref<engine::Transform> target(cachedTransform());
    if (target.Get()) co_yield ScaleTransform(target.Get(), engine::Vector3(1, 1, 1), engine::Vector3(2, 2, 2), curve, curve.Duration());
    // The handle is read again because the object may have been destroyed while the scaling ran.
    // Scale zero hides the bubble, leaving only the smoke to be seen.
    if (engine::Transform* t = target.Get()) t->SetLocalScale(engine::Vector3(0, 0, 0));
    SpawnEffectAtPiece("BubblePopSmoke");
    if (sorter) sorter->SetLayerValue(rememberedLayer);
}

void MorphPiece::Awake() {
    if (!sprite) sprite = GetComponent<ISpriteTint>();
    // A colour present at wake-up replaces any default set before; a missing one leaves the choice
    // to SpawnedByBoard.
    if (!matchColor.IsMissing()) defaultMatchColor = matchColor;
}

void MorphPiece::SpawnedByBoard(board::Board&) {
    if (defaultMatchColor.IsMissing()) defaultMatchColor = matchColor;
    // A pooled piece can return in the colour it last morphed to: with default Red and current
    // Blue it goes back to Red here, sprite included.
    if (!(matchColor == defaultMatchColor)) UpdateMatchFlag(defaultMatchColor);
}

void MorphPiece::UpdateMatchFlag(const board::MatchFlag& newMatchFlag) {
    matchColor = newMatchFlag;
    // Red shows "MorphRed"; without a sprite the colour still changes.
    if (sprite) sprite->SetSpriteName("Morph" + newMatchFlag.ToString());
}

void CloudPiece::Hit(IHitResolver& resolver) {
    // Any cause other than a direct hit gets the base reaction.
    if (resolver.Hit().cause == HitCause::DirectHit) resolver.MarkForRemoval(0.0f, -1);
    else FWPiece::Hit(resolver);
}

void DeathPiece::Hit(IHitResolver& resolver) {
    if (resolver.Hit().cause != HitCause::DirectHit) return FWPiece::Hit(resolver);
    resolver.MarkForRemoval(0.0f, -1);
    resolver.QueueAnimation(AnimateSplatter(), 0.0f);
}

Fibers::Coroutine DeathPiece::AnimateSplatter() {
    SpawnEffectAtPiece("InkSplatter");
    // Makes the function a coroutine, so it can be queued; with no yield it ends in its first
    // step.
    co_return;
}

void FrozenPiece::Hit(IHitResolver& resolver) {
    const HitMark hit = resolver.Hit();
    if (hit.cause == HitCause::Power) return FWPiece::Hit(resolver);
    // Direct hits and other remaining causes leave the ice as it is. The causing piece is checked
    // because its colour is read next.
    if (hit.cause != HitCause::ClusterSplash || !hit.causedBy) return;
    const board::MatchFlag color = hit.causedBy->MatchFlag();
    if (color.IsEmpty()) return;
    // A splash caused by a Red bubble yields "NormalPiece:Red"; a colourless cause has already
    // returned, so the new piece always has a colour.
    resolver.MarkForReplacement(PieceId::Create<NormalPiece>(color), 0.0f);
    resolver.QueueAnimation(AnimateShatter(), 0.0f);
}

Fibers::Coroutine FrozenPiece::AnimateShatter() {
    if (engine::Transform* effect = SpawnEffectAtPiece("IceExplode")) AdjustTransform(ZLayer::EffectOverlay, *effect);
    co_return;
}

void BumperPiece::SpawnedByBoard(board::Board&) {
    if (!sprite || spriteNames.empty()) return;
    // The upper bound must be exclusive: three names allow picks 0, 1 and 2. The empty list has
    // already returned, since it offers no valid index.
    const int pick = PieceContext::Current().Cosmetic().Range(0, static_cast<int>(spriteNames.size()));
    sprite->SetSpriteName(spriteNames[static_cast<std::size_t>(pick)]);
}

}  // namespace board
