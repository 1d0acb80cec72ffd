/*
 * Runs a small match-3 board as four systems that share one Board: cells are linked, pieces fall,
 * spawners refill and runs are removed. LinkSystem clears the worked flag at the start of its
 * update, the other three set it when they change something, and AreGameSystemsRunning reports it.
 * HandleSimulationHitLocation makes the swap, and MatchSystem then finds what it lined up. The
 * counts of a move gather in lastMove_, from which GetResult brings the goal down. FindFirstSwap
 * and Picture read the cells that LinkSystem collected, so they find nothing before its first
 * update.
 */
#include "apps/match3/DemoSimulation.h"

#include <algorithm>
#include <map>

#include "core/ecs/serialization/EntityJson.h"
#include "core/ecs/world/Identifiable.h"
#include "core/ecs/world/System.h"
#include "game/match3/logic/Pieces.h"
#include "game/match3/logic/Spawner.h"

namespace apps::match3 {

using namespace Match3::Logic;

// The cells by position, rebuilt when cells come or go, and what the last update did.
struct DemoSimulation::Board {
    std::map<std::pair<int, int>, std::shared_ptr<ECS::Entity>> cells;  // (y, x): rows from the top
    bool dirty = true;
    bool worked = false;

    std::shared_ptr<Cell> CellAt(Point p) const {
        // The key is (y, x) while Point is (X, Y), so the two are exchanged here and wherever a
        // key is turned back into a point.
        const auto it = cells.find({p.Y, p.X});
        return it == cells.end() ? nullptr : it->second->GetComponent<Cell>();
    }
    // The piece a rule may move or match: an element with a colour.
    static std::shared_ptr<CellElement> PieceIn(const Cell& cell) {
        for (const auto& element : cell.Elements()) {
            if (element->GetEntity() && element->GetEntity()->HasComponent<Colorable>()) return element;
        }
        return nullptr;
    }
    std::optional<ColorType> ColorAt(Point p) const {
        const auto cell = CellAt(p);
        const auto piece = cell ? PieceIn(*cell) : nullptr;
        // No cell, an empty cell and a cell without a coloured element all give no colour. An
        // absent colour never equals a real one, so runs stop at gaps and at the board's edge
        // without a bounds check.
        if (!piece) return std::nullopt;
        return piece->GetEntity()->GetComponent<Colorable>()->GetColor();
    }
};

namespace {

// Links every cell to its neighbours by position; below is gravity slot 0, above slot 1.
class LinkSystem : public ECS::System {
public:
    explicit LinkSystem(std::shared_ptr<DemoSimulation::Board> board) : board_(std::move(board)) {}
    void Update(float) override {
        // Cleared even when no cells changed, since the flag speaks for this update alone.
        board_->worked = false;
        if (!board_->dirty) return;
        board_->cells.clear();
        for (const auto& entity : Entities()) {
            const Point p = entity->GetComponent<BoardPosition>()->GetPosition();
            // emplace keeps the first entity if two cells share a position.
            board_->cells.emplace(std::pair{p.Y, p.X}, entity);
        }
        for (const auto& [at, entity] : board_->cells) {
            const Point p{at.second, at.first};
            auto cell = entity->GetComponent<Cell>();
            // Old links are dropped first, or a cell that has since been removed could remain as a
            // neighbour.
            cell->ClearNeighbors();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (const auto it = board_->cells.find({p.Y + dy, p.X + dx}); it != board_->cells.end() && (dx || dy)) {
                        cell->SetNeighbor({dx, dy}, it->second);
                    }
                }
            }
            // Y grows downwards, so (0, 1) is the cell below. GravitySystem later asks for the
            // slot marked true, the cell above.
            cell->SetGravityNeighbor(cell->GetNeighbor(Point(0, 1)), false);
            cell->SetGravityNeighbor(cell->GetNeighbor(Point(0, -1)), true);
        }
        board_->dirty = false;
    }
    void WorldCleared() override {
        board_->cells.clear();
        board_->dirty = true;
    }

protected:
    void SetComponentTypes(ECS::ComponentList& list) override { list.Add<Cell>().Add<BoardPosition>(); }
    void EntityAdded(ECS::Entity&) override { board_->dirty = true; }
    void EntityRemoved(ECS::Entity&) override { board_->dirty = true; }

private:
    std::shared_ptr<DemoSimulation::Board> board_;
};

void MovePiece(CellElement& piece, const std::shared_ptr<Cell>& to, PositionChangedType kind) {
    auto position = piece.GetEntity()->GetComponent<BoardPosition>();
    // The kind is set first, so it is already in place when the position changes.
    position->SetPositionChangedType(kind);
    // A piece has a BoardPosition of its own, which must agree with the cell it sits in;
    // MatchSystem sorts by it.
    position->SetPosition(to->GetEntity()->GetComponent<BoardPosition>()->GetPosition());
    piece.SetCell(to);
}

// Runs of three or more of one colour, across and down, removed together once nothing fell or
// spawned in the update (the systems before it).
class MatchSystem : public ECS::System {
public:
    MatchSystem(std::shared_ptr<DemoSimulation::Board> board, MoveCounts& counts, const std::string& goalId)
        : board_(std::move(board)), counts_(counts), goalId_(goalId) {}
    void Update(float) override {
        // Runs are judged only on a board at rest, so a piece still on its way down cannot
        // complete one in passing.
        if (board_->worked) return;
        std::vector<std::shared_ptr<CellElement>> matched;
        for (const auto& [at, entity] : board_->cells) {
            const Point p{at.second, at.first};
            const auto color = board_->ColorAt(p);
            if (!color) continue;
            for (Point step : {Point(1, 0), Point(0, 1)}) {
                // Only the first cell of a run goes on. In a row 3 3 3 the second and third cells
                // see their own colour before them and are skipped, so the run is collected once.
                if (board_->ColorAt(p - step) == color) continue;  // not the start of a run
                int length = 1;
                while (board_->ColorAt(p + step * length) == color) ++length;
                if (length < 3) continue;
                for (int i = 0; i < length; ++i) matched.push_back(DemoSimulation::Board::PieceIn(*board_->CellAt(p + step * i)));
            }
        }
        // A piece where a row and a column cross is collected twice: two runs of three sharing a
        // corner give six entries for five pieces. Sorting by pointer puts equal entries side by
        // side for unique.
        std::sort(matched.begin(), matched.end());
        matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
        // In board order, so the removal is the same on every run.
        std::vector<std::pair<std::pair<int, int>, std::shared_ptr<CellElement>>> ordered;
        for (const auto& piece : matched) {
            const Point p = piece->GetEntity()->GetComponent<BoardPosition>()->GetPosition();
            ordered.push_back({{p.Y, p.X}, piece});
        }
        std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [at, piece] : ordered) {
            ECS::Entity* entity = piece->GetEntity();
            if (entity->HasComponent<ECS::Identifiable>() && entity->GetComponent<ECS::Identifiable>()->Id == goalId_) ++counts_.removedOfGoal;
            // The piece leaves its cell before its entity is removed, so that the cell counts as
            // empty for the falls and spawns of the next update.
            piece->SetCell(nullptr);
            entity->Remove();
            ++counts_.removed;
        }
        // A removal asks for another update, in which the gaps can fill and new runs may form.
        if (!ordered.empty()) board_->worked = true;
    }

protected:
    void SetComponentTypes(ECS::ComponentList&) override {}

private:
    std::shared_ptr<DemoSimulation::Board> board_;
    // The counts and the goal id are references to the simulation's own fields, so a reset there
    // is seen here at once; the simulation must outlive this system.
    MoveCounts& counts_;
    const std::string& goalId_;
};

// Each piece over an empty cell falls one cell per update, bottom rows first.
class GravitySystem : public ECS::System {
public:
    explicit GravitySystem(std::shared_ptr<DemoSimulation::Board> board) : board_(std::move(board)) {}
    void Update(float) override {
        // Reverse key order starts at the largest y. With a piece at y 0 and empty cells at y 1
        // and 2, cell 2 finds nothing above it and cell 1 then takes the piece; cell 2 gets it in
        // the next update. From the top down, it would drop both rows at once.
        for (auto it = board_->cells.rbegin(); it != board_->cells.rend(); ++it) {
            auto cell = it->second->GetComponent<Cell>();
            if (!cell->Elements().empty() || cell->GetPreventFall()) continue;
            const auto above = cell->GetGravityNeighbor(true);
            if (!above) continue;
            const auto piece = DemoSimulation::Board::PieceIn(*above->GetComponent<Cell>());
            // A piece that shares its cell with another element stays where it is.
            if (!piece || above->GetComponent<Cell>()->Elements().size() != 1) continue;
            MovePiece(*piece, cell, PositionChangedType::eGravity);
            board_->worked = true;
        }
    }

protected:
    void SetComponentTypes(ECS::ComponentList&) override {}

private:
    std::shared_ptr<DemoSimulation::Board> board_;
};

// A spawner over an empty cell drops a piece of a kind drawn by weight and a random colour.
class SpawnSystem : public ECS::System {
public:
    SpawnSystem(DemoSimulation& simulation, std::shared_ptr<DemoSimulation::Board> board, MoveCounts& counts)
        : simulation_(simulation), board_(std::move(board)), counts_(counts) {}
    void Update(float) override {
        ForEachEntity([&](ECS::Entity& entity) {
            const Point p = entity.GetComponent<BoardPosition>()->GetPosition();
            // The spawner fills the cell at its own position, not the one below.
            const auto cell = board_->CellAt(p);
            if (!cell || !cell->Elements().empty() || cell->GetPreventSpawning()) return;
            // The draw is made before the kind is known, so it is used up even when no kind comes
            // back. The number and order of draws decide all later pieces for a seed; adding or
            // moving one changes the game.
            const auto kind = entity.GetComponent<Spawner>()->GetSpawnType(simulation_.Random().Value(), nullptr);
            if (!kind) return;
            const auto piece = simulation_.SpawnerSystemCreatePiece(kind->Type.Id, p);
            if (!piece) return;
            if (!kind->Type.Data.empty()) ECS::DeserializeComponentsFromJson(*piece, kind->Type.Data, false);
            if (piece->HasComponent<Colorable>()) {
                // The colour is drawn as an argument, so the random state advances whether or not
                // the piece takes it.
                piece->GetComponent<Colorable>()->SetColorIfNoDefault(
                    static_cast<ColorType>(simulation_.Random().Range(0, DemoSimulation::kColors)));
            }
            if (piece->HasComponent<CellElement>()) piece->GetComponent<CellElement>()->SetCell(cell);
            ++counts_.spawned;
            board_->worked = true;
        });
    }

protected:
    void SetComponentTypes(ECS::ComponentList& list) override { list.Add<Spawner>().Add<BoardPosition>(); }

private:
    DemoSimulation& simulation_;
    std::shared_ptr<DemoSimulation::Board> board_;
    MoveCounts& counts_;
};

// Tells whether a piece of this colour placed at `at` would be part of a run of three. The place
// it came from is skipped, as it no longer holds that colour: in a row 1 2 1, moving the first 1
// right gives a run of two, not three.
bool LinesUpThree(const DemoSimulation::Board& board, Point at, ColorType color, Point skip) {
    auto same = [&](Point p) { return p != skip && board.ColorAt(p) == color; };
    for (Point step : {Point(1, 0), Point(0, 1)}) {
        int run = 1;
        for (Point p = at + step; same(p); p = p + step) ++run;
        for (Point p = at - step; same(p); p = p - step) ++run;
        if (run >= 3) return true;
    }
    return false;
}

} // namespace

DemoSimulation::DemoSimulation(std::shared_ptr<ILevelSimulationEvents> events)
    : LevelSimulationBase(std::move(events)), board(std::make_shared<Board>()), random_(std::make_shared<NoiseRNGFactory>()) {}

void DemoSimulation::CreateGameSystems(LevelSimulationInitFlags) {
    // The order matters: links must be fresh before pieces fall, falling comes before spawning so
    // that a spawner sees the cell just left, and matching comes last because it waits for the
    // other two to be idle.
    World().AddSystem(std::make_shared<LinkSystem>(board));
    World().AddSystem(std::make_shared<GravitySystem>(board));
    World().AddSystem(std::make_shared<SpawnSystem>(*this, board, lastMove_));
    World().AddSystem(std::make_shared<MatchSystem>(board, lastMove_, goalId_));
}

void DemoSimulation::PreLevelDeserialization(const Level& level, LevelDifficulty difficulty, std::int32_t, int) {
    movesLeft_ = level.Moves;
    turnCounter = 0;
    goalId_.clear();
    goalLeft_ = 0;
    // Only the first collect goal is played. Without one the id stays empty, and GetResult then
    // never reports GoalComplete.
    if (!level.collectGoals.empty() && level.collectGoals[0]) {
        goalId_ = level.collectGoals[0]->type.Id;
        goalLeft_ = level.collectGoals[0]->GetGoal(difficulty);
    }
}

std::optional<Swap> DemoSimulation::FindFirstSwap() {
    for (const auto& [at, entity] : board->cells) {
        const Point p{at.second, at.first};
        const auto color = board->ColorAt(p);
        if (!color) continue;
        // Right and down are enough to meet each neighbouring pair once; left and up are the same
        // pairs seen from the other cell.
        for (Point direction : {Point(1, 0), Point(0, 1)}) {
            const auto other = board->ColorAt(p + direction);
            // Exchanging two equal colours would leave the board as it was.
            if (!other || other == color) continue;
            // Each colour in the other's place, not counting the place it left.
            if (LinesUpThree(*board, p + direction, *color, p) || LinesUpThree(*board, p, *other, p + direction)) {
                return Swap{p, direction};
            }
        }
    }
    return std::nullopt;
}

std::string DemoSimulation::Picture() const {
    if (board->cells.empty()) return {};
    int right = 0;
    for (const auto& [at, entity] : board->cells) right = std::max(right, at.second);
    std::string text;
    for (int y = board->cells.begin()->first.first; y <= board->cells.rbegin()->first.first; ++y) {
        for (int x = 0; x <= right; ++x) {
            const auto cell = board->CellAt({x, y});
            // Colour is tried before the element list, which leaves '#' for cells whose elements
            // have no colour.
            if (!cell) text += ' ';
            else if (const auto color = board->ColorAt({x, y})) text += static_cast<char>('0' + static_cast<int>(*color));
            else text += cell->Elements().empty() ? '.' : '#';
        }
        text += '\n';
    }
    return text;
}

void DemoSimulation::HandleSimulationHitLocation(std::optional<Point> hitLocation) {
    // Reset before the checks, so an action that is turned down reports zeros and not the counts
    // of the move before.
    lastMove_ = {};
    if (!hitLocation || movesLeft_ <= 0) return;
    const auto from = board->CellAt(*hitLocation);
    const auto to = board->CellAt(*hitLocation + swapDirection_);
    const auto a = from ? Board::PieceIn(*from) : nullptr;
    const auto b = to ? Board::PieceIn(*to) : nullptr;
    if (!a || !b) return;
    // One piece must step out first, so that its cell is free when the other moves in.
    a->SetCell(nullptr);
    MovePiece(*b, from, PositionChangedType::eSwap);
    MovePiece(*a, to, PositionChangedType::eSwap);
    // A turn and a move are spent on the swap itself, whether or not it lines anything up.
    ++turnCounter;
    --movesLeft_;
}

bool DemoSimulation::AreGameSystemsRunning() { return board->worked; }

LevelSimulationBase::SimulationResult DemoSimulation::GetResult() {
    goalLeft_ = std::max(0, goalLeft_ - lastMove_.removedOfGoal);
    // Zeroed so that a second call does not subtract the same pieces again: with 20 left and 6
    // removed, the first call gives 14 and the next keeps 14. LastMove shows 0 for this count from
    // then on.
    lastMove_.removedOfGoal = 0;
    // The goal is tested before the search for swaps, so a move that reaches it wins even on a
    // board with no swap left. Running out of moves is not a result here; callers look at
    // MovesLeft.
    if (!goalId_.empty() && goalLeft_ == 0) return SimulationResult::GoalComplete;
    if (!FindFirstSwap()) return SimulationResult::NoPossibleMatches;
    return SimulationResult::Running;
}

} // namespace apps::match3
