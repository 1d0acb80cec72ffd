// The settings popup: its labels at the first set-up, the toggles and account buttons while enabled.
#include "game/screens/menus/SettingsView.h"

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/GameObject.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/MapIdentifier.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/IntroView.h"
#include "game/screens/menus/MenuServices.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "runtime/util/text/URLHelper.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace menus {

namespace {

// Fills the settings popup and keeps it in step with the menu services. The constructor ties
// message names to handlers, FillInParts makes the template's buttons send those names, and Start
// then writes the labels, subscribes to the account and refreshes the toggles and buttons. While
// the popup is enabled, a login or logout runs UpdateUI again; disabling drops the subscriptions
// and enabling takes them up anew. The handlers look their service up in MenuServices at the
// click, so one set after the popup was built still counts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The toggle that sent the click: the sender's own, else the given one.
widgets::ButtonToggle* SenderToggle(const OmbrelUI::UIEvent& event, const engine::Ref<widgets::ButtonToggle>& fallback) {
    // A click without a sender, or from an object that carries no ButtonToggle, falls back to the
    // toggle found at set-up. That one may be null too, so the callers test the result.
    if (event.sender)
        if (auto* toggle = event.sender->GetComponent<widgets::ButtonToggle>()) return toggle;
    return fallback.Get();
}

// Named before it is yielded: g++ 12 mishandles temporaries inside a yield.
Fibers::Coroutine Login(std::shared_ptr<ILoginViewController> controller) {
    // The controller came in by value, so this coroutine's frame owns it until the login has
    // ended. Nothing reads `succeeded` afterwards: the buttons change through the account's
    // LoggedIn event.
    Fibers::EnumeratorResult<bool> succeeded;
    Fibers::Coroutine login = controller->Login(succeeded);
    co_yield std::move(login);
}

}  // namespace

SettingsView::SettingsView() {
    // These names must match the ones FillInParts binds to the buttons, letter for letter, or a
    // click finds no handler. Only the two toggles pass the event on, as their handlers need its
    // sender.
    OnMessage<OmbrelUI::UIEvent>("MusicClicked", [this](const OmbrelUI::UIEvent& e) { MusicClicked(e); });
    OnMessage<OmbrelUI::UIEvent>("SoundClicked", [this](const OmbrelUI::UIEvent& e) { SoundClicked(e); });
    OnMessage<OmbrelUI::UIEvent>("SignInClicked", [this](const OmbrelUI::UIEvent&) { SignInClicked(); });
    OnMessage<OmbrelUI::UIEvent>("MyAccountClicked", [this](const OmbrelUI::UIEvent&) { MyAccountClicked(); });
    OnMessage<OmbrelUI::UIEvent>("HelpClicked", [this](const OmbrelUI::UIEvent&) { HelpClicked(); });
    OnMessage<OmbrelUI::UIEvent>("OnInformation", [this](const OmbrelUI::UIEvent&) { OnInformation(); });
    OnMessage<OmbrelUI::UIEvent>("OnPrivacy", [this](const OmbrelUI::UIEvent&) { OnPrivacy(); });
    OnMessage<OmbrelUI::UIEvent>("ToStartScreen", [this](const OmbrelUI::UIEvent&) { ToStartScreen(); });
    OnMessage<OmbrelUI::UIEvent>("CheatClicked", [this](const OmbrelUI::UIEvent&) { CheatClicked(); });
}

std::string SettingsView::VersionText(const std::string& shortVersion, const std::string& buildVersion) {
    return "Version " + shortVersion + "-" + buildVersion;
}

std::string SettingsView::ConfigVersionText(int version) { return "Config v" + std::to_string(version); }

// The tail keeps its slash: the file "main" with the URL "maps/v7/main_7" gives "main (/main_7)",
// and with "main_7" alone it gives "main (main_7)".
std::string SettingsView::LevelDatabaseText(const std::optional<std::pair<std::string, std::string>>& bundleFileAndUrl) {
    if (!bundleFileAndUrl) return kDefaultDatabase;
    const auto& [file, url] = *bundleFileAndUrl;
    const std::size_t slash = url.rfind('/');
    return file + " (" + (slash == std::string::npos ? url : url.substr(slash)) + ")";
}

void SettingsView::FillInParts() {
    namespace parts = widgets::template_parts;
    parts::FillIn(musicToggleButton, parts::ChildComponent<widgets::ButtonToggle>(*this, "MusicToggle"));
    parts::FillIn(soundToggleButton, parts::ChildComponent<widgets::ButtonToggle>(*this, "SoundToggle"));
    parts::FillIn(versionLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Version"));
    parts::FillIn(levelDatabaseLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "LevelDatabase"));
    parts::FillIn(configVersionLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "ConfigVersion"));
    parts::FillIn(signInButton, parts::Child(*this, "SignInButton"));
    parts::FillIn(myAccountButton, parts::Child(*this, "MyAccountButton"));
    parts::FillIn(helpButton, parts::Child(*this, "HelpButton"));
    // Each pair is a child's path and the message its button sends to this object, where the
    // constructor's handlers pick it up.
    const std::pair<const char*, const char*> buttons[] = {
        {"MusicToggle", "MusicClicked"},       {"SoundToggle", "SoundClicked"}, {"SignInButton", "SignInClicked"},
        {"MyAccountButton", "MyAccountClicked"}, {"HelpButton", "HelpClicked"},   {"InformationButton", "OnInformation"},
        {"PrivacyButton", "OnPrivacy"},          {"ToStartScreenButton", "ToStartScreen"}};
    for (const auto& [path, method] : buttons) parts::Bind(*this, path, gameObject(), method);
}

void SettingsView::Start() {
    // The parts come first: the label writes below do nothing on a reference that is still unset.
    FillInParts();
    const MenuServices& services = MenuServices::Current();
    SetText(versionLabel, VersionText(services.build.shortVersion, services.build.buildVersion));
    SetText(configVersionLabel, ConfigVersionText(services.build.configurationVersion));
    // Stays empty without a database collection, without a "Main" database or when that one has no
    // bundle, and the label then reads "Default Database".
    std::optional<std::pair<std::string, std::string>> bundle;
    if (services.levelDatabases)
        if (auto database = services.levelDatabases->GetLevelDatabase(levels::MapIdentifier("Main")); database && database->assetBundleInfo)
            bundle.emplace(database->AssetBundleFilename(), database->AssetBundleURL());
    SetText(levelDatabaseLabel, LevelDatabaseText(bundle));
    Subscribe();
    UpdateUI();
    // Set last, so that OnEnable leaves everything to this first set-up and takes part only from
    // the next enabling on.
    isAlreadyInitialized = true;
}

void SettingsView::OnEnable() {
    // The first enabling comes before the set-up, which subscribes itself.
    if (!isAlreadyInitialized) return;
    // Account changes raised while the popup was disabled were not heard, so a refresh follows the
    // new subscription at once.
    Subscribe();
    UpdateUI();
}

// The handlers capture `this`; dropping them here keeps account events from refreshing a disabled
// popup.
void SettingsView::OnDisable() {
    loggedIn = {};
    loggedOut = {};
}

void SettingsView::Subscribe() {
    const auto& account = MenuServices::Current().account;
    if (!account) return;
    // Assigning drops any earlier subscription, so they never double.
    loggedIn = account->LoggedIn().Subscribe([this] { UpdateUI(); });
    loggedOut = account->LoggedOut().Subscribe([this] { UpdateUI(); });
}

void SettingsView::UpdateUI() {
    if (const auto& audio = MenuServices::Current().audio) {
        // The audio manager's flags decide, whatever state the toggles were left in.
        if (musicToggleButton) musicToggleButton->SetIsOn(audio->MusicActive());
        if (soundToggleButton) soundToggleButton->SetIsOn(audio->SoundEffectsActive());
    }
    SetLoggingButtonTitle();
}

// Exactly one of the two buttons is switched on. A missing account counts as logged out.
void SettingsView::SetLoggingButtonTitle() {
    const auto& account = MenuServices::Current().account;
    const bool loggedInNow = account && account->IsUserLoggedIn();
    SetActive(myAccountButton, loggedInNow);
    SetActive(signInButton, !loggedInNow);
}

// Writes the state the toggle holds when the message arrives and does not invert it, so the toggle
// has to flip before it sends.
void SettingsView::MusicClicked(const OmbrelUI::UIEvent& event) {
    const auto& audio = MenuServices::Current().audio;
    if (auto* toggle = SenderToggle(event, musicToggleButton); audio && toggle) audio->SetMusicActive(toggle->IsOn());
}

void SettingsView::SoundClicked(const OmbrelUI::UIEvent& event) {
    const auto& audio = MenuServices::Current().audio;
    if (auto* toggle = SenderToggle(event, soundToggleButton); audio && toggle) audio->SetSoundEffectsActive(toggle->IsOn());
}

void SettingsView::SignInClicked() {
    const auto& factory = MenuServices::Current().authentication;
    if (!factory) return;
    if (auto controller = factory->CreateLoginViewController()) Fibers::FiberCtrl::Pool().Run(Login(std::move(controller)), true);
}

void SettingsView::OpenAccountView() {
    if (const auto& factory = MenuServices::Current().accountViews) factory->CreateAndInitialize();
}

void SettingsView::HelpClicked() {
    if (const auto& support = MenuServices::Current().support) support->CreateAndShowView();
}

void SettingsView::OnInformation() { runtime::util::URLHelper::OpenURL(MenuServices::Current().ageInfo.TermsOfServiceURL); }

void SettingsView::OnPrivacy() { runtime::util::URLHelper::OpenURL(MenuServices::Current().ageInfo.PrivacyPolicyURL); }

void SettingsView::ToStartScreen() {
    if (const auto& stack = MenuServices::Current().flowStack) stack->Push(std::make_shared<StartScreenFlow>());
}

}  // namespace menus
