// FiberCtrl: bucket and pool passes, fault reporting, registration and dumps.
#include "core/fibers/FiberCtrl.h"

#include "core/fibers/FiberEnvironment.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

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

FiberCtrl::FiberCtrl() = default;

FiberCtrl::~FiberCtrl() { UnlistAll(); }

void FiberCtrl::UnlistAll() {
    for (auto& bucket : fibers) {
        for (Fiber* f : bucket->list.items)
            if (f && f->registeredWith_ == this) f->registeredWith_ = nullptr;
        bucket->list.Clear();
    }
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
    return b ? b->list.items : none;
}

void FiberCtrl::AddFiber(Fiber* fiber, FiberBucket bucket) {
    FiberCtrl& ctrl = instance();
    BucketList* b = ctrl.Find(bucket);
    if (!b) {
        ctrl.fibers.push_back(std::make_unique<BucketList>());
        b = ctrl.fibers.back().get();
        b->bucket = bucket;
    }
    auto& items = b->list.items;
    if (std::find(items.begin(), items.end(), fiber) != items.end()) return;
    if (fiber->registeredWith_ && fiber->registeredWith_ != &ctrl) fiber->registeredWith_->Unregister(fiber);
    items.push_back(fiber);
    fiber->registeredWith_ = &ctrl;
}

void FiberCtrl::Unregister(Fiber* fiber, bool destroyed) {
    for (auto& b : fibers) {
        auto& items = b->list.items;
        if (auto it = std::find(items.begin(), items.end(), fiber); it != items.end())
            b->list.RemoveAt(static_cast<std::size_t>(it - items.begin()), destroyed);
    }
    if (fiber->registeredWith_ == this) fiber->registeredWith_ = nullptr;
}

void FiberCtrl::Update() {
    StepBucket(FiberBucket::Update);
    if (IsDestroyed()) return;  // a fiber destroyed the controller's object at once
    pool.Step();
}

void FiberCtrl::StepBucket(FiberBucket bucket) {
    BucketList* b = Find(bucket);
    if (!b) return;
    detail::LifeMarks::Scope alive(marks_);
    detail::WalkList<Fiber*>::Cursor cursor(b->list);
    auto& items = b->list.items;
    // The count is re-read every turn: fibers registered during the pass are stepped in it.
    for (cursor.index = 0; cursor.index < static_cast<std::ptrdiff_t>(items.size()); ++cursor.index) {
        cursor.currentRemoved = false;
        const auto at = static_cast<std::size_t>(cursor.index);
        // A step reads the fiber, then its top coroutine's frame, each somewhere else on the
        // heap: ask for the fiber two ahead, and for the frame of the next (whose fiber the
        // previous turn asked for), so that neither is waited for when its turn comes.
        if (at + 2 < items.size()) __builtin_prefetch(items[at + 2]);
        if (at + 1 < items.size()) {
            if (const Fiber* next = items[at + 1]) __builtin_prefetch(next->top_.address());
        }
        Fiber* fiber = items[at];
        if (!fiber) continue;
        bool running = false;
        try {
            running = fiber->Step();
        } catch (...) {
            const bool gone = alive.Dead() || (cursor.currentRemoved && cursor.currentDestroyed);
            ReportFault(gone ? nullptr : fiber);
        }
        if (alive.Dead()) return;
        if (!running && !cursor.currentRemoved) {
            b->list.RemoveAt(static_cast<std::size_t>(cursor.index));
            fiber->registeredWith_ = nullptr;
        }
    }
}

void FiberCtrl::Terminate() {
    detail::LifeMarks::Scope alive(marks_);
    for (std::size_t i = 0; i < fibers.size(); ++i) {
        BucketList& b = *fibers[i];
        {
            // A terminated fiber's handlers may release or destroy other listed fibers.
            detail::WalkList<Fiber*>::Cursor cursor(b.list);
            for (cursor.index = 0; cursor.index < static_cast<std::ptrdiff_t>(b.list.items.size()); ++cursor.index) {
                if (Fiber* f = b.list.items[static_cast<std::size_t>(cursor.index)]) f->Terminate();
                if (alive.Dead()) return;
            }
        }
        for (Fiber* f : b.list.items)
            if (f) f->registeredWith_ = nullptr;
        b.list.Clear();
    }
}

void FiberCtrl::WriteLogBucket(FiberBucket bucket) {
    BucketList* b = Find(bucket);
    if (!b) return;
    Environment().LogLine(std::string("Bucket ") + BucketName(bucket));
    for (Fiber* f : b->list.items)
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
        WriteBucketString(out, b->bucket, b->list.items);
        out += '\n';
    }
    return out;
}

std::string FiberCtrl::ToShortString() const {
    std::string out;
    for (const auto& b : fibers) {
        out += BucketName(b->bucket);
        out += ':';
        for (const Fiber* f : b->list.items)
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
