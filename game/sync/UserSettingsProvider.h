// The user-facing side of the user settings: the dialogs through which the player chooses between
// the local progress and an account's cloud progress, the notice that the game will close, and the
// notice that the app must be updated to keep synchronising. The views are made from templates by
// the asset model; the game supplies the account name and the summary of a settings state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/sync/UserSettingsProviderPorts.h"
#include "runtime/json/JsonValue.h"
#include "services/device/info/SystemInfo.h"
#include "services/sync/usersettings/Compatibility.h"
#include "services/sync/usersettings/UserSettingsPorts.h"
#include "ui/viewframework/IViewPresentation.h"

namespace placements {
class IPlacementRunnableRegistry;
}

namespace VantrelModules::UserSettingsProvider {

using UserSettings::LoginPickResult;
using ViewFramework::IView;
using ViewFramework::IViewPresentation;

// The four views. Close() closes the view with result 0.
class IUserSettingsProviderApplicationQuitView : public IView {
public:
    virtual engine::EventView<> OnAcceptClicked() = 0;
    virtual void Close() = 0;
};

class IUserSettingsProviderSecondaryLoginView : public IView {
public:
    virtual engine::EventView<> OnShowDiffClicked() = 0;
    virtual void Initialize(const std::string& externalAccountType) = 0;
    virtual void Close() = 0;
};

class IUserSettingsProviderIncompatibilityView : public IView {
public:
    virtual engine::EventView<> OnUpdateGameClicked() = 0;
    virtual engine::EventView<> OnCloseClicked() = 0;
    virtual void Initialize(const std::string& currentVersion, const std::string& minVersion) = 0;
    virtual void Close() = 0;
};

class IUserSettingsProviderSettingsDiffView : public IView {
public:
    virtual engine::EventView<> OnCloseClicked() = 0;
    virtual engine::EventView<> OnConfirmClicked() = 0;
    virtual void Initialize(const std::string& localChanges, const std::string& remoteChanges) = 0;
    virtual void Close() = 0;
};

// Makes the views from their templates; each call makes a new instance. Null when the template is
// missing or has no part implementing the view.
class IAssetModel {
public:
    static constexpr const char* kApplicationQuitViewPath = "UserSettings/UserSettingsProviderApplicationQuitView";
    static constexpr const char* kSecondaryLoginViewPath = "UserSettings/UserSettingsProviderSecondaryLoginView";
    static constexpr const char* kIncompatibilityViewPath = "UserSettings/UserSettingsProviderIncompatibilityView";
    static constexpr const char* kSettingsDiffViewPath = "UserSettings/UserSettingsProviderSettingsDiffView";

    virtual ~IAssetModel() = default;
    virtual IUserSettingsProviderApplicationQuitView* CreateUserSettingsProviderApplicationQuitView() = 0;
    virtual IUserSettingsProviderSecondaryLoginView* CreateUserSettingsProviderSecondaryLoginView() = 0;
    virtual IUserSettingsProviderIncompatibilityView* CreateUserSettingsProviderIncompatibilityView() = 0;
    virtual IUserSettingsProviderSettingsDiffView* CreateUserSettingsProviderSettingsDiffView() = 0;
};

// Instantiates the templates in the current engine's scene.
class AssetModel final : public IAssetModel {
public:
    IUserSettingsProviderApplicationQuitView* CreateUserSettingsProviderApplicationQuitView() override;
    IUserSettingsProviderSecondaryLoginView* CreateUserSettingsProviderSecondaryLoginView() override;
    IUserSettingsProviderIncompatibilityView* CreateUserSettingsProviderIncompatibilityView() override;
    IUserSettingsProviderSettingsDiffView* CreateUserSettingsProviderSettingsDiffView() override;
};

class IUserSettingsProviderViewsFactory {
public:
    virtual ~IUserSettingsProviderViewsFactory() = default;
    virtual IUserSettingsProviderIncompatibilityView* CreateIncompatibilityView() = 0;
    virtual IUserSettingsProviderSecondaryLoginView* CreateSecondaryLoginView() = 0;
    virtual IUserSettingsProviderSettingsDiffView* CreateSettingsDiffView() = 0;
    virtual IUserSettingsProviderApplicationQuitView* CreateApplicationQuitView() = 0;
};

class ViewsFactory final : public IUserSettingsProviderViewsFactory {
public:
    explicit ViewsFactory(std::shared_ptr<IAssetModel> assetModel) : assetModel(std::move(assetModel)) {}
    IUserSettingsProviderIncompatibilityView* CreateIncompatibilityView() override {
        return assetModel->CreateUserSettingsProviderIncompatibilityView();
    }
    IUserSettingsProviderSecondaryLoginView* CreateSecondaryLoginView() override {
        return assetModel->CreateUserSettingsProviderSecondaryLoginView();
    }
    IUserSettingsProviderSettingsDiffView* CreateSettingsDiffView() override { return assetModel->CreateUserSettingsProviderSettingsDiffView(); }
    IUserSettingsProviderApplicationQuitView* CreateApplicationQuitView() override {
        return assetModel->CreateUserSettingsProviderApplicationQuitView();
    }

private:
    std::shared_ptr<IAssetModel> assetModel;
};

// A controller shows its view once and ends when one of the view's buttons closed it; there is no
// time-out. Each Run keeps its controller alive until it ends.
class IViewController {
public:
    virtual ~IViewController() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

class IDiffViewController {
public:
    virtual ~IDiffViewController() = default;
    // Ends with the player's pick: Cancel from the close button, Continue from the confirm button.
    [[nodiscard]] virtual Fibers::Coroutine Run(Fibers::EnumeratorResult<LoginPickResult> pick) = 0;
};

class IUserSettingsProviderViewControllersFactory {
public:
    virtual ~IUserSettingsProviderViewControllersFactory() = default;
    virtual std::shared_ptr<IViewController> CreateApplicationQuitViewController() = 0;
    virtual std::shared_ptr<IViewController> CreateSecondaryLoginViewController(std::string externalAccountType) = 0;
    virtual std::shared_ptr<IDiffViewController> CreateDiffViewController(std::string localChanges, std::string remoteChanges) = 0;
    virtual std::shared_ptr<IViewController> CreateIncompatibilityViewController() = 0;
};

class ViewControllersFactory final : public IUserSettingsProviderViewControllersFactory {
public:
    ViewControllersFactory(std::shared_ptr<IViewPresentation> viewPresentation, std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory,
                           std::shared_ptr<IStoreLauncher> storeLauncher, std::shared_ptr<UserSettings::IIncompatibilityState> incompatibilityState,
                           std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo);
    std::shared_ptr<IViewController> CreateApplicationQuitViewController() override;
    std::shared_ptr<IViewController> CreateSecondaryLoginViewController(std::string externalAccountType) override;
    std::shared_ptr<IDiffViewController> CreateDiffViewController(std::string localChanges, std::string remoteChanges) override;
    std::shared_ptr<IViewController> CreateIncompatibilityViewController() override;

private:
    std::shared_ptr<IViewPresentation> viewPresentation;
    std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory;
    std::shared_ptr<IStoreLauncher> storeLauncher;
    std::shared_ptr<UserSettings::IIncompatibilityState> incompatibilityState;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
};

// Supplied by the game.
class IUserSettingsProviderLoggedAccountNameGetter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsProvider.IUserSettingsProviderLoggedAccountNameGetter";
    virtual ~IUserSettingsProviderLoggedAccountNameGetter() = default;
    virtual std::string GetCurrentLoggedAccountName() = 0;
};

class IUserSettingsProviderSettingsStateStringBuilder {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsProvider.IUserSettingsProviderSettingsStateStringBuilder";
    virtual ~IUserSettingsProviderSettingsStateStringBuilder() = default;
    // A summary of a private settings table, one line per count. A null table reads as empty.
    virtual std::string Build(const JSON::HashtablePtr& settings) = 0;
};

class IChooseUserSettingsFlow {
public:
    virtual ~IChooseUserSettingsFlow() = default;
    // The secondary login view, then the diff view, whose buttons set the pick. Keeps the flow
    // alive until it ends.
    [[nodiscard]] virtual Fibers::Coroutine Run(Fibers::EnumeratorResult<LoginPickResult> loginPickResult) = 0;
};

class ChooseUserSettingsFlow final : public IChooseUserSettingsFlow, public std::enable_shared_from_this<ChooseUserSettingsFlow> {
public:
    ChooseUserSettingsFlow(std::shared_ptr<IUserSettingsProviderViewControllersFactory> viewControllersFactory,
                           std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter,
                           std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder,
                           JSON::HashtablePtr localPrivateSettings, JSON::HashtablePtr remotePrivateSettings);
    Fibers::Coroutine Run(Fibers::EnumeratorResult<LoginPickResult> loginPickResult) override;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<ChooseUserSettingsFlow> self, Fibers::EnumeratorResult<LoginPickResult> pick);

    std::shared_ptr<IUserSettingsProviderViewControllersFactory> viewControllersFactory;
    std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter;
    std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder;
    JSON::HashtablePtr localPrivateSettings;
    JSON::HashtablePtr remotePrivateSettings;
};

class IUserSettingsProviderFlowFactory {
public:
    virtual ~IUserSettingsProviderFlowFactory() = default;
    virtual std::shared_ptr<IChooseUserSettingsFlow> CreateChooseUserSettingsFlow(JSON::HashtablePtr localPrivateSettings,
                                                                                  JSON::HashtablePtr remotePrivateSettings) = 0;
};

class FlowsFactory final : public IUserSettingsProviderFlowFactory {
public:
    FlowsFactory(std::shared_ptr<IUserSettingsProviderViewControllersFactory> viewControllersFactory,
                 std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter,
                 std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder)
        : viewControllersFactory(std::move(viewControllersFactory)),
          loggedAccountNameGetter(std::move(loggedAccountNameGetter)),
          settingsStateStringBuilder(std::move(settingsStateStringBuilder)) {}
    std::shared_ptr<IChooseUserSettingsFlow> CreateChooseUserSettingsFlow(JSON::HashtablePtr localPrivateSettings,
                                                                          JSON::HashtablePtr remotePrivateSettings) override;

private:
    std::shared_ptr<IUserSettingsProviderViewControllersFactory> viewControllersFactory;
    std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter;
    std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder;
};

// The real face behind the user-settings module's provider port.
class UserSettingsProvider final : public UserSettings::IUserSettingsProvider {
public:
    UserSettingsProvider(std::shared_ptr<UserSettings::IIncompatibilityState> incompatibilityState,
                         std::shared_ptr<IUserSettingsProviderFlowFactory> flowFactory,
                         std::shared_ptr<IUserSettingsProviderViewControllersFactory> viewControllersFactory)
        : incompatibilityState(std::move(incompatibilityState)),
          flowFactory(std::move(flowFactory)),
          viewControllersFactory(std::move(viewControllersFactory)) {}

    // Shows nothing: the notification waits for its placement.
    void ShowIncompatibilityInfo(std::optional<std::string> minCompatibleVersion) override;
    Fibers::Coroutine ShowApplicationQuitView() override;
    Fibers::Coroutine ChooseUserSettingsForUserSwitch(JSON::HashtablePtr localPrivateSettings, JSON::HashtablePtr remotePrivateSettings,
                                                      Fibers::EnumeratorResult<LoginPickResult> result) override;

private:
    std::shared_ptr<UserSettings::IIncompatibilityState> incompatibilityState;
    std::shared_ptr<IUserSettingsProviderFlowFactory> flowFactory;
    std::shared_ptr<IUserSettingsProviderViewControllersFactory> viewControllersFactory;
};

struct UserSettingsProviderSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsProvider.UserSettingsProviderSystem";
    // Offered.
    std::shared_ptr<UserSettings::IUserSettingsProvider> userSettingsProvider;
    // Not offered: shared by the provider, the notification and its controller; in memory for the run.
    std::shared_ptr<UserSettings::IIncompatibilityState> incompatibilityState;
};

// Builds the provider and registers the incompatibility notification with the placements.
class UserSettingsProviderSystemBuilder final : public Foundation::SystemBuilderFor<UserSettingsProviderSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsProvider.UserSettingsProviderSystemBuilder";
    // The composition passes the first six; the views are the shipped templates there.
    static void Describe(core::reflection::Registry& registry);

    UserSettingsProviderSystemBuilder(std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry,
                                      std::shared_ptr<IStoreLauncher> storeLauncher,
                                      std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                      std::shared_ptr<IViewPresentation> viewPresentation,
                                      std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter,
                                      std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder,
                                      // Where the views come from; the shipped templates when none is given.
                                      std::shared_ptr<IAssetModel> assetModel = nullptr);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // The same, typed, for callers that build it by hand.
    std::shared_ptr<UserSettingsProviderSystem> BuildSystem();

private:
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<IStoreLauncher> storeLauncher;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<IViewPresentation> viewPresentation;
    std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter;
    std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder;
    std::shared_ptr<IAssetModel> assetModel;
};

}  // namespace VantrelModules::UserSettingsProvider
