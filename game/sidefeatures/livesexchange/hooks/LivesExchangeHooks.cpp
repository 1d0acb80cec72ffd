/*
 * Ties three places in the game's interface to the exchange flows. A broadcaster finds its parts
 * in Awake, and two of them turn a button message into an event; the matching handler subscribes
 * in InitializeComponent, starts flows on its fibers and lets go in TeardownComponent. The manager
 * supplies the cooldown, the inbox count and the life type to claim, while the inventory tells
 * whether a life of that type is there. Broadcasters are kept as Refs and tested again before
 * later use, since the object may be gone by then.
 */
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeHooks.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/sidefeatures/livesexchange/flows/LivesExchangeFlows.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeParts.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>
#include <stdexcept>

namespace VantrelModules::LivesExchange {

namespace {

// The pause between two looks at the send cooldown, so the badge can lag behind a change by about
// this long.
constexpr float kBadgeSeconds = 1.0f;

template <class T>
T* OnSelfOrAbove(const engine::Component& owner) {
    return owner.gameObject()->GetComponentInParent<T>();
}

// A button on the broadcaster's own object that the template left unwired sends to the broadcaster.
void BindOwnButton(engine::Component& owner, const char* method) {
    auto* button = owner.gameObject()->GetComponent<OmbrelUI::UIButton>();
    // Wiring set in the template wins: a button with a receiver is left alone, and below a method
    // name already given is kept. The name passed in has to match the one the broadcaster
    // registered with OnMessage, or the click reaches nothing.
    if (!button || button->receiver) return;
    button->receiver = owner.gameObject();
    if (button->methodName.empty()) button->methodName = method;
}

// Dereferences the inventory, which Require does not check. Only handlers whose constructors test
// the inventory themselves may call this; the inbox button handler does neither.
bool HasLifeToClaim(const LivesExchangeHookServices& services) {
    return services.inventory->GetAmount(services.manager->GetCurrentClaimLifeType()) >= 1;
}

void Require(const LivesExchangeHookServices& services, const char* who) {
    if (!services.flows || !services.manager) throw std::invalid_argument(std::string(who) + " needs the flows factory and the manager");
}

}  // namespace

// ---- broadcasters

void LivesOverlayLifecycleBroadcaster::Awake() {
    // A reference already set is kept, and the search runs only for an empty one. The parts are
    // looked up before the base Awake, so whatever that sets going finds them in place.
    if (!livesOverlay) livesOverlay = OnSelfOrAbove<widgets::LivesOverlay>(*this);
    viewparts::Find(badge, *this, "LivesExchangeBadge");
    widgets::LifecycleBroadcaster::Awake();
}

MainMapInboxButtonLifecycleBroadcaster::MainMapInboxButtonLifecycleBroadcaster() { OnMessage("ButtonClicked", [this] { ButtonClicked(); }); }

void MainMapInboxButtonLifecycleBroadcaster::Awake() {
    viewparts::Find(badge, *this, "LivesExchangeBadge");
    BindOwnButton(*this, "ButtonClicked");
    widgets::LifecycleBroadcaster::Awake();
}

NoMoreLivesViewLifecycleBroadcaster::NoMoreLivesViewLifecycleBroadcaster() {
    OnMessage("LivesExchangeButtonClicked", [this] { LivesExchangeButtonClicked(); });
}

void NoMoreLivesViewLifecycleBroadcaster::Awake() {
    if (!noMoreLivesView) noMoreLivesView = OnSelfOrAbove<OmbrelUI::UIView>(*this);
    BindOwnButton(*this, "LivesExchangeButtonClicked");
    widgets::LifecycleBroadcaster::Awake();
}

// ---- lives overlay

LivesOverlayLifecycleHandler::LivesOverlayLifecycleHandler(LivesExchangeHookServices services)
    : ComponentLifecycleHandler(widgets::InitializationTiming::EnableDisable), services_(std::move(services)) {
    Require(services_, "LivesOverlayLifecycleHandler");
    if (!services_.inventory) throw std::invalid_argument("LivesOverlayLifecycleHandler needs the inventory");
}

// Has no end of its own and runs until TeardownComponent terminates its fiber. The badge is tested
// on each round because it may be missing or vanish while the loop waits.
Fibers::Coroutine LivesOverlayLifecycleHandler::BadgeLoop(engine::Ref<LivesExchangeNotificationBadge> badge) {
    for (;;) {
        if (badge) {
            if (services_.manager->IsSendLivesCooldownActive()) badge->Hide();
            else badge->DisplayAlert();
        }
        // Outside the badge test on purpose of control flow: without a wait on every round, a
        // missing badge would make the loop spin and never give control back.
        Fibers::Coroutine wait = Fibers::FiberHelper::WaitForRealtime(kBadgeSeconds);
        co_yield std::move(wait);
    }
}

void LivesOverlayLifecycleHandler::LifeButtonClicked() {
    // With 0 lives of the current claim type the click does nothing; from 1 on it opens the main
    // screen.
    if (!HasLifeToClaim(services_)) return;
    mainFlowFiber_.Start(services_.flows->CreateLivesExchangeMainFlow()->Run());
}

void LivesOverlayLifecycleHandler::InitializeComponent(LivesOverlayLifecycleBroadcaster* broadcaster) {
    // Started before the overlay is tested, so a broadcaster without an overlay still has its
    // badge kept up to date.
    badgeFiber_.Start(BadgeLoop(broadcaster->badge));
    // Dropping the old subscriptions first keeps a repeated initialization from handling one click
    // twice.
    subscriptions_.Clear();
    widgets::LivesOverlay* overlay = broadcaster->livesOverlay.Get();
    if (!overlay) return;
    subscriptions_ += overlay->OnLifeButtonClicked().Subscribe([this] { LifeButtonClicked(); });
    if (auto* bar = dynamic_cast<storeviews::LifeBar*>(overlay->lifeBar.Get())) {
        subscriptions_ += bar->OnLifeTypeChanged().Subscribe([this](const economy::InventoryItem& type) {
            // Only the two kinds of lives can be claimed; any other item shown leaves the type as it was.
            if (type.ToString() == kLife || type.ToString() == kTournamentLife) services_.manager->SetCurrentClaimLifeType(type.ToString());
        });
    }
}

// Stops the badge loop and the event handling but does not terminate mainFlowFiber_, so teardown
// itself does not cut off an exchange opened from the overlay.
void LivesOverlayLifecycleHandler::TeardownComponent(LivesOverlayLifecycleBroadcaster*) {
    badgeFiber_.Terminate();
    subscriptions_.Clear();
}

// ---- main map inbox button

MainMapInboxButtonLifecycleHandler::MainMapInboxButtonLifecycleHandler(LivesExchangeHookServices services)
    : ComponentLifecycleHandler(widgets::InitializationTiming::EnableDisable), services_(std::move(services)) {
    Require(services_, "MainMapInboxButtonLifecycleHandler");
}

// Counts only kLife items: 0 hides the badge, 3 shows the number 3. It works on broadcaster_, so
// InitializeComponent has to store that before its first call.
void MainMapInboxButtonLifecycleHandler::UpdateBadge() {
    MainMapInboxButtonLifecycleBroadcaster* broadcaster = broadcaster_.Get();
    if (!broadcaster || !broadcaster->badge) return;
    const int lives = services_.manager->GetItemAmountInInbox(std::string(kLife));
    if (lives < 1) broadcaster->badge->Hide();
    else broadcaster->badge->DisplayNumber(lives);
}

void MainMapInboxButtonLifecycleHandler::InitializeComponent(MainMapInboxButtonLifecycleBroadcaster* broadcaster) {
    broadcaster_ = broadcaster;
    UpdateBadge();
    subscriptions_.Clear();
    // The changed item is ignored; any change leads to a full recount, so the badge cannot drift
    // from the inbox.
    subscriptions_ += services_.manager->InboxItemChanged().Subscribe([this](const LivesExchangeInboxItemData&) { UpdateBadge(); });
    // Passing false makes the inbox the last screen: closing it ends the flow without opening the
    // exchange's main screen.
    subscriptions_ += broadcaster->ButtonClickedEvent().Subscribe(
        [this] { inboxFlowFiber_.Start(services_.flows->CreateLivesExchangeInboxFlow(false)->Run()); });
}

void MainMapInboxButtonLifecycleHandler::TeardownComponent(MainMapInboxButtonLifecycleBroadcaster*) { subscriptions_.Clear(); }

// ---- no more lives view

NoMoreLivesViewLifecycleHandler::NoMoreLivesViewLifecycleHandler(LivesExchangeHookServices services)
    : ComponentLifecycleHandler(widgets::InitializationTiming::EnableDisable), services_(std::move(services)) {
    Require(services_, "NoMoreLivesViewLifecycleHandler");
    if (!services_.inventory) throw std::invalid_argument("NoMoreLivesViewLifecycleHandler needs the inventory");
}

// An inbox with no kLife items leads to asking for lives, one with 1 or more leads to the inbox
// itself. Both flows get false for returning to main, so they end back at the no-more-lives view.
Fibers::Coroutine NoMoreLivesViewLifecycleHandler::OpenExchange() {
    const bool inboxEmpty = services_.manager->GetItemAmountInInbox(std::string(kLife)) < 1;
    std::shared_ptr<LivesExchangeFlow> flow =
        inboxEmpty ? services_.flows->CreateLivesExchangeRequestLivesFlow(false, false) : services_.flows->CreateLivesExchangeInboxFlow(false);
    Fibers::Coroutine run = flow->Run();
    co_yield std::move(run);
    // Checked after the flow, because a life may have been gained during it. Still without one,
    // the view stays open and the player can choose again.
    if (!HasLifeToClaim(services_)) co_return;
    // Looked up only now, since the broadcaster or its view may have gone while the flow was on
    // screen. The IsClosing test below avoids closing the view twice.
    NoMoreLivesViewLifecycleBroadcaster* broadcaster = broadcaster_.Get();
    OmbrelUI::UIView* view = broadcaster ? broadcaster->noMoreLivesView.Get() : nullptr;
    if (view && !view->IsClosing()) view->Close(std::any(1));
}

void NoMoreLivesViewLifecycleHandler::InitializeComponent(NoMoreLivesViewLifecycleBroadcaster* broadcaster) {
    broadcaster_ = broadcaster;
    clicked_ = broadcaster->LivesExchangeButtonClickedEvent().Subscribe([this] { fiber_.Start(OpenExchange()); });
}

void NoMoreLivesViewLifecycleHandler::TeardownComponent(NoMoreLivesViewLifecycleBroadcaster*) {
    // Unlike the other two handlers, this one ends its running flow too, so the rest of
    // OpenExchange does not run after teardown.
    fiber_.Terminate();
    clicked_.Unsubscribe();
}

// Covers the broadcasters only; the handlers are plain objects that LivesExchangeSystemComposer
// makes.
void RegisterLivesExchangeHookComponents(engine::ComponentRegistry& registry) {
    registry.Describe<LivesOverlayLifecycleBroadcaster>();
    registry.Describe<MainMapInboxButtonLifecycleBroadcaster>();
    registry.Describe<NoMoreLivesViewLifecycleBroadcaster>();
}

}  // namespace VantrelModules::LivesExchange
