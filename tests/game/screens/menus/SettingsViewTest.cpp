// The settings popup: its version labels, the audio toggles that outlive a restart, the account
// buttons that follow the login state, the links and the way back to the start screen.
#include "tests/game/screens/menus/MenuFakes.h"

#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/screens/menus/IntroView.h"
#include "game/screens/menus/SettingsView.h"
#include "game/screens/menus/StoredAudioManager.h"
#include "tests/support/UniqueTestFolder.h"

#include <filesystem>

namespace menus_test {
namespace {

using menus::SettingsView;

// A settings popup is built from bare objects and compared with fake accounts, level databases and
// flows. Popup() makes a new view, links its fields and runs one frame, in which the view reads
// the services as they stand. A test that changes a service first therefore sees the change in its
// next popup. Taps are sent as named messages, and the fakes' logs and counters show where they
// ended up. The audio flags go through a store with a file behind it, so a second manager on the
// same path can play the part of a restart.
class OneDatabase : public levels::ILevelDatabaseCollection {
public:
    std::shared_ptr<levels::LevelDatabase> main = std::make_shared<levels::MapLevelDatabase>("MainLevelDatabase", levels::MapIdentifier("Main"));
    std::vector<std::string> asked;
    void RegisterLevelDatabaseListener(const std::string&) override {}
    void UpdateLevelDatabasesIfAvailable() override {}
    // The request is noted before it is answered, so lookups of unknown maps, which get null, are
    // logged too.
    std::shared_ptr<levels::LevelDatabase> GetLevelDatabase(const levels::MapIdentifier& map) override {
        asked.push_back(map.ToString());
        return map.ToString() == "Main" ? main : nullptr;
    }
};

// Counts how often the popup asks the login state: once per refresh.
class CountingAccount : public FakeAccount {
public:
    // Mutable because the question it counts is a const method.
    mutable int asked = 0;
    bool IsUserLoggedIn() const override {
        ++asked;
        return FakeAccount::IsUserLoggedIn();
    }
};

// One object stands in for both factories, so its log also shows the order of the two taps.
class Recorder : public menus::IAccountViewControllerFactory, public menus::ISupportConversationControllerFactory {
public:
    std::vector<std::string> log;
    void CreateAndInitialize() override { log.push_back("account view"); }
    void CreateAndShowView() override { log.push_back("support"); }
};

class SettingsViewTest : public MenusTest {
protected:
    SettingsViewTest() {
        // The suffix is added to the folder's own name, so the file lies beside the folder and not
        // in it.
        prefsPath = test_support::UniqueTestFolder("menus-settings").string() + ".prefs";
        // Leftovers of an earlier run would decide the flags at the start. The backup goes too,
        // and removing a file that does not exist is no error.
        std::filesystem::remove(prefsPath);
        std::filesystem::remove(prefsPath + ".bak");
        // The fixture keeps the concrete manager next to the service entry, and both point to the
        // same object.
        services.audio = audio = std::make_shared<menus::StoredAudioManager>(std::make_shared<engine::PlayerPrefsStore>(prefsPath));
        services.account = account;
        services.build = {"2.4.1", "812", 37};
        services.levelDatabases = databases;
    }
    ~SettingsViewTest() override {
        std::filesystem::remove(prefsPath);
        std::filesystem::remove(prefsPath + ".bak");
    }
    widgets::ButtonToggle* Toggle(const std::string& name, engine::GameObject* parent) {
        auto* toggle = MakeWith<widgets::ButtonToggle, OmbrelUI::UIButton>(name, parent);
        toggle->onPivot = Make(name + "On", toggle->gameObject());
        toggle->offPivot = Make(name + "Off", toggle->gameObject());
        return toggle;
    }
    // A popup whose set-up runs in the next frame.
    SettingsView* Popup() {
        // The fields are linked after the component is made but before its first frame. Its set-up
        // runs in that frame and needs them, so a new field belongs above Frames(1).
        auto* view = MakeWith<SettingsView>("Settings");
        engine::GameObject* root = view->gameObject();
        view->musicToggleButton = Toggle("Music", root);
        view->soundToggleButton = Toggle("Sound", root);
        view->versionLabel = Label("Version", "", root);
        view->configVersionLabel = Label("Config", "", root);
        view->levelDatabaseLabel = Label("Database", "", root);
        view->signInButton = Make("SignIn", root);
        view->myAccountButton = Make("MyAccount", root);
        view->helpButton = Make("Help", root);
        Frames(1);
        return view;
    }
    // Sign-in shown, my-account shown.
    static std::vector<bool> AccountButtons(const SettingsView& view) {
        return {view.signInButton->activeSelf(), view.myAccountButton->activeSelf()};
    }
    // The toggle handles the click before the view is told, and the view gets the toggle's object
    // as the sender.
    void ClickToggle(SettingsView* view, widgets::ButtonToggle* toggle, const char* handler) {
        toggle->HandleButtonClicked(toggle->UIButton());
        Send(view, handler, toggle->gameObject());
    }

    std::string prefsPath;
    std::shared_ptr<menus::StoredAudioManager> audio;
    std::shared_ptr<CountingAccount> account = std::make_shared<CountingAccount>();
    std::shared_ptr<OneDatabase> databases = std::make_shared<OneDatabase>();
};

TEST_F(SettingsViewTest, TheLabelsNameTheBuildTheConfigurationAndTheLevelDatabase) {
    // These texts come from static functions, so they can be checked without a popup.
    EXPECT_EQ(SettingsView::VersionText("2.4.1", "812"), "Version 2.4.1-812");
    EXPECT_EQ(SettingsView::ConfigVersionText(37), "Config v37");
    struct Case {
        const char* name;
        std::optional<std::pair<std::string, std::string>> bundle;
        const char* text;
    };
    // With a bundle, the text is the file name followed by the URL from its last slash on, slash
    // included. A URL without a slash is shown whole, and one that ends in a slash leaves just
    // "/". Without a bundle the default text appears.
    const std::vector<Case> cases = {
        {"shipped", std::nullopt, "Default Database"},
        {"downloaded", std::pair<std::string, std::string>{"LevelDatabase-android-7.assetbundle", "https://cdn.example/main/db-7.bundle"},
         "LevelDatabase-android-7.assetbundle (/db-7.bundle)"},
        {"URL without a slash", std::pair<std::string, std::string>{"main.assetbundle", "db-7.bundle"}, "main.assetbundle (db-7.bundle)"},
        {"URL ending in a slash", std::pair<std::string, std::string>{"main.assetbundle", "https://cdn.example/"}, "main.assetbundle (/)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsView::LevelDatabaseText(c.bundle), c.text);
    }

    SettingsView* shipped = Popup();
    EXPECT_EQ(shipped->versionLabel->Text(), "Version 2.4.1-812");
    EXPECT_EQ(shipped->configVersionLabel->Text(), "Config v37");
    EXPECT_EQ(shipped->levelDatabaseLabel->Text(), "Default Database");
    // One popup asks for one map, once.
    EXPECT_EQ(databases->asked, (std::vector<std::string>{"Main"}));

    // Set after the first popup was built; the second popup has to read it afresh.
    databases->main->assetBundleInfo = VantrelModules::Content::AssetBundleInfo{};
    databases->main->assetBundleInfo->Filename = "LevelDatabase-android-9.assetbundle";
    databases->main->assetBundleInfo->Url = "https://cdn.example/bundles/main-9";
    EXPECT_EQ(Popup()->levelDatabaseLabel->Text(), "LevelDatabase-android-9.assetbundle (/main-9)");
}

TEST_F(SettingsViewTest, TheTogglesFollowTheAudioFlagsAndMusicTurnedOffStaysOffAfterARestart) {
    SettingsView* view = Popup();
    EXPECT_TRUE(view->isAlreadyInitialized);
    EXPECT_TRUE(view->musicToggleButton->IsOn());
    EXPECT_TRUE(view->soundToggleButton->IsOn());

    ClickToggle(view, view->musicToggleButton.Get(), "MusicClicked");
    // The two flags are separate: turning music off must leave the sound effects on.
    EXPECT_FALSE(audio->MusicActive());
    EXPECT_TRUE(audio->SoundEffectsActive());
    // Two clicks lead back to on, so the stored sound flag must follow the last click and not just
    // the first.
    ClickToggle(view, view->soundToggleButton.Get(), "SoundClicked");
    ClickToggle(view, view->soundToggleButton.Get(), "SoundClicked");
    EXPECT_TRUE(audio->SoundEffectsActive());

    // A restart: the flags are read again from the stored file.
    services.audio = std::make_shared<menus::StoredAudioManager>(std::make_shared<engine::PlayerPrefsStore>(prefsPath));
    // From here on the checks use services.audio, because `audio` still points to the manager from
    // before the restart.
    EXPECT_FALSE(services.audio->MusicActive());
    EXPECT_TRUE(services.audio->SoundEffectsActive());
    // A new popup must take its toggles from the stored flags and not start them as on.
    SettingsView* again = Popup();
    EXPECT_FALSE(again->musicToggleButton->IsOn());
    EXPECT_TRUE(again->soundToggleButton->IsOn());
}

TEST_F(SettingsViewTest, LoggingInOrOutSwapsTheAccountButtonsAtOnceAndReEnablingNeverDoublesTheListeners) {
    SettingsView* view = Popup();
    EXPECT_EQ(AccountButtons(*view), (std::vector<bool>{true, false}));
    account->LogIn();
    EXPECT_EQ(AccountButtons(*view), (std::vector<bool>{false, true}));
    account->LogOut();
    EXPECT_EQ(AccountButtons(*view), (std::vector<bool>{true, false}));

    // If each enabling added a listener without the disabling removing one, three rounds would
    // leave four, and one login would refresh four times.
    for (int i = 0; i < 3; ++i) {
        view->SetEnabled(false);
        view->SetEnabled(true);
    }
    EXPECT_EQ(AccountButtons(*view), (std::vector<bool>{true, false}));
    // Read after the rounds, since enabling the popup asks for the login state as well.
    const int before = account->asked;
    account->LogIn();
    EXPECT_EQ(account->asked, before + 1) << "one refresh per login";
    EXPECT_EQ(AccountButtons(*view), (std::vector<bool>{false, true}));

    view->SetEnabled(false);
    EXPECT_EQ(account->Listeners(), 0u);
    // The state changes while nobody listens, so the buttons go stale until the popup is enabled
    // again.
    account->LogOut();
    EXPECT_EQ(AccountButtons(*view), (std::vector<bool>{false, true})) << "a disabled popup does not listen";
    view->SetEnabled(true);
    EXPECT_EQ(AccountButtons(*view), (std::vector<bool>{true, false})) << "re-enabling refreshes it";
}

TEST_F(SettingsViewTest, TheLegalLinksOpenOnlyWebAndStoreAddresses) {
    struct Case {
        const char* name;
        const char* terms;
        const char* privacy;
        std::vector<std::string> opened;
    };
    // Both web schemes and the store scheme open. A script, a file and an empty address open
    // nothing, so the store case expects one entry from two taps.
    const std::vector<Case> cases = {
        {"web pages", "https://example.com/terms", "http://example.com/privacy", {"https://example.com/terms", "http://example.com/privacy"}},
        {"a script and a file are refused", "javascript:alert(1)", "file:///etc/passwd", {}},
        {"a store page", "market://details?id=game", "", {"market://details?id=game"}},
    };
    SettingsView* view = Popup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One popup serves the cases, so the addresses opened in the previous one are cleared
        // first.
        engine.application().openedUrls.clear();
        // Changed after the popup was set up, so the addresses have to be read at the time of the
        // tap.
        services.ageInfo = {c.terms, c.privacy};
        Send(view, "OnInformation");
        Send(view, "OnPrivacy");
        EXPECT_EQ(engine.application().openedUrls, c.opened);
    }
}

TEST_F(SettingsViewTest, TheButtonsReachTheirServicesAndTheStartScreenIsPushedAnewEachTime) {
    auto stack = std::make_shared<FakeFlowStack>();
    auto recorder = std::make_shared<Recorder>();
    auto authentication = std::make_shared<FakeAuthentication>();
    services.flowStack = stack;
    services.accountViews = recorder;
    services.support = recorder;
    services.authentication = authentication;
    SettingsView* view = Popup();

    Send(view, "ToStartScreen");
    // The second tap must make a new flow: pushing the first object twice would pass the count but
    // fail the comparison below.
    Send(view, "ToStartScreen");
    ASSERT_EQ(stack->pushed.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<menus::StartScreenFlow>(stack->pushed[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<menus::StartScreenFlow>(stack->pushed[1]), nullptr);
    EXPECT_NE(stack->pushed[0], stack->pushed[1]);

    Send(view, "MyAccountClicked");
    Send(view, "HelpClicked");
    // This message leaves no entry in the log, so the list below still has just the two before it.
    Send(view, "CheatClicked");
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"account view", "support"}));
    Send(view, "SignInClicked");
    // The login runs as a coroutine, so it gets frames to start before it is counted.
    Frames(2);
    EXPECT_EQ(authentication->logins, 1);
}

}  // namespace
}  // namespace menus_test
