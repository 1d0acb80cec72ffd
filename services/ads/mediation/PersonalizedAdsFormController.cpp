/*
 * Runs the consent form as a chain of SDK requests: refresh the consent info, load the form, show
 * it, and handle its dismissal. Each SDK answer is put on a locked queue, and a per-frame
 * dispatcher runs the matching handler on the main thread, so the controller's plain fields need
 * no lock. ShowForm waits on formClosed, which every end of the chain sets. A flow number ties
 * each answer to the ShowForm call that caused it, so late answers cannot disturb a newer flow.
 */
#include "services/ads/mediation/PersonalizedAdsFormController.h"

#include <string>

#include "core/fibers/Fiber.h"
#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "runtime/prefs/ILocalStorageString.h"

namespace VantrelModules::IronsourceMediation {

namespace {

using platform::ads::ConsentFormSdk;
using platform::ads::ConsentStatus;
using platform::ads::FormError;

// The text is built inside a callable passed to the logger, in the form "ErrorForm: 3: message"
// for code 3.
void LogError(const char* prefix, const FormError& error) {
    VantrelLogging::Log::Error(IronSourceLogCategory::Instance(),
                               [&] { return std::string(prefix) + ": " + std::to_string(error.code) + ": " + error.message; });
}

}  // namespace

// May be called from any thread. The length is published under the lock; a reader that just misses
// it finds the action on a later frame.
void MainThreadQueue::QueueOnMainThread(std::function<void()> action) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(action));
    queued.store(queue.size(), std::memory_order_release);
}

void MainThreadQueue::RunQueued() {
    // Nearly every frame finds nothing queued: that costs a read, not the lock.
    if (queued.load(std::memory_order_acquire) == 0) return;
    // Takes one action per turn and unlocks before running it, so an action may itself queue more
    // without a deadlock. Such additions run in this same call.
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex);
            if (queue.empty()) return;
            action = std::move(queue.front());
            queue.pop_front();
            queued.store(queue.size(), std::memory_order_release);
        }
        if (action) action();
    }
}

PersonalizedAdsFormController::PersonalizedAdsFormController(std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorageString,
                                                             std::shared_ptr<ILoadingView> loadingView,
                                                             std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus)
    : localStorageString(std::move(localStorageString)), loadingView(std::move(loadingView)), trackingStatus(std::move(trackingStatus)) {
    EnsureDispatcher();
}

// Does nothing while the dispatcher object exists. Without a running engine none is made, and
// ShowForm tries again. The queue is shared with the controller, so actions waiting when a scene
// goes are run by the next dispatcher.
void PersonalizedAdsFormController::EnsureDispatcher() {
    if (dispatcherObject) return;
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) return;
    engine::GameObject* object = running->CreateGameObject("MainThreadDispatcher");
    object->AddComponent<MainThreadDispatcher>()->SetQueue(queue);
    dispatcherObject = object;
}

bool PersonalizedAdsFormController::HasShownFormBefore() { return localStorageString->Load() == kShownValue; }

// An unknown status counts as needing the form.
bool PersonalizedAdsFormController::ShouldShowForm() {
    return ConsentFormSdk::Current().GetConsentStatus() != static_cast<int>(ConsentStatus::NotRequired);
}

// Stricter than the opposite of ShouldShowForm: with status Obtained both return true, as the form
// may be reopened although consent exists.
bool PersonalizedAdsFormController::HasConsent() {
    const int status = ConsentFormSdk::Current().GetConsentStatus();
    return status == static_cast<int>(ConsentStatus::NotRequired) || status == static_cast<int>(ConsentStatus::Obtained);
}

void PersonalizedAdsFormController::MarkFormAsShown() { localStorageString->Save(kShownValue); }

// Wraps a handler for the SDK. The callback shares ownership of the queue but holds the controller
// weakly, so an answer arriving after the controller has gone is dropped. The weak reference is
// locked when the action runs, on the main thread.
template <class... A, class H>
std::function<void(A...)> PersonalizedAdsFormController::Queued(int flow, H handler) {
    // Runs on the SDK's thread: touches nothing but the queue.
    return [queue = queue, self = weak_from_this(), flow, handler](A... args) {
        queue->QueueOnMainThread([self, flow, handler, args...] {
            if (const auto controller = self.lock()) ((*controller).*handler)(flow, args...);
        });
    };
}

Fibers::Coroutine PersonalizedAdsFormController::ShowForm() {
    // The dispatcher goes with its scene; it is made again here, on the main thread.
    EnsureDispatcher();
    const platform::ads::ConsentRequestParameters parameters{false};
    // Outdates every earlier flow: if flow 1 is waiting when this becomes 2, its loop ends and its
    // refresh and load answers are ignored.
    const int flow = ++currentFlow;
    formClosed = false;
    ConsentFormSdk::Current().RequestConsentInfoUpdate(
        parameters, Queued<std::optional<FormError>>(flow, &PersonalizedAdsFormController::HandleConsentInfoUpdated));
    // Clean-up for a fiber that exits, also when it is stopped midway. If a newer flow has taken
    // over, formClosed and the loading view are that flow's and stay untouched.
    std::function<void()> ended = [self = weak_from_this(), flow] {
        const auto controller = self.lock();
        if (!controller || controller->currentFlow != flow) return;
        controller->formClosed = true;
        controller->CloseLoadingView();
    };
    co_yield Fibers::Fiber::OnExit(std::move(ended));
    // A newer flow ends this one.
    while (!formClosed && currentFlow == flow) co_yield nullptr;
}

// The flag makes repeated calls harmless, so both the load answer and the exit clean-up can call
// it.
void PersonalizedAdsFormController::CloseLoadingView() {
    if (!loadingShown) return;
    loadingShown = false;
    loadingView->CloseLoadingView();
}

void PersonalizedAdsFormController::HandleConsentInfoUpdated(int flow, std::optional<FormError> error) {
    if (flow != currentFlow) return;
    if (error) {
        LogError("ErrorConsent", *error);
        formClosed = true;
        return;
    }
    // The fiber ended while the refresh was pending, so no form should come up any more.
    if (formClosed) return;
    // Checked again because the refresh may have changed the status to NotRequired.
    if (!ShouldShowForm()) {
        formClosed = true;
        return;
    }
    loadingShown = true;
    loadingView->ShowLoadingView();
    ConsentFormSdk::Current().LoadForm(
        Queued<FormPtr, std::optional<FormError>>(flow, &PersonalizedAdsFormController::HandleConsentFormLoaded));
}

void PersonalizedAdsFormController::HandleConsentFormLoaded(int flow, FormPtr form, std::optional<FormError> error) {
    if (flow != currentFlow) return;
    // Comes before the error check, so the loading view goes away on failure as well as on
    // success.
    CloseLoadingView();
    if (error) {
        LogError("ErrorForm", *error);
        formClosed = true;
        return;
    }
    // The flow was ended while the form loaded; the form is dropped unshown.
    if (formClosed) return;
    ConsentFormSdk::Current().Show(std::move(form),
                                   Queued<std::optional<FormError>>(flow, &PersonalizedAdsFormController::HandleConsentFormDismissed));
}

// Does not begin with the flow check, unlike the other handlers: an answer the player gave is
// stored and announced even if a newer flow has started. Only formClosed is kept for the current
// flow.
void PersonalizedAdsFormController::HandleConsentFormDismissed(int flow, std::optional<FormError> error) {
    if (error) {
        LogError("ErrorShow", *error);
    } else {
        // Only an answered form counts as shown: a player whose app died meanwhile is asked again.
        MarkFormAsShown();
        // Subscribers get the status as it stands after the answer, which may be false.
        consentChanged.Invoke(HasConsent());
    }
    if (flow == currentFlow) formClosed = true;
}

}  // namespace VantrelModules::IronsourceMediation
