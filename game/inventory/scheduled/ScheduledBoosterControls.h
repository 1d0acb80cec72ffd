// The controls through which the player takes a scheduled booster, without their views: the level
// start view's toggle, the instant-purchase button, and the watch on the play flows that gives a
// reserved price back when the level is not started with the booster. Main thread only; each
// control runs its routines on its own fiber, and a tap while one runs is ignored.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/inventory/scheduled/ScheduledBoosterSystem.h"

namespace VantrelModules::ScheduledBoosters {

// The booster's information view: shown with the type id, closing with 1 (OK) or 0.
// Port: filled by game/inventory/scheduled/ScheduledBoosterViews.h (InfoViewsOnManager); stand-in:
// tests/game/inventory/scheduled/ControlsTests.cpp (ScriptedInfoViews).
class IScheduledBoosterInfoViews {
public:
    virtual ~IScheduledBoosterInfoViews() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowInfo(std::string type, Fibers::EnumeratorResult<int> result) = 0;
};

// What a control shows.
struct ScheduledBoosterDisplay {
    bool checkMark = false;
    bool priceShown = false;
    bool freeShown = false;
    std::string priceText;  // the price and " [C]"
    std::string timeText;
};

// Where the controls show their coin flights: the host view and the button's position.
struct ControlPlace {
    OmbrelUI::UIView* view = nullptr;
    engine::Vector3 buttonPosition;
};

// The level start view's toggle over the booster offered before a level.
class ScheduledBoosterToggle {
public:
    // std::invalid_argument without the system or the views. `bucket`: where the control's fiber runs.
    ScheduledBoosterToggle(std::shared_ptr<IScheduledBoosterSystem> system, std::shared_ptr<IScheduledBoosterInfoViews> infoViews,
                           Fibers::FiberBucket bucket = Fibers::FiberBucket::Update);
    ~ScheduledBoosterToggle() { fiber_.Terminate(); }

    // Every new start view starts with the booster off, its reserved price given back.
    void SetUp();
    void Tap(ControlPlace place);
    // The price stays reserved: the level's start takes it. A start from the extra-moves button is the same.
    void PlayTapped() {}
    // A paid booster on gives its coins back and goes off; a free one stays on.
    void Dismissed(ControlPlace place);
    // Looked up anew by type each time; "Ended" once the feature's time is up.
    void RefreshTime();
    const ScheduledBoosterDisplay& Display() const { return display_; }
    bool IsBusy() const { return !fiber_.IsTerminated(); }
    std::shared_ptr<IScheduledBooster> Booster() const;
    Fibers::Fiber& fiber() { return fiber_; }

private:
    static Fibers::Coroutine Information(ScheduledBoosterToggle* self, std::shared_ptr<IScheduledBooster> booster);
    static Fibers::Coroutine Toggle(ScheduledBoosterToggle* self, std::shared_ptr<IScheduledBooster> booster, ControlPlace place);
    void Refresh();

    std::shared_ptr<IScheduledBoosterSystem> system_;
    std::shared_ptr<IScheduledBoosterInfoViews> infoViews_;
    std::string type_;
    int price_ = 0;
    ScheduledBoosterDisplay display_;
    Fibers::Fiber fiber_;
};

// A button that switches the booster of its place on at once. Only boosters before a level are
// offered: nothing applies one of the other places, so nothing is sold for them.
class ScheduledBoosterInstantPurchase {
public:
    ScheduledBoosterInstantPurchase(std::shared_ptr<IScheduledBoosterSystem> system, std::shared_ptr<IScheduledBoosterInfoViews> infoViews,
                                    ScheduledBoosterLocation location, Fibers::FiberBucket bucket = Fibers::FiberBucket::Update);
    ~ScheduledBoosterInstantPurchase() { fiber_.Terminate(); }

    // Whether the button is offered; when it is, the display is filled.
    bool SetUp();
    // `closeParent` closes the host view with 0 once the booster is on.
    void Tap(ControlPlace place, std::function<void()> closeParent);
    void RefreshTime();
    const ScheduledBoosterDisplay& Display() const { return display_; }
    bool IsBusy() const { return !fiber_.IsTerminated(); }
    Fibers::Fiber& fiber() { return fiber_; }

private:
    static Fibers::Coroutine Information(ScheduledBoosterInstantPurchase* self, std::shared_ptr<IScheduledBooster> booster,
                                         std::function<void()> closeParent);
    static Fibers::Coroutine Buy(ScheduledBoosterInstantPurchase* self, std::shared_ptr<IScheduledBooster> booster, ControlPlace place,
                                 std::function<void()> closeParent);
    std::shared_ptr<IScheduledBooster> Booster() const;
    void Refresh();

    std::shared_ptr<IScheduledBoosterSystem> system_;
    std::shared_ptr<IScheduledBoosterInfoViews> infoViews_;
    ScheduledBoosterLocation location_;
    ScheduledBoosterDisplay display_;
    Fibers::Fiber fiber_;
};

// Gives a reserved price back when a play flow ends, or the player leaves the out-of-lives view,
// without a level started with the booster.
class ScheduledBoosterFlowWatch {
public:
    // std::invalid_argument without either.
    ScheduledBoosterFlowWatch(PuzzleCore::LevelPlaying::IPlayFlowEvents& events, std::shared_ptr<ScheduledBoosterCollection> boosters);

private:
    std::shared_ptr<ScheduledBoosterCollection> boosters_;
    engine::Subscription created_;
    engine::Subscriptions ended_;
};

}  // namespace VantrelModules::ScheduledBoosters
