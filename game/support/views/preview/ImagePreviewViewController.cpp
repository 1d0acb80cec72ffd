#include "game/support/views/preview/ImagePreviewViewController.h"

#include "core/fibers/Fiber.h"
#include "engine/rendering/Material.h"
#include "game/support/model/SupportUser.h"
#include "game/support/requests/ConversationRequests.h"
#include "game/support/upload/ImageUpload.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/SupportScreenViews.h"

namespace VantrelModules::UserSupport {

ImagePreviewViewController::ImagePreviewViewController(std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                       std::shared_ptr<IImageSelector> imageSelector,
                                                       std::shared_ptr<IImageUploader> imageUploader,
                                                       std::shared_ptr<IConversationRequests> conversationRequests,
                                                       std::shared_ptr<Fibers::IFiber> messageUploadFiber, std::shared_ptr<IUser> user)
    : viewMediator(std::move(viewMediator)),
      imageSelector(std::move(imageSelector)),
      imageUploader(std::move(imageUploader)),
      conversationRequests(std::move(conversationRequests)),
      messageUploadFiber(std::move(messageUploadFiber)),
      user(std::move(user)) {}

void ImagePreviewViewController::ShowView() {
    IImageUploadPreviewView& shown = viewMediator->ShowImagePreviewView();
    view = HeldView<IImageUploadPreviewView>(shown);
    std::shared_ptr<ImagePreviewViewController> self = shared_from_this();
    viewEvents += shown.Upload().Subscribe([self] {
        auto keep = self;
        keep->OnUpload();
    });
    viewEvents += shown.Select().Subscribe([self] {
        auto keep = self;
        keep->OnSelect();
    });
    viewEvents += shown.Closed().Subscribe([self] {
        auto keep = self;
        keep->Dismissed();
    });
    shown.HideProgress();
    shown.Show();
}

void ImagePreviewViewController::OnSelect() {
    if (HasName(*user)) {
        AskForPermissionOrPick();
        return;
    }
    IUserInformationInputView& form = viewMediator->ShowUserInformationInputView();
    userInformationInputView = HeldView<IUserInformationInputView>(form);
    formEvents.Clear();
    std::shared_ptr<ImagePreviewViewController> self = shared_from_this();
    formEvents += form.Submit().Subscribe([self](const std::string& name) {
        auto keep = self;
        keep->NameSubmitted(name);
    });
    formEvents += form.Closed().Subscribe([self] {
        auto keep = self;
        keep->CloseNameForm();
    });
}

void ImagePreviewViewController::NameSubmitted(const std::string& name) {
    user->SetName(name);
    CloseNameForm();
    AskForPermissionOrPick();
}

void ImagePreviewViewController::CloseNameForm() {
    formEvents.Clear();
    if (IUserInformationInputView* form = userInformationInputView.Get()) form->Close(0);
    userInformationInputView.Reset();
}

void ImagePreviewViewController::AskForPermissionOrPick() {
    // The selector is the module's: the controller must not live on through it.
    std::weak_ptr<ImagePreviewViewController> weak = weak_from_this();
    imageSelector->OnImageLoadedCallback() = [weak](std::shared_ptr<engine::Texture2D> texture) {
        if (auto self = weak.lock())
            if (IImageUploadPreviewView* shown = self->view.Get()) shown->SetImage(std::move(texture));
    };
    if (imageSelector->HasLoadImagePermission()) {
        imageSelector->Select();
    } else if (imageSelector->ShouldAskForPermission()) {
        imageSelector->AskForPermission();
    } else {
        IRejectedPermissionRequestView& rejected = viewMediator->ShowRejectedPermissionRequestView();
        rejectedPermissionRequestView = HeldView<IRejectedPermissionRequestView>(rejected);
        rejectedEvents.Clear();
        std::shared_ptr<ImagePreviewViewController> self = shared_from_this();
        rejectedEvents += rejected.Closed().Subscribe([self] {
            auto keep = self;
            keep->CloseRejectedPermissionView();
        });
        // The view stays open: the player comes back to it from the settings.
        rejectedEvents += rejected.GoToNativeSettingsClicked().Subscribe([selector = imageSelector] { selector->OpenNativePermissions(); });
    }
}

void ImagePreviewViewController::CloseRejectedPermissionView() {
    rejectedEvents.Clear();
    if (IRejectedPermissionRequestView* rejected = rejectedPermissionRequestView.Get()) rejected->Close();
    rejectedPermissionRequestView.Reset();
}

void ImagePreviewViewController::OnUpload() {
    IImageUploadPreviewView* shown = view.Get();
    if (!shown) return;
    std::shared_ptr<engine::Texture2D> image = shown->GetImage();
    if (!image) return;
    shown->ShowProgress();
    std::weak_ptr<ImagePreviewViewController> weak = weak_from_this();
    const std::string textureName = image->name();
    imageUploader->Upload(
        std::move(image),
        [weak, textureName](const std::string& url) {
            if (auto self = weak.lock()) self->UploadComplete(url, textureName);
        },
        [weak](const std::string& error) {
            if (auto self = weak.lock()) self->UploadFailed(error);
        });
}

SubmitMessageData ImagePreviewViewController::MakeImageMessage(const std::string& url, const std::string& textureName) const {
    SubmitMessageData message;
    message.Message = std::string(ImageMessage);
    message.Name = user->Name();
    UploadedFile file;
    file.Url = url;
    file.FileType = std::string(ImageFileType);
    file.FileName = textureName + "-" + AmazonUploadRequest::NewGuid();
    message.Files.push_back(std::move(file));
    return message;
}

// A callback that arrives after the player dismissed the preview is dropped.
void ImagePreviewViewController::UploadComplete(const std::string& url, const std::string& textureName) {
    if (!view) return;
    messageUploadFiber->Start(Send(shared_from_this(), MakeImageMessage(url, textureName)));
}

// The preview stays in its progress state: the player can only close it.
void ImagePreviewViewController::UploadFailed(const std::string& error) {
    if (view) viewMediator->ShowAlertView().Show(error);
}

Fibers::Coroutine ImagePreviewViewController::Send(std::shared_ptr<ImagePreviewViewController> self, SubmitMessageData message) {
    Fibers::Coroutine submit = self->conversationRequests->SubmitMessage(std::move(message));
    co_yield std::move(submit);
    if (IImageUploadPreviewView* shown = self->view.Get()) {
        self->viewEvents.Clear();
        shown->HideProgress();
        shown->Hide();
    }
}

void ImagePreviewViewController::Dismissed() {
    imageUploader->CancelUpload();
    messageUploadFiber->Terminate();
    viewEvents.Clear();
    formEvents.Clear();
    rejectedEvents.Clear();
    view.Reset();
    viewClosed();
}

}  // namespace VantrelModules::UserSupport
