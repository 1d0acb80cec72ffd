// The name form's controller: a valid name is stored on the support user, then the form closes;
// dismissing closes it with the name unchanged. Either way ViewClosed follows the close.
#pragma once

#include "game/support/views/HeldView.h"
#include "game/support/views/SupportViewContracts.h"

#include <memory>

namespace VantrelModules::UserSupport {

class IConversationsViewMediator;
class IUser;
class IUserInformationInputView;

class UserInformationInputViewController final : public IUIViewController,
                                                 public std::enable_shared_from_this<UserInformationInputViewController> {
public:
    UserInformationInputViewController(std::shared_ptr<IUser> user, std::shared_ptr<IConversationsViewMediator> viewMediator);

    engine::EventView<> ViewClosed() override { return viewClosed; }
    void ShowView() override;
    // The caller waits on ViewClosed.
    bool IsShowing() const override { return false; }

private:
    void NameSubmitted(const std::string& name);
    void Close();

    std::shared_ptr<IUser> user;
    std::shared_ptr<IConversationsViewMediator> viewMediator;
    HeldView<IUserInformationInputView> view;
    engine::Event<> viewClosed;
    engine::Subscriptions viewEvents;
};

}  // namespace VantrelModules::UserSupport
