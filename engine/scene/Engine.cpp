// The frame loop, object ownership, activation and destruction of one engine run.
#include "engine/scene/Engine.h"
#include "engine/containers/ScratchStack.h"

#include "engine/console/StackTrace.h"
#include "engine/rendering/Graphics.h"
#include "engine/scene/Messages.h"

#include <algorithm>
#include <bit>
#include <span>
#include <stdexcept>

namespace engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 100;
constexpr std::size_t kComponentsReserved = 8;
}  // namespace

void detail::ThrowNoEngine() { throw std::logic_error("No engine is running: create an engine::Engine first"); }

Engine* Engine::MakeCurrent(Engine* engine) {
    Time::current_.store(engine ? &engine->clock_ : nullptr);
    return current_.exchange(engine);
}

// Makes an engine current for the length of a call and restores the previous one after.
class Engine::CurrentScope {
public:
    explicit CurrentScope(Engine* engine) : previous_(MakeCurrent(engine)) {}
    ~CurrentScope() { MakeCurrent(previous_); }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Engine* previous_;
};

// Counts the destroys inside it as one batch; the lists are mended when the outermost one ends.
class Engine::DestroyBatch {
public:
    explicit DestroyBatch(Engine& engine) : engine_(engine) { ++engine_.destroyBatchDepth_; }
    ~DestroyBatch() { engine_.EndDestroyBatch(); }
    DestroyBatch(const DestroyBatch&) = delete;
    DestroyBatch& operator=(const DestroyBatch&) = delete;

private:
    Engine& engine_;
};

Engine::Engine() : mainThread_(std::this_thread::get_id()) {
    previous_ = MakeCurrent(this);
    console_.SetMainThread(mainThread_);
    deviceClock_ = std::make_shared<FrameDrivenDeviceClock>(clock_);
}

Engine::~Engine() {
    // Workers first: their jobs may still post to this engine. Stopping the web workers aborts the
    // requests in flight, so a peer that never answers does not hold up shutdown.
    webWorkers_.reset();
    workers_.reset();
    {
        CurrentScope scope(this);
        // Every object still in the scene is torn down the way a quitting run would.
        auto objects = objects_;
        {
            DestroyBatch batch(*this);
            for (auto& go : objects) {
                if (go->IsDestroyed() || go->transform_->parent_) continue;
                DestroyGameObjectNow(go.get());
            }
        }
        tearingDown_ = true;
        objects_.clear();
        behaviourOrders_.clear();
        pendingPassAdds_.clear();
        for (PassMembers& pass : passMembers_) pass.Clear();
        startQueue_.clear();
        coroutines_.clear();
        graveyard_.clear();
        deadObjects_.clear();
        deadBehaviours_.clear();
        // After the objects, whose last calls may still read it; the newest first, as each may
        // lean on older ones.
        while (!runStates_.empty()) {
            std::shared_ptr<void> state = std::move(runStates_.back().second);
            runStates_.pop_back();
            state.reset();
        }
    }
    Engine* expected = this;
    // Restore the previous engine only if this one is still the current one.
    if (current_.compare_exchange_strong(expected, previous_))
        Time::current_.store(previous_ ? &previous_->clock_ : nullptr);
}

void Engine::SetDeviceClock(std::shared_ptr<IDeviceClock> clock) {
    deviceClock_ = clock ? std::move(clock) : std::make_shared<FrameDrivenDeviceClock>(clock_);
}

WorkerPool& Engine::workers() {
    if (!workers_) workers_ = std::make_unique<WorkerPool>(2);
    return *workers_;
}

WorkerPool& Engine::webWorkers() {
    if (!webWorkers_) webWorkers_ = std::make_unique<WorkerPool>(4, kMaxWebWorkers);
    return *webWorkers_;
}

double Engine::workerCpuSeconds() const {
    return (workers_ ? workers_->cpuSeconds() : 0.0) + (webWorkers_ ? webWorkers_->cpuSeconds() : 0.0);
}

std::shared_ptr<IHttpTransport> Engine::httpTransport() {
    if (!transport_) transport_ = std::make_shared<CurlTransport>();
    return transport_;
}

PlayerPrefsStore& Engine::prefs() {
    if (!prefs_) {
        const std::string& folder = application_.persistentDataPath;
        prefs_ = folder.empty() ? std::make_shared<PlayerPrefsStore>()
                                : std::make_shared<PlayerPrefsStore>(folder + "/" + kPlayerPrefsFileName);
        if (!prefs_->lastError().empty()) console_.Write(LogType::Error, prefs_->lastError(), CaptureStackTrace(1));
    }
    return *prefs_;
}

void Engine::Step() { Step(clock_.defaultDeltaTime); }

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::AdvanceRealtime(double seconds) {
    if (seconds > 0.0) clock_.realtimeSinceStartup += seconds;
}

void Engine::Step(float deltaSeconds) {
    if (inFrame_) throw std::logic_error("Engine::Step called from inside a frame");
    if (!(deltaSeconds >= 0.0f)) deltaSeconds = 0.0f;
    CurrentScope scope(this);
    inFrame_ = true;
    struct FrameEnd {
        Engine* engine;
        ~FrameEnd() { engine->inFrame_ = false; }
    } frameEnd{this};
    // Most phases have no hook: those cost a test here, not a call.
    const auto hooks = [this](FramePhase phase) {
        if (hookPhases_ & (std::uint32_t{1} << static_cast<unsigned>(phase))) RunHooks(phase);
    };

    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        auto actions = std::move(beforeFirstFrame_);
        beforeFirstFrame_.clear();
        for (auto& action : actions) GuardUnhandled(action);
    }

    phase_ = FramePhase::Time;
    clock_.unscaledDeltaTime = deltaSeconds;
    clock_.deltaTime = std::min(deltaSeconds * clock_.timeScale, clock_.maximumDeltaTime);
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += deltaSeconds;
    clock_.realtimeSinceStartup += deltaSeconds;
    ++clock_.frameCount;
    hooks(FramePhase::Time);

    phase_ = FramePhase::MainThreadQueue;
    DrainMainThreadQueue();
    hooks(FramePhase::MainThreadQueue);

    phase_ = FramePhase::Input;
    input_.BeginFrame();
    hooks(FramePhase::Input);

    phase_ = FramePhase::FixedUpdate;
    if (clock_.fixedDeltaTime > 0.0f) {
        int steps = 0;
        while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-9) {
            if (++steps > kMaxFixedStepsPerFrame) {
                // A huge frame would otherwise run thousands of fixed steps; drop the backlog.
                clock_.fixedTime = clock_.time;
                break;
            }
            clock_.fixedTime += clock_.fixedDeltaTime;
            clock_.inFixedTimeStep = true;
            RunPass(Behaviour::kFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
            clock_.inFixedTimeStep = false;
        }
    }
    hooks(FramePhase::FixedUpdate);

    phase_ = FramePhase::Start;
    RunStarts();
    hooks(FramePhase::Start);

    phase_ = FramePhase::Update;
    RunPass(Behaviour::kUpdate, [](Behaviour* b) { b->Update(); });
    hooks(FramePhase::Update);

    phase_ = FramePhase::Coroutines;
    RunCoroutines();
    hooks(FramePhase::Coroutines);

    phase_ = FramePhase::LateUpdate;
    RunPass(Behaviour::kLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    hooks(FramePhase::LateUpdate);

    phase_ = FramePhase::Render;
    Graphics::RenderCameras();
    hooks(FramePhase::Render);

    phase_ = FramePhase::GUI;
    RunGui();
    hooks(FramePhase::GUI);

    phase_ = FramePhase::EndOfFrame;
    hooks(FramePhase::EndOfFrame);
    RunDestroys();
}

void Engine::RunGui() {
    // Most frames have no behaviour to call: a debug overlay that shows nothing rests. With the GUI
    // settled as well, the frame's events would change nothing but two counts, so they are not sent.
    if (passMembersRebuild_ || !pendingPassAdds_.empty()) RefreshPassMembers();
    if (!PassOf(Behaviour::kOnGUI).AnyAwake() && gui_.Settled()) {
        gui_.PassSettledFrame(screen_, guiPasses_);
        return;
    }
    // Taken out while the passes run, in case one of them steps the engine; put back for its storage.
    std::vector<GuiEvent> events = std::move(guiEvents_);
    gui_.TakeFrameEvents(input_, screen_, events);
    for (int pass = 0; pass < guiPasses_; ++pass) events.push_back(GuiEvent{GuiEventType::Repaint, {}, 0});
    for (const GuiEvent& event : events) {
        RunGuiEvent(GuiEvent{GuiEventType::Layout, event.mousePosition, event.button});
        RunGuiEvent(event);
    }
    guiEvents_ = std::move(events);
}

void Engine::RunGuiEvent(const GuiEvent& event) {
    const bool layout = event.type == GuiEventType::Layout;
    gui_.BeginEvent(event);
    struct EventEnd {
        GuiState& gui;
        ~EventEnd() { gui.EndEvent(); }
    } eventEnd{gui_};
    RunPass(Behaviour::kOnGUI, [this, layout](Behaviour* b) {
        if (layout && !b->useGUILayout()) return;
        gui_.BeginBehaviour(b);
        struct CallEnd {
            GuiState& gui;
            ~CallEnd() { gui.EndBehaviour(); }
        } callEnd{gui_};
        b->OnGUI();
    });
}

void Engine::RunHooks(FramePhase phase) {
    // Most phases have no hook: those cost a test, not a walk over the hooks.
    if (!(hookPhases_ & (std::uint32_t{1} << static_cast<unsigned>(phase)))) return;
    // The hooks listed as the phase begins, in order: one added meanwhile waits for its phase's
    // next walk, one removed meanwhile is skipped.
    struct Walk {
        Engine& engine;
        explicit Walk(Engine& e) : engine(e) { ++engine.hookWalks_; }
        ~Walk() {
            if (--engine.hookWalks_ == 0 && engine.hooksRemoved_) {
                std::erase_if(engine.hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
                engine.hooksRemoved_ = false;
            }
        }
    } walk(*this);
    for (std::size_t i = 0, listed = hooks_.size(); i < listed; ++i) {
        Hook& h = *hooks_[i];
        if (h.phase != phase || h.removed) continue;
        ++h.running;
        GuardUnhandled(h.call);
        // Removed while it ran (by itself, or by a hook of a walk inside it): dropped now.
        if (--h.running == 0 && h.removed) h.call = nullptr;
    }
}

Engine::HookToken Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back(std::make_unique<Hook>(Hook{++nextHook_, phase, std::move(hook)}));
    hookPhases_ |= std::uint32_t{1} << static_cast<unsigned>(phase);
    return nextHook_;
}

void Engine::RemoveFrameHook(HookToken token) {
    if (hookWalks_ == 0) {
        std::erase_if(hooks_, [token](const std::unique_ptr<Hook>& h) { return h->token == token; });
    } else {
        for (const std::unique_ptr<Hook>& h : hooks_) {
            if (h->token != token || h->removed) continue;
            h->removed = hooksRemoved_ = true;
            if (h->running == 0) h->call = nullptr;
        }
    }
    hookPhases_ = 0;
    for (const std::unique_ptr<Hook>& h : hooks_)
        if (!h->removed) hookPhases_ |= std::uint32_t{1} << static_cast<unsigned>(h->phase);
}

void Engine::AddBeforeFirstFrame(std::function<void()> action) {
    if (firstFrameDone_) {
        Guard(action);
        return;
    }
    beforeFirstFrame_.push_back(std::move(action));
}

void Engine::Post(std::function<void()> action) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(action));
    queuePosted_.store(true, std::memory_order_release);
}

void Engine::DrainMainThreadQueue() {
    console_.DeliverPending();
    if (!queuePosted_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(queueMutex_);
        queueSwap_.swap(queue_);
        queuePosted_.store(false, std::memory_order_relaxed);
    }
    // Actions posted while these run wait for the next frame.
    for (auto& action : queueSwap_) GuardUnhandled(action);
    queueSwap_.clear();
}

void Engine::Broadcast(const std::function<void(Behaviour*)>& call) {
    // Every enabled behaviour, started or not; shared owners keep callees alive through the walk.
    std::vector<std::shared_ptr<Behaviour>> list;
    for (const OrderList& order : behaviourOrders_)
        for (Behaviour* b : order.behaviours)
            if (b->live_) list.push_back(std::static_pointer_cast<Behaviour>(b->shared_from_this()));
    for (auto& b : list) {
        if (b->IsDestroyed() || !b->live_) continue;
        Guard([&] { call(b.get()); });
    }
}

void Engine::SetApplicationPause(bool paused) {
    Post([this, paused] {
        application_.isPaused = paused;
        Broadcast([paused](Behaviour* b) { b->OnApplicationPause(paused); });
        // What the behaviours wrote while pausing must survive the app being killed in the background.
        if (paused && prefs_) prefs_->Save();
    });
}

void Engine::SetApplicationFocus(bool focused) {
    Post([this, focused] {
        application_.isFocused = focused;
        Broadcast([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
    });
}

void Engine::RequestQuit(int exitCode) {
    if (!application_.quitRequested) application_.quitExitCode = exitCode;
    application_.quitRequested = true;
    Post([this] {
        if (quitDelivered_) return;
        quitDelivered_ = true;
        quitting_.Invoke();
        Broadcast([](Behaviour* b) { b->OnApplicationQuit(); });
        if (prefs_) prefs_->Save();
    });
}

void Engine::Guard(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        LogException(std::current_exception());
    }
}

void Engine::GuardUnhandled(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // A listener that fails itself must not hide the first fault; both are logged.
        try {
            unhandledException_.Invoke(error);
        } catch (...) {
            LogException(std::current_exception());
        }
        LogException(error);
    }
}

void Engine::LogException(const std::exception_ptr& error) {
    console_.Write(LogType::Exception, DescribeException(error), CaptureStackTrace(1));
}

void Engine::CallBehaviour(Behaviour* b, void (Behaviour::*method)()) {
    try {
        (b->*method)();
    } catch (...) {
        LogException(std::current_exception());
    }
}

bool Engine::UpdatesBefore(const Behaviour* x, const Behaviour* y) { return KeyOf(x) < KeyOf(y); }

Engine::OrderKey Engine::KeyOf(const Behaviour* b) { return OrderKey{b->executionOrder_, b->sequence_}; }

void Engine::PassMembers::PushBack(Behaviour* b) {
    const std::size_t i = behaviours.size();
    behaviours.push_back(b);
    keys.push_back(KeyOf(b));
    if (i % 64 == 0) {
        if (awake.size() % 64 == 0) busy.push_back(0);
        awake.push_back(0);
    }
    // The bits past the end are clear: only an entry to visit sets its own.
    if (!((b->resting_ | b->offFrom_) & frameCall)) SetAwake(i, true);
}

void Engine::PassMembers::Resummarise() {
    busy.assign((awake.size() + 63) / 64, 0);
    for (std::size_t w = 0; w < awake.size(); ++w)
        if (awake[w]) busy[w / 64] |= std::uint64_t{1} << (w % 64);
}

template <class Gone>
void Engine::PassMembers::EraseIf(Gone gone) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        if (gone(i, behaviours[i])) continue;
        const std::uint64_t bit = std::uint64_t{1} << (kept % 64);
        std::uint64_t& word = awake[kept / 64];
        word = Awake(i) ? word | bit : word & ~bit;
        behaviours[kept] = behaviours[i];
        keys[kept] = keys[i];
        ++kept;
    }
    behaviours.resize(kept);
    keys.resize(kept);
    cleared = 0;
    awake.resize((kept + 63) / 64);
    // The last word's bits past the end stay clear, for the walk.
    if (kept % 64) awake.back() &= (std::uint64_t{1} << (kept % 64)) - 1;
    Resummarise();
}

namespace {

// `count` (1 to 64) bits of `words` from bit `from`, lowest first.
std::uint64_t ReadBits(const std::vector<std::uint64_t>& words, std::size_t from, std::size_t count) {
    const std::size_t w = from / 64;
    const std::size_t shift = from % 64;
    std::uint64_t bits = words[w] >> shift;
    if (shift && shift + count > 64) bits |= words[w + 1] << (64 - shift);
    return count == 64 ? bits : bits & ((std::uint64_t{1} << count) - 1);
}

// Writes the low `count` (1 to 64) bits of `bits` into `words` from bit `at`.
void WriteBits(std::vector<std::uint64_t>& words, std::size_t at, std::size_t count, std::uint64_t bits) {
    const std::size_t w = at / 64;
    const std::size_t shift = at % 64;
    const std::uint64_t mask = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    words[w] = (words[w] & ~(mask << shift)) | (bits << shift);
    if (shift && shift + count > 64) {
        const std::uint64_t high = (std::uint64_t{1} << (shift + count - 64)) - 1;
        words[w + 1] = (words[w + 1] & ~high) | (bits >> (64 - shift));
    }
}

}  // namespace

std::size_t Engine::PassMembers::LowerBound(const OrderKey& key) const {
    return static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
}

std::size_t Engine::PassMembers::LowerBoundNear(const OrderKey& key, std::size_t hint) const {
    const std::size_t n = keys.size();
    hint = std::min(hint, n);
    // The place lies in [from, to].
    std::size_t from = 0, to = n;
    if (hint < n && keys[hint] < key) {
        std::size_t below = hint;  // before the key
        std::size_t step = 1;
        while (below + step < n && keys[below + step] < key) {
            below += step;
            step *= 2;
        }
        from = below + 1;
        to = std::min(n, below + step);
    } else {
        std::size_t notBelow = hint;  // not before the key, or the end
        std::size_t step = 1;
        while (notBelow >= step && !(keys[notBelow - step] < key)) {
            notBelow -= step;
            step *= 2;
        }
        from = notBelow >= step ? notBelow - step + 1 : 0;
        to = notBelow;
    }
    return static_cast<std::size_t>(std::lower_bound(keys.begin() + static_cast<std::ptrdiff_t>(from),
                                                     keys.begin() + static_cast<std::ptrdiff_t>(to), key) -
                                    keys.begin());
}

void Engine::PassMembers::ClearDead(const std::vector<Behaviour*>& dead) {
    // The sweep hands the dead over in the lists' order: as in its other lists, each is looked for
    // first just after the last one found.
    std::size_t next = behaviours.size();
    for (const Behaviour* d : dead) {
        // Only a class that answers the call is in its list.
        if (!(d->frameCalls_ & frameCall)) continue;
        const std::size_t at = next < behaviours.size() && behaviours[next] == d ? next : LowerBound(KeyOf(d));
        if (at == behaviours.size() || behaviours[at] != d) continue;
        behaviours[at] = nullptr;
        SetAwake(at, false);
        ++cleared;
        next = at + 1;
    }
    // Closing up moves the entries: as many cleared as stand keeps each death's share of it O(1).
    if (2 * cleared > behaviours.size() + 64) EraseIf([](std::size_t, const Behaviour* b) { return b == nullptr; });
}

void Engine::RefreshPassMembers() {
    if (passMembersRebuild_) {
        // One walk over the behaviours files each in all its lists.
        for (PassMembers& pass : passMembers_) pass.Clear();
        for (const OrderList& order : behaviourOrders_)
            for (Behaviour* b : order.behaviours) {
                const std::uint8_t calls = b->frameCalls_;
                if (!calls) continue;
                for (PassMembers& pass : passMembers_)
                    if (calls & pass.frameCall) pass.PushBack(b);
            }
        pendingPassAdds_.clear();
        passMembersRebuild_ = false;
        return;
    }
    // The adds, sorted, are filed in each list in one go from the back: each run of entries between
    // two places moves up whole (its bits 64 at a time), so many adds cost one move of the list.
    // Compared through a lambda, which the sort inlines: UpdatesBefore's address would cost a call
    // a comparison.
    std::sort(pendingPassAdds_.begin(), pendingPassAdds_.end(),
              [](const Behaviour* x, const Behaviour* y) { return UpdatesBefore(x, y); });
    std::vector<std::size_t>& places = sweepPlaces_;
    for (PassMembers& pass : passMembers_) {
        const std::uint8_t call = pass.frameCall;
        places.clear();
        // An add is the newest of its order, so it mostly goes among the last entries, and the next
        // add (sorted after it) at its place or a little later: each is looked for from the last
        // one's place, the first from the end. No add is listed yet, so its place is where the
        // first later entry stands.
        std::size_t hint = pass.keys.size();
        for (const Behaviour* b : pendingPassAdds_)
            if (b->frameCalls_ & call) {
                hint = pass.LowerBoundNear(KeyOf(b), hint);
                places.push_back(hint);
            }
        if (places.empty()) continue;
        std::size_t end = pass.behaviours.size();
        pass.behaviours.resize(end + places.size());
        pass.keys.resize(end + places.size());
        pass.awake.resize((pass.behaviours.size() + 63) / 64, 0);
        std::size_t next = pendingPassAdds_.size();
        for (std::size_t j = places.size(); j-- > 0;) {
            Behaviour* add = pendingPassAdds_[--next];
            while (!(add->frameCalls_ & call)) add = pendingPassAdds_[--next];
            const std::size_t from = places[j];
            const std::size_t shift = j + 1;
            std::move_backward(pass.behaviours.begin() + static_cast<std::ptrdiff_t>(from),
                               pass.behaviours.begin() + static_cast<std::ptrdiff_t>(end),
                               pass.behaviours.begin() + static_cast<std::ptrdiff_t>(end + shift));
            std::move_backward(pass.keys.begin() + static_cast<std::ptrdiff_t>(from), pass.keys.begin() + static_cast<std::ptrdiff_t>(end),
                               pass.keys.begin() + static_cast<std::ptrdiff_t>(end + shift));
            // From the top down, so that no bits are written before they are read.
            for (std::size_t done = 0; done < end - from; done += 64) {
                const std::size_t count = std::min<std::size_t>(64, end - from - done);
                const std::size_t at = end - done - count;
                WriteBits(pass.awake, at + shift, count, ReadBits(pass.awake, at, count));
            }
            pass.behaviours[from + j] = add;
            pass.keys[from + j] = KeyOf(add);
            WriteBits(pass.awake, from + j, 1, (add->resting_ | add->offFrom_) & call ? 0 : 1);
            end = from;
        }
        pass.Resummarise();
    }
    pendingPassAdds_.clear();
}

template <class Call>
void Engine::RunPass(std::uint8_t frameCall, Call call) {
    // Most passes find the lists up to date: that costs a test, not a call.
    if (passMembersRebuild_ || !pendingPassAdds_.empty()) RefreshPassMembers();
    PassMembers* members = &PassOf(frameCall);
    ++passId_;
    inPass_ = true;
    struct PassEnd {
        Engine* engine;
        PassMembers* outer;
        std::size_t outerIndex;
        ~PassEnd() {
            engine->runningPass_ = outer;
            engine->runningIndex_ = outerIndex;
            engine->inPass_ = false;
            // An outer pass reads its bits again, for what woke while this one ran.
            engine->passWoken_ = outer != nullptr;
            // Mostly none was kept: the test spares a call.
            if (!engine->keptForPass_.empty()) engine->keptForPass_.clear();
        }
    } passEnd{this, runningPass_, runningIndex_};
    runningPass_ = members;
    passWoken_ = false;
    // Word by word through the bits of the entries to visit, taking only the words that have a bit
    // set; a call that woke one reads the word and its summary again, for a later entry. Calls
    // only set and clear bits: the list stays as it was (what comes in waits for the next pass),
    // so its storage is read once.
    Behaviour* const* entries = members->behaviours.data();
    const std::uint64_t* words = members->awake.data();
    const std::uint64_t* summary = members->busy.data();
    const std::size_t summaryCount = members->busy.size();
    for (std::size_t group = 0; group < summaryCount; ++group) {
        for (std::uint64_t busyWords = summary[group]; busyWords;) {
            const std::size_t word = group * 64 + static_cast<std::size_t>(std::countr_zero(busyWords));
            busyWords &= busyWords - 1;
            for (std::uint64_t bits = words[word]; bits;) {
                const std::size_t i = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                bits &= bits - 1;
                Behaviour* b = entries[i];
                // Most entries were called by the pass before and nothing has stopped them since:
                // one test. The rest go through each reason to leave one out, in turn.
                if (!(b->readyCalls_ & frameCall)) [[unlikely]] {
                    if (b->IsDestroyed()) continue;
                    if (!b->live_) {
                        b->offFrom_ |= frameCall;
                        LeavePass(*members, i, b);
                        continue;
                    }
                    if (!b->started_) continue;
                    if (b->resting_ & frameCall) {
                        LeavePass(*members, i, b);
                        continue;
                    }
                    // One enabled during the pass waits for the next.
                    if (b->liveFlipPass_ == passId_ && !b->liveAtPassStart_) continue;
                    b->readyCalls_ = Behaviour::kAllFrameCalls & ~b->resting_;
                }
                runningIndex_ = i;
                try {
                    call(b);
                } catch (...) {
                    LogException(std::current_exception());
                }
                if (passWoken_) [[unlikely]] {
                    passWoken_ = false;
                    const std::size_t bit = i % 64;
                    const std::size_t wordBit = word % 64;
                    bits = bit == 63 ? 0 : words[word] & (~std::uint64_t{0} << (bit + 1));
                    busyWords = wordBit == 63 ? 0 : summary[group] & (~std::uint64_t{0} << (wordBit + 1));
                }
            }
        }
    }
}

void Engine::RestBehaviour(Behaviour* b, std::uint8_t calls, bool untilMoved) {
    calls &= b->frameCalls_;
    if (!calls || b->IsDestroyed()) return;
    b->resting_ |= calls;
    b->readyCalls_ &= ~calls;
    // The running entry leaves its pass's bits at once; any other when its pass next meets it.
    if (runningPass_ && (calls & runningPass_->frameCall) && runningIndex_ < runningPass_->behaviours.size() &&
        runningPass_->behaviours[runningIndex_] == b)
        LeavePass(*runningPass_, runningIndex_, b);
    if (untilMoved && !b->wakesOnMove_) {
        b->wakesOnMove_ = true;
        Transform* t = b->gameObject()->transform_;
        if (!t->wakesOnMove_) t->moveWatcher_ = b;
        else if (t->moveWatcher_ != b) t->moreMoveWatchers_ = true;
        t->wakesOnMove_ = true;
        // Known, so that any move above reaches its Forget.
        if (t->parent_) t->parent_->World();
    }
}

void Engine::WakeBehaviour(Behaviour* b) {
    const std::uint8_t was = b->resting_ | b->offFrom_;
    b->resting_ = 0;
    b->offFrom_ = 0;
    b->wakesOnMove_ = false;
    // A rebuild to come files it from its bits; until then the lists may hold freed entries.
    if (!was || b->IsDestroyed() || passMembersRebuild_) return;
    passWoken_ = true;
    for (PassMembers& pass : passMembers_) {
        if (!(was & pass.frameCall)) continue;
        // A list holds a behaviour once: its entry found at the slot is its place.
        const std::uint32_t slot = b->passSlots_[Behaviour::FrameCallIndex(pass.frameCall)];
        if (slot < pass.behaviours.size() && pass.behaviours[slot] == b) {
            pass.SetAwake(slot, true);
            continue;
        }
        // Entries filed or closed up since it left move it only a few places, mostly.
        const std::size_t at = pass.LowerBoundNear(KeyOf(b), slot);
        // One not filed yet is filed awake.
        if (at != pass.behaviours.size() && pass.behaviours[at] == b) pass.SetAwake(at, true);
    }
}

void Engine::LeavePass(PassMembers& pass, std::size_t i, Behaviour* b) {
    pass.SetAwake(i, false);
    b->passSlots_[Behaviour::FrameCallIndex(pass.frameCall)] = static_cast<std::uint32_t>(i);
}

void Engine::WakeMoveWatchers(Transform& t) {
    Behaviour* one = t.moveWatcher_;
    const bool more = t.moreMoveWatchers_;
    t.moveWatcher_ = nullptr;
    t.moreMoveWatchers_ = false;
    if (!more) {
        if (one && one->wakesOnMove_) WakeBehaviour(one);
        return;
    }
    GameObject* go = t.gameObject();
    if (!go) return;
    for (const auto& c : go->components_)
        if (auto* b = AsBehaviour(c.get()); b && b->wakesOnMove_) WakeBehaviour(b);
}

void Engine::KeepForPass(Object* object) {
    if (!inPass_ || !object || object->IsDestroyed()) return;
    keptForPass_.push_back(object->shared_from_this());
    GameObject* go = ObjectCast<GameObject>(object);
    if (!go) return;
    for (auto& c : go->components_) keptForPass_.push_back(c);
    for (Transform* child : go->transform_->children_) KeepForPass(child->gameObject());
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    FreeHold hold(*this);
    std::vector<Behaviour*> due;
    due.swap(startQueue_);
    // In update order, so that a lower execution order also starts first (no two share a place).
    std::sort(due.begin(), due.end(), [](const Behaviour* x, const Behaviour* y) { return UpdatesBefore(x, y); });
    for (Behaviour* b : due) {
        b->startQueued_ = false;
        if (b->IsDestroyed() || b->started_) continue;
        // One that was disabled again is queued anew by its next OnEnable.
        if (!b->live_) continue;
        b->started_ = true;
        CallBehaviour(b, &Behaviour::Start);
    }
    // The storage goes back to the queue, unless the starts queued more meanwhile.
    if (startQueue_.empty()) {
        due.clear();
        startQueue_.swap(due);
    }
}

GameObject* Engine::CreateGameObject(std::string name) { return CreateNode(std::move(name), nullptr, true); }

GameObject* Engine::CreateNode(std::string name, Transform* parent, bool activeSelf) {
    auto owned = std::make_shared<GameObject>();
    GameObject* go = owned.get();
    // Set in place: SetName would move the name once more, through a virtual call, for every node.
    go->name_ = std::move(name);
    go->engine_ = this;
    go->instanceId_ = ++nextInstanceId_;
    // Room for a widget's usual set, so that attaching them does not grow the list step by step.
    go->components_.reserve(kComponentsReserved);
    objects_.push_back(std::move(owned));
    auto transform = std::make_shared<Transform>();
    go->transform_ = transform.get();
    Attach(go, std::move(transform));
    go->activeSelf_ = activeSelf;
    go->activeInHierarchy_ = activeSelf && (!parent || parent->gameObject()->activeInHierarchy_);
    Transform* t = go->transform_;
    if (!parent) {
        roots_.push_back(t);
        return go;
    }
    t->parent_ = parent;
    parent->children_.push_back(t);
    // Counted as the move that taking a parent is.
    t->Moved();
    return go;
}

Component* Engine::Attach(GameObject* go, std::shared_ptr<Component> component) {
    if (!component) return nullptr;
    if (go->IsDestroyed()) throw std::logic_error("AddComponent on a destroyed GameObject");
    component->engine_ = this;
    component->instanceId_ = ++nextInstanceId_;
    component->gameObject_ = go;
    component->messageReceiver_ = ObjectCast<MessageReceiver>(component.get());
    Component* raw = component.get();
    go->components_.push_back(std::move(component));
    if (auto* b = AsBehaviour(raw)) AddBehaviour(b);
    return raw;
}

std::size_t Engine::BehaviourCount() const {
    std::size_t count = 0;
    for (const OrderList& order : behaviourOrders_) count += order.behaviours.size();
    return count;
}

void Engine::AddBehaviour(Behaviour* b) {
    pendingPassAdds_.push_back(b);
    b->executionOrder_ = b->ExecutionOrder();
    b->sequence_ = ++nextSequence_;
    // The newest of its order: last in its order's list.
    auto order = std::lower_bound(behaviourOrders_.begin(), behaviourOrders_.end(), b->executionOrder_,
                                  [](const OrderList& list, int value) { return list.order < value; });
    if (order == behaviourOrders_.end() || order->order != b->executionOrder_) order = behaviourOrders_.insert(order, OrderList{b->executionOrder_, {}});
    order->behaviours.push_back(b);
    SyncBehaviour(b);
}

void Engine::SyncBehaviour(Behaviour* b) {
    if (b->IsDestroyed() || b->destroying_ || tearingDown_) return;
    GameObject* go = b->gameObject();
    if (go->activeInHierarchy_ && !b->awoken_) {
        b->awoken_ = true;
        CallBehaviour(b, &Behaviour::Awake);
        if (b->IsDestroyed()) return;
    }
    bool want = b->enabled_ && go->activeInHierarchy_ && b->awoken_;
    if (want != b->live_ && inPass_ && b->liveFlipPass_ != passId_) {
        b->liveFlipPass_ = passId_;
        b->liveAtPassStart_ = b->live_;
    }
    if (want && !b->live_) {
        b->live_ = true;
        // What it rested for may have changed while it was off; and it is back in the steps it
        // left while off.
        if (b->resting_ || b->offFrom_) WakeBehaviour(b);
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.push_back(b);
        }
        CallBehaviour(b, &Behaviour::OnEnable);
    } else if (!want && b->live_) {
        b->live_ = false;
        b->readyCalls_ = 0;
        CallBehaviour(b, &Behaviour::OnDisable);
    }
    if (!go->activeInHierarchy_ && b->coroutineCount_ > 0) StopCoroutines(b);
}

void Engine::RefreshActive(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    FreeHold hold(*this);
    // Walked as copies: a handler may add or remove components and children meanwhile. Only the
    // behaviours are listed, as only they are called.
    ScratchStack behaviours(refreshBehaviours_);
    for (const std::shared_ptr<Component>& c : go->components_)
        if (c->behaviour_) behaviours.Push(static_cast<Behaviour*>(c.get()));
    for (std::size_t i = behaviours.Begin(), end = behaviours.End(); i < end; ++i) SyncBehaviour(behaviours[i]);
    ScratchStack children(refreshChildren_);
    children.PushAll(go->transform_->children_);
    for (std::size_t i = children.Begin(), end = children.End(); i < end; ++i)
        if (Transform* child = children[i]; !child->IsDestroyed()) RefreshActive(child->gameObject());
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    if (ObjectCast<Transform>(object)) {
        console_.Write(LogType::Error, "Destroying the transform component is not permitted. Destroy the GameObject instead.",
                       CaptureStackTrace(1));
        return;
    }
    object->destroyPending_ = true;
    const double atTime = clock_.time + std::max(0.0f, delaySeconds);
    destroyQueue_.push_back({Ref<Object>(object), atTime});
    earliestDestroy_ = std::min(earliestDestroy_, atTime);
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (ObjectCast<Transform>(object)) {
        console_.Write(LogType::Error, "Destroying the transform component is not permitted. Destroy the GameObject instead.",
                       CaptureStackTrace(1));
        return;
    }
    KeepForPass(object);
    DestroyNow(object);
}

void Engine::RunDestroys() {
    DestroyBatch batch(*this);
    // Most frames find only delayed ones, none due yet: a look, not a rebuild of the queue.
    if (earliestDestroy_ <= clock_.time + 1e-9) TakeDueDestroys();
}

void Engine::TakeDueDestroys() {
    // Destroying may queue more destroys (from OnDestroy); those due now are done in this frame too.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        if (earliestDestroy_ > clock_.time + 1e-9) break;
        // The due ones move out and the later ones close up in place, both in queue order: the
        // queue and the list of the due keep their storage from frame to frame. One list serves
        // every round, as this runs only at the frame's end, never inside itself.
        std::vector<PendingDestroy>& due = dueDestroys_;
        due.clear();
        earliestDestroy_ = std::numeric_limits<double>::infinity();
        std::size_t later = 0;
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            PendingDestroy& p = destroyQueue_[i];
            if (p.atTime <= clock_.time + 1e-9) {
                due.push_back(std::move(p));
            } else {
                earliestDestroy_ = std::min(earliestDestroy_, p.atTime);
                if (later != i) destroyQueue_[later] = std::move(p);
                ++later;
            }
        }
        destroyQueue_.erase(destroyQueue_.begin() + static_cast<std::ptrdiff_t>(later), destroyQueue_.end());
        if (due.empty()) break;
        // What these destroys queue goes to destroyQueue_, for the next round.
        for (auto& p : due)
            if (Object* o = p.object.Get()) DestroyNow(o);
    }
    dueDestroys_.clear();
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = ObjectCast<GameObject>(object)) DestroyGameObjectNow(go);
    else if (auto* c = ObjectCast<Component>(object)) DestroyComponentNow(c);
}

namespace {
void CollectSubtree(GameObject* go, ScratchStack<GameObject*>& out) {
    out.Push(go);
    // A child destroyed earlier in the same batch is still listed until the batch ends.
    for (Transform* child : go->transform()->children())
        if (!child->IsDestroyed()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void Engine::DestroyGameObjectNow(GameObject* go) {
    if (go->destroyed_ || go->destroying_) return;
    // The handlers below may destroy more, this tree's ancestors too.
    FreeHold hold(*this);
    ScratchStack subtree(destroyObjects_);
    CollectSubtree(go, subtree);
    ScratchStack keep(destroyComponents_);
    const std::size_t objectsBegin = subtree.Begin(), objectsEnd = subtree.End();
    for (std::size_t i = objectsBegin; i < objectsEnd; ++i) {
        subtree[i]->destroying_ = true;
        for (auto& c : subtree[i]->components_) {
            c->destroying_ = true;
            keep.Push(c.get());
        }
    }
    const std::size_t begin = keep.Begin(), end = keep.End();

    for (std::size_t i = begin; i < end; ++i)
        if (auto* b = AsBehaviour(keep[i]); b && b->live_) {
            b->live_ = false;
            b->readyCalls_ = 0;
            CallBehaviour(b, &Behaviour::OnDisable);
        }
    for (std::size_t i = begin; i < end; ++i)
        if (auto* b = AsBehaviour(keep[i]); b && b->awoken_) CallBehaviour(b, &Behaviour::OnDestroy);
    for (std::size_t i = begin; i < end; ++i)
        if (auto* b = AsBehaviour(keep[i]); b && b->coroutineCount_ > 0) StopCoroutines(b);
    for (std::size_t i = begin; i < end; ++i) {
        keep[i]->destroyed_ = true;
        if (auto* b = AsBehaviour(keep[i])) deadBehaviours_.push_back(b);
    }
    for (std::size_t i = objectsBegin; i < objectsEnd; ++i) {
        subtree[i]->destroyed_ = true;
        deadObjects_.push_back(subtree[i]);
    }

    UnlinkDestroyed(go->transform_);
    // Break the parent-child links so that nothing points at freed transforms.
    for (std::size_t i = objectsBegin; i < objectsEnd; ++i) subtree[i]->transform_->children_.clear();
    NoteDead((objectsEnd - objectsBegin) + (end - begin));
}

void Engine::DestroyComponentNow(Component* component) {
    if (component->destroyed_ || component->destroying_) return;
    component->destroying_ = true;
    GameObject* go = component->gameObject();
    auto keep = component->shared_from_this();
    if (auto* b = AsBehaviour(component)) {
        // Its transform stays: it must not wake what is gone.
        if (go->transform_->moveWatcher_ == b) go->transform_->moveWatcher_ = nullptr;
        if (b->live_) {
            b->live_ = false;
            b->readyCalls_ = 0;
            CallBehaviour(b, &Behaviour::OnDisable);
        }
        if (b->awoken_) CallBehaviour(b, &Behaviour::OnDestroy);
        if (b->coroutineCount_ > 0) StopCoroutines(b);
    }
    component->destroyed_ = true;
    const bool listed = AsBehaviour(component) != nullptr;
    // The behaviour lists still point at it until the next sweep.
    if (listed) {
        graveyard_.push_back(keep);
        deadBehaviours_.push_back(static_cast<Behaviour*>(component));
    }
    std::erase_if(go->components_, [component](const std::shared_ptr<Component>& c) { return c.get() == component; });
    if (listed) NoteDead(1);
}

void Engine::UnlinkDestroyed(Transform* t) {
    // One pass over each touched list later, not one search per object.
    if (!t->parent_) rootsStale_ = true;
    else if (destroyBatchDepth_ > 0) batchParents_.insert(t->parent_);
    else std::erase(t->parent_->children_, t);
    t->parent_ = nullptr;
}

void Engine::NoteDead(std::size_t entries) {
    deadEntries_ += entries;
    // A sweep costs the lists' length; waiting until as many entries are dead keeps each destroy O(1).
    if (destroyBatchDepth_ == 0 && 2 * deadEntries_ > objects_.size() + BehaviourCount() + 64) SweepDestroyed();
}

void Engine::EndDestroyBatch() {
    if (--destroyBatchDepth_ > 0) return;
    const auto gone = [](const Transform* t) { return t->IsDestroyed(); };
    // Most batches (each frame's) destroy nothing: clearing an empty set still wipes its buckets.
    if (!batchParents_.empty()) {
        for (Transform* parent : batchParents_) std::erase_if(parent->children_, gone);
        batchParents_.clear();
    }
    if (deadEntries_ != 0) SweepDestroyed();
}

namespace {

template <class T> T* Raw(T* p) { return p; }
template <class T> T* Raw(const std::shared_ptr<T>& p) { return p.get(); }

// The places in `list`, sorted by `before`, of the entries `dead` (a range of pointers) that it
// holds, ascending, in `places` (its storage kept from sweep to sweep).
template <class Entry, class Dead, class Before>
const std::vector<std::size_t>& PlacesIn(std::vector<std::size_t>& places, const std::vector<Entry>& list, const Dead& dead,
                                         Before before) {
    places.clear();
    // The dead are mostly neighbours (a tree's objects and behaviours were made one after another),
    // so each mostly stands just after the last one found: it is looked for there first.
    std::size_t next = list.size();
    for (auto* entry : dead) {
        std::size_t place = next;
        if (next >= list.size() || Raw(list[next]) != entry) {
            const auto at = std::lower_bound(list.begin(), list.end(), entry,
                                             [&](const Entry& e, const auto* d) { return before(Raw(e), d); });
            if (at == list.end() || Raw(*at) != entry) continue;
            place = static_cast<std::size_t>(at - list.begin());
        }
        places.push_back(place);
        next = place + 1;
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

bool CreatedBefore(const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// Drops the entries at the ascending `places`, moving only the runs after the first of them (the
// dead are mostly recent, near the end of lists kept in creation order); each dropped entry goes
// to `removed` when one is given.
template <class Entry>
void EraseAtPlaces(std::vector<Entry>& list, const std::vector<std::size_t>& places, std::vector<Entry>* removed = nullptr) {
    if (places.empty()) return;
    auto kept = list.begin() + static_cast<std::ptrdiff_t>(places.front());
    for (std::size_t k = 0; k < places.size(); ++k) {
        const auto at = list.begin() + static_cast<std::ptrdiff_t>(places[k]);
        if (removed) removed->push_back(std::move(*at));
        const auto runEnd = k + 1 < places.size() ? list.begin() + static_cast<std::ptrdiff_t>(places[k + 1]) : list.end();
        kept = std::move(at + 1, runEnd, kept);
    }
    list.erase(kept, list.end());
}

}  // namespace

void Engine::SweepDestroyed() {
    if (destroyBatchDepth_ > 0 || deadEntries_ == 0) return;
    deadEntries_ = 0;
    LiveRoots();
    // A search costs about twenty reads of entries, a scan one of each.
    constexpr std::size_t kSearchCost = 20;
    const bool search = kSearchCost * deadBehaviours_.size() < BehaviourCount() && kSearchCost * deadObjects_.size() < objects_.size();
    const auto gone = [](const Behaviour* b) { return b->IsDestroyed(); };
    const auto before = [](const Behaviour* x, const Behaviour* y) { return UpdatesBefore(x, y); };
    // Sorted as the lists are, the dead of each order stand together (each behaviour is listed
    // under its own order only), and every list meets its dead in its own order.
    if (search) std::sort(deadBehaviours_.begin(), deadBehaviours_.end(), before);
    auto orderDead = deadBehaviours_.begin();
    for (OrderList& order : behaviourOrders_) {
        if (!search) {
            std::erase_if(order.behaviours, gone);
            continue;
        }
        const int listOrder = order.order;
        const auto from = std::find_if(orderDead, deadBehaviours_.end(),
                                       [listOrder](const Behaviour* b) { return b->executionOrder_ >= listOrder; });
        orderDead = std::find_if(from, deadBehaviours_.end(), [listOrder](const Behaviour* b) { return b->executionOrder_ != listOrder; });
        if (from != orderDead)
            EraseAtPlaces(order.behaviours, PlacesIn(sweepPlaces_, order.behaviours, std::span(from, orderDead), before));
    }
    std::erase_if(startQueue_, gone);
    std::erase_if(pendingPassAdds_, gone);
    // A pass walks its list as it stood at the pass's start: the list waits for a rebuild (and
    // one that waits may hold behaviours freed since, never to be read again).
    if (inPass_) passMembersRebuild_ = true;
    if (!passMembersRebuild_)
        for (PassMembers& pass : passMembers_) {
            if (search) pass.ClearDead(deadBehaviours_);
            else pass.EraseIf([](std::size_t, const Behaviour* b) { return !b || b->IsDestroyed(); });
        }
    std::vector<std::shared_ptr<GameObject>> dead;
    dead.reserve(deadObjects_.size());
    if (search) {
        EraseAtPlaces(objects_, PlacesIn(sweepPlaces_, objects_, deadObjects_, CreatedBefore), &dead);
    } else {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i]->IsDestroyed()) dead.push_back(std::move(objects_[i]));
            else if (kept++ != i) objects_[kept - 1] = std::move(objects_[i]);
        }
        objects_.resize(kept);
    }
    deadBehaviours_.clear();
    deadObjects_.clear();
    std::vector<std::shared_ptr<Object>> graveyard = std::move(graveyard_);
    graveyard_.clear();
    if (freeHolds_ > 0) {
        // In the order they would go below.
        for (auto& c : graveyard) heldFrees_.push_back(std::move(c));
        for (auto& g : dead) heldFrees_.push_back(std::move(g));
    }
    // `dead` and `graveyard` are freed here, once every list is whole again: their destructors may call back in.
}

std::vector<Transform*>& Engine::LiveRoots() {
    if (rootsStale_) std::erase_if(roots_, [](const Transform* t) { return t->IsDestroyed(); });
    rootsStale_ = false;
    return roots_;
}

void Engine::DontDestroyOnLoad(Object* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* go = ObjectCast<GameObject>(object);
    if (!go)
        if (auto* c = ObjectCast<Component>(object)) go = c->gameObject();
    if (!go) return;
    go->transform_->root()->gameObject()->persistent_ = true;
}

void Engine::LoadScene(std::string name) {
    {
        DestroyBatch batch(*this);
        auto roots = roots_;
        for (Transform* root : roots) {
            GameObject* go = root->gameObject();
            if (go->IsDestroyed() || go->persistent_) continue;
            KeepForPass(go);
            DestroyGameObjectNow(go);
        }
    }
    sceneName_ = std::move(name);
    clock_.levelLoadTime = clock_.time;
    sceneLoaded_.Invoke(sceneName_);
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_)
        if (!t->IsDestroyed()) out.push_back(t->gameObject());
    return out;
}

std::vector<GameObject*> Engine::allObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->IsDestroyed()) out.push_back(g.get());
    return out;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (Transform* t : roots_) {
            if (t->IsDestroyed() || t->gameObject()->name() != rootName || !t->gameObject()->activeInHierarchy()) continue;
            if (Transform* found = t->Find(nameOrPath.substr(slash + 1)); found && found->gameObject()->activeInHierarchy())
                return found->gameObject();
        }
        return nullptr;
    }
    for (auto& g : objects_)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->name() == nameOrPath) return g.get();
    return nullptr;
}

}  // namespace engine
