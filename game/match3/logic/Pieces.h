// The behaviour components of a piece: what can hit it and how a hit is told to it and to the
// pieces around it, hit points, colour, match grouping, containers, power priority and rotation.
// They hold data and raise events; the game's systems decide what a hit does.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/ecs/serialization/EntityType.h"
#include "core/ecs/world/Component.h"
#include "core/ecs/world/Event.h"
#include "game/match3/logic/Point.h"
#include "game/match3/logic/fwd.h"

namespace Match3::Logic {

enum class HitType : int { Cluster = 0, Neighbor = 1, Power = 2, Piece = 3 };
enum class ColorType : int { Red = 0, Green = 1, Blue = 2, Yellow = 3, Pink = 4, Purple = 5, Random = 6 };
enum class DirectionType : int { Left = 0, Up = 1, Right = 2, Down = 3 };

struct HitTypeInfo {
    static constexpr std::string_view QualifiedName = "Match3.Logic.HitTypeInfo";
    HitType Type = HitType::Cluster;
    bool MultipleHits = false;
    std::shared_ptr<HitTypeInfo> Clone() const { return std::make_shared<HitTypeInfo>(*this); }
    static void Describe(core::reflection::ClassBuilder<HitTypeInfo>& c);
};

struct HitInfo {
    Hittable* hittable = nullptr;
    HitType hitType = HitType::Cluster;
    float time = 0;
    ECS::Entity* attacker = nullptr;
    std::optional<Point> attackOrigin;
    bool damageMaxHitPoints = false;
};

class Hittable : public ECS::Component<Hittable> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Hittable";

    std::vector<std::shared_ptr<HitTypeInfo>> HitTypes;

    // An empty list can be hit by every kind.
    bool CanBeHitByHitType(HitType hitType) const;
    // The first entry of that kind decides; none gives false.
    bool HasMutipleHits(HitType hitType) const;
    void InvokeHit(ECS::Entity* attacker, HitType hitType, float time);
    // Raises Hitted, then tells the elements of the target cell's orthogonal neighbours.
    void InvokeHit(ECS::Entity* attacker, HitType hitType, float time, const std::shared_ptr<Cell>& targetCell,
                   std::optional<Point> attackOrigin, bool damageMaxHitPoints);
    void NotifyNeighboursAboutHit(const std::shared_ptr<Cell>& targetCell);

    void Clone(const Hittable& source) override;

    ECS::Event<const HitInfo&> Hitted;

    static void Describe(core::reflection::ClassBuilder<Hittable>& c);
};

class NeighborHittable : public ECS::Component<NeighborHittable> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.NeighborHittable";
    void InvokeNeighbourHit(Hittable& originalHittable) { NeighborHitted.Raise(originalHittable); }
    void Clone(const NeighborHittable&) override {}
    ECS::Event<Hittable&> NeighborHitted;
};

class Health : public ECS::Component<Health> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Health";

    std::int32_t GetHitpoints() const { return health_; }
    void SetHitpoints(std::int32_t value);
    // Nothing below 1 hit point; otherwise down to at least 0, then Damaged whatever the amount.
    void DoDamage(std::int32_t amountOfDamage, bool damageByMerge);

    void Clone(const Health& source) override { SetHitpoints(source.health_); }

    ECS::Event<Health&> HealthChanged;
    ECS::Event<Health&, bool> Damaged;

    static void Describe(core::reflection::ClassBuilder<Health>& c);

private:
    std::int32_t health_ = 1;
};

class Colorable : public ECS::Component<Colorable> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Colorable";

    ColorType GetColor() const { return color_; }
    void SetColor(ColorType value);
    // A change shown at once: ColorChangedInstant instead of ColorChanged.
    void SetColourNoVisualDelay(ColorType newColor);
    // A piece with a default colour keeps it.
    void SetColorIfNoDefault(ColorType newColor) { SetColor(HasDefaultColor ? DefaultColor : newColor); }

    bool HasDefaultColor = false;
    ColorType DefaultColor = ColorType::Red;

    void Clone(const Colorable& source) override;

    ECS::Event<Colorable&> ColorChanged;
    ECS::Event<Colorable&> ColorChangedInstant;

    static void Describe(core::reflection::ClassBuilder<Colorable>& c);

private:
    ColorType color_ = ColorType::Red;
};

class HittableColorer : public ECS::Component<HittableColorer> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.HittableColorer";
    // Passes the request to whoever colours pieces.
    void Color(Colorable& colorable) { Colored.Raise(colorable); }
    void Clone(const HittableColorer&) override {}
    ECS::Event<Colorable&> Colored;
};

class Matchable : public ECS::Component<Matchable> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Matchable";

    std::int32_t MinToTriggerAttack = 2;
    std::int32_t MaxToTriggerAttack = 0;
    bool IsMerging = false;

    int GetMatchGroup() const { return matchGroup_; }
    // Raises on every call, the same value included.
    void SetMatchGroup(int value) {
        matchGroup_ = value;
        MatchGroupChanged.Raise();
    }
    int GetGroupSize() const { return groupSize_; }
    void SetGroupSize(int value) {
        groupSize_ = value;
        GroupSizeChanged.Raise();
    }

    void Clone(const Matchable& source) override {
        MinToTriggerAttack = source.MinToTriggerAttack;
        MaxToTriggerAttack = source.MaxToTriggerAttack;
    }

    ECS::Event<> MatchGroupChanged;
    ECS::Event<> GroupSizeChanged;

    static void Describe(core::reflection::ClassBuilder<Matchable>& c);

private:
    int matchGroup_ = 0;
    int groupSize_ = 0;
};

class Container : public ECS::Component<Container> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Container";
    ECS::EntityType ContainedType;
    // The entities that hit it so far, by identity; the game's rules fill it.
    std::set<std::weak_ptr<ECS::Entity>, std::owner_less<>> Hits;
    void Clone(const Container& source) override {
        ContainedType = source.ContainedType;
        Hits.clear();
    }
    static void Describe(core::reflection::ClassBuilder<Container>& c);
};

class Power : public ECS::Component<Power> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Power";
    std::int32_t Priority = 0;
    void Clone(const Power& source) override { Priority = source.Priority; }
    static void Describe(core::reflection::ClassBuilder<Power>& c);
};

struct DirectionExtension {
    static bool IsHorizontal(DirectionType direction) { return direction == DirectionType::Left || direction == DirectionType::Right; }
    static bool IsParallelWith(DirectionType direction, DirectionType other) { return IsHorizontal(direction) == IsHorizontal(other); }
};

class Rotatable : public ECS::Component<Rotatable> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Rotatable";

    DirectionType GetDirection() const { return direction_; }
    void SetDirection(DirectionType value);
    bool IsHorizontal() const { return direction_ == DirectionType::Left || direction_ == DirectionType::Right; }
    bool IsVertical() const { return direction_ == DirectionType::Up || direction_ == DirectionType::Down; }
    // A quarter turn: Left to Down, Up to Left, Right to Up, Down to Right; raises always.
    void Rotate90();
    void Rotate180();

    void Clone(const Rotatable& source) override { SetDirection(source.direction_); }

    ECS::Event<Rotatable&> DirectionChanged;

    static void Describe(core::reflection::ClassBuilder<Rotatable>& c);

private:
    void Turn(const DirectionType (&map)[4]);
    DirectionType direction_ = DirectionType::Left;
};

} // namespace Match3::Logic
