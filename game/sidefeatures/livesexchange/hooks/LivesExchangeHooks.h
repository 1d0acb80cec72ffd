// Where the lives exchange opens from other screens: a broadcaster placed in the lives overlay,
// the main map's inbox button and the no-more-lives view, and the handler the composition makes
// for each, active while the broadcaster's object is enabled. Each handler runs at most one flow
// at a time, on a fiber of its own.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeWidgets.h"

#include <memory>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace economy {
class IInventoryManager;
}
namespace widgets {
class LivesOverlay;
}
namespace OmbrelUI {
class UIView;
}

namespace VantrelModules::LivesExchange {

class ILivesExchangeFlowsFactory;
class ILivesExchangeManager;

// Parts: the overlay on its own object (or above it) and the badge "LivesExchangeBadge" under it.
class LivesOverlayLifecycleBroadcaster final : public widgets::LifecycleBroadcaster {
public:
    static constexpr std::string_view ClassName = "LivesOverlayLifecycleBroadcaster";
    engine::Ref<widgets::LivesOverlay> livesOverlay;
    engine::Ref<LivesExchangeNotificationBadge> badge;

protected:
    void Awake() override;
};

// Parts: the badge "LivesExchangeBadge" under it. Its button sends "ButtonClicked".
class MainMapInboxButtonLifecycleBroadcaster final : public widgets::LifecycleBroadcaster, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "MainMapInboxButtonLifecycleBroadcaster";
    MainMapInboxButtonLifecycleBroadcaster();
    engine::Ref<LivesExchangeNotificationBadge> badge;
    engine::EventView<> ButtonClickedEvent() { return buttonClicked_; }
    void ButtonClicked() { buttonClicked_(); }

protected:
    void Awake() override;

private:
    engine::Event<> buttonClicked_;
};

// Parts: the no-more-lives view on its own object or above it. Its button sends "LivesExchangeButtonClicked".
class NoMoreLivesViewLifecycleBroadcaster final : public widgets::LifecycleBroadcaster, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "NoMoreLivesViewLifecycleBroadcaster";
    NoMoreLivesViewLifecycleBroadcaster();
    engine::Ref<OmbrelUI::UIView> noMoreLivesView;
    engine::EventView<> LivesExchangeButtonClickedEvent() { return clicked_; }
    void LivesExchangeButtonClicked() { clicked_(); }

protected:
    void Awake() override;

private:
    engine::Event<> clicked_;
};

struct LivesExchangeHookServices {
    std::shared_ptr<ILivesExchangeFlowsFactory> flows;
    std::shared_ptr<ILivesExchangeManager> manager;
    std::shared_ptr<economy::IInventoryManager> inventory;
};

class LivesOverlayLifecycleHandler final : public widgets::ComponentLifecycleHandler<LivesOverlayLifecycleBroadcaster> {
public:
    explicit LivesOverlayLifecycleHandler(LivesExchangeHookServices services);

protected:
    void InitializeComponent(LivesOverlayLifecycleBroadcaster* broadcaster) override;
    void TeardownComponent(LivesOverlayLifecycleBroadcaster* broadcaster) override;

private:
    Fibers::Coroutine BadgeLoop(engine::Ref<LivesExchangeNotificationBadge> badge);
    void LifeButtonClicked();

    LivesExchangeHookServices services_;
    engine::Subscriptions subscriptions_;
    Fibers::Fiber mainFlowFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber badgeFiber_{Fibers::FiberBucket::Update};
};

class MainMapInboxButtonLifecycleHandler final : public widgets::ComponentLifecycleHandler<MainMapInboxButtonLifecycleBroadcaster> {
public:
    explicit MainMapInboxButtonLifecycleHandler(LivesExchangeHookServices services);

protected:
    void InitializeComponent(MainMapInboxButtonLifecycleBroadcaster* broadcaster) override;
    void TeardownComponent(MainMapInboxButtonLifecycleBroadcaster* broadcaster) override;

private:
    void UpdateBadge();

    LivesExchangeHookServices services_;
    engine::Ref<MainMapInboxButtonLifecycleBroadcaster> broadcaster_;
    engine::Subscriptions subscriptions_;
    Fibers::Fiber inboxFlowFiber_{Fibers::FiberBucket::Update};
};

class NoMoreLivesViewLifecycleHandler final : public widgets::ComponentLifecycleHandler<NoMoreLivesViewLifecycleBroadcaster> {
public:
    explicit NoMoreLivesViewLifecycleHandler(LivesExchangeHookServices services);

protected:
    void InitializeComponent(NoMoreLivesViewLifecycleBroadcaster* broadcaster) override;
    void TeardownComponent(NoMoreLivesViewLifecycleBroadcaster* broadcaster) override;

private:
    Fibers::Coroutine OpenExchange();

    LivesExchangeHookServices services_;
    engine::Ref<NoMoreLivesViewLifecycleBroadcaster> broadcaster_;
    engine::Subscription clicked_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

void RegisterLivesExchangeHookComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::LivesExchange
