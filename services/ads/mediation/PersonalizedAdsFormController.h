// The personalised-ads consent form: refreshed, loaded under a loading view and shown before the
// first mediated ad and from the settings screen. The consent-form SDK answers on threads of its
// own; its callbacks only queue work, which the main-thread dispatcher runs.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "platform/ads/ConsentFormSdk.h"
#include "services/ads/mediation/IronsourceData.h"

namespace engine {
class GameObject;
}
namespace VantrelModules::VantrelPrefs {
class ILocalStorageString;
}
namespace VantrelModules::AppTracking {
class ITrackingStatus;
}

namespace VantrelModules::IronsourceMediation {

class IPersonalizedAdsFormController {
public:
    virtual ~IPersonalizedAdsFormController() = default;
    // One form flow, to its end; the controller outlives it (the composition holds it).
    [[nodiscard]] virtual Fibers::Coroutine ShowForm() = 0;
    // The flag reads "1".
    virtual bool HasShownFormBefore() = 0;
    // False only while the consent status is "not required".
    virtual bool ShouldShowForm() = 0;
    // Whether ads may be personalised: consent is not required or was given.
    virtual bool HasConsent() = 0;
    // Raised with HasConsent() each time the player has answered the form.
    virtual engine::EventView<bool> ConsentChanged() = 0;
};

// Work handed over from other threads. The lock is held for one append or one removal, never
// while an action runs.
class MainThreadQueue {
public:
    void QueueOnMainThread(std::function<void()> action);
    // Runs every queued action, those that running ones queue included.
    void RunQueued();

private:
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    std::atomic<std::size_t> queued{0};  // the queue's length, written under the lock
};

// Runs the queue every frame. Made on the main thread only, by the form controller, before
// anything is queued.
class MainThreadDispatcher final : public engine::Behaviour {
public:
    void SetQueue(std::shared_ptr<MainThreadQueue> value) { queue = std::move(value); }
    void Update() override {
        if (queue) queue->RunQueued();
    }

private:
    std::shared_ptr<MainThreadQueue> queue;
};

class PersonalizedAdsFormController final : public IPersonalizedAdsFormController,
                                            public std::enable_shared_from_this<PersonalizedAdsFormController> {
public:
    static constexpr const char* kShownValue = "1";

    // Call on the main thread: it makes the dispatcher.
    PersonalizedAdsFormController(std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorageString,
                                  std::shared_ptr<ILoadingView> loadingView,
                                  std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus);

    Fibers::Coroutine ShowForm() override;
    bool HasShownFormBefore() override;
    bool ShouldShowForm() override;
    bool HasConsent() override;
    engine::EventView<bool> ConsentChanged() override { return consentChanged; }

    void MarkFormAsShown();
    // The dispatcher's object, none once its scene went.
    engine::GameObject* DispatcherObject() const { return dispatcherObject.Get(); }

private:
    using FormPtr = std::shared_ptr<platform::ads::ConsentForm>;
    // Each flow has its own number, so that answers for a flow that was ended do nothing.
    void HandleConsentInfoUpdated(int flow, std::optional<platform::ads::FormError> error);
    void HandleConsentFormLoaded(int flow, FormPtr form, std::optional<platform::ads::FormError> error);
    void HandleConsentFormDismissed(int flow, std::optional<platform::ads::FormError> error);
    void EnsureDispatcher();
    void CloseLoadingView();
    // What an SDK callback does: queue the handler, on whatever thread it runs.
    template <class... A, class H>
    std::function<void(A...)> Queued(int flow, H handler);

    std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorageString;
    std::shared_ptr<ILoadingView> loadingView;
    std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus;
    std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
    engine::Ref<engine::GameObject> dispatcherObject;
    engine::Event<bool> consentChanged;
    int currentFlow = 0;
    bool formClosed = true;
    bool loadingShown = false;
};

}  // namespace VantrelModules::IronsourceMediation
