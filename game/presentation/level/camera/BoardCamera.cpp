/*
 * Turns the events of a turn into fiber routines that move two transforms, the panning root and
 * the booster bar's pivot. A shot starts a routine on the focus fiber, applied hits push a cluster
 * follow on top of it, and the resolved turn starts the return on the second fiber, which waits
 * until the focus fiber has ended. FocusPanY decides for them whether a tile's row needs a pan,
 * and didCameraMoveLastTurn_ carries that result to the end of the turn. Initialize has to come
 * before the events, because it supplies the rows and the bar's two places.
 */
#include "game/presentation/level/camera/BoardCamera.h"

#include "game/board/grid/Tile.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

#include <limits>
#include <utility>

namespace boardcamera {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

namespace {

// The turn's board as the camera reads it; the board outlives the turn logic that holds it.
class GameBoardRows : public IBoardCameraRows {
public:
    explicit GameBoardRows(board::GameBoard& board) : board_(board) {}
    int RowOfTile(int tileIndex) const override { return board_.Grid().GetCoordFromIndex(tileIndex).y; }
    Vector3 RowWorldPosition(int row) const override { return board_.GetBoardRowNrWorldPosition(row); }
    float TileSizeInParentSpace() const override { return board_.TileSizeInParentSpace(); }

private:
    board::GameBoard& board_;
};

// The start is read once and each step writes the whole local position, so whatever else moves the
// transform meanwhile is overwritten.
Coroutine MoveLocal(engine::Transform* transform, Vector3 to, float seconds) {
    if (transform == nullptr) co_return;
    const Vector3 from = transform->localPosition();
    // A pan of no length is over at once (the animator would take its default duration).
    if (!(seconds > 0.0f)) {
        transform->SetLocalPosition(to);
        co_return;
    }
    co_yield FiberAnimation::Animate(seconds, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f),
                                     [transform, from, to](float t) { transform->SetLocalPosition(FiberAnimation::LerpNoClamp(from, to, t)); },
                                     false);
}

}  // namespace

void BoardCamera::Initialize(board::TurnLogic& turnLogic) {
    board::GameBoard* board = turnLogic.Board();
    // Comes first, because the rows form drops the subscriptions and clears turnLogic_. A turn
    // logic without a board gives null rows, and then no tile asks for a pan.
    Initialize(board ? std::make_shared<GameBoardRows>(*board) : std::shared_ptr<IBoardCameraRows>());
    turnLogic_ = &turnLogic;
    shotFired_ = turnLogic.ShotFired().Subscribe([this](const std::vector<board::TurnLogic::Shot>& shots, board::ResolveState& state) {
        // The hits belong to the resolve state of this shot, so the subscription is replaced with
        // each shot event.
        allHitsApplied_ = state.AllHitsApplied().Subscribe([this](const std::vector<board::HitMark>& hits) {
            std::vector<ClusterTile> cluster;
            cluster.reserve(hits.size());
            for (const board::HitMark& hit : hits) {
                // A hit without a piece keeps its time but gets index -1, which FocusPanY turns
                // down.
                const int index = hit.piece ? hit.piece->TileIndex() : -1;
                cluster.push_back(ClusterTile{board::Tile(nullptr, index), hit.time});
            }
            OnAllHitsApplied(std::move(cluster));
        });
        std::vector<int> hitTiles;
        hitTiles.reserve(shots.size());
        for (const auto& shot : shots) hitTiles.push_back(shot.hitTile.Index);
        OnShotFired(hitTiles);
        // Held once, however many shots a turn fires.
        resolveCompleted_ = turnLogic_->ResolveCompleted().Subscribe([this](board::TurnLogic&) { OnResolveCompleted(); });
    });
}

void BoardCamera::Initialize(std::shared_ptr<IBoardCameraRows> rows) {
    shotFired_ = {};
    allHitsApplied_ = {};
    resolveCompleted_ = {};
    turnLogic_ = nullptr;
    rows_ = std::move(rows);
    // Both routines end before the bar is put back and measured; a slide still running would move
    // it off its rest place again.
    if (focusFiber_) focusFiber_->Terminate();
    if (moveBackFiber_) moveBackFiber_->Terminate();
    EnsureFibers();
    // A camera reused for the next level keeps the bar's rest place and puts the bar back there:
    // a level left while the bar was slid down would otherwise make the slid place the new rest
    // place, 300 lower each time.
    if (boosterBarPivot && boosterBarPivot == restPivot_.Get()) boosterBarPivot->SetLocalPosition(boosterBarTargets_[0]);
    restPivot_ = boosterBarPivot;
    // Without a bar both places come from the zero vector and are never applied, as MoveLocal ends
    // at once on a null transform.
    const Vector3 start = boosterBarPivot ? boosterBarPivot->localPosition() : Vector3();
    boosterBarTargets_ = {start, start - Vector3(0.0f, kBoosterBarDrop, 0.0f)};
    didCameraMoveLastTurn_ = false;
}

// Called by each method that starts a routine, so a pan can also be requested before Initialize.
// Existing fibers are kept.
void BoardCamera::EnsureFibers() {
    if (!focusFiber_) focusFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    if (!moveBackFiber_) moveBackFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
}

void BoardCamera::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "boardBoundsHeight", &BoardCamera::boardBoundsHeight);
    registry.RegisterField(className, "ownHeight", &BoardCamera::ownHeight);
    registry.RegisterField(className, "boardBoundsBottom", &BoardCamera::boardBoundsBottom);
}

// The return counts from its start, including the delay and the wait for a focus, when nothing
// moves yet.
bool BoardCamera::IsAnimating() const {
    return (focusFiber_ && !focusFiber_->IsTerminated()) || (moveBackFiber_ && !moveBackFiber_->IsTerminated());
}

// Starting again drops a return that is still under way together with its callback, so a caller
// that waits for the callback should also watch IsAnimating.
void BoardCamera::MoveCameraToBottom(std::function<void()> callbackOnFinish) {
    EnsureFibers();
    moveBackFiber_->Start(MoveToBottom(std::move(callbackOnFinish)));
}

void BoardCamera::PanCameraPosition(Vector3 target, float maxDuration) {
    EnsureFibers();
    // Only the top is limited: with a limit of 400, a target of 650 becomes 400 and one of 100
    // stays. Without rows the target is taken as it is.
    const float y = rows_ ? std::min(target.y, TopRowLimit()) : target.y;
    focusFiber_->Start(PanCamera(Vector3(0.0f, y, 0.0f), maxDuration));
}

// Measures the row from the bottom of the visible rectangle: a local y of 500 with the bottom at
// -200 gives 700. It reads rows_ unchecked, so callers test it first.
float BoardCamera::PanLimitOf(Vector3 worldPosition) const {
    const float localY = panningRoot ? panningRoot->InverseTransformPoint(worldPosition).y : worldPosition.y;
    return PanLimit(localY - boardBoundsBottom, boardBoundsHeight, rows_->TileSizeInParentSpace());
}

float BoardCamera::TopRowLimit() const { return PanLimitOf(rows_->RowWorldPosition(0)); }

// Two spaces are involved: the row's height in this object's space is set against ownHeight, while
// the pan limits are worked out in the panning root's space. Empty means that the board should
// stay where it is.
std::optional<float> BoardCamera::FocusPanY(int tileIndex) const {
    if (!rows_ || tileIndex < 0) return std::nullopt;
    const Vector3 row = rows_->RowWorldPosition(rows_->RowOfTile(tileIndex));
    const float yInCamera = transform()->InverseTransformPoint(row).y;
    const float panY = NormalizedPanY(yInCamera, ownHeight, PanLimitOf(row), TopRowLimit());
    if (!IsPan(panY)) return std::nullopt;
    return panY;
}

bool BoardCamera::TryGetFocusPosition(int tileIndex, Vector3& position) const {
    const std::optional<float> y = FocusPanY(tileIndex);
    // Written in both cases; on false the caller gets the zero vector.
    position = Vector3(0.0f, y.value_or(0.0f), 0.0f);
    return y.has_value();
}

void BoardCamera::OnShotFired(const std::vector<int>& hitTiles) {
    EnsureFibers();
    didCameraMoveLastTurn_ = false;
    std::vector<std::optional<int>> rows;
    rows.reserve(hitTiles.size());
    // One entry per shot, empty ones included, so that the index from HighestShot also fits
    // hitTiles. With tiles {-1, 42} the only row is at index 1, which leads back to tile 42.
    for (int tile : hitTiles) rows.push_back(rows_ && tile >= 0 ? std::optional<int>(rows_->RowOfTile(tile)) : std::nullopt);
    const std::optional<int> highest = HighestShot(rows);
    focusFiber_->Start(MoveCameraToShots(highest ? hitTiles[*highest] : -1));
}

void BoardCamera::OnAllHitsApplied(std::vector<ClusterTile> cluster) {
    if (cluster.empty()) return;
    EnsureFibers();
    // On top of what runs: a shot focus is suspended, not ended, and resumes afterwards.
    focusFiber_->Push(MoveCameraToCluster(std::move(cluster)));
}

void BoardCamera::OnResolveCompleted() {
    resolveCompleted_ = {};
    allHitsApplied_ = {};
    // Manual control holds back only this automatic return; MoveCameraToBottom and the focus
    // routines don't ask for it.
    if (didCameraMoveLastTurn_ && !manualControl_) {
        EnsureFibers();
        moveBackFiber_->Start(MoveToBottom(nullptr));
    }
}

Coroutine BoardCamera::MoveCameraToShots(int hitTile) {
    if (hitTile < 0) co_return;
    co_yield FiberHelper::Wait(kShotFocusDelay);
    // Worked out after the delay, from where the rows are at that moment. The flag below is set
    // only once a pan is certain, so a shot that needs none causes no return.
    const std::optional<float> y = FocusPanY(hitTile);
    if (!y) co_return;
    didCameraMoveLastTurn_ = true;
    co_yield FiberHelper::RunParallel(PanCamera(Vector3(0.0f, *y, 0.0f), std::numeric_limits<float>::infinity()),
                                      MoveBoosterBar(boosterBarTargets_[1], kBoosterBarSlideSeconds));
}

Coroutine BoardCamera::MoveCameraToCluster(std::vector<ClusterTile> cluster) {
    const std::optional<int> top = ClusterTopEntry(cluster);
    if (!top || !FocusPanY(cluster[*top].tile.Index)) co_return;
    didCameraMoveLastTurn_ = true;
    // Sorting makes the index in top stale, so the focus test has to come before it. Afterwards
    // the last entry holds the latest time: 0.3, 0.1 and 0.5 give a duration of 0.5. The bar's
    // slide is cut to that duration if it is shorter.
    SortClusterByTime(cluster);
    const float duration = cluster.back().time;
    co_yield FiberHelper::RunParallel(FocusCameraOnCluster(std::move(cluster), duration),
                                      MoveBoosterBar(boosterBarTargets_[1], std::min(duration, kBoosterBarSlideSeconds)));
}

Coroutine BoardCamera::FocusCameraOnCluster(std::vector<ClusterTile> sortedCluster, float duration) {
    if (panningRoot == nullptr) co_return;
    float target = panningRoot->localPosition().y;
    const auto focus = [this](const board::Tile& tile) { return FocusPanY(tile.Index); };
    // Ends by time, not on arrival, so the root may stop short of the target. A duration of 0
    // still gets one step, because elapsed has to exceed it.
    for (float elapsed = 0.0f; !(elapsed > duration); elapsed += engine::Time::deltaTime()) {
        target = StepClusterFocusTarget(sortedCluster, elapsed, target, focus);
        Vector3 position = panningRoot->localPosition();
        position.y = StepTowardTarget(position.y, target, engine::Time::deltaTime());
        panningRoot->SetLocalPosition(position);
        co_yield nullptr;
    }
}

Coroutine BoardCamera::MoveToBottom(std::function<void()> callback) {
    // The delay runs on during a focus, so a focus that outlasts it is followed by the return
    // without a further pause. One that begins while this waits holds the return back.
    float timer = kReturnDelay;
    // Never during a focus, and not before the delay is over.
    while (!(timer < 0.0f && focusFiber_->IsTerminated())) {
        co_yield nullptr;
        timer -= engine::Time::deltaTime();
    }
    co_yield FiberHelper::RunParallel(PanCamera(Vector3(), kReturnMaxSeconds), MoveBoosterBar(boosterBarTargets_[0], kBoosterBarSlideSeconds));
    // Reached only after both the pan and the bar's slide have ended; a terminated return never
    // gets here.
    if (callback) callback();
}

Coroutine BoardCamera::PanCamera(Vector3 target, float maxDuration) {
    if (panningRoot == nullptr) co_return;
    // The duration follows from the distance still to go, measured from where the root is now.
    const float seconds = PanSeconds(panningRoot->localPosition().y, target.y, maxDuration);
    co_yield MoveLocal(panningRoot, target, seconds);
}

Coroutine BoardCamera::MoveBoosterBar(Vector3 to, float seconds) { co_yield MoveLocal(boosterBarPivot, to, seconds); }

void BoardCamera::Update() {
    // Stepped first, so that the return sees a focus that ends in this update within the same
    // update.
    if (focusFiber_) focusFiber_->Step();
    if (moveBackFiber_) moveBackFiber_->Step();
}

// The subscriptions and the routines use this component through a plain pointer, so they must end
// with it. The callback of an unfinished return is not called.
void BoardCamera::OnDestroy() {
    shotFired_ = {};
    allHitsApplied_ = {};
    resolveCompleted_ = {};
    if (focusFiber_) focusFiber_->Terminate();
    if (moveBackFiber_) moveBackFiber_->Terminate();
}

}  // namespace boardcamera
