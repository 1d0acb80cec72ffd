/*
 * Runs each lives exchange screen as one coroutine: it shows a view from the asset model,
 * subscribes to its clicks and waits until a handler writes a result other than None into the
 * shared holder, which is also how the caller learns the outcome. Subscriptions are then dropped
 * before the view is closed, so no click reaches a finished screen. Cooldown countdowns and claims
 * run beside that coroutine in fibers of their own. Countdowns are stopped before closing, but a
 * send reward may play on afterwards and checks that its view is still usable before touching it.
 * The factory builds a new controller for every visit.
 */
#include "game/sidefeatures/livesexchange/flows/LivesExchangeControllers.h"

#include "core/fibers/FiberHelper.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeAnalytics.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViewPorts.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/viewframework/IView.h"
#include "ui/viewframework/IViewPresentation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::LivesExchange {

namespace {

// Fails loudly on a view that was not made: with "main view" as what, the message reads "The lives
// exchange's main view could not be made". The view is on show before its caller fills it in,
// which happens before the caller's first yield.
template <class View>
View& Shown(View* view, const LivesExchangeControllerServices& services, const char* what) {
    if (!view) throw std::runtime_error(std::string("The lives exchange's ") + what + " could not be made");
    services.viewPresentation->ShowView(view->FrameworkView());
    return *view;
}

// The first choice counts.
template <class Result>
void Choose(Fibers::EnumeratorResult<Result> holder, Result result) {
    if (holder.value() == Result::None) holder.Set(result);
}

// Polls once per resume. The holder is passed by value, yet its copies share one result, so a
// click handler's copy ends this loop. The result must be None on entry, or the screen closes at
// once.
template <class Result>
Fibers::Coroutine WaitForChoice(Fibers::EnumeratorResult<Result> holder) {
    while (holder.value() == Result::None) co_yield nullptr;
}

// Countdowns look at the clock only once per step, so an end can be noticed late: with 0.4 s left
// the label is updated, a full second passes, and only then does the view leave its cooldown
// state.
constexpr float kTimerStepSeconds = 1.0f;

}  // namespace

// Holds an engine reference instead of the raw pointer, so a destroyed object can be asked about
// later. A null object clears the check, and Alive() then answers true.
void ViewLiveness::Watch(engine::GameObject* object) {
    if (!object) {
        alive_ = nullptr;
        return;
    }
    alive_ = [ref = engine::Ref<engine::GameObject>(object)] { return ref.Get() != nullptr; };
}

bool ViewLiveness::Alive() const { return !alive_ || alive_(); }

// ---- main screen

Fibers::Coroutine LivesExchangeMainViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> holder) {
    ILivesExchangeMainView& view = Shown(services_.assetModel->CreateLivesExchangeMainView(), services_, "main view");
    ILivesExchangeManager& manager = *services_.manager;
    // The alert means a request can be made right now: the cooldown is over and the inbox has
    // room. These badges are set once, on opening, and do not follow later changes.
    if (!manager.IsRequestLivesCooldownActive() && !manager.IsLivesInboxFull()) view.RequestLivesNotification().DisplayAlert();
    else view.RequestLivesNotification().Hide();
    if (!manager.IsSendLivesCooldownActive()) view.SendLivesNotification().DisplayAlert();
    else view.SendLivesNotification().Hide();
    // Counts plain lives only; other items in the inbox do not show in the number.
    const int inbox = manager.GetItemAmountInInbox(std::string(kLife));
    if (inbox > 0) view.InboxNotification().DisplayNumber(inbox);
    else view.InboxNotification().Hide();

    engine::Subscriptions clicks;
    // The handlers capture the holder and not the controller, as a choice here only picks the next
    // screen.
    clicks += view.SendLivesClicked().Subscribe([holder] { Choose(holder, ClosingResult::SendLives); });
    clicks += view.RequestLivesClicked().Subscribe([holder] { Choose(holder, ClosingResult::RequestLives); });
    clicks += view.InboxClicked().Subscribe([holder] { Choose(holder, ClosingResult::Inbox); });
    clicks += view.CloseClicked().Subscribe([holder] { Choose(holder, ClosingResult::Dismiss); });
    {
        Fibers::Coroutine step = WaitForChoice(holder);
        co_yield std::move(step);
    }
    // Before CloseView, so that clicks made while the view goes away find no handler.
    clicks.Clear();
    view.CloseView(0);
}

// ---- request screen

bool LivesExchangeRequestLivesViewController::TryNormalState() {
    // Does not look at the cooldown; that is the caller's decision. With a full inbox the view is
    // left as it is.
    if (services_.manager->IsLivesInboxFull()) return false;
    view_->DisplayNormalState(isAskingForFavorBack_, services_.manager->GetCurrentClaimLifeType());
    return true;
}

// A full inbox wins over a running cooldown. Only the cooldown state needs the countdown, so the
// other two stop it.
void LivesExchangeRequestLivesViewController::Display() {
    ILivesExchangeManager& manager = *services_.manager;
    const bool cooldown = manager.IsRequestLivesCooldownActive();
    if (manager.IsLivesInboxFull()) {
        view_->DisplayInboxFullState();
        timerFiber_.Terminate();
    } else if (!cooldown) {
        TryNormalState();
        timerFiber_.Terminate();
    } else {
        view_->DisplayCooldownState();
        timerFiber_.Start(TimerLoop());
    }
}

// Asks the manager for the time left on every step instead of counting down itself, so late
// resumes do not add up to a wrong display.
Fibers::Coroutine LivesExchangeRequestLivesViewController::TimerLoop() {
    for (;;) {
        const runtime::util::TimeSpan left = services_.manager->GetRequestLivesCooldownTime();
        if (left.TotalMilliseconds() <= 0) {
            // The timer has run out even where the stored date is this very instant.
            TryNormalState();
            co_return;
        }
        view_->UpdateCooldownTimer(left);
        {
            Fibers::Coroutine step = Fibers::FiberHelper::Wait(kTimerStepSeconds);
            co_yield std::move(step);
        }
    }
}

void LivesExchangeRequestLivesViewController::RequestClicked() {
    ILivesExchangeManager& manager = *services_.manager;
    // The click handlers stay connected until the waiting coroutine resumes, so a click can still
    // arrive after a choice was made. The holder test keeps it from adding lives or replacing that
    // choice.
    if (manager.IsRequestLivesCooldownActive() || holder_.value() != ClosingResult::None) return;
    if (services_.analytics) services_.analytics->LogEvent(LivesExchangeLifeRequestedEvent());
    // Without a config the amount is 0, while the cooldown still starts and the screen still
    // closes with LivesRequested.
    manager.AddItemToInbox(std::string(kLife), services_.config ? services_.config->AmountOfLivesReceivedAfterRequest : 0,
                           isAskingForFavorBack_ ? ObtainType::SomeoneSentBack : ObtainType::SomeoneSent);
    manager.ActivateRequestLivesCooldown();
    holder_.Set(ClosingResult::LivesRequested);
}

Fibers::Coroutine LivesExchangeRequestLivesViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> holder) {
    // Kept as a member because RequestClicked both reads and sets it; it has to be in place before
    // the click is subscribed.
    holder_ = holder;
    view_ = &Shown(services_.assetModel->CreateLivesExchangeRequestLivesView(), services_, "request view");
    Display();
    engine::Subscriptions clicks;
    clicks += view_->RequestLivesClicked().Subscribe([this] { RequestClicked(); });
    clicks += view_->OpenInboxClicked().Subscribe([holder] { Choose(holder, ClosingResult::OpenInbox); });
    clicks += view_->CloseClicked().Subscribe([holder] { Choose(holder, ClosingResult::Dismiss); });
    {
        Fibers::Coroutine step = WaitForChoice(holder);
        co_yield std::move(step);
    }
    // TimerLoop writes to view_, so it must end before the view is closed.
    timerFiber_.Terminate();
    clicks.Clear();
    view_->CloseView(0);
}

// ---- request result screen

Fibers::Coroutine LivesExchangeRequestLivesResultViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> holder) {
    ILivesExchangeRequestLivesResultView& view = Shown(services_.assetModel->CreateLivesExchangeRequestLivesResultView(), services_, "result view");
    engine::Subscription close = view.CloseClicked().Subscribe([holder] { Choose(holder, ClosingResult::Dismiss); });
    {
        Fibers::Coroutine step = WaitForChoice(holder);
        co_yield std::move(step);
    }
    // Done by hand: the subscription's own destructor would run only after CloseView.
    close.Unsubscribe();
    view.CloseView(0);
}

// ---- send screen

int LivesExchangeSendLivesViewController::Required() {
    // 0 stands for no usable reward, and the progress bar then gets 0 as its goal.
    const auto reward = services_.manager->GetCurrentSendLivesReward();
    return reward && reward->IsUsable() ? reward->RequiredLivesSentAmount : 0;
}

// When turning the cooldown on, the manager's cooldown must already run: TimerLoop reads the time
// left first and goes straight back to the normal state if there is none.
void LivesExchangeSendLivesViewController::ShowCooldown(bool active) {
    if (active) {
        view_->DisplayCooldownState();
        timerFiber_.Start(TimerLoop());
    } else {
        view_->DisplayNormalState();
        timerFiber_.Terminate();
    }
}

Fibers::Coroutine LivesExchangeSendLivesViewController::TimerLoop() {
    for (;;) {
        const runtime::util::TimeSpan left = services_.manager->GetSendLivesCooldownTime();
        if (left.TotalMilliseconds() <= 0) {
            // Sets the state directly, since ShowCooldown(false) would terminate the fiber this
            // loop is running in.
            view_->DisplayNormalState();
            co_return;
        }
        view_->UpdateTimer(left);
        {
            Fibers::Coroutine step = Fibers::FiberHelper::Wait(kTimerStepSeconds);
            co_yield std::move(step);
        }
    }
}

// Pays the current reward once enough lives were sent, then shows the next one. Safe to start at
// any time, as it ends without effect while the goal is not reached.
Fibers::Coroutine LivesExchangeSendLivesViewController::ClaimReward() {
    ILivesExchangeManager& manager = *services_.manager;
    const auto reward = manager.GetCurrentSendLivesReward();
    // Without a usable reward there is nothing to earn: sending still counts nothing up.
    if (!reward || !reward->IsUsable() || manager.GetSendLivesProgression() < reward->RequiredLivesSentAmount) co_return;
    if (!closed_ && viewAlive_.Alive()) view_->HideRewardBubble();
    // Progress and index move on before the items are added and before the first yield, so another
    // run during the presentation cannot pay this reward again. Progress restarts at 0 with no
    // carry-over: 6 sent for a goal of 5 leaves 0, not 1.
    manager.SetSendLivesProgression(0);
    manager.SetSendLivesRewardIndex(manager.GetSendLivesRewardIndex() + 1);
    // The items are added before the presentation, which therefore only shows them; cutting it
    // short loses nothing.
    for (const game::ItemAmount& item : reward->Items)
        services_.inventory->Add(item.ItemId, item.Amount, std::string(LivesExchangeAnalyticsConstants::SEND_LIVES_REWARD_CLAIMED));
    if (services_.rewardFlow) {
        Fibers::Coroutine step = services_.rewardFlow->Run(reward->Items);
        co_yield std::move(step);
    }
    // Checked again because the player may have closed the view, or the scene destroyed it, while
    // the presentation ran.
    if (closed_ || !viewAlive_.Alive()) co_return;
    const auto next = manager.GetCurrentSendLivesReward();
    view_->SetProgressBar(0, next && next->IsUsable() ? next->RequiredLivesSentAmount : 0);
    view_->SetRewardItems(next ? next->Items : std::vector<game::ItemAmount>{});
}

// Sending leaves the view open, unlike a request; it only changes the result that closing will
// give.
void LivesExchangeSendLivesViewController::SendClicked() {
    ILivesExchangeManager& manager = *services_.manager;
    if (manager.IsSendLivesCooldownActive()) return;
    if (services_.analytics) services_.analytics->LogEvent(LivesExchangeLifeSentEvent());
    manager.ActivateSendLivesCooldown();
    manager.SetSendLivesProgression(manager.GetSendLivesProgression() + 1);
    ShowCooldown(true);
    // Drawn before ClaimReward can reset the count: with a goal of 3 and 2 already sent, the bar
    // gets 3 of 3 first and returns to 0 only after the reward.
    view_->SetProgressBar(manager.GetSendLivesProgression(), Required());
    didSendLives_ = true;
    rewardFiber_.Start(ClaimReward());
}

Fibers::Coroutine LivesExchangeSendLivesViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> holder) {
    view_ = &Shown(services_.assetModel->CreateLivesExchangeSendLivesView(), services_, "send view");
    // The watch and closed_ must be set before ClaimReward starts below, as it decides by them
    // whether it may touch the view.
    viewAlive_.Watch(view_->FrameworkView().gameObject());
    closed_ = false;
    ILivesExchangeManager& manager = *services_.manager;
    view_->Initialize(manager.GetCurrentSendLivesReward(), manager.GetSendLivesProgression());
    ShowCooldown(manager.IsSendLivesCooldownActive());
    // A reward earned on an earlier visit and not yet paid is paid now.
    rewardFiber_.Start(ClaimReward());
    engine::Subscriptions clicks;
    clicks += view_->SendLivesClicked().Subscribe([this] { SendClicked(); });
    // Captures this to read didSendLives_ at the moment of the click, not at subscription.
    clicks += view_->CloseClicked().Subscribe([this, holder] { Choose(holder, didSendLives_ ? ClosingResult::DismissWithLivesSent : ClosingResult::Dismiss); });
    {
        Fibers::Coroutine step = WaitForChoice(holder);
        co_yield std::move(step);
    }
    timerFiber_.Terminate();
    clicks.Clear();
    // rewardFiber_ is left running on purpose of the presentation; this flag, set before
    // CloseView, keeps it off the view from here on.
    closed_ = true;
    view_->CloseView(0);
}

// ---- inbox

void LivesExchangeInboxViewController::ClaimClicked(int entry) {
    if (isInputBlocked_) return;
    const auto& entries = view_->List().Entries();
    if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
    const LivesExchangeInboxItemData& data = entries[static_cast<std::size_t>(entry)].data;
    // Only plain lives are refused when lives are full; other items can still be claimed.
    if (data.Item == kLife && services_.manager->HasFullLives()) return;
    // An entry emptied while the view is open stays listed: it has nothing left to use.
    if (data.Amount < 1 || services_.manager->GetItemAmountInInbox(std::string(kLife)) <= 0) return;
    claimFiber_.Start(Claim(entry));
}

Fibers::Coroutine LivesExchangeInboxViewController::Claim(int entry) {
    // Until the claim ends this turns away further claims and the close button, and keeps
    // inventory changes from enabling the claim buttons again.
    isInputBlocked_ = true;
    view_->DisableAllClaimButtons();
    // A copy, so that item, type and position stay valid across the inbox change and the yield
    // below, whatever happens to the list meanwhile.
    const LivesExchangeInboxEntry chosen = view_->List().Entries()[static_cast<std::size_t>(entry)];
    // One unit per click: an entry of 3 lives takes three claims. It leaves the inbox before it
    // reaches the inventory.
    services_.manager->UseInboxItem(chosen.data.Item, 1, chosen.data.Type);
    // A plain life is paid out as the life type the manager currently names, so the item received
    // can differ from the one listed.
    const std::string claimed = chosen.data.Item == kLife ? services_.manager->GetCurrentClaimLifeType() : chosen.data.Item;
    // The flow adds the item to the inventory itself; the other branch does so only when there is
    // no flow, so it is added once either way.
    if (services_.quickRewardFlow) {
        Fibers::Coroutine step = services_.quickRewardFlow->Run(game::ItemAmount{claimed, 1}, chosen.iconPosition);
        co_yield std::move(step);
    }
    else services_.inventory->Add(claimed, 1, std::string(LivesExchangeAnalyticsConstants::INBOX_ITEM_CLAIMED));
    isInputBlocked_ = false;
    // The scene may have destroyed the view while the flow ran.
    if (viewAlive_.Alive()) view_->TryToEnableAllClaimButtons();
}

Fibers::Coroutine LivesExchangeInboxViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> holder) {
    view_ = &Shown(services_.assetModel->CreateLivesExchangeInboxView(), services_, "inbox view");
    viewAlive_.Watch(view_->FrameworkView().gameObject());
    ILivesExchangeManager& manager = *services_.manager;
    view_->Initialize(services_.displayHelper);
    view_->UpdateTitleLabel(manager.HasFullLives());
    view_->InitializeInboxItemList(manager.GetAllInboxItems());
    engine::Subscriptions subscriptions;
    subscriptions += services_.inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        if (!change || (change->Item.ToString() != kLife && change->Item.ToString() != kTournamentLife)) return;
        view_->UpdateTitleLabel(services_.manager->HasFullLives());
        // A claim's own inventory change can arrive here while it still runs; Claim enables the
        // buttons itself when it ends.
        if (!isInputBlocked_) view_->TryToEnableAllClaimButtons();
    });
    subscriptions += manager.InboxItemChanged().Subscribe([this](const LivesExchangeInboxItemData& data) { view_->OnInboxItemChanged(data); });
    subscriptions += view_->ClaimItemClicked().Subscribe([this](int entry) { ClaimClicked(entry); });
    subscriptions += view_->CloseClicked().Subscribe([this, holder] {
        if (!isInputBlocked_) Choose(holder, ClosingResult::Dismiss);
    });
    {
        Fibers::Coroutine step = WaitForChoice(holder);
        co_yield std::move(step);
    }
    // The inventory and the manager are shared services that go on raising events, and these
    // handlers would then call into a closed view.
    subscriptions.Clear();
    view_->CloseView(0);
}

// ---- tutorial

Fibers::Coroutine LivesExchangeTutorialViewController::ShowView(Fibers::EnumeratorResult<ClosingResult> holder) {
    ILivesExchangeTutorialView& view = Shown(services_.assetModel->CreateLivesExchangeTutorialView(), services_, "tutorial view");
    engine::Subscription close = view.CloseClicked().Subscribe([holder] { Choose(holder, ClosingResult::Dismiss); });
    {
        Fibers::Coroutine step = WaitForChoice(holder);
        co_yield std::move(step);
    }
    close.Unsubscribe();
    view.CloseView(0);
}

// ---- factory

LivesExchangeControllersFactory::LivesExchangeControllersFactory(LivesExchangeControllerServices services) : services_(std::move(services)) {
    // Tests the members, because the parameter has been moved from. The config, both reward flows
    // and the analytics may be null; the controllers check those before use.
    if (!services_.assetModel || !services_.viewPresentation || !services_.manager || !services_.inventory)
        throw std::invalid_argument("LivesExchangeControllersFactory needs the asset model, the view presentation, the manager and the inventory");
}

std::shared_ptr<LivesExchangeMainViewController> LivesExchangeControllersFactory::CreateLivesExchangeMainViewController() {
    return std::make_shared<LivesExchangeMainViewController>(services_);
}

std::shared_ptr<LivesExchangeSendLivesViewController> LivesExchangeControllersFactory::CreateLivesExchangeSendLivesViewController() {
    // A use count of 1 means only this list still holds the controller. One that still presents a
    // reward stays, since destroying it would destroy the fiber too. The sweep runs only here, so
    // a finished controller remains until the next one is made.
    std::erase_if(sendControllers_, [](const auto& controller) { return controller.use_count() == 1 && !controller->IsPresentingReward(); });
    auto controller = std::make_shared<LivesExchangeSendLivesViewController>(services_);
    sendControllers_.push_back(controller);
    return controller;
}

std::shared_ptr<LivesExchangeRequestLivesViewController> LivesExchangeControllersFactory::CreateLivesExchangeRequestLivesViewController(
    bool isAskingForFavorBack) {
    // A new controller per visit, so no result, view or timer is left over from an earlier one.
    return std::make_shared<LivesExchangeRequestLivesViewController>(services_, isAskingForFavorBack);
}

std::shared_ptr<LivesExchangeRequestLivesResultViewController> LivesExchangeControllersFactory::CreateLivesExchangeRequestLivesResultViewController() {
    return std::make_shared<LivesExchangeRequestLivesResultViewController>(services_);
}

std::shared_ptr<LivesExchangeInboxViewController> LivesExchangeControllersFactory::CreateLivesExchangeInboxViewController() {
    return std::make_shared<LivesExchangeInboxViewController>(services_);
}

std::shared_ptr<LivesExchangeTutorialViewController> LivesExchangeControllersFactory::CreateLivesExchangeTutorialViewController() {
    return std::make_shared<LivesExchangeTutorialViewController>(services_);
}

}  // namespace VantrelModules::LivesExchange
