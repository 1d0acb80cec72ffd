/*
 * Keeps the stack of full-screen owners and moves the screen from one to the next, either through
 * a coroutine with transition and hooks or at once without hooks and fades. The stack is edited
 * before a change starts, while top_ follows only after the old owner has lost its screen. Between
 * those two moments the last entry of stack_ and top_ can differ, which is why code here asks top_
 * for the current owner.
 */
#include "game/screens/flows/FullScreenManager.h"

#include <algorithm>
#include <stdexcept>

namespace screens {

FullScreenManager::FullScreenManager(std::shared_ptr<IFullScreenTransition> transition)
    : transition_(std::move(transition)) {
    // Refused here because every change calls the transition without checking it.
    if (!transition_) throw std::invalid_argument("FullScreenManager needs a transition");
}

Fibers::Coroutine FullScreenManager::Push(std::shared_ptr<IFullScreenOwner> c) {
    // The lambda captures nothing and takes what it needs as parameters, because a coroutine
    // copies its parameters into its frame. Captures would die with the lambda object when Push
    // returns.
    auto run = [](FullScreenManager* self, std::shared_ptr<IFullScreenOwner> owner) -> Fibers::Coroutine {
        self->stack_.push_back(owner);
        co_yield ChangeWithTransition(self, std::move(owner));
    };
    return run(this, std::move(c));
}

Fibers::Coroutine FullScreenManager::Pop() {
    auto run = [](FullScreenManager* self) -> Fibers::Coroutine {
        if (!self->top_) co_return;
        // RemoveTop runs before the transition: with A and B stacked and B on top, the stack is
        // already just A while B still owns the screen until the fade out is done.
        co_yield ChangeWithTransition(self, self->RemoveTop());
    };
    return run(this);
}

Fibers::Coroutine FullScreenManager::ChangeToSameScreen() {
    // The stack stays as it is; the same owner loses its screen and acquires it again behind the
    // transition.
    auto run = [](FullScreenManager* self) -> Fibers::Coroutine { co_yield ChangeWithTransition(self, self->top_); };
    return run(this);
}

void FullScreenManager::PushInstantly(std::shared_ptr<IFullScreenOwner> c) {
    stack_.push_back(c);
    ChangeInstantly(std::move(c));
}

void FullScreenManager::PopInstantly() {
    if (!top_) return;
    ChangeInstantly(RemoveTop());
}

void FullScreenManager::PrepareStackWithoutNotifications(std::vector<std::shared_ptr<IFullScreenOwner>> owners) {
    // Checked before the assignment, so the old stack survives the failure and back() is never
    // called on an empty vector.
    if (owners.empty()) throw std::out_of_range("Trying to call Last on an empty collection.");
    stack_ = std::move(owners);
    top_ = stack_.back();
}

void FullScreenManager::ReleaseOwners() {
    stack_.clear();
    top_.reset();
}

void FullScreenManager::PrepareStackImmediately(std::vector<std::shared_ptr<IFullScreenOwner>> owners) {
    PrepareStackWithoutNotifications(std::move(owners));
    std::shared_ptr<IFullScreenOwner> owner = top_;
    AcquireInstantly(owner);
    owner->ScreenReady();
}

namespace {

// An owner or transition may hand back no coroutine: then there is nothing to wait for.
Fibers::Coroutine OrNothing(Fibers::Coroutine c) {
    if (c) co_yield std::move(c);
}

} // namespace

Fibers::Coroutine FullScreenManager::ChangeWithTransition(FullScreenManager* self, std::shared_ptr<IFullScreenOwner> next) {
    // One record for all three hook lists of this change.
    auto info = std::make_shared<ChangeInfo>(self->top_, next);
    co_yield self->preChange_.InvokeAll(info);
    co_yield OrNothing(self->transition_->TransitionOut());
    if (self->top_) {
        self->top_->ScreenLost();
        if (next == self->top_) co_yield nullptr;  // the owner gets a frame to let its screen go
    }
    self->transition_->FullyOut();
    // Switched before the mid-change hooks run, so Top() already gives them the new owner.
    self->top_ = next;
    co_yield self->midChange_.InvokeAll(info);
    // The local copy keeps the owner alive across the wait, even if top_ is changed meanwhile.
    if (std::shared_ptr<IFullScreenOwner> owner = self->top_) co_yield OrNothing(owner->ScreenAcquired());
    co_yield OrNothing(self->transition_->TransitionIn());
    co_yield self->postChange_.InvokeAll(info);
    if (std::shared_ptr<IFullScreenOwner> owner = self->top_) owner->ScreenReady();
}

void FullScreenManager::ChangeInstantly(std::shared_ptr<IFullScreenOwner> next) {
    if (top_) top_->ScreenLost();
    transition_->FullyOut();
    top_ = next;
    // After the last owner is popped there is no one to set up, and top_ stays empty.
    if (!next) return;
    AcquireInstantly(next);
    next->ScreenReady();
}

void FullScreenManager::AcquireInstantly(const std::shared_ptr<IFullScreenOwner>& owner) {
    Fibers::Coroutine acquire = owner->ScreenAcquired();
    if (!acquire) return;
    instantFiber_.Start(std::move(acquire));
    instantFiber_.StepUntilTerminated();
}

std::shared_ptr<IFullScreenOwner> FullScreenManager::RemoveTop() {
    // Searched by identity, since Top need not be the last entry: A, B, C with B on top becomes A,
    // C and gives C.
    auto it = std::find(stack_.begin(), stack_.end(), top_);
    if (it != stack_.end()) stack_.erase(it);
    return stack_.empty() ? nullptr : stack_.back();
}

} // namespace screens
