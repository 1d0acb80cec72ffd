// The picture screen's controller: makes sure the player has a name, checks the permission to read
// pictures, shows the picked one, uploads it and sends a support message carrying its link on a
// fiber of its own. Dismissing cancels an upload or a send in flight.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/support/model/SupportRecords.h"
#include "game/support/views/HeldView.h"
#include "game/support/views/SupportViewContracts.h"

#include <memory>
#include <string>

namespace Fibers {
class IFiber;
}
namespace engine {
class Texture2D;
}

namespace VantrelModules::UserSupport {

class IConversationRequests;
class IConversationsViewMediator;
class IImageSelector;
class IImageUploader;
class IImageUploadPreviewView;
class IRejectedPermissionRequestView;
class IUser;
class IUserInformationInputView;

class ImagePreviewViewController final : public IUIViewController, public std::enable_shared_from_this<ImagePreviewViewController> {
public:
    static constexpr std::string_view ImageMessage = "This is a message containing an image link.";
    static constexpr std::string_view ImageFileType = "image/png";

    ImagePreviewViewController(std::shared_ptr<IConversationsViewMediator> viewMediator, std::shared_ptr<IImageSelector> imageSelector,
                               std::shared_ptr<IImageUploader> imageUploader, std::shared_ptr<IConversationRequests> conversationRequests,
                               std::shared_ptr<Fibers::IFiber> messageUploadFiber, std::shared_ptr<IUser> user);

    // Raised when the player dismisses the preview, not after a picture was sent.
    engine::EventView<> ViewClosed() override { return viewClosed; }
    void ShowView() override;
    bool IsShowing() const override { return false; }

    // The message that carries an uploaded picture: the texture's name and a new GUID make the file
    // name, so two pictures never share one.
    SubmitMessageData MakeImageMessage(const std::string& url, const std::string& textureName) const;

private:
    void OnSelect();
    void NameSubmitted(const std::string& name);
    void CloseNameForm();
    void AskForPermissionOrPick();
    void CloseRejectedPermissionView();
    void OnUpload();
    void UploadComplete(const std::string& url, const std::string& textureName);
    void UploadFailed(const std::string& error);
    void Dismissed();
    static Fibers::Coroutine Send(std::shared_ptr<ImagePreviewViewController> self, SubmitMessageData message);

    std::shared_ptr<IConversationsViewMediator> viewMediator;
    std::shared_ptr<IImageSelector> imageSelector;
    std::shared_ptr<IImageUploader> imageUploader;
    std::shared_ptr<IConversationRequests> conversationRequests;
    std::shared_ptr<Fibers::IFiber> messageUploadFiber;
    std::shared_ptr<IUser> user;
    HeldView<IImageUploadPreviewView> view;
    HeldView<IUserInformationInputView> userInformationInputView;
    HeldView<IRejectedPermissionRequestView> rejectedPermissionRequestView;
    engine::Event<> viewClosed;
    engine::Subscriptions viewEvents;
    engine::Subscriptions formEvents;
    engine::Subscriptions rejectedEvents;
};

}  // namespace VantrelModules::UserSupport
