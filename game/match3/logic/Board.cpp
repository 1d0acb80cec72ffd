/*
 * Keeps cells, the elements on them and the links between cells in step, and raises events when
 * they change. CellElement::SetCell is the way to move an element: it updates the lists of the
 * cells left and joined as well as the element's own link, whereas AddElement and RemoveElement
 * touch the cell's list alone. Elements larger than one square find their cells through the
 * neighbour links, so those must be set before such an element is placed.
 */
#include "game/match3/logic/Board.h"

#include <algorithm>

#include "runtime/json/JsonAttributes.h"

namespace Match3::Logic {

// The kind is reset only after the event, so it serves one change. After
// SetPositionChangedType(eTeleport), SetX and then SetY with new values report eTeleport first and
// eGravity second; SetPosition reports such a move once.
void BoardPosition::SetPosition(Point value) {
    if (value == position_) return;
    position_ = value;
    PositionChanged.Raise(*this, positionChangedType_);
    positionChangedType_ = PositionChangedType::eGravity;
}

void BoardPosition::Describe(core::reflection::ClassBuilder<BoardPosition>& c) {
    c.Property("X", &BoardPosition::GetX, &BoardPosition::SetX, JsonSerializable("x"))
        .Property("Y", &BoardPosition::GetY, &BoardPosition::SetY, JsonSerializable("y"));
}

Cell::Cell() {
    // Raising never needs an emptiness test.
    PropertyChanged += [] {};
}

int Cell::PointToIndex(Point direction) {
    // Checked before the sum because a direction out of range can land on a valid slot: (2, 0)
    // would give 6, the slot of (-1, 1). Within range, (-1, -1) gives 0, the cell itself 4 and (1,
    // 1) gives 8.
    if (direction.X < -1 || direction.X > 1 || direction.Y < -1 || direction.Y > 1) throw DirectionOutOfRange();
    return direction.X + 3 * direction.Y + 4;
}

void Cell::SetNeighbor(Point direction, const std::shared_ptr<ECS::Entity>& entity) {
    // A null entity empties the slot.
    neighbors_[static_cast<std::size_t>(PointToIndex(direction))] = entity;
}

std::shared_ptr<ECS::Entity> Cell::GetNeighbor(Point direction) const {
    return neighbors_[static_cast<std::size_t>(PointToIndex(direction))].lock();
}

std::shared_ptr<Cell> Cell::GetNeighborCell(Point direction) const {
    const auto neighbor = GetNeighbor(direction);
    // A linked entity without a Cell counts as no neighbour.
    if (!neighbor || !neighbor->HasComponent<Cell>()) return nullptr;
    return neighbor->GetComponent<Cell>();
}

std::vector<std::shared_ptr<ECS::Entity>> Cell::Neighbors() const {
    static constexpr Point kOrder[] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    std::vector<std::shared_ptr<ECS::Entity>> found;
    for (Point direction : kOrder) {
        if (auto neighbor = GetNeighbor(direction)) found.push_back(std::move(neighbor));
    }
    return found;
}

// Drops the gravity links too, so both kinds have to be set again afterwards.
void Cell::ClearNeighbors() {
    for (auto& slot : neighbors_) slot.reset();
    for (auto& slot : gravityNeighbors_) slot.reset();
}

void Cell::SetGravityNeighbor(const std::shared_ptr<ECS::Entity>& entity, bool up) { gravityNeighbors_[up ? 1 : 0] = entity; }

// Handlers run only on a real change and already see the new value. SetIsInActiveRegion does not
// pass through here and raises nothing.
void Cell::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    PropertyChanged.Raise();
}

void Cell::SetPreventFall(bool value) { SetFlag(preventFall_, value); }
void Cell::SetPreventSpawning(bool value) { SetFlag(preventSpawning_, value); }
void Cell::SetCollectionPoint(bool value) { SetFlag(collectionPoint_, value); }

// Returns a copy holding strong references, so a caller can go through it while elements join or
// leave the cell.
std::vector<std::shared_ptr<CellElement>> Cell::Elements() const {
    std::vector<std::shared_ptr<CellElement>> live;
    live.reserve(elements_.size());
    for (const auto& element : elements_) {
        if (auto held = element.lock()) live.push_back(std::move(held));
    }
    return live;
}

bool Cell::HasMega() const {
    for (const auto& element : elements_) {
        if (auto held = element.lock(); held && held->IsMega()) return true;
    }
    return false;
}

void Cell::AddElement(const std::shared_ptr<CellElement>& element) {
    // Entries of elements whose entity is gone no longer count.
    std::erase_if(elements_, [](const auto& held) { return held.expired(); });
    elements_.push_back(element);
    ElementAdded.Raise(*element);
}

void Cell::RemoveElement(const std::shared_ptr<CellElement>& element) {
    // An expired entry locks to null and so never matches a live element.
    auto it = std::find_if(elements_.begin(), elements_.end(), [&](const auto& held) { return held.lock() == element; });
    if (it != elements_.end()) elements_.erase(it);
    ElementRemoved.Raise(*element);
}

ECS::Entity* Cell::ElementEntity(const CellElement& element) { return element.GetEntity(); }

void Cell::Describe(core::reflection::ClassBuilder<Cell>& c) {
    c.Property("PreventFall", &Cell::GetPreventFall, &Cell::SetPreventFall, JsonSerializable("preventFall"))
        .Property("PreventSpawning", &Cell::GetPreventSpawning, &Cell::SetPreventSpawning, JsonSerializable("preventSpawning"))
        .Property("CollectionPoint", &Cell::GetCollectionPoint, &Cell::SetCollectionPoint, JsonSerializable("collectionPoint"));
}

// Null takes the element off the board. The cells to leave are worked out from the current Size,
// so Size must not change while the element stands on a cell: one that joined as 2 by 2 and was
// then set to 1 by 1 would leave only its anchor.
void CellElement::SetCell(const std::shared_ptr<Cell>& value) {
    const std::shared_ptr<Cell> old = cell_.lock();
    if (value == old) return;
    // Needs the element to be owned by a shared_ptr; otherwise this throws std::bad_weak_ptr.
    const auto self = shared_from_this();
    if (old) {
        if (IsMega()) IterateCellsFrom(old, Size, [&](const auto& cell) { cell->RemoveElement(self); });
        else old->RemoveElement(self);
    }
    // Set between leaving and joining: ElementRemoved handlers still get the old cell from
    // GetCell, ElementAdded handlers the new one.
    cell_ = value;
    if (value) {
        // Read before joining, so the element does not count itself: with two live elements
        // present it gets 2.
        Index = static_cast<std::int32_t>(value->Elements().size());
        if (IsMega()) IterateCellsFrom(value, Size, [&](const auto& cell) { cell->AddElement(self); });
        else value->AddElement(self);
    }
    CellChanged.Raise(*this);
    CellChangedWithOld.Raise(*this, old, value);
}

void CellElement::IterateCellsFrom(const std::shared_ptr<Cell>& anchor, Point size,
                                   const std::function<void(const std::shared_ptr<Cell>&)>& callback) {
    // A size of 2 by 2 at (3, 5) visits (3, 5), (3, 6), (4, 5), (4, 6). A missing link downwards
    // ends that column only; one in the anchor's row ends the whole walk. A null anchor visits
    // nothing.
    std::shared_ptr<Cell> column = anchor;
    for (int i = 0; i < size.X && column; ++i) {
        std::shared_ptr<Cell> cell = column;
        for (int j = 0; j < size.Y && cell; ++j) {
            callback(cell);
            cell = cell->GetNeighborCell({0, 1});
        }
        column = column->GetNeighborCell({1, 0});
    }
}

void CellElement::IterateCells(const std::function<void(const std::shared_ptr<Cell>&)>& callback) const {
    IterateCellsFrom(cell_.lock(), Size, callback);
}

// Has to precede each walk, since a finished one leaves the position at its end.
void CellElement::BeginIterateHorizontal() {
    cursorX_ = nullptr;
    cursorXPos_ = 0;
}

std::shared_ptr<Cell> CellElement::IterateHorizontal() {
    if (cursorXPos_ >= Size.X) return nullptr;
    cursorX_ = cursorXPos_ == 0 ? cell_.lock() : (cursorX_ ? cursorX_->GetNeighborCell({1, 0}) : nullptr);
    if (!cursorX_) {
        // Puts the position at the end so that further calls also return none. With Size.X of 3
        // and two linked cells, the calls give the anchor, its neighbour, then none.
        cursorXPos_ = Size.X;
        return nullptr;
    }
    ++cursorXPos_;
    return cursorX_;
}

void CellElement::Describe(core::reflection::ClassBuilder<CellElement>& c) {
    c.Property("Size", &CellElement::Size, JsonSerializable("size"));
}

void CellLayer::Describe(core::reflection::ClassBuilder<CellLayer>& c) {
    c.Property("Layer", &CellLayer::Layer, JsonSerializable("Layer"));
}

} // namespace Match3::Logic
