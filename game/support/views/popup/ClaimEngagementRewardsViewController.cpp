/*
 * Claims the rewards attached to one context's unread messages and ends with ViewClosed. ShowView
 * picks the messages and shows the first one's text; the view's claim event starts a routine that
 * sends one request per message, gathering items and errors. One claimed item is enough for the
 * success path, otherwise an alert is shown, and both paths meet in EndFlow.
 */
#include "game/support/views/popup/ClaimEngagementRewardsViewController.h"

#include "core/fibers/FiberCtrl.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/UnreadMessages.h"
#include "game/support/requests/CloudRequests.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/SupportScreenViews.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace VantrelModules::UserSupport {

using Localization::L;

ClaimEngagementRewardsViewController::ClaimEngagementRewardsViewController(
    std::shared_ptr<IUnreadMessages> unreadMessages, std::shared_ptr<IConversationsViewMediator> viewMediator,
    std::shared_ptr<IAttachmentsListener> attachmentsListener, std::shared_ptr<ICloudRequestFactory> requestFactory,
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController, std::string context)
    : unreadMessages(std::move(unreadMessages)),
      viewMediator(std::move(viewMediator)),
      attachmentsListener(std::move(attachmentsListener)),
      requestFactory(std::move(requestFactory)),
      spinnerViewController(std::move(spinnerViewController)),
      context(std::move(context)) {}

void ClaimEngagementRewardsViewController::ShowView() {
    rewards.clear();
    // Kept in a member, so the claim later covers the messages chosen here and not ones that
    // arrive while the popup is open.
    messages = ContextMessagesQuery(unreadMessages).GetMessagesWithContext(context);
    if (messages.empty()) {
        isShowing = false;
        // Raised before ShowView returns, so a caller must subscribe to ViewClosed before calling
        // it or it misses the end of an empty flow.
        viewClosed();
        return;
    }
    const std::string text = messages.front()->GetTranslatedMessageBodyOrDefault().value_or("");
    IClaimEngagementRewardsView& shown = viewMediator->ShowClaimEngagementRewards();
    view = HeldView<IClaimEngagementRewardsView>(shown);
    shown.Initialize(text);
    std::shared_ptr<ClaimEngagementRewardsViewController> self = shared_from_this();
    viewEvents += shown.Claim().Subscribe([self] {
        auto keep = self;
        keep->StartClaim();
    });
    isShowing = true;
}

void ClaimEngagementRewardsViewController::StartClaim() {
    // The view lets the player claim once; a view without that guard must not send twice either.
    if (claiming) return;
    // Reset in EndFlow alone: a failed claim ends the whole flow rather than letting the player
    // press again.
    claiming = true;
    Fibers::FiberCtrl::Pool().Run(ClaimRoutine(shared_from_this()));
}

Fibers::Coroutine ClaimEngagementRewardsViewController::ClaimRoutine(std::shared_ptr<ClaimEngagementRewardsViewController> self) {
    // SendClaims is a coroutine and returns no values, so it fills these two shared lists, which
    // are read once it has finished.
    auto items = std::make_shared<std::vector<game::ItemAmount>>();
    auto errors = std::make_shared<std::vector<std::string>>();
    co_yield SendClaims(self, items, errors);
    // If the first of two messages yields two items and the second an error, the player gets the
    // two items and the error is not shown.
    if (!items->empty()) {
        co_yield Success(self, *items);
    } else {
        co_yield Failure(self, *errors);
    }
}

Fibers::Coroutine ClaimEngagementRewardsViewController::SendClaims(std::shared_ptr<ClaimEngagementRewardsViewController> self,
                                                                  std::shared_ptr<std::vector<game::ItemAmount>> items,
                                                                  std::shared_ptr<std::vector<std::string>> errors) {
    auto spinner = self->spinnerViewController;
    OmbrelUI::IUIView* spinnerView = spinner ? spinner->ShowSpinnerView(std::string()) : nullptr;
    Fibers::OnExitHandler close = [spinner, spinnerView] {
        if (spinner) spinner->CloseSpinnerView(spinnerView);
    };
    // Registered before the first request, so the spinner is also closed when the routine ends
    // during one.
    co_yield Fibers::OnExit(std::move(close));
    for (const MessagePtr& message : self->messages) {
        auto request = self->requestFactory->Create<ClaimMessageAttachmentsCloudRequest>();
        request->Message = message;
        // Null attachments are skipped, while one without a name is sent as an empty name: "a",
        // null and a nameless one give two entries.
        for (const std::shared_ptr<Attachment>& attachment : message->Attachments)
            if (attachment) request->AttachmentNames.push_back(attachment->Name.value_or(""));
        co_yield request->Execute();
        const std::optional<CloudResponse>& response = request->GetResponse();
        // A request without a response adds neither items nor an error; if that holds for all,
        // Failure falls back to its generic text.
        if (response && response->WasSuccessful()) {
            const std::vector<game::ItemAmount>& claimed = request->GetClaimedAttachments();
            items->insert(items->end(), claimed.begin(), claimed.end());
        } else if (response && !response->GetErrorInfo().empty()) {
            // An empty error text says nothing to the player; the generic one stands in for it.
            errors->push_back(response->GetErrorInfo());
        }
    }
}

Fibers::Coroutine ClaimEngagementRewardsViewController::Success(std::shared_ptr<ClaimEngagementRewardsViewController> self,
                                                               std::vector<game::ItemAmount> items) {
    // Stored on the controller, which the callback below holds, so the list outlives this routine.
    self->rewards = std::move(items);
    // If the view has gone, only the effect is skipped; the items are still handed to the
    // listener.
    if (IClaimEngagementRewardsView* shown = self->view.Get()) {
        Fibers::Coroutine effect = shown->PlayVisualRewardEffect();
        co_yield std::move(effect);
    }
    // The flow ends when the game's presentation of the items is over.
    self->attachmentsListener->AttachmentClaimed(self->rewards, [self] {
        auto keep = self;
        keep->EndFlow();
    });
}

Fibers::Coroutine ClaimEngagementRewardsViewController::Failure(std::shared_ptr<ClaimEngagementRewardsViewController> self,
                                                               std::vector<std::string> errors) {
    // Errors stand in the order of the messages, and only the first is shown.
    const std::string text = errors.empty() ? L::Get(std::string(SomethingWentWrongText)) : errors.front();
    IAlertView& alert = self->viewMediator->ShowAlertView();
    HeldView<IAlertView> held(alert);
    alert.Show(text);
    // Looks the alert up again at each step, as it may be destroyed between two of them; a
    // vanished alert ends the wait just like a closed one.
    while (IAlertView* shown = held.Get()) {
        if (!shown->IsShowing()) break;
        co_yield nullptr;
    }
    self->EndFlow();
}

void ClaimEngagementRewardsViewController::EndFlow() {
    // Makes a second call harmless, so ViewClosed is raised once for each shown flow.
    if (!isShowing) return;
    if (IClaimEngagementRewardsView* shown = view.Get()) shown->CloseView();
    view.Reset();
    viewEvents.Clear();
    isShowing = false;
    claiming = false;
    // Comes last, so a listener that calls ShowView again finds both flags reset and the old view
    // released.
    viewClosed();
}

}  // namespace VantrelModules::UserSupport
