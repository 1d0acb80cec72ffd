// The engagement-reward screen: the first reward message's text and a claim button. Claiming asks
// the service for the attachments of every reward message, one request after the other behind the
// busy spinner, then plays the screen's effect and hands what was claimed to the game in one
// presentation; when nothing could be claimed, an alert tells why.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "game/support/model/fwd.h"
#include "game/support/views/HeldView.h"
#include "game/support/views/SupportViewContracts.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::OmbrelUi::SharedViewControllers {
class ISpinnerViewController;
}

namespace VantrelModules::UserSupport {

class ICloudRequestFactory;
class IClaimEngagementRewardsView;
class IConversationsViewMediator;

class ClaimEngagementRewardsViewController final : public IUIViewController,
                                                   public std::enable_shared_from_this<ClaimEngagementRewardsViewController> {
public:
    static constexpr std::string_view SomethingWentWrongText = "Something went wrong";

    ClaimEngagementRewardsViewController(std::shared_ptr<IUnreadMessages> unreadMessages, std::shared_ptr<IConversationsViewMediator> viewMediator,
                                         std::shared_ptr<IAttachmentsListener> attachmentsListener,
                                         std::shared_ptr<ICloudRequestFactory> requestFactory,
                                         std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
                                         std::string context);

    engine::EventView<> ViewClosed() override { return viewClosed; }
    // Takes the unread messages of the context as they are now; with none, closes before it returns.
    void ShowView() override;
    // From the view's showing until the game's presentation or the alert is over.
    bool IsShowing() const override { return isShowing; }
    // What the last successful claim handed to the game.
    const std::vector<game::ItemAmount>& Rewards() const { return rewards; }

private:
    void StartClaim();
    static Fibers::Coroutine ClaimRoutine(std::shared_ptr<ClaimEngagementRewardsViewController> self);
    // The requests behind the spinner, which closes also when the routine is cut short.
    static Fibers::Coroutine SendClaims(std::shared_ptr<ClaimEngagementRewardsViewController> self,
                                        std::shared_ptr<std::vector<game::ItemAmount>> items, std::shared_ptr<std::vector<std::string>> errors);
    static Fibers::Coroutine Success(std::shared_ptr<ClaimEngagementRewardsViewController> self, std::vector<game::ItemAmount> items);
    static Fibers::Coroutine Failure(std::shared_ptr<ClaimEngagementRewardsViewController> self, std::vector<std::string> errors);
    void EndFlow();

    std::shared_ptr<IUnreadMessages> unreadMessages;
    std::shared_ptr<IConversationsViewMediator> viewMediator;
    std::shared_ptr<IAttachmentsListener> attachmentsListener;
    std::shared_ptr<ICloudRequestFactory> requestFactory;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::string context;
    MessageList messages;
    std::vector<game::ItemAmount> rewards;
    HeldView<IClaimEngagementRewardsView> view;
    bool isShowing = false;
    bool claiming = false;
    engine::Event<> viewClosed;
    engine::Subscriptions viewEvents;
};

}  // namespace VantrelModules::UserSupport
