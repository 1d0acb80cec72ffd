/*
 * Plays a consent-form flow: calls are logged, then answered through callbacks that run on worker
 * threads unless the script asks for the calling thread. The update, load and show calls copy the
 * script under the lock and pass a closure to Answer, which runs it, queues it or starts a thread
 * for it. Closures change only the atomic status, and GetConsentStatus later writes that to the
 * preferences. Queued answers need ReleaseAnswers to start them before WaitForAnswers can join
 * them.
 */
#include "platform/ads/ConsentFormSdk.h"

#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"

namespace platform::ads {

struct ConsentFormSdkSlot {
    ConsentFormSdkSlot() {
        sdk.savedStatus = engine::Engine::Current().prefs().GetInt(ConsentFormSdk::kStatusKey, 0);
        // Both copies start from the stored number, so reading an unchanged status writes nothing.
        sdk.status.store(sdk.savedStatus);
    }
    ConsentFormSdk sdk;
};

int ConsentFormSdk::GetConsentStatus() {
    const int now = status.load();
    // With 2 saved and a form answer that set 3, the first read stores 3 and the next one skips
    // the write.
    if (now != savedStatus) {
        if (engine::Engine* running = engine::Engine::TryCurrent()) running->prefs().SetInt(kStatusKey, now);
        savedStatus = now;
    }
    return now;
}

ConsentFormSdk& ConsentFormSdk::Current() { return engine::Engine::Current().RunState<ConsentFormSdkSlot>().sdk; }

// The closures use a raw this, and destroying a joinable std::thread terminates the process, so
// started answers are joined first. Answers still held are dropped without running.
ConsentFormSdk::~ConsentFormSdk() { WaitForAnswers(); }

void ConsentFormSdk::SetScript(ConsentScript value) {
    std::lock_guard lock(mutex);
    script = std::move(value);
}

ConsentScript ConsentFormSdk::ScriptCopy() const {
    std::lock_guard lock(mutex);
    return script;
}

void ConsentFormSdk::Record(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

std::vector<std::string> ConsentFormSdk::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

void ConsentFormSdk::Answer(std::function<void()> work) {
    // Tested before holding, so an inline answer is not held back. No lock is held while work
    // runs, so its callback may call the SDK again.
    if (ScriptCopy().answerOnCallingThread) {
        work();
        return;
    }
    std::lock_guard lock(mutex);
    if (holding) {
        held.push_back(std::move(work));
        anyHeld.store(true, std::memory_order_release);
    } else {
        threads.emplace_back(std::move(work));
        anyThreads.store(true, std::memory_order_release);
    }
}

void ConsentFormSdk::HoldAnswers(bool hold) {
    std::lock_guard lock(mutex);
    holding = hold;
}

void ConsentFormSdk::ReleaseAnswers() {
    if (!anyHeld.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex);
    for (std::function<void()>& work : held) threads.emplace_back(std::move(work));
    if (!held.empty()) anyThreads.store(true, std::memory_order_release);
    held.clear();
    anyHeld.store(false, std::memory_order_relaxed);
}

void ConsentFormSdk::WaitForAnswers() {
    if (!anyThreads.load(std::memory_order_acquire)) return;
    std::vector<std::thread> running;
    {
        std::lock_guard lock(mutex);
        // Taken out under the lock but joined without it: a callback that calls the SDK needs the
        // same mutex and would deadlock. A thread started during the joins is left for the next
        // call.
        running.swap(threads);
        anyThreads.store(false, std::memory_order_relaxed);
    }
    for (std::thread& thread : running)
        if (thread.joinable()) thread.join();
}

void ConsentFormSdk::RequestConsentInfoUpdate(ConsentRequestParameters parameters, ErrorCallback callback) {
    Record(std::string("requestConsentInfoUpdate(underAge=") + (parameters.tagForUnderAgeOfConsent ? "true" : "false") + ")");
    // The answer uses this copy, so a later SetScript() does not alter a request already made.
    const ConsentScript now = ScriptCopy();
    Answer([this, now, callback = std::move(callback)] {
        if (!now.updateError) status.store(static_cast<int>(now.statusAfterUpdate));
        if (callback) callback(now.updateError);
    });
}

void ConsentFormSdk::LoadForm(LoadCallback callback) {
    Record("loadForm()");
    const ConsentScript now = ScriptCopy();
    int id = 0;
    {
        std::lock_guard lock(mutex);
        // Ids count from 1, which leaves 0 for Show() to log when it gets a null form.
        id = ++nextFormId;
    }
    Answer([now, id, callback = std::move(callback)] {
        if (!callback) return;
        if (now.loadError)
            callback(nullptr, now.loadError);
        else
            callback(std::make_shared<ConsentForm>(id), std::nullopt);
    });
}

void ConsentFormSdk::Show(std::shared_ptr<ConsentForm> form, ErrorCallback onDismissed) {
    Record("show(" + std::to_string(form ? form->id : 0) + ")");
    formsShown.fetch_add(1);
    const ConsentScript now = ScriptCopy();
    if (!form) {
        Answer([onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(FormError{1, "No form to show"});
        });
        return;
    }
    if (now.holdDismissal) {
        std::lock_guard lock(mutex);
        heldDismissal = std::move(onDismissed);
        return;
    }
    Answer([this, now, onDismissed = std::move(onDismissed)] {
        if (!now.dismissError) status.store(static_cast<int>(now.statusAfterDismiss));
        if (onDismissed) onDismissed(now.dismissError);
    });
}

bool ConsentFormSdk::Dismiss() {
    ErrorCallback held;
    {
        std::lock_guard lock(mutex);
        held = std::move(heldDismissal);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly; a
        // second Dismiss() then finds nothing.
        heldDismissal = nullptr;
    }
    if (!held) return false;
    // Read now and not at Show(), so a script set while the form was held decides the player's
    // answer.
    const ConsentScript now = ScriptCopy();
    Answer([this, now, held = std::move(held)] {
        if (!now.dismissError) status.store(static_cast<int>(now.statusAfterDismiss));
        held(now.dismissError);
    });
    return true;
}

}  // namespace platform::ads
