// The one place that knows the support screens' template names: each operation makes a new
// instance of its template under "UserSupport/" and returns the component on it that implements
// the wanted view interface.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "services/content/assets/TypeQuery.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace VantrelModules::UserSupport {

class IAlertView;
class IAvailableMessagesPopupView;
class IBackupDialogueView;
class IBackupDismissConfirmationView;
class IBackupRestoreResultView;
class IClaimEngagementRewardsView;
class IClaimView;
class IConversationView;
class IImageUploadPreviewView;
class IRejectedPermissionRequestView;
class IUrlsView;
class IUserInformationInputView;

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual IAlertView& CreateAlertView() = 0;
    virtual IAvailableMessagesPopupView& CreateAvailableMessagesView() = 0;
    virtual IBackupDialogueView& CreateBackupDialogueView() = 0;
    virtual IBackupDismissConfirmationView& CreateBackupDismissConfirmationView() = 0;
    virtual IBackupRestoreResultView& CreateBackupRestoreResultView() = 0;
    virtual IClaimEngagementRewardsView& CreateClaimEngagementRewardsView() = 0;
    virtual IClaimView& CreateClaimView() = 0;
    virtual IConversationView& CreateConversationView() = 0;
    virtual IImageUploadPreviewView& CreateImageUploadPreviewView() = 0;
    virtual IRejectedPermissionRequestView& CreateRejectedPermissionRequestView() = 0;
    virtual IUserInformationInputView& CreateUserInformationInputView() = 0;
    virtual IUrlsView& CreateUrlsView() = 0;
};

class IAssetModelFactory {
public:
    virtual ~IAssetModelFactory() = default;
    virtual std::unique_ptr<IAssetModel> BuildAssetModel() = 0;
};

class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view TemplateFolder = "UserSupport/";

    IAlertView& CreateAlertView() override;
    IAvailableMessagesPopupView& CreateAvailableMessagesView() override;
    IBackupDialogueView& CreateBackupDialogueView() override;
    IBackupDismissConfirmationView& CreateBackupDismissConfirmationView() override;
    IBackupRestoreResultView& CreateBackupRestoreResultView() override;
    IClaimEngagementRewardsView& CreateClaimEngagementRewardsView() override;
    IClaimView& CreateClaimView() override;
    IConversationView& CreateConversationView() override;
    IImageUploadPreviewView& CreateImageUploadPreviewView() override;
    IRejectedPermissionRequestView& CreateRejectedPermissionRequestView() override;
    IUserInformationInputView& CreateUserInformationInputView() override;
    IUrlsView& CreateUrlsView() override;

    // A new instance of the template `name` and its first component implementing T; a missing
    // template is an error naming it, and one without the interface fails with the type query's
    // error, naming the template too (the broken instance is destroyed).
    template <class T>
    static T& Create(std::string_view name) {
        engine::Engine& engine = engine::Engine::Current();
        const std::string path = std::string(TemplateFolder) + std::string(name);
        if (!engine.HasTemplate(path)) throw std::runtime_error("No support view template \"" + std::string(name) + "\"");
        engine::GameObject* instance = engine.Instantiate(path);
        if (!instance) throw std::runtime_error("The support view template \"" + std::string(name) + "\" did not load");
        try {
            return Content::Assets::TypeQuery::FindImplementationOfTypeOnAsset<T>(*instance);
        } catch (const std::runtime_error& error) {
            engine.DestroyImmediate(instance);
            throw std::runtime_error(std::string(error.what()) + " (template \"" + std::string(name) + "\")");
        }
    }
};

class AssetModelFactory final : public IAssetModelFactory {
public:
    std::unique_ptr<IAssetModel> BuildAssetModel() override { return std::make_unique<AssetModel>(); }
};

}  // namespace VantrelModules::UserSupport
