#include "game/support/views/popup/PopupViewController.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "game/support/model/UnreadMessages.h"
#include "game/support/requests/ConversationRequests.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/SupportScreenViews.h"
#include "game/support/views/UserSupportViewControllerFactory.h"

#include <string>

namespace VantrelModules::UserSupport {

PopupViewController::PopupViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                         std::shared_ptr<IUnreadMessages> unreadMessages,
                                         std::shared_ptr<IConversationRequests> conversationRequests)
    : factory(std::move(factory)),
      unreadMessages(std::move(unreadMessages)),
      conversationRequests(std::move(conversationRequests)),
      popupFiber(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update)) {}

PopupViewController::~PopupViewController() = default;

bool PopupViewController::CanShowPopup() { return unreadMessages->GetNumberOfUnreadMessagesAvailableOnServer() > 0; }

void PopupViewController::ShowView() {
    isShowing = true;
    if (CanShowPopup()) {
        popupFiber->Start(ShowPopup(shared_from_this()));
        return;
    }
    isShowing = false;
    viewClosed();
}

void PopupViewController::Exit() {
    isShowing = false;
    viewClosed();
}

Fibers::Coroutine PopupViewController::ShowPopup(std::shared_ptr<PopupViewController> self) {
    const std::string rewardContext(kEngagementRewardContext);
    const bool hasReward = HasContextMessageQuery(self->unreadMessages).HasMessageWithContext(rewardContext);
    const bool hasAnswer = HasMessageWithDifferentContextQuery(self->unreadMessages).HasMessageWithDifferentContext(rewardContext);
    if (hasReward) {
        ViewControllerPtr claim = self->factory->CreateClaimEngagementRewardsViewController(rewardContext);
        claim->ShowView();
        while (claim->IsShowing()) co_yield nullptr;
    }
    if (!hasAnswer) {
        Fibers::FiberCtrl::Pool().Run(self->conversationRequests->SetRead());
        self->Exit();
        co_return;
    }
    ViewControllerPtr popup = self->factory->CreateNewMessagesPopupViewController();
    popup->ShowView();
    while (popup->IsShowing()) co_yield nullptr;
    self->Exit();
}

AvailableMessagesViewController::AvailableMessagesViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                                                 std::shared_ptr<IConversationsViewMediator> viewMediator)
    : factory(std::move(factory)), viewMediator(std::move(viewMediator)) {}

void AvailableMessagesViewController::ShowView() {
    IAvailableMessagesPopupView& shown = viewMediator->ShowAvailableMessagesView();
    view = HeldView<IAvailableMessagesPopupView>(shown);
    // The view's events keep the controller alive until the popup closes.
    std::shared_ptr<AvailableMessagesViewController> self = shared_from_this();
    viewEvents += shown.ConversationSelected().Subscribe([self] {
        auto keep = self;
        keep->OpenConversation();
    });
    viewEvents += shown.ClosedSelected().Subscribe([self] {
        auto keep = self;
        keep->Close();
    });
    isShowing = true;
}

void AvailableMessagesViewController::OpenConversation() {
    // One inbox at a time: it covers the popup until it closes.
    if (conversation || !isShowing) return;
    conversation = factory->CreateConversationViewController();
    std::weak_ptr<AvailableMessagesViewController> weak = weak_from_this();
    viewEvents += conversation->ViewClosed().Subscribe([weak] {
        if (auto self = weak.lock()) self->Close();
    });
    conversation->ShowView();
}

void AvailableMessagesViewController::Close() {
    if (!isShowing) return;
    isShowing = false;
    if (IAvailableMessagesPopupView* shown = view.Get()) shown->Close(0);
    view.Reset();
    std::shared_ptr<AvailableMessagesViewController> keep = shared_from_this();
    viewEvents.Clear();
    conversation.reset();
    viewClosed();
}

}  // namespace VantrelModules::UserSupport
