/*
 * Holds the behaviour of the components that make up a piece: being hit, losing health, changing
 * colour and turning. State changes go through setters that raise an event, mostly only when the
 * value differs, so listeners can follow a piece without polling it. A hit raises an event and
 * takes no health itself; turning it into damage is left to handlers. The Describe methods name
 * the JSON keys, and where they register a setter, writing through the property raises the same
 * events.
 */
#include "game/match3/logic/Pieces.h"

#include "game/match3/logic/Board.h"
#include "runtime/json/JsonAttributes.h"

namespace Match3::Logic {

void HitTypeInfo::Describe(core::reflection::ClassBuilder<HitTypeInfo>& c) {
    c.Property("Type", &HitTypeInfo::Type, JsonSerializable("Type"))
        .Property("MultipleHits", &HitTypeInfo::MultipleHits, JsonSerializable("MultipleHits"));
}

// An empty list accepts all hit types. Once it has entries only those types pass, so a list of
// nothing but null entries accepts none.
bool Hittable::CanBeHitByHitType(HitType hitType) const {
    if (HitTypes.empty()) return true;
    for (const auto& info : HitTypes) {
        if (info && info->Type == hitType) return true;
    }
    return false;
}

// The first entry of the type decides and later duplicates are ignored. With an empty list this is
// false, although CanBeHitByHitType is true.
bool Hittable::HasMutipleHits(HitType hitType) const {
    for (const auto& info : HitTypes) {
        if (info && info->Type == hitType) return info->MultipleHits;
    }
    return false;
}

// This overload tells no neighbours and carries no attack origin.
void Hittable::InvokeHit(ECS::Entity* attacker, HitType hitType, float time) {
    Hitted.Raise(HitInfo{this, hitType, time, attacker, std::nullopt, false});
}

void Hittable::InvokeHit(ECS::Entity* attacker, HitType hitType, float time, const std::shared_ptr<Cell>& targetCell,
                         std::optional<Point> attackOrigin, bool damageMaxHitPoints) {
    // The piece's own handlers finish before its neighbours are told.
    Hitted.Raise(HitInfo{this, hitType, time, attacker, attackOrigin, damageMaxHitPoints});
    NotifyNeighboursAboutHit(targetCell);
}

void Hittable::NotifyNeighboursAboutHit(const std::shared_ptr<Cell>& targetCell) {
    // Without a target cell the hit stays with this piece.
    if (!targetCell) return;
    for (const auto& neighbor : targetCell->Neighbors()) {
        if (!neighbor->HasComponent<Cell>()) continue;
        for (const auto& element : neighbor->GetComponent<Cell>()->Elements()) {
            ECS::Entity* owner = element->GetEntity();
            if (!owner || !owner->HasComponent<NeighborHittable>()) continue;
            // Called per cell and element, so an element listed in two neighbouring cells is
            // notified twice. It receives the piece that was hit, not the hit's type or time.
            owner->GetComponent<NeighborHittable>()->InvokeNeighbourHit(*this);
        }
    }
}

void Hittable::Clone(const Hittable& source) {
    HitTypes.clear();
    // Entries are copied through their own Clone, and null ones are kept so that positions match.
    // The source must be another object, because this list is emptied first.
    for (const auto& info : source.HitTypes) HitTypes.push_back(info ? info->Clone() : nullptr);
}

void Hittable::Describe(core::reflection::ClassBuilder<Hittable>& c) {
    c.Property("HitTypes", &Hittable::HitTypes, JsonSerializable("HitTypes"));
}

// Does not limit the range: a negative value is stored as given, and only DoDamage stops at 0.
void Health::SetHitpoints(std::int32_t value) {
    if (value == health_) return;
    health_ = value;
    HealthChanged.Raise(*this);
}

void Health::DoDamage(std::int32_t amountOfDamage, bool damageByMerge) {
    // A piece already at 0 takes no more damage and raises no events, so Damaged is not repeated
    // after its end.
    if (health_ < 1) return;
    // Worked out in 64 bits so that extreme amounts cannot overflow. Health 5 with damage 8 gives
    // -3, stored as 0; a negative amount adds health, up to INT32_MAX.
    const std::int64_t left = std::int64_t{health_} - amountOfDamage;
    SetHitpoints(left < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX)));
    // Comes after HealthChanged, so handlers read the new health. Damage of 0 raises this event
    // but not HealthChanged.
    Damaged.Raise(*this, damageByMerge);
}

void Health::Describe(core::reflection::ClassBuilder<Health>& c) {
    c.Property("Hitpoints", &Health::GetHitpoints, &Health::SetHitpoints, JsonSerializable("Hitpoints"));
}

void Colorable::SetColor(ColorType value) {
    if (value == color_) return;
    color_ = value;
    ColorChanged.Raise(*this);
}

// Changes the same colour as SetColor but raises ColorChangedInstant instead, so a listener that
// must see all colour changes needs both events.
void Colorable::SetColourNoVisualDelay(ColorType newColor) {
    if (newColor == color_) return;
    color_ = newColor;
    ColorChangedInstant.Raise(*this);
}

void Colorable::Clone(const Colorable& source) {
    SetColor(source.color_);
    HasDefaultColor = source.HasDefaultColor;
    DefaultColor = source.DefaultColor;
    SetColorIfNoDefault(source.color_);
}

void Colorable::Describe(core::reflection::ClassBuilder<Colorable>& c) {
    c.Property("Color", &Colorable::GetColor, &Colorable::SetColor, JsonSerializable("Color"))
        .Property("HasDefaultColor", &Colorable::HasDefaultColor, JsonSerializable("HasDefaultColor"))
        .Property("DefaultColor", &Colorable::DefaultColor, JsonSerializable("DefaultColor"));
}

void Matchable::Describe(core::reflection::ClassBuilder<Matchable>& c) {
    // The JSON keys are the short "min" and "max", not the property names, so level data must use
    // those.
    c.Property("MinToTriggerAttack", &Matchable::MinToTriggerAttack, JsonSerializable("min"))
        .Property("MaxToTriggerAttack", &Matchable::MaxToTriggerAttack, JsonSerializable("max"));
}

void Container::Describe(core::reflection::ClassBuilder<Container>& c) {
    c.Property("ContainedType", &Container::ContainedType, JsonSerializable("type"));
}

void Power::Describe(core::reflection::ClassBuilder<Power>& c) {
    c.Property("Priority", &Power::Priority, JsonSerializable("priority"));
}

void Rotatable::SetDirection(DirectionType value) {
    if (value == direction_) return;
    direction_ = value;
    DirectionChanged.Raise(*this);
}

// The current direction's number picks the entry, so a table must list its results in the numeric
// order of DirectionType. A value outside 0 to 3 is left alone and raises no event.
void Rotatable::Turn(const DirectionType (&map)[4]) {
    const int at = static_cast<int>(direction_);
    if (at < 0 || at > 3) return;
    direction_ = map[at];
    DirectionChanged.Raise(*this);
}

void Rotatable::Rotate90() {
    // A piece whose direction has the value 0 turns to Down, and one with the value 3 to Right.
    static constexpr DirectionType kQuarter[4] = {DirectionType::Down, DirectionType::Left, DirectionType::Up, DirectionType::Right};
    Turn(kQuarter);
}

void Rotatable::Rotate180() {
    // Holds opposites, so turning twice restores the first direction.
    static constexpr DirectionType kHalf[4] = {DirectionType::Right, DirectionType::Down, DirectionType::Left, DirectionType::Up};
    Turn(kHalf);
}

void Rotatable::Describe(core::reflection::ClassBuilder<Rotatable>& c) {
    c.Property("Direction", &Rotatable::GetDirection, &Rotatable::SetDirection, JsonSerializable("Direction"));
}

} // namespace Match3::Logic
