// Behaviours' own coroutines: started, resumed at the frame's coroutine step, and stopped with their owner.
#include "engine/scene/Engine.h"

#include "engine/console/StackTrace.h"

#include <stdexcept>

namespace engine {

namespace {
// Float waits summed into a double clock: a wait met to within this has passed.
constexpr double kWaitSlack = 1e-6;
}  // namespace

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    Engine* engine = engineIfAny();
    if (!engine) throw std::logic_error("StartCoroutine on a behaviour that is not on an object");
    return engine->StartCoroutine(this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (Engine* engine = engineIfAny(); engine && id) engine->StopCoroutine(this, id);
}

void Behaviour::StopAllCoroutines() {
    if (Engine* engine = engineIfAny(); engine && coroutineCount_ > 0) engine->StopCoroutines(this);
}

CoroutineId Engine::StartCoroutine(Behaviour* owner, Coroutine coroutine) {
    if (!coroutine) return {};
    GameObject* go = owner->gameObject();
    if (owner->IsDestroyed() || owner->destroying_ || tearingDown_ || !go->activeInHierarchy()) {
        console_.Write(LogType::Error,
                       "Coroutine couldn't be started because the game object '" + go->name() + "' is inactive or being destroyed",
                       CaptureStackTrace(1));
        return {};
    }
    auto entry = std::make_unique<RunningCoroutine>();
    entry->id = CoroutineId{++nextCoroutine_};
    entry->owner = owner;
    entry->handle = coroutine.Release();
    RunningCoroutine& started = *entry;
    coroutines_.push_back(std::move(entry));
    ++owner->coroutineCount_;
    const CoroutineId id = started.id;
    ResumeCoroutine(started);
    return id;
}

void Engine::ResumeCoroutine(RunningCoroutine& coroutine) {
    // The body may destroy its owner at once; it stays in memory until the body yields.
    auto keep = coroutine.owner->shared_from_this();
    coroutine.running = true;
    coroutine.handle.resume();
    coroutine.running = false;
    Coroutine::promise_type& promise = coroutine.handle.promise();
    if (promise.error) {
        const std::exception_ptr error = std::exchange(promise.error, {});
        LogException(error);
        StopCoroutine(coroutine);
    } else if (coroutine.handle.done()) {
        StopCoroutine(coroutine);
    }
    if (coroutine.stopped) {
        // Stopped from inside its own body: its frame waited for it to yield.
        if (coroutine.handle) coroutine.handle.destroy();
        coroutine.handle = {};
        return;
    }
    coroutine.resumeFrame = static_cast<std::int64_t>(clock_.frameCount) + 1;
    coroutine.resumeTime = clock_.time + promise.waitSeconds;
}

void Engine::StopCoroutine(RunningCoroutine& coroutine) {
    if (coroutine.stopped) return;
    coroutine.stopped = true;
    --coroutine.owner->coroutineCount_;
    // A running body is destroyed once it is back at a yield.
    if (!coroutine.running) {
        coroutine.handle.destroy();
        coroutine.handle = {};
    }
}

void Engine::StopCoroutine(Behaviour* owner, CoroutineId id) {
    for (auto& coroutine : coroutines_)
        if (coroutine->id == id && coroutine->owner == owner) StopCoroutine(*coroutine);
    SweepCoroutines();
}

void Engine::StopCoroutines(Behaviour* owner) {
    // Copied first: destroying a frame runs its locals' destructors, which may start coroutines.
    std::vector<RunningCoroutine*> owned;
    for (auto& coroutine : coroutines_)
        if (coroutine->owner == owner && !coroutine->stopped) owned.push_back(coroutine.get());
    for (RunningCoroutine* coroutine : owned) StopCoroutine(*coroutine);
    SweepCoroutines();
}

void Engine::RunCoroutines() {
    if (coroutines_.empty()) return;
    const bool outer = !walkingCoroutines_;
    walkingCoroutines_ = true;
    // Those started during the walk are not due before the next frame.
    const std::size_t count = coroutines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningCoroutine& coroutine = *coroutines_[i];
        if (coroutine.stopped || coroutine.running || coroutine.resumeFrame > clock_.frameCount ||
            clock_.time + kWaitSlack < coroutine.resumeTime)
            continue;
        ResumeCoroutine(coroutine);
    }
    if (outer) walkingCoroutines_ = false;
    SweepCoroutines();
}

void Engine::SweepCoroutines() {
    if (walkingCoroutines_) return;
    std::erase_if(coroutines_, [](const std::unique_ptr<RunningCoroutine>& c) { return c->stopped && !c->running; });
}

}  // namespace engine
