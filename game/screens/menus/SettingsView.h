// SettingsView: the settings popup's component: the build, configuration and level-database
// versions, the music and sound toggles, sign-in or my-account, help, the legal links and the way
// back to the start screen.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace OmbrelUI {
class UILabel;
struct UIEvent;
}  // namespace OmbrelUI
namespace widgets {
class ButtonToggle;
}

namespace menus {

// Stores nothing itself: the toggles write through the audio manager, which keeps them. The
// services come from MenuServices; a button whose service is missing does nothing.
class SettingsView : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "SettingsView";
    static constexpr const char* kDefaultDatabase = "Default Database";

    SettingsView();

    engine::Ref<widgets::ButtonToggle> musicToggleButton;
    engine::Ref<widgets::ButtonToggle> soundToggleButton;
    engine::Ref<OmbrelUI::UILabel> versionLabel;
    engine::Ref<OmbrelUI::UILabel> levelDatabaseLabel;
    engine::Ref<OmbrelUI::UILabel> configVersionLabel;
    engine::Ref<engine::GameObject> signInButton;
    engine::Ref<engine::GameObject> myAccountButton;
    engine::Ref<engine::GameObject> helpButton;
    bool isAlreadyInitialized = false;

    // "Version 1.2.3-456".
    static std::string VersionText(const std::string& shortVersion, const std::string& buildVersion);
    // "Config v7".
    static std::string ConfigVersionText(int version);
    // A downloaded database: its bundle's file name and the URL's tail from its last "/" (the whole
    // URL without one) in parentheses; none (shipped with the app): "Default Database".
    static std::string LevelDatabaseText(const std::optional<std::pair<std::string, std::string>>& bundleFileAndUrl);

    void UpdateUI();
    void SetLoggingButtonTitle();

    // The handlers bound by name in the template.
    void MusicClicked(const OmbrelUI::UIEvent& event);
    void SoundClicked(const OmbrelUI::UIEvent& event);
    void SignInClicked();
    void MyAccountClicked() { OpenAccountView(); }
    void OpenAccountView();
    void HelpClicked();
    void OnInformation();
    void OnPrivacy();
    void ToStartScreen();
    void CheatClicked() {}

protected:
    void Start() override;
    // Parts left unset: "MusicToggle", "SoundToggle", "Version", "LevelDatabase", "ConfigVersion",
    // "SignInButton", "MyAccountButton", "HelpButton"; each template button sends its handler's name.
    void FillInParts();
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();

    engine::Subscription loggedIn;
    engine::Subscription loggedOut;
};

}  // namespace menus
