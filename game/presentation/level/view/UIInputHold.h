// UIInputHold: the UI input switched off by one sequence, at most once at a time, and given back
// when the sequence switches it on again or ends however it ends. A sequence that turns input off
// and is then terminated (its view closed mid-way) would otherwise leave all UI input dead.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/powers/boosters/BoosterLogic.h"

#include <memory>

namespace gameview {

class UIInputHold {
public:
    UIInputHold() = default;
    ~UIInputHold() { Enable(); }
    UIInputHold(const UIInputHold&) = delete;
    UIInputHold& operator=(const UIInputHold&) = delete;

    // Switches UI input off, once however often it is called while held.
    void Disable();
    // Gives back this hold's disable, if it has one.
    void Enable();
    bool Held() const { return held_; }

    // Registers on the running routine's fiber an exit handler that gives the hold back when the
    // routine ends or is terminated. Lifetime: the handler shares the hold, so it outlives the
    // routine.
    [[nodiscard]] static Fibers::OnExit GiveBackOnExit(std::shared_ptr<UIInputHold> hold);

private:
    bool held_ = false;
};

// The boosters' input counter on the UI cameras' own: each push disables UI input once more and
// each pop gives one back, never more than this counter took. GiveBackAll returns what is still
// held, so a booster cut short by its view closing cannot leave UI input dead.
class UICameraInput : public powers::IUiInput {
public:
    UICameraInput() = default;
    ~UICameraInput() override { GiveBackAll(); }
    UICameraInput(const UICameraInput&) = delete;
    UICameraInput& operator=(const UICameraInput&) = delete;

    void Push() override;
    void Pop() override;
    void GiveBackAll();
    int Disables() const { return held_; }

private:
    int held_ = 0;
};

}  // namespace gameview
