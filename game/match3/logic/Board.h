// The board as entities: squares carry a Cell and a BoardPosition; whatever stands on them carries
// a CellElement, a BoardPosition and its behaviour components. An element is registered in every
// cell it covers. The library stores the neighbour and gravity links; the game fills them.
//
// Links between entities are weak: the world owns every entity, and a removed entity's cell or
// element simply drops out of the lists that named it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/ecs/world/Component.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/Entity.h"
#include "core/ecs/world/Event.h"
#include "game/match3/logic/Point.h"
#include "game/match3/logic/fwd.h"

namespace Match3::Logic {

enum class PositionChangedType : int { eGravity = 0, eSwap = 1, eTeleport = 2 };

class BoardPosition : public ECS::Component<BoardPosition> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.BoardPosition";

    Point GetPosition() const { return position_; }
    // An unchanged point raises nothing and keeps a pending kind for the next real change.
    void SetPosition(Point value);
    std::int32_t GetX() const { return position_.X; }
    std::int32_t GetY() const { return position_.Y; }
    void SetX(std::int32_t x) { SetPosition({x, position_.Y}); }
    void SetY(std::int32_t y) { SetPosition({position_.X, y}); }
    // The kind the next change reports; it falls back to eGravity once reported.
    void SetPositionChangedType(PositionChangedType kind) { positionChangedType_ = kind; }
    PositionChangedType GetPositionChangedType() const { return positionChangedType_; }

    void Clone(const BoardPosition& source) override { SetPosition(source.position_); }

    ECS::Event<BoardPosition&, PositionChangedType> PositionChanged;

    static void Describe(core::reflection::ClassBuilder<BoardPosition>& c);

private:
    Point position_;
    PositionChangedType positionChangedType_ = PositionChangedType::eGravity;
};

class DirectionOutOfRange : public std::out_of_range {
public:
    DirectionOutOfRange() : std::out_of_range("direction must be within the range -1..1") {}
};

class Cell : public ECS::Component<Cell> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Cell";

    Cell();

    // dx + 3 * dy + 4 for components in -1..1; DirectionOutOfRange otherwise.
    static int PointToIndex(Point direction);
    void SetNeighbor(Point direction, const std::shared_ptr<ECS::Entity>& entity);
    std::shared_ptr<ECS::Entity> GetNeighbor(Point direction) const;
    // By slot index 0..8, without the direction check (an index outside throws std::out_of_range).
    std::shared_ptr<ECS::Entity> GetNeighbor(int index) const { return neighbors_.at(static_cast<std::size_t>(index)).lock(); }
    std::shared_ptr<Cell> GetNeighborCell(Point direction) const;
    // The orthogonal neighbours present, in the order (0, -1), (-1, 0), (1, 0), (0, 1).
    std::vector<std::shared_ptr<ECS::Entity>> Neighbors() const;
    void ClearNeighbors();
    // Slot 1 when `up`, slot 0 otherwise.
    void SetGravityNeighbor(const std::shared_ptr<ECS::Entity>& entity, bool up);
    std::shared_ptr<ECS::Entity> GetGravityNeighbor(bool up) const { return gravityNeighbors_[up ? 1 : 0].lock(); }

    bool GetPreventFall() const { return preventFall_; }
    void SetPreventFall(bool value);
    bool GetPreventSpawning() const { return preventSpawning_; }
    void SetPreventSpawning(bool value);
    bool GetCollectionPoint() const { return collectionPoint_; }
    void SetCollectionPoint(bool value);
    bool IsInActiveRegion() const { return isInActiveRegion_; }
    void SetIsInActiveRegion(bool value) { isInActiveRegion_ = value; }

    // The live registered elements, in registration order.
    std::vector<std::shared_ptr<CellElement>> Elements() const;
    bool HasMega() const;
    // Appends without a duplicate check.
    void AddElement(const std::shared_ptr<CellElement>& element);
    // Removes the first occurrence; ElementRemoved is raised also when it was not there.
    void RemoveElement(const std::shared_ptr<CellElement>& element);

    template <class T> std::shared_ptr<T> FindComponentInCell() const {
        if (!GetEntity()) return nullptr;
        for (const auto& element : Elements()) {
            if (auto* owner = ElementEntity(*element); owner && owner->template HasComponent<T>()) return owner->template GetComponent<T>();
        }
        return nullptr;
    }
    template <class T> std::vector<std::shared_ptr<T>> FindComponentsInCell() const {
        std::vector<std::shared_ptr<T>> found;
        if (!GetEntity()) return found;
        for (const auto& element : Elements()) {
            if (auto* owner = ElementEntity(*element); owner && owner->template HasComponent<T>()) found.push_back(owner->template GetComponent<T>());
        }
        return found;
    }

    // Copies PreventFall only.
    void Clone(const Cell& source) override { SetPreventFall(source.preventFall_); }

    ECS::Event<CellElement&> ElementAdded;
    ECS::Event<CellElement&> ElementRemoved;
    ECS::Event<> PropertyChanged;

    static void Describe(core::reflection::ClassBuilder<Cell>& c);

private:
    static ECS::Entity* ElementEntity(const CellElement& element);
    void SetFlag(bool& flag, bool value);

    std::array<std::weak_ptr<ECS::Entity>, 9> neighbors_;
    std::array<std::weak_ptr<ECS::Entity>, 2> gravityNeighbors_;
    bool preventFall_ = false;
    bool preventSpawning_ = false;
    bool collectionPoint_ = false;
    bool isInActiveRegion_ = true;
    std::vector<std::weak_ptr<CellElement>> elements_;
};

class CellElement : public ECS::Component<CellElement>, public std::enable_shared_from_this<CellElement> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.CellElement";

    std::shared_ptr<Cell> GetCell() const { return cell_.lock(); }
    // Leaves the cells it covered, joins those covered from `value`, then raises CellChanged and
    // CellChangedWithOld(old, new). The same cell again changes nothing.
    void SetCell(const std::shared_ptr<Cell>& value);

    Point Size{1, 1};
    // The anchor's element count just before this element joined it; not renumbered later.
    std::int32_t Index = 0;
    bool IsMega() const { return Size.X > 1 || Size.Y > 1; }

    // Column by column from the anchor, each column down through the (0, 1) links, at most
    // Size.X columns of Size.Y cells, stopping where the links stop.
    void IterateCells(const std::function<void(const std::shared_ptr<Cell>&)>& callback) const;
    void BeginIterateHorizontal();
    // The anchor, then the next cells through the (1, 0) links, Size.X in all; then none.
    std::shared_ptr<Cell> IterateHorizontal();

    // Copies Size only.
    void Clone(const CellElement& source) override { Size = source.Size; }

    ECS::Event<CellElement&> CellChanged;
    ECS::Event<CellElement&, const std::shared_ptr<Cell>&, const std::shared_ptr<Cell>&> CellChangedWithOld;

    static void Describe(core::reflection::ClassBuilder<CellElement>& c);

private:
    static void IterateCellsFrom(const std::shared_ptr<Cell>& anchor, Point size,
                                 const std::function<void(const std::shared_ptr<Cell>&)>& callback);

    std::weak_ptr<Cell> cell_;
    std::shared_ptr<Cell> cursorX_;
    int cursorXPos_ = 0;
};

// The layer of its cell on which the element is drawn.
class CellLayer : public ECS::Component<CellLayer> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.CellLayer";
    std::int32_t Layer = 0;
    void Clone(const CellLayer& source) override { Layer = source.Layer; }
    static void Describe(core::reflection::ClassBuilder<CellLayer>& c);
};

// For components that belong on cell entities.
class ICellComponent {
public:
    virtual ~ICellComponent() = default;
    virtual bool OnlyACellComponent() const = 0;
};

} // namespace Match3::Logic
