// The game's four settings chooser views: toolkit screens made from the templates under
// "UserSettings/". Each button sends its method to the view, which raises the matching event.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/sync/UserSettingsProvider.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace Fablewick::UserSettings {

namespace USP = VantrelModules::UserSettingsProvider;

// The shared base: the view framework's object of the view, and Close() with result 0.
template <class Interface>
class ChooserView : public OmbrelUI::UIView, public Interface {
public:
    engine::GameObject* gameObject() const override { return OmbrelUI::UIView::gameObject(); }
    using OmbrelUI::UIView::Close;
    void Close() override { OmbrelUI::UIView::Close(std::any(0)); }
};

// Button "AcceptButton" sends "AcceptClicked".
class UserSettingsProviderApplicationQuitView final : public ChooserView<USP::IUserSettingsProviderApplicationQuitView> {
public:
    static constexpr std::string_view ClassName = "UserSettingsProviderApplicationQuitView";
    UserSettingsProviderApplicationQuitView();
    engine::EventView<> OnAcceptClicked() override { return engine::EventView<>(acceptClicked); }

protected:
    void Awake() override;

private:
    engine::Event<> acceptClicked;
};

// Label "Description" holds the template text with the account type as {0}; button
// "ShowDiffButton" sends "ShowDiffClicked".
class UserSettingsProviderSecondaryLoginView final : public ChooserView<USP::IUserSettingsProviderSecondaryLoginView> {
public:
    static constexpr std::string_view ClassName = "UserSettingsProviderSecondaryLoginView";
    UserSettingsProviderSecondaryLoginView();
    engine::EventView<> OnShowDiffClicked() override { return engine::EventView<>(showDiffClicked); }
    void Initialize(const std::string& externalAccountType) override;

    engine::Ref<OmbrelUI::UILabel> description;

protected:
    void Awake() override;

private:
    void FillInParts();
    engine::Event<> showDiffClicked;
    std::optional<std::string> templateText;
};

// Label "Description" holds the template text with the required version as {0} and the app's as
// {1}; buttons "UpdateButton" and "CloseButton" send "UpdateGameClicked" and "CloseClicked".
class UserSettingsProviderIncompatibilityView final : public ChooserView<USP::IUserSettingsProviderIncompatibilityView> {
public:
    static constexpr std::string_view ClassName = "UserSettingsProviderIncompatibilityView";
    UserSettingsProviderIncompatibilityView();
    engine::EventView<> OnUpdateGameClicked() override { return engine::EventView<>(updateGameClicked); }
    engine::EventView<> OnCloseClicked() override { return engine::EventView<>(closeClicked); }
    void Initialize(const std::string& currentVersion, const std::string& minVersion) override;

    engine::Ref<OmbrelUI::UILabel> descriptionLabel;

protected:
    void Awake() override;

private:
    void FillInParts();
    engine::Event<> updateGameClicked;
    engine::Event<> closeClicked;
    std::optional<std::string> templateText;
};

// Labels "Local" and "Remote" take the two summaries; buttons "CloseButton" and "ConfirmButton"
// send "CloseClicked" and "ConfirmClicked".
class UserSettingsProviderSettingsSettingsDiffView final : public ChooserView<USP::IUserSettingsProviderSettingsDiffView> {
public:
    static constexpr std::string_view ClassName = "UserSettingsProviderSettingsSettingsDiffView";
    UserSettingsProviderSettingsSettingsDiffView();
    engine::EventView<> OnCloseClicked() override { return engine::EventView<>(closeClicked); }
    engine::EventView<> OnConfirmClicked() override { return engine::EventView<>(confirmClicked); }
    void Initialize(const std::string& localChanges, const std::string& remoteChanges) override;

    engine::Ref<OmbrelUI::UILabel> localLabel;
    engine::Ref<OmbrelUI::UILabel> remoteLabel;

protected:
    void Awake() override;

private:
    void FillInParts();
    engine::Event<> closeClicked;
    engine::Event<> confirmClicked;
};

// The four classes for the templates.
void RegisterUserSettingsProviderViews(engine::ComponentRegistry& registry);

}  // namespace Fablewick::UserSettings
