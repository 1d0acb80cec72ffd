// Engine: one headless game run: owns the scene objects and steps them one frame at a time.
#pragma once

#include "engine/console/Debug.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/Time.h"
#include "engine/gui/GuiState.h"
#include "engine/math/Random.h"
#include "engine/rendering/DebugLines.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WorkerPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_set>
#include <vector>

namespace engine {

// The steps of one frame, in order. Hooks added for a step run after the behaviours' calls of it.
enum class FramePhase {
    Time,
    MainThreadQueue,  // posted actions, injected pause/focus/quit, log lines from other threads
    Input,
    FixedUpdate,
    Start,
    Update,
    Coroutines,
    LateUpdate,
    Render,
    GUI,
    EndOfFrame,  // deferred destroys
};

// One run of the game. Constructing an engine makes it the current one (the static facades,
// Time, Debug, Input, ... read it) until it is destroyed, which restores the previous one, so
// tests may run several games in one process. Use it from one thread (the main thread); only
// Post() and console writes may come from other threads. Scene objects belong to the engine and
// are destroyed with it (OnDisable and OnDestroy run then).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Throws std::logic_error when no engine is running. Inline: read many times a frame.
    static Engine& Current() {
        Engine* e = current_.load();
        if (!e) [[unlikely]] detail::ThrowNoEngine();
        return *e;
    }
    static Engine* TryCurrent() { return current_.load(); }

    // Runs one frame: with no argument the clock's default delta (1/60 s), otherwise `deltaSeconds`
    // of unscaled time.
    void Step();
    void Step(float deltaSeconds);
    // Runs `frames` frames of the default delta.
    void StepFrames(int frames);
    // Moves real time on without a frame (time spent blocked, say).
    void AdvanceRealtime(double seconds);
    bool inFrame() const { return inFrame_; }
    FramePhase phase() const { return phase_; }

    FrameClock& time() { return clock_; }
    const FrameClock& time() const { return clock_; }
    Console& console() { return console_; }
    DebugLines& debugLines() { return debugLines_; }
    InputState& input() { return input_; }
    ScreenState& screen() { return screen_; }
    ApplicationState& application() { return application_; }
    RandomState& random() { return random_; }
    GuiState& gui() { return gui_; }
    ComponentRegistry& registry() { return registry_; }
    // Made on first use: the file kPlayerPrefsFileName under the persistent-data path, or in memory
    // when that path is empty. Saved when the application pauses or quits, and by Save().
    PlayerPrefsStore& prefs();
    void SetPlayerPrefs(std::shared_ptr<PlayerPrefsStore> store) { prefs_ = std::move(store); }
    static constexpr const char* kPlayerPrefsFileName = "playerprefs.dat";
    const IDeviceClock& deviceClock() const { return *deviceClock_; }

    // General jobs (two threads) and web requests (four threads, so slow peers do not hold up
    // jobs, growing up to kMaxWebWorkers while every one waits on a peer); made on first use,
    // stopped first when the engine goes, which aborts the web requests in flight.
    WorkerPool& workers();
    WorkerPool& webWorkers();
    static constexpr int kMaxWebWorkers = 64;
    // The CPU time of both pools' threads so far (none for a pool not made yet; makes neither).
    double workerCpuSeconds() const;
    // libcurl unless replaced (a test's in-memory transport, say).
    std::shared_ptr<IHttpTransport> httpTransport();
    void SetHttpTransport(std::shared_ptr<IHttpTransport> transport) { transport_ = std::move(transport); }
    // None restores the default, which moves with the engine's real time.
    void SetDeviceClock(std::shared_ptr<IDeviceClock> clock);

    // Scene objects.
    GameObject* CreateGameObject(std::string name = "New Game Object");
    // Deferred to the end of the current frame (or of the next frame, between frames); after a delay
    // once the scaled time has passed it. Destroying a GameObject takes its children and components;
    // a Transform cannot be destroyed on its own.
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* object);
    // The object's root survives scene loads.
    void DontDestroyOnLoad(Object* object);
    // Destroys every root that does not survive scene loads, at once, and restarts the scene clock.
    void LoadScene(std::string name);
    const std::string& activeSceneName() const { return sceneName_; }
    EventView<const std::string&> sceneLoaded() { return sceneLoaded_; }

    // Templates: an object tree described in JSON under "Templates/<name>" in the data folder (or
    // registered in memory), its components named by registered class with fields set by name.
    // Awake and OnEnable run once the whole tree and its fields are in place. Null, with an error
    // logged, when the template is missing or malformed; unknown classes and fields are logged
    // and skipped.
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr, bool worldPositionStays = false);
    // The root component of type T of the new tree (null when absent).
    template <class T> T* Instantiate(std::string_view templateName, Transform* parent = nullptr) {
        GameObject* go = Instantiate(templateName, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    GameObject* InstantiateDescription(const AssetValue& description, std::string_view label, Transform* parent = nullptr,
                                       bool worldPositionStays = false);
    void RegisterTemplate(std::string name, AssetValue description);
    bool HasTemplate(std::string_view templateName);

    // Roots in scene order.
    std::vector<GameObject*> rootObjects() const;
    // Every live object, in creation order.
    std::vector<GameObject*> allObjects() const;
    // An active object by name or by "root/child" path.
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Runs `action` on the main thread at the next frame's queue step. Safe from any thread.
    void Post(std::function<void()> action);
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    std::thread::id mainThreadId() const { return mainThread_; }

    // Application events raised by the caller; delivered to behaviours at the next queue step.
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    // Also what Application::Quit() asks for: OnApplicationQuit reaches behaviours at the next
    // queue step (once), and quitRequested stays set for the caller's loop to see.
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return application_.quitRequested; }
    // Raised once, when the quit reaches the game (just before OnApplicationQuit goes out).
    EventView<> quitting() { return quitting_; }

    // The run-wide notice of an exception that escaped every handler: raised by the frame loop for
    // what escapes a frame hook, a posted action or a before-first-frame action, before that
    // exception is logged. A behaviour's own calls report theirs as "exception" log lines only.
    EventView<const std::exception_ptr&> unhandledException() { return unhandledException_; }

    using HookToken = std::uint64_t;
    HookToken AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(HookToken token);
    // Runs once, before the first frame's time step (game set-up that must precede the scene).
    void AddBeforeFirstFrame(std::function<void()> action);
    // Number of repaint events per frame, after the frame's mouse events (each with its Layout pass).
    void SetGuiPassesPerFrame(int passes) { guiPasses_ = passes < 0 ? 0 : passes; }

    // State of this run that lives outside the scene, where the game keeps it in statics (a
    // facade's cache, the platform stand-ins' classes): one T per engine, default-made on first
    // use, destroyed with the engine after its scene objects, the newest first. So a new engine
    // is a new process for it too. Main thread only.
    template <class T> T& RunState();
    // True while the engine destroys its objects, when nothing new may be made in its scene.
    bool tearingDown() const { return tearingDown_; }

    // Calls `call` and turns an escaping exception into an "exception" log line.
    void Guard(const std::function<void()>& call);
    void LogException(const std::exception_ptr& error);

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    // Its walk holds plain pointers to the objects below the target under a FreeHold.
    friend int BroadcastMessage(GameObject* target, std::string_view message, const std::any& argument);

    struct Hook {
        HookToken token;
        FramePhase phase;
        std::function<void()> call;
        bool removed = false;  // while a walk runs: skipped, and dropped once the walk ends
        int running = 0;       // calls of it under way (a walk may run inside one of its hooks)
    };
    struct RunningCoroutine {
        CoroutineId id;
        Behaviour* owner;  // stopped before it is destroyed, so never dangling while listed
        Coroutine::Handle handle;
        std::int64_t resumeFrame = 0;
        double resumeTime = 0.0;
        bool running = false;  // resumed and not yet back at a yield
        bool stopped = false;  // over; its frame is gone once it is not running
    };
    struct PendingDestroy {
        Ref<Object> object;
        double atTime;
    };

    void RunPhase(FramePhase phase);
    // The GUI phase: each mouse event of the frame, then the repaints, each after a Layout pass.
    void RunGui();
    void RunGuiEvent(const GuiEvent& event);
    void RunHooks(FramePhase phase);
    // Guard for calls outside behaviours: raises unhandledException, then logs.
    void GuardUnhandled(const std::function<void()>& call);
    void DrainMainThreadQueue();
    void RunStarts();
    // Runs `call` on every started, live behaviour whose class answers `frameCall`, in update order.
    template <class Call> void RunPass(std::uint8_t frameCall, Call call);
    // The behaviours of each per-frame call, rebuilt after behaviours were added or removed.
    void RefreshPassMembers();
    // Keeps an object destroyed during a pass (and all it owns) in memory until the pass ends.
    void KeepForPass(Object* object);
    struct PassMembers;
    // Behaviour::Rest and Wake: the entries' bits in the lists of the calls concerned. A behaviour
    // woken while a pass runs is visited in it when it comes after the one being called. A wake
    // also files it back in the lists it left while it was off.
    void RestBehaviour(Behaviour* b, std::uint8_t calls, bool untilMoved);
    void WakeBehaviour(Behaviour* b);
    // Clears the entry's bit and notes where it stands, for its wake.
    void LeavePass(PassMembers& pass, std::size_t i, Behaviour* b);
    // The behaviours of the transform's object that rest until it moves.
    void WakeMoveWatchers(Transform& t);
    void RunDestroys();
    void TakeDueDestroys();  // within RunDestroys' batch
    CoroutineId StartCoroutine(Behaviour* owner, Coroutine coroutine);
    void StopCoroutine(Behaviour* owner, CoroutineId id);
    void StopCoroutines(Behaviour* owner);
    void StopCoroutine(RunningCoroutine& coroutine);
    // Resumes it once and notes when it is due again, or ends it.
    void ResumeCoroutine(RunningCoroutine& coroutine);
    void RunCoroutines();
    // Drops the stopped entries, unless a walk over them is under way.
    void SweepCoroutines();
    void Broadcast(const std::function<void(Behaviour*)>& call);

    // The component as a behaviour, or null: what ObjectCast<Behaviour> answers, from a flag.
    static Behaviour* AsBehaviour(Component* c) { return c && c->behaviour_ ? static_cast<Behaviour*>(c) : nullptr; }
    void Register(GameObject* go);
    Component* Attach(GameObject* go, std::shared_ptr<Component> component);
    void AddBehaviour(Behaviour* behaviour);
    // Applies OnEnable/OnDisable/Awake for a behaviour whose state may have changed.
    void SyncBehaviour(Behaviour* behaviour);
    // Recomputes activeInHierarchy below `go` and runs the resulting calls.
    void RefreshActive(GameObject* go);
    void ReparentRoot(Transform* t, Transform* oldParent);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* component);
    // Destroyed objects leave the engine's lists in sweeps rather than one search each, so that
    // destroying N objects costs O(N). A sweep runs once as many entries are dead as live, and at
    // the end of a batch (the frame's destroys, a scene load, the teardown), inside which child
    // lists are mended once too. Until its sweep a destroyed object stays owned, so the raw
    // pointers in the lists never dangle; the roots may hold destroyed ones until then.
    class DestroyBatch;
    // While a walk over plain pointers to objects runs (activation, the starts, a destroy, a
    // broadcast), a sweep still mends the lists but keeps what it drops until the outermost such
    // walk ends, so that no pointer a walk holds is freed under it.
    class FreeHold;
    void UnlinkDestroyed(Transform* t);
    // The roots without destroyed ones, for what counts positions in them.
    std::vector<Transform*>& LiveRoots();
    void NoteDead(std::size_t entries);
    void EndDestroyBatch();
    void SweepDestroyed();
    void CallBehaviour(Behaviour* b, void (Behaviour::*method)());
    // What building a template node looks up by name (its members, each component's class and
    // field setters), found once for a kept template and reused while the class table is unchanged.
    struct TemplatePlan;
    struct StoredTemplate {
        std::shared_ptr<const AssetValue> description;
        std::shared_ptr<const TemplatePlan> plan;  // null until first built
    };
    StoredTemplate* FindTemplate(std::string_view templateName);
    void PlanNode(TemplatePlan& plan, const AssetValue& node, int depth) const;
    GameObject* InstantiatePlanned(const AssetValue& description, const TemplatePlan* plan, std::string_view label,
                                   Transform* parent, bool worldPositionStays);
    GameObject* BuildNode(const TemplatePlan& node, std::string_view label, Transform* parent, int depth);
    // A template node, made straight under `parent` (null: a root) with its own active flag. It
    // has no component but its transform yet, so setting the parent and flag afterwards would call
    // nothing either; it would only work out a world placement that nothing keeps.
    GameObject* CreateNode(std::string name, Transform* parent, bool activeSelf);

    // Makes `engine` (may be null) the current one, with its clock for the Time facade; returns
    // the one it replaces.
    static Engine* MakeCurrent(Engine* engine);
    class CurrentScope;
    static inline std::atomic<Engine*> current_{nullptr};

    FrameClock clock_;
    Console console_;
    DebugLines debugLines_;
    InputState input_;
    ScreenState screen_;
    ApplicationState application_;
    RandomState random_;
    GuiState gui_;
    ComponentRegistry registry_;
    std::shared_ptr<IDeviceClock> deviceClock_;
    std::shared_ptr<PlayerPrefsStore> prefs_;
    std::shared_ptr<IHttpTransport> transport_;
    std::unique_ptr<WorkerPool> workers_;
    std::unique_ptr<WorkerPool> webWorkers_;

    std::vector<std::shared_ptr<GameObject>> objects_;  // owners, creation order
    std::vector<Transform*> roots_;
    // Every behaviour, by execution order: a list for each order in use, ascending, each list in
    // creation order. A new behaviour goes at the end of its order's list, and a sweep moves only
    // entries of the lists it takes from: the toolkit's elements and widgets, which come late in
    // the order, are not moved for every game component made or destroyed before them.
    struct OrderList {
        int order;
        std::vector<Behaviour*> behaviours;
    };
    std::vector<OrderList> behaviourOrders_;
    std::size_t BehaviourCount() const;
    std::vector<Behaviour*> startQueue_;
    // Where a behaviour goes in the pass lists: UpdatesBefore as a value, kept beside each entry so
    // that a search reads no behaviour (nor the place of a freed one).
    struct OrderKey {
        int order;
        std::uint64_t sequence;
        friend bool operator<(const OrderKey& x, const OrderKey& y) {
            return x.order != y.order ? x.order < y.order : x.sequence < y.sequence;
        }
    };
    static OrderKey KeyOf(const Behaviour* b);
    // Per-frame passes walk their member lists as they stood at the pass's start (they are only
    // rebuilt between passes). An object destroyed at once during a pass is kept here until the
    // pass ends, so the walk and the running callee never touch freed memory.
    // Each list holds every behaviour whose class answers its call; a bit per entry says whether
    // the pass visits it, clear while it rests, and a bit per word of those says whether any is
    // set, so a pass over a list that mostly rests reads only the words that have work.
    // A sweep clears a destroyed entry to null in place, its key kept, and closes the list up only
    // once as many are cleared as stand: a sweep would otherwise move every entry after the first
    // dead one (most of the toolkit's, which come late in the order) each time a piece goes.
    struct PassMembers {
        std::uint8_t frameCall;
        std::vector<Behaviour*> behaviours;  // in the behaviours' order; null: destroyed
        std::vector<OrderKey> keys;          // keys[i]: behaviours[i]'s, also once cleared
        std::vector<std::uint64_t> awake;    // bit i: behaviours[i] is visited
        std::vector<std::uint64_t> busy;     // bit w: awake[w] is not zero
        std::size_t cleared = 0;             // null entries
        void Clear() {
            behaviours.clear();
            keys.clear();
            awake.clear();
            busy.clear();
            cleared = 0;
        }
        void PushBack(Behaviour* b);
        // The place of the first entry not before `key`.
        std::size_t LowerBound(const OrderKey& key) const;
        // The same, looked for outwards from `hint` (up to the list's size), in steps that double:
        // a place near the hint costs a few reads.
        std::size_t LowerBoundNear(const OrderKey& key, std::size_t hint) const;
        // Drops the entries for which gone(index, entry) holds (entry null for one cleared), in one pass.
        template <class Gone> void EraseIf(Gone gone);
        // Clears the entries of those of `dead` that it holds, and closes the list up when they are many.
        void ClearDead(const std::vector<Behaviour*>& dead);
        bool Awake(std::size_t i) const { return (awake[i / 64] >> (i % 64)) & 1u; }
        void SetAwake(std::size_t i, bool on) {
            const std::size_t w = i / 64;
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            awake[w] = on ? awake[w] | bit : awake[w] & ~bit;
            const std::uint64_t wordBit = std::uint64_t{1} << (w % 64);
            busy[w / 64] = awake[w] ? busy[w / 64] | wordBit : busy[w / 64] & ~wordBit;
        }
        // Makes `busy` anew from `awake`, after an edit that moved bits.
        void Resummarise();
        // Whether a pass over the list would visit any entry.
        bool AnyAwake() const {
            return std::any_of(busy.begin(), busy.end(), [](std::uint64_t word) { return word != 0; });
        }
    };
    std::array<PassMembers, Behaviour::kFrameCallCount> passMembers_{{{Behaviour::kFixedUpdate, {}, {}, {}, {}},
                                             {Behaviour::kUpdate, {}, {}, {}, {}},
                                             {Behaviour::kLateUpdate, {}, {}, {}, {}},
                                             {Behaviour::kOnGUI, {}, {}, {}, {}}}};
    // The lists stand in the order of their calls' bits.
    PassMembers& PassOf(std::uint8_t frameCall) { return passMembers_[Behaviour::FrameCallIndex(frameCall)]; }
    // Behaviours added since the lists were last brought up to date: a frame where a few pieces
    // come and go files those few, and a sweep clears the destroyed in the lists, so no frame
    // walks every behaviour to rebuild them. A sweep during a pass asks for a whole rebuild.
    std::vector<Behaviour*> pendingPassAdds_;
    // The order of the behaviours: execution order, then creation.
    static bool UpdatesBefore(const Behaviour* x, const Behaviour* y);
    bool passMembersRebuild_ = true;
    std::uint64_t passId_ = 0;                   // the running (or last) pass, counted from 1
    bool inPass_ = false;
    // The running pass (the innermost, should a call step the engine) and the entry it calls.
    PassMembers* runningPass_ = nullptr;
    std::size_t runningIndex_ = 0;
    bool passWoken_ = false;  // a wake came during the running pass's call: it reads its bits again
    std::vector<std::shared_ptr<Object>> keptForPass_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> dueDestroys_;  // TakeDueDestroys' round, storage kept between frames
    // The least atTime in destroyQueue_ (infinity when empty): most frames have none due, and this
    // says so without a walk over the delayed ones.
    double earliestDestroy_ = std::numeric_limits<double>::infinity();
    // Start order. Entries are held by pointer, so one stays put while it runs and starts others.
    std::vector<std::unique_ptr<RunningCoroutine>> coroutines_;
    std::uint64_t nextCoroutine_ = 0;
    bool walkingCoroutines_ = false;
    // What RefreshActive and DestroyGameObjectNow walk, stacked by their nested calls: toggling or
    // destroying a tree allocates nothing once these have grown.
    std::vector<Behaviour*> refreshBehaviours_;
    std::vector<Transform*> refreshChildren_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    int freeHolds_ = 0;
    std::vector<std::shared_ptr<Object>> heldFrees_;  // dropped by sweeps under a FreeHold
    std::vector<GuiEvent> guiEvents_;  // the frame's GUI events, storage kept between frames
    int destroyBatchDepth_ = 0;
    std::unordered_set<Transform*> batchParents_;  // child lists holding destroyed transforms
    bool rootsStale_ = false;                       // the roots hold destroyed transforms
    std::size_t deadEntries_ = 0;                   // destroyed entries the lists still hold
    // The destroyed objects and behaviours the lists still hold: when they are few beside the
    // lists, a sweep finds each by search in the sorted lists and reads none of the live entries.
    std::vector<GameObject*> deadObjects_;
    std::vector<Behaviour*> deadBehaviours_;
    std::vector<std::shared_ptr<Object>> graveyard_;  // components destroyed alone, until the sweep
    std::vector<std::size_t> sweepPlaces_;             // places in one list: a sweep's dead, or where adds go
    // Each hook lives apart, so that a running one stays where it is while hooks are added. While
    // a phase walks them by index, a removed hook is only marked (and its call dropped unless it
    // is running); the outermost walk's end sweeps the marked ones out.
    std::vector<std::unique_ptr<Hook>> hooks_;
    std::uint32_t hookPhases_ = 0;  // bit p: some hook runs at FramePhase p
    int hookWalks_ = 0;
    bool hooksRemoved_ = false;
    std::vector<std::function<void()>> beforeFirstFrame_;
    std::string sceneName_;
    Event<const std::string&> sceneLoaded_;
    Event<> quitting_;
    Event<const std::exception_ptr&> unhandledException_;
    std::map<std::string, StoredTemplate, std::less<>> templates_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> runStates_;  // creation order

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    // Set under the lock by a post, cleared under it by the drain: a frame with nothing posted
    // reads it and takes no lock.
    std::atomic<bool> queuePosted_{false};
    std::vector<std::function<void()>> queueSwap_;

    std::thread::id mainThread_;
    Engine* previous_ = nullptr;
    std::uint64_t nextSequence_ = 0;
    int nextInstanceId_ = 0;
    HookToken nextHook_ = 0;
    int guiPasses_ = 1;
    FramePhase phase_ = FramePhase::EndOfFrame;
    bool inFrame_ = false;
    bool firstFrameDone_ = false;
    bool quitDelivered_ = false;
    bool tearingDown_ = false;
};

class Engine::FreeHold {
public:
    explicit FreeHold(Engine& engine) : engine_(engine) { ++engine_.freeHolds_; }
    ~FreeHold() {
        if (--engine_.freeHolds_ > 0 || engine_.heldFrees_.empty()) return;
        // Freed after the list is moved out: their destructors may call back in.
        std::vector<std::shared_ptr<Object>> held = std::move(engine_.heldFrees_);
        engine_.heldFrees_.clear();
    }
    FreeHold(const FreeHold&) = delete;
    FreeHold& operator=(const FreeHold&) = delete;

private:
    Engine& engine_;
};

template <class T>
T& Engine::RunState() {
    const std::type_index type(typeid(T));
    // Asked for on every ray cast and frame, among a hundred states or more: the place where T's
    // state was last found is tried first (any engine's: it is checked), then the names are
    // compared by address (within one binary a class's name is one string), and the full
    // comparison, a strcmp for each other state, is left for a state not found either way.
    static std::atomic<std::size_t> lastPlace{0};
    const std::size_t place = lastPlace.load(std::memory_order_relaxed);
    if (place < runStates_.size() && runStates_[place].first.name() == type.name())
        return *static_cast<T*>(runStates_[place].second.get());
    for (std::size_t i = 0; i < runStates_.size(); ++i)
        if (runStates_[i].first.name() == type.name()) {
            lastPlace.store(i, std::memory_order_relaxed);
            return *static_cast<T*>(runStates_[i].second.get());
        }
    for (auto& [key, state] : runStates_)
        if (key == type) return *static_cast<T*>(state.get());
    // Made before it is listed: its constructor may ask for other states.
    std::shared_ptr<T> made = std::make_shared<T>();
    T& state = *made;
    runStates_.emplace_back(type, std::move(made));
    return state;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (auto& go : objects_) {
        if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (auto* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& go : objects_) {
        if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
