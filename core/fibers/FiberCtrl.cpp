// FiberCtrl: bucket and pool passes, fault reporting, registration and dumps.
#include "core/fibers/FiberCtrl.h"

#include "core/fibers/FiberEnvironment.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Fibers {

const FiberCtrl::FiberBucketComparer FiberCtrl::FiberBucketComparer::Instance{};

namespace {

std::string WhatOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string UnhandledMessage(const StackTrace& startStack, const std::string& info, std::exception_ptr terminationFault) {
    std::string message = "\n";
    if (!startStack.IsEmpty()) message += startStack.ToString();
    if (!info.empty()) message += "\n ---FIBER INFO--- \n " + info;
    if (terminationFault) message += "\n ---TERMINATION FAULT--- \n " + WhatOf(terminationFault);
    return message;
}

} // namespace

FiberCtrl::FiberUnhandledException::FiberUnhandledException(const StackTrace& startStack, std::exception_ptr inner,
                                                            const std::string& additionalInfo,
                                                            std::exception_ptr terminationFault)
    : std::runtime_error(UnhandledMessage(startStack, additionalInfo, terminationFault)),
      inner_(std::move(inner)),
      terminationFault_(std::move(terminationFault)),
      additionalInfo_(additionalInfo) {}

void FiberCtrl::ReportFault(Fiber* fiber) {
    std::exception_ptr original = std::current_exception();
    if (!fiber) throw FiberUnhandledException(StackTrace{}, original, std::string{});
    std::string dump = fiber->ToString();
    StackTrace startStack = fiber->StartStackTrace();
    // Every state must go, even when a handler raises, or a later step would resume the parent of
    // the failed coroutine as if it had finished. The first handler fault rides along.
    std::exception_ptr terminationFault;
    Fiber::Guard alive(fiber->Marks());
    while (!alive.Dead() && !fiber->IsTerminated()) {
        try {
            fiber->Terminate();
        } catch (...) {
            if (!terminationFault) terminationFault = std::current_exception();
        }
    }
    throw FiberUnhandledException(startStack, original, dump, terminationFault);
}

// ---- controller ----

namespace {
engine::Ref<FiberCtrl> g_instance;
}

// A bucket's fibers in registration order, walked as a WalkList is (empty slots while a walk
// runs, closed when the outermost walk ends), with each fiber's top coroutine beside it in a packed
// array: an idle step reads that copy and the coroutine's frame, never the fiber. A fiber knows
// where it stands (Fiber::listedAt_) and refreshes the copy whenever its stack changes; fibers of
// a bucket beyond the tracked ones have no copy (null), and every step of theirs goes through the
// fiber. Every change of the list while walks run (a fiber listed, unlisted or given a new top)
// flags those walks, so that a walk may keep the array and its size at hand until it sees the flag.
class FiberCtrl::BucketList {
public:
    struct Cursor {
        explicit Cursor(BucketList& list) noexcept : list_(&list), outer_(list.cursors_) { list.cursors_ = this; }
        ~Cursor() {
            if (!list_) return;
            list_->cursors_ = outer_;
            if (!outer_) list_->Compact();
        }
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;

        // The fiber at `index` left the list during its visit and no longer exists.
        bool CurrentGone() const noexcept { return currentRemoved && (currentDestroyed || (watch && watch->Dead())); }

        std::ptrdiff_t index = 0;
        bool changed = false;           // the list changed since the walk last cleared this
        bool currentRemoved = false;    // the item at `index` left the list during its visit
        bool currentDestroyed = false;  // ... because it was destroyed
        Fiber* removed = nullptr;       // ... and which fiber it was
        // Opened on the visited fiber when it leaves the list alive: it may still die in the visit.
        std::optional<detail::LifeMarks::Scope> watch;

    private:
        friend class BucketList;
        BucketList* list_;
        Cursor* outer_;
    };

    explicit BucketList(FiberBucket b) : bucket(b), tracked_(static_cast<std::uint32_t>(b) < Fiber::kTrackedBuckets) {}
    BucketList(const BucketList&) = delete;
    BucketList& operator=(const BucketList&) = delete;
    ~BucketList() {
        for (Cursor* c = cursors_; c; c = c->outer_) c->list_ = nullptr;
    }

    const FiberBucket bucket;
    std::vector<Fiber*> items;
    std::vector<Coroutine::Handle> tops;  // beside `items`: its fiber's top_, or null

    std::ptrdiff_t IndexOf(const Fiber* fiber) const {
        if (tracked_) {
            const std::int32_t at = fiber->listedAt_[Slot()];
            if (at >= 0 && static_cast<std::size_t>(at) < items.size() && items[static_cast<std::size_t>(at)] == fiber)
                return at;
            return -1;
        }
        auto it = std::find(items.begin(), items.end(), fiber);
        return it == items.end() ? -1 : it - items.begin();
    }

    void Append(Fiber* fiber) {
        items.push_back(fiber);
        tops.push_back(tracked_ ? fiber->top_ : Coroutine::Handle{});
        if (tracked_) fiber->listedAt_[Slot()] = static_cast<std::int32_t>(items.size() - 1);
        FlagWalks();
    }

    void Retop(const Fiber& fiber) {
        if (!tracked_) return;
        if (const std::ptrdiff_t at = IndexOf(&fiber); at >= 0) {
            tops[static_cast<std::size_t>(at)] = fiber.top_;
            FlagWalks();
        }
    }

    void RemoveAt(std::size_t i, bool destroyed = false) {
        Fiber* fiber = items[i];
        if (tracked_ && fiber) fiber->listedAt_[Slot()] = -1;
        if (!cursors_) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            tops.erase(tops.begin() + static_cast<std::ptrdiff_t>(i));
            Renumber(i);
            return;
        }
        items[i] = nullptr;
        tops[i] = {};
        holes_ = true;
        for (Cursor* c = cursors_; c; c = c->outer_) {
            c->changed = true;
            if (c->index != static_cast<std::ptrdiff_t>(i)) continue;
            c->currentRemoved = true;
            c->currentDestroyed = destroyed;
            c->removed = fiber;
            if (!destroyed && fiber && !c->watch) c->watch.emplace(fiber->marks_);
        }
    }

    // The pass's walk (see StepBucket).
    void Step(FiberCtrl& ctrl);

    void Clear() {
        if (!cursors_) {
            for (Fiber* f : items)
                if (f && tracked_) f->listedAt_[Slot()] = -1;
            items.clear();
            tops.clear();
            return;
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]) RemoveAt(i);
    }

private:
    std::size_t Slot() const noexcept { return static_cast<std::size_t>(bucket); }

    void FlagWalks() noexcept {
        for (Cursor* c = cursors_; c; c = c->outer_) c->changed = true;
    }

    void Renumber(std::size_t from) {
        if (!tracked_) return;
        for (std::size_t j = from; j < items.size(); ++j)
            if (items[j]) items[j]->listedAt_[Slot()] = static_cast<std::int32_t>(j);
    }

    void Compact() {
        if (!holes_) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            items[kept] = items[i];
            tops[kept] = tops[i];
            ++kept;
        }
        items.resize(kept);
        tops.resize(kept);
        Renumber(0);
        holes_ = false;
    }

    const bool tracked_;
    Cursor* cursors_ = nullptr;
    bool holes_ = false;
};

FiberCtrl::FiberCtrl() = default;

FiberCtrl::~FiberCtrl() { UnlistAll(); }

void FiberCtrl::UnlistAll() {
    for (auto& bucket : fibers) {
        for (Fiber* f : bucket->items)
            if (f && f->registeredWith_ == this) f->registeredWith_ = nullptr;
        bucket->Clear();
    }
}

void FiberCtrl::TopChanged(const Fiber& fiber) {
    for (auto& b : fibers) b->Retop(fiber);
}

bool FiberCtrl::ListedAnywhere(const Fiber* fiber) const {
    for (const auto& b : fibers)
        if (b->IndexOf(fiber) >= 0) return true;
    return false;
}

void FiberCtrl::Unlisted(Fiber* fiber) {
    if (fiber->registeredWith_ == this && !ListedAnywhere(fiber)) fiber->registeredWith_ = nullptr;
}

FiberCtrl& FiberCtrl::instance() {
    if (FiberCtrl* ctrl = g_instance.Get()) return *ctrl;
    engine::GameObject* go = engine::GameObject::Create("FiberCtrl");
    FiberCtrl* ctrl = go->AddComponent<FiberCtrl>();
    engine::Object::DontDestroyOnLoad(go);
    g_instance = ctrl;
    return *ctrl;
}

FiberCtrl::BucketList* FiberCtrl::Find(FiberBucket bucket) const {
    for (const auto& b : fibers)
        if (FiberBucketComparer::Instance.Equals(b->bucket, bucket)) return b.get();
    return nullptr;
}

const std::vector<Fiber*>& FiberCtrl::Registered(FiberBucket bucket) const {
    static const std::vector<Fiber*> none;
    const BucketList* b = Find(bucket);
    return b ? b->items : none;
}

void FiberCtrl::AddFiber(Fiber* fiber, FiberBucket bucket) {
    FiberCtrl& ctrl = instance();
    BucketList* b = ctrl.Find(bucket);
    if (!b) {
        ctrl.fibers.push_back(std::make_unique<BucketList>(bucket));
        b = ctrl.fibers.back().get();
    }
    if (fiber->registeredWith_ == &ctrl && b->IndexOf(fiber) >= 0) return;
    if (fiber->registeredWith_ && fiber->registeredWith_ != &ctrl) fiber->registeredWith_->Unregister(fiber);
    b->Append(fiber);
    fiber->registeredWith_ = &ctrl;
}

// A fiber is listed only by the controller it is registered with.
void FiberCtrl::Unregister(Fiber* fiber, bool destroyed) {
    if (fiber->registeredWith_ != this) return;
    for (auto& b : fibers)
        if (const std::ptrdiff_t at = b->IndexOf(fiber); at >= 0) b->RemoveAt(static_cast<std::size_t>(at), destroyed);
    fiber->registeredWith_ = nullptr;
}

void FiberCtrl::Update() {
    StepBucket(FiberBucket::Update);
    if (IsDestroyed()) return;  // a fiber destroyed the controller's object at once
    pool.Step();
}

void FiberCtrl::StepBucket(FiberBucket bucket) {
    if (BucketList* b = Find(bucket)) b->Step(*this);
}

void FiberCtrl::BucketList::Step(FiberCtrl& ctrl) {
    detail::LifeMarks::Scope alive(ctrl.marks_);
    Cursor cursor(*this);
    std::size_t at = 0;
    for (;;) {
        // The quiet run: while the list stays as it is (the flag says so), its array and size stay
        // in registers and each entry costs its resume and the look at its frame that says the
        // coroutine yielded none. It stops at the first entry that needs the fiber: a top to be
        // advanced through it, or one whose advance did something (yielded a value, ended,
        // faulted) or changed the list (its own stack or place among them).
        cursor.changed = false;
        const Coroutine::Handle* const entries = tops.data();
        const std::size_t count = tops.size();
        bool advanced = false;
        Coroutine::Handle code{};
        for (; at < count; ++at) {
            code = entries[at];
            if (!code || !Coroutine::IsQuiet(code)) [[unlikely]]
                break;
            cursor.index = static_cast<std::ptrdiff_t>(at);
            Coroutine::Resume(code);
            if (!Coroutine::YieldedNone(code) || cursor.changed) [[unlikely]] {
                advanced = true;
                break;
            }
        }
        if (at >= count) return;  // the list did not change since `count` was read

        // A full visit. The fiber is read from the list unless it left it during the advance (a
        // controller that went away emptied its lists first, so it did then).
        cursor.index = static_cast<std::ptrdiff_t>(at);
        Fiber* const fiber = cursor.currentRemoved ? cursor.removed : items[at];
        bool running = false;
        try {
            if (advanced) {
                const bool yielded = Coroutine::Conclude(code);
                if (!cursor.CurrentGone()) running = fiber->StepAfterAdvance(code, yielded);
            } else if (fiber) {
                running = fiber->Step();
            } else {
                ++at;
                continue;
            }
        } catch (...) {
            ReportFault(alive.Dead() || cursor.CurrentGone() ? nullptr : fiber);
        }
        if (alive.Dead()) return;  // the controller went away, and this list with it
        if (!running && !cursor.currentRemoved) {
            RemoveAt(at);
            ctrl.Unlisted(fiber);
        }
        cursor.currentRemoved = false;
        cursor.watch.reset();
        ++at;
    }
}

void FiberCtrl::Terminate() {
    detail::LifeMarks::Scope alive(marks_);
    for (std::size_t i = 0; i < fibers.size(); ++i) {
        BucketList& b = *fibers[i];
        {
            // A terminated fiber's handlers may release or destroy other listed fibers.
            BucketList::Cursor cursor(b);
            for (cursor.index = 0; cursor.index < static_cast<std::ptrdiff_t>(b.items.size()); ++cursor.index) {
                if (Fiber* f = b.items[static_cast<std::size_t>(cursor.index)]) f->Terminate();
                if (alive.Dead()) return;
            }
        }
        const std::vector<Fiber*> left = b.items;
        b.Clear();
        for (Fiber* f : left)
            if (f) Unlisted(f);
    }
}

void FiberCtrl::WriteLogBucket(FiberBucket bucket) {
    BucketList* b = Find(bucket);
    if (!b) return;
    Environment().LogLine(std::string("Bucket ") + BucketName(bucket));
    for (Fiber* f : b->items)
        if (f) f->Log();
}

void FiberCtrl::WriteBucketString(std::string& builder, FiberBucket bucket, const std::vector<Fiber*>& list) {
    builder += BucketName(bucket);
    builder += " Bucket: \n";
    for (const Fiber* f : list) {
        if (!f) continue;
        builder += f->ToString();
        builder += '\n';
    }
}

std::string FiberCtrl::ToString() const {
    std::string out = "FiberCtrl:\n";
    out += pool.ToString();
    for (const auto& b : fibers) {
        WriteBucketString(out, b->bucket, b->items);
        out += '\n';
    }
    return out;
}

std::string FiberCtrl::ToShortString() const {
    std::string out;
    for (const auto& b : fibers) {
        out += BucketName(b->bucket);
        out += ':';
        for (const Fiber* f : b->items)
            if (f) out += f->ToShortString();
    }
    return out;
}

// ---- pool ----

FiberCtrl::FiberPool::~FiberPool() = default;

std::shared_ptr<Fiber> FiberCtrl::FiberPool::AllocateFiber(FiberBucket bucket) {
    std::shared_ptr<Fiber> fiber;
    if (!available.empty()) {
        fiber = std::move(available.back());
        available.pop_back();
    } else {
        fiber = std::make_shared<Fiber>(bucket);
    }
    fiber->SetBucket(bucket);
    return fiber;
}

std::shared_ptr<Fiber> FiberCtrl::FiberPool::AllocateFiber(Coroutine e, FiberBucket bucket) {
    std::shared_ptr<Fiber> fiber = AllocateFiber(bucket);
    fiber->Start(std::move(e));
    return fiber;
}

void FiberCtrl::FiberPool::RemoveRunning(const Fiber* fiber) {
    auto& items = running.items;
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i].get() == fiber) running.RemoveAt(i);
}

void FiberCtrl::FiberPool::Recycle(std::shared_ptr<Fiber> fiber) { available.push_back(std::move(fiber)); }

void FiberCtrl::FiberPool::ReleaseFiber(std::shared_ptr<Fiber>& fiber) {
    if (!fiber) return;
    std::shared_ptr<Fiber> f = std::move(fiber);
    fiber.reset();
    if (!f->IsTerminated()) f->Terminate();
    // Unlisted at once, so that a reuse before the next pass is not stepped twice per frame.
    if (f->registeredWith_) f->registeredWith_->Unregister(f.get());
    RemoveRunning(f.get());
    Recycle(std::move(f));
}

void FiberCtrl::FiberPool::Run(Coroutine e, bool stepOneTime) {
    std::shared_ptr<Fiber> fiber = AllocateFiber(std::move(e), FiberBucket::Pool);
    if (!stepOneTime) {
        running.items.push_back(std::move(fiber));
        return;
    }
    running.items.push_back(fiber);
    detail::LifeMarks::Scope alive(marks_);
    bool stillRunning = false;
    try {
        stillRunning = fiber->Step();
    } catch (...) {
        // The failed stack must never be resumed: terminate it and hand the fiber back before the
        // fault goes to the caller.
        std::exception_ptr fault = std::current_exception();
        if (!alive.Dead()) {
            while (!fiber->IsTerminated()) {
                try {
                    fiber->Terminate();
                } catch (...) {
                }
            }
            RemoveRunning(fiber.get());
            Recycle(fiber);
        }
        std::rethrow_exception(fault);
    }
    if (alive.Dead() || stillRunning) return;
    RemoveRunning(fiber.get());
    Recycle(std::move(fiber));
}

void FiberCtrl::FiberPool::Run(std::shared_ptr<IFiberRunnable> e, bool stepOneTime) {
    Run(Fiber::FiberRunnableToEnumerator(std::move(e)), stepOneTime);
}

void FiberCtrl::FiberPool::Step() {
    detail::LifeMarks::Scope alive(marks_);
    detail::WalkList<std::shared_ptr<Fiber>>::Cursor cursor(running);
    auto& items = running.items;
    for (cursor.index = 0; cursor.index < static_cast<std::ptrdiff_t>(items.size()); ++cursor.index) {
        cursor.currentRemoved = false;
        std::shared_ptr<Fiber> fiber = items[static_cast<std::size_t>(cursor.index)];  // kept alive for the step
        if (!fiber) continue;
        bool stillRunning = false;
        try {
            stillRunning = fiber->Step();
        } catch (...) {
            ReportFault(fiber.get());
        }
        if (alive.Dead()) return;
        if (!stillRunning && !cursor.currentRemoved) {
            running.RemoveAt(static_cast<std::size_t>(cursor.index));
            Recycle(std::move(fiber));
        }
    }
}

std::string FiberCtrl::FiberPool::ToString() const {
    std::string out = "FiberPool: \n";
    for (const auto& f : running.items) {
        if (!f) continue;
        out += f->ToString();
        out += '\n';
    }
    return out;
}

std::string FiberCtrl::FiberPool::ToShortString() const {
    std::string out;
    for (const auto& f : running.items) {
        if (!f) continue;
        out += f->ToShortString();
        out += ", ";
    }
    return out;
}

} // namespace Fibers
