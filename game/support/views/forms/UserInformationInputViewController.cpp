/*
 * Both ways out of the name form meet in Close: Submit writes the name to the user and then calls
 * it, while a dismissal calls it directly. ShowView must come first, as it obtains the form and
 * fills the handlers that keep the controller alive.
 */
#include "game/support/views/forms/UserInformationInputViewController.h"

#include "game/support/model/SupportUser.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/SupportScreenViews.h"

namespace VantrelModules::UserSupport {

UserInformationInputViewController::UserInformationInputViewController(std::shared_ptr<IUser> user,
                                                                       std::shared_ptr<IConversationsViewMediator> viewMediator)
    : user(std::move(user)), viewMediator(std::move(viewMediator)) {}

void UserInformationInputViewController::ShowView() {
    IUserInformationInputView& shown = viewMediator->ShowUserInformationInputView();
    view = HeldView<IUserInformationInputView>(shown);
    // Showing again starts with an empty set, so handlers of an earlier form do not pile up.
    viewEvents.Clear();
    // The form's events keep the controller alive while it shows; each handler holds it on the
    // stack, as closing drops the handlers.
    std::shared_ptr<UserInformationInputViewController> self = shared_from_this();
    viewEvents += shown.Closed().Subscribe([self] {
        auto keep = self;
        keep->Close();
    });
    viewEvents += shown.Submit().Subscribe([self](const std::string& name) {
        auto keep = self;
        keep->NameSubmitted(name);
    });
}

void UserInformationInputViewController::NameSubmitted(const std::string& name) {
    user->SetName(name);
    Close();
}

void UserInformationInputViewController::Close() {
    // The handlers go before the form is closed, so a Closed event raised by that close does not
    // come back into this method.
    viewEvents.Clear();
    if (IUserInformationInputView* shown = view.Get()) shown->Close(0);
    view.Reset();
    viewClosed();
}

}  // namespace VantrelModules::UserSupport
