// The new-messages flow that the placement runs: reward messages are claimed on their own screen
// first; any other unread answer then shows the available-messages popup, from which the player
// can open the inbox. A flow with only reward messages marks the conversation read instead.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/support/model/fwd.h"
#include "game/support/views/HeldView.h"
#include "game/support/views/SupportViewContracts.h"

#include <memory>
#include <string_view>

namespace Fibers {
class Fiber;
}

namespace VantrelModules::UserSupport {

class IAvailableMessagesPopupView;
class IConversationRequests;
class IConversationsViewMediator;
class IUserSupportViewControllerFactory;

// The context of the messages that carry engagement rewards.
inline constexpr std::string_view kEngagementRewardContext = "facebook_engagement_reward";

class PopupViewController final : public IUIViewController, public std::enable_shared_from_this<PopupViewController> {
public:
    PopupViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory, std::shared_ptr<IUnreadMessages> unreadMessages,
                        std::shared_ptr<IConversationRequests> conversationRequests);
    ~PopupViewController() override;

    engine::EventView<> ViewClosed() override { return viewClosed; }
    // With nothing unread, closes before it returns; else starts the flow on the controller's own
    // fiber (its first step at once). A second call restarts the flow.
    void ShowView() override;
    bool IsShowing() const override { return isShowing; }
    // True while the service reports unread messages.
    bool CanShowPopup();
    void Exit();

private:
    // The queries are answered once, from the list as it stands when the flow starts: a claim or a
    // check that changes the list meanwhile does not change what the flow shows.
    static Fibers::Coroutine ShowPopup(std::shared_ptr<PopupViewController> self);

    std::shared_ptr<IUserSupportViewControllerFactory> factory;
    std::shared_ptr<IUnreadMessages> unreadMessages;
    std::shared_ptr<IConversationRequests> conversationRequests;
    std::unique_ptr<Fibers::Fiber> popupFiber;
    bool isShowing = false;
    engine::Event<> viewClosed;
};

// The popup that says support has answered: "go to messages" opens the inbox over it, and the
// popup closes when the player closes it or the inbox opened from it closes.
class AvailableMessagesViewController final : public IUIViewController,
                                              public std::enable_shared_from_this<AvailableMessagesViewController> {
public:
    AvailableMessagesViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                    std::shared_ptr<IConversationsViewMediator> viewMediator);

    engine::EventView<> ViewClosed() override { return viewClosed; }
    void ShowView() override;
    bool IsShowing() const override { return isShowing; }

private:
    void OpenConversation();
    void Close();

    std::shared_ptr<IUserSupportViewControllerFactory> factory;
    std::shared_ptr<IConversationsViewMediator> viewMediator;
    HeldView<IAvailableMessagesPopupView> view;
    // The inbox opened from the popup, kept until it closes.
    std::shared_ptr<IUIViewController> conversation;
    bool isShowing = false;
    engine::Event<> viewClosed;
    engine::Subscriptions viewEvents;
};

}  // namespace VantrelModules::UserSupport
