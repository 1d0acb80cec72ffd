// The settings' sign-in as the player meets it: the composed account facade with the Google
// account over the OAuth plug-in stand-in and the loopback game web service, the authentication
// screens on a real view manager, and every press a pointer tap on the screens' own buttons; then
// the account popup opened from the settings with the player's downloaded Google picture.
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "engine/web/WebRequest.h"
#include "game/accounts/AccountPorts.h"
#include "game/accounts/portraits/GooglePortraits.h"
#include "game/accounts/portraits/UserImageWidgetExtension.h"
#include "game/accounts/screens/AccountScreen.h"
#include "game/accounts/screens/LogoutNotificationFlow.h"
#include "game/accounts/screens/AuthenticationControllers.h"
#include "game/accounts/screens/AuthenticationViews.h"
#include "game/accounts/screens/PlatformAuthenticationSystem.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/screens/menus/SettingsView.h"
#include "game/leaderboards/images/UserImagesUpdater.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "platform/android/OAuthPlugin.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/accounts/google/GoogleExternalAccount.h"
#include "services/accounts/google/OAuthSignin.h"
#include "tests/services/accounts/FacadeOverPeer.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace sign_in_over_peer_test {

using namespace facade_over_peer_test;
namespace GS = VantrelModules::GoogleSynchronization;
namespace GSI = VantrelModules::GoogleSignin;
namespace PAV = VantrelModules::PlatformAuthenticationViews;
// Simulated time for one engine step. It is independent of the real time that Pump sleeps, so
// animations run much faster here than on a clock.
constexpr float kFrame = 1.0f / 30.0f;

// Puts the authentication screens on top of the account that the base fixture composes.
// BeforeComposingUsers adds the Google account, SetUp builds the view manager and the menu
// services around the same account and repository, and the tests then move everything forward with
// Pump and press with Tap.
class SignInOverPeerTest : public FacadeOverPeerTest {
protected:
    // Starts from a new repository and builds the Google module on it. SetUp later gives the same
    // repository to the authentication system, so the Google account built here is the one the
    // login screen offers.
    void BeforeComposingUsers() override {
        NewRepository();
        signin = GSI::OAuthSigninFactory::Create(GSI::GoogleSigninSetupData{"1234-abc.apps.example.com", "openid email profile",
                                                                            "https://accounts.example.com"},
                                                 protectedStorage);
        // The builder is kept as a member because the portrait test later takes its Google facade.
        googleModule = std::make_unique<GS::GoogleSynchronizationSystemBuilder>(repository, signin, cloud->cloudSynchronizer, lifeCycle,
                                                                                protectedStorage);
    }
    void SetUp() override {
        // The base goes first, since everything below uses the engine and the account it prepares.
        FacadeOverPeerTest::SetUp();
        eng.application().dataPath = BUBBLES_DATA_DIR;
        eng.screen().SetResolution(640, 960);
        // All component types are registered before the view manager and the first view exist,
        // because views are put together from these types.
        engine::RegisterRenderingComponents(eng.registry());
        OmbrelUI::RegisterUIToolkitComponents(eng.registry());
        widgets::RegisterGameWidgetsComponents(eng.registry());
        effects::RegisterEffectComponents(eng.registry());
        PAV::RegisterAuthenticationViewComponents(eng.registry());
        eng.registry().Register<menus::SettingsView>(std::string(menus::SettingsView::ClassName));
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        eng.Step(kFrame);
        // A pointer that does not own the manager: its deleter does nothing, so the last copy
        // going away leaves the manager alone.
        std::shared_ptr<OmbrelUI::IUIViewManager> views(manager, [](auto*) {});
        auto presentation = std::make_shared<VantrelModules::ViewFrameworkForOmbrelUI::OmbrelUIWrapper>(views);
        // The cast gives access to the concrete system, whose controller factory is needed twice:
        // wrapped for the menus and as it is for the account popup.
        auto built = std::static_pointer_cast<PAV::PlatformAuthenticationSystem>(
            PAV::PlatformAuthenticationSystemBuilder(account, repository, views, presentation).Build());
        // The menu services are shared static state. They are cleared before being filled, so that
        // nothing from another test remains, and cleared again in TearDown.
        menus::MenuServices::Reset();
        menus::MenuServices::Current().account = std::make_shared<Fablewick::Accounts::ScreenAccount>(account);
        menus::MenuServices::Current().authentication = std::make_shared<PAV::MenuAuthenticationControllerFactory>(built->authenticationControllerFactory);
        authentication = built->authenticationControllerFactory;
        // Not the first sign-in of this device: the login screen comes straight away.
        VantrelPrefStore::SetBool(std::string(PAV::PersistedAuthenticationInfo::kKey), true);
    }
    // The views close and get one frame to finish while the menu services are still there; the
    // services are reset after that.
    void TearDown() override {
        manager->CloseAll();
        eng.Step(kFrame);
        menus::MenuServices::Reset();
    }

    // Frames, with time for the service's thread, until `done` or about ten seconds.
    bool Pump(const std::function<bool()>& done) {
        // The condition is checked before each step, so one that already holds with nothing
        // animating costs no frame. Waiting for animations as well means a screen is at rest when
        // the caller taps it.
        for (int i = 0; i < 3000; ++i) {
            if (done() && !manager->AnyViewsAnimating()) return true;
            eng.Step(kFrame);
            // The flows started by the menus are not held by the test, so the fibers are moved on
            // here along with the engine's frame.
            Fibers::FiberCtrl::ForceUpdate();
            // The web service answers on a thread of its own and needs real time, which engine
            // steps alone do not give it.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // After the last pass the condition alone counts, even if a view still animates.
        return done();
    }
    template <class View>
    View* Top() const {
        // Gives null for an empty stack and for a top view of another type, so tests can use it
        // directly as a condition to wait for.
        const int count = manager->StackCount();
        return count > 0 ? dynamic_cast<View*>(manager->GetAtIndex(count - 1)) : nullptr;
    }
    void Tap(const engine::GameObject* part) {
        ASSERT_NE(part, nullptr);
        OmbrelUI::UIViewLayer* layer = nullptr;
        // Picks the layer whose camera draws the part's layer; if several do, the last one in the
        // list is used.
        for (OmbrelUI::UIViewLayer* shown : manager->Layers())
            if (shown->ViewCamera && (shown->ViewCamera->cullingMask & engine::LayerMask::Of(part->layer())) != 0) layer = shown;
        ASSERT_NE(layer, nullptr) << part->name() << " is on no shown layer";
        toolkit_test::TapThroughCamera(eng, *layer->ViewCamera, *part->transform(), kFrame);
        eng.Step(0.5f);
    }
    // The settings popup with its sign-in button, on a view of its own.
    menus::SettingsView* ShowSettings() {
        engine::GameObject* root = eng.CreateGameObject("SettingsView");
        // The root stays inactive until both buttons hang below it, so SettingsView becomes active
        // with its whole tree in place.
        root->SetActive(false);
        root->AddComponent<OmbrelUI::UIElement>()->SetSizeAndDoLayout({600, 700});
        // The manager shows this view, and SettingsView is a component beside it. That is why the
        // tests recognise the settings by ViewA being on top.
        auto* popup = root->AddComponent<toolkit_test::ViewA>();
        auto* view = root->AddComponent<menus::SettingsView>();
        // Nothing here assigns the view's button references, so SettingsView has to find these
        // objects itself; the tests check that it did.
        for (const char* name : {"SignInButton", "MyAccountButton"}) {
            engine::GameObject* button = eng.CreateGameObject(name);
            button->transform()->SetParent(root->transform(), false);
            // Centres at 0 and -150 with a height of 90 cover -45 to 45 and -195 to -105. The 60
            // units between them keep a tap on one from landing on the other.
            button->transform()->SetLocalPosition({0.0f, std::string_view(name) == "SignInButton" ? 0.0f : -150.0f, 0.0f});
            button->AddComponent<OmbrelUI::UIElement>()->SetSizeAndDoLayout({300, 90});
            // The collider is as large as the element, so the area that takes presses is the area
            // the button covers.
            button->AddComponent<engine::BoxCollider>()->size = engine::Vector3(300, 90, 1);
            button->AddComponent<OmbrelUI::UIButton>();
        }
        root->SetActive(true);
        manager->ShowViewInstance(*popup);
        return view;
    }

    // Signs in from the settings through the login screen's Google button and closes the result.
    void SignInFromSettings(menus::SettingsView* settings) {
        // Each tap waits for its screen to be on top and at rest. The closing wait brings the
        // settings back on top, so a caller can go on from there.
        ASSERT_TRUE(Pump([&] { return Top<toolkit_test::ViewA>() != nullptr; }));
        ASSERT_NE(settings->signInButton.Get(), nullptr);
        Tap(settings->signInButton.Get());
        ASSERT_TRUE(Pump([&] { return Top<Fablewick::PlatformAuthenticationViews::LoginView>() != nullptr; }));
        // Google is the first button offered; the test of the sign-in itself checks that order.
        Tap(Top<Fablewick::PlatformAuthenticationViews::LoginView>()->Buttons().at(0)->gameObject());
        ASSERT_TRUE(Pump([&] { return Top<PAV::AuthenticationResultView>() != nullptr; }));
        Tap(Top<PAV::AuthenticationResultView>()->transform()->Find("CloseButton")->gameObject());
        ASSERT_TRUE(Pump([&] { return Top<toolkit_test::ViewA>() != nullptr; }));
    }

    // A plain pointer that this fixture does not delete; TearDown just closes the views on it.
    OmbrelUI::UIViewManager* manager = nullptr;
    std::shared_ptr<PAV::IAuthenticationControllerFactory> authentication;
    std::shared_ptr<GSI::OAuthSignin> signin;
    std::unique_ptr<GS::GoogleSynchronizationSystemBuilder> googleModule;
};

// Goes through the stages one by one and checks the details that SignInFromSettings takes for
// granted: the button's visibility, the provider's place in the list and the wording of the
// result.
TEST_F(SignInOverPeerTest, TheSettingsSignInTappedThroughToGoogleSignsThePlayerInAndSaysSo) {
    ASSERT_FALSE(account->IsUserLoggedIn());
    menus::SettingsView* settings = ShowSettings();
    ASSERT_TRUE(Pump([&] { return Top<toolkit_test::ViewA>() != nullptr; }));
    ASSERT_NE(settings->signInButton.Get(), nullptr);
    ASSERT_TRUE(settings->signInButton->activeSelf()) << "nobody is signed in";
    Tap(settings->signInButton.Get());

    ASSERT_TRUE(Pump([&] { return Top<Fablewick::PlatformAuthenticationViews::LoginView>() != nullptr; }));
    auto* login = Top<Fablewick::PlatformAuthenticationViews::LoginView>();
    ASSERT_FALSE(login->Buttons().empty());
    EXPECT_EQ(login->Buttons()[0]->ExternalAccountType(), "google");
    Tap(login->Buttons()[0]->gameObject());

    // The result appears after the exchange with the service on its own thread, so this wait
    // depends on real time and not just on frames.
    ASSERT_TRUE(Pump([&] { return Top<PAV::AuthenticationResultView>() != nullptr; }));
    auto* told = Top<PAV::AuthenticationResultView>();
    EXPECT_EQ(told->info->Text(), "You have succesfully signed in to Google.");
    engine::Transform* close = told->transform()->Find("CloseButton");
    ASSERT_NE(close, nullptr);
    Tap(close->gameObject());
    ASSERT_TRUE(Pump([&] { return Top<toolkit_test::ViewA>() != nullptr; })) << "back to the settings";

    EXPECT_TRUE(account->IsUserLoggedIn());
    EXPECT_TRUE(account->IsLoggedInToPlatform("google"));
    // Comparing the whole list makes sure that the login was announced once and that nothing else
    // was raised.
    EXPECT_EQ(raised, std::vector<std::string>{"LoggedIn"});
}

// The picture host: the signed-in player's picture address answers a small PNG from memory (into
// the download file when the request names one, as a real transport does); every other request
// goes on to the game web service.
class PictureHost final : public engine::IHttpTransport {
public:
    // In the initialisers the names inside the parentheses are the parameters and those outside
    // are the members. The image bytes move into the handler, which copies them into each
    // response, so repeated requests all get the full picture.
    PictureHost(std::shared_ptr<engine::IHttpTransport> service, std::string url, std::string png)
        : service(std::move(service)), url(std::move(url)), picture([png = std::move(png)](const engine::HttpRequest&) {
              return engine::HttpResponse(200, {}, png);
          }) {}
    engine::HttpResponse Send(const engine::HttpRequest& request, const std::atomic<bool>& aborted) override {
        // The address must match exactly; anything else goes to the wrapped service unchanged,
        // together with its abort flag.
        if (request.url != url) return service->Send(request, aborted);
        ++downloads;
        return picture.Send(request, aborted);
    }
    // Atomic because requests may be sent from a thread other than the one on which the test reads
    // the count.
    std::atomic<int> downloads = 0;

private:
    std::shared_ptr<engine::IHttpTransport> service;
    std::string url;
    engine::MemoryTransport picture;
};

// The URL cache's folder for one test, removed with whatever it holds.
struct TemporaryFolder {
    // The path has its value before this body runs, because members are initialised first.
    TemporaryFolder() { std::filesystem::create_directories(path); }
    ~TemporaryFolder() {
        // With an error code the removal reports failure through it instead of throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // The random number keeps runs that share the temporary directory out of each other's folders.
    const std::string path = (std::filesystem::temp_directory_path() / ("portraits-" + std::to_string(std::random_device()()))).string();
};

TEST_F(SignInOverPeerTest, TheAccountPopupFromTheSettingsShowsTheGoogleMarkAndTheDownloadedPicture) {
    namespace Game = Fablewick::PlatformAuthenticationViews;
    // Declared first and so destroyed last among the locals, which keeps the folder in place until
    // the objects below are gone.
    const TemporaryFolder cache;
    eng.application().temporaryCachePath = cache.path;
    // The unusual width of 6 is the mark by which the test later knows the downloaded picture.
    engine::Texture2D picture(6, 4);
    const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(picture);
    // Wraps the transport in use before replacing it, so the game web service stays reachable. The
    // picture's address comes from the account that the sign-in itself uses.
    auto host = std::make_shared<PictureHost>(eng.httpTransport(), platform::android::OAuthPlugin::Current().account.picture, std::string(png.begin(), png.end()));
    eng.SetHttpTransport(host);

    Game::RegisterAccountNoticesComponents(eng.registry());
    UserImageWidgetExtension::Register(eng.registry());
    auto images = std::static_pointer_cast<VantrelModules::PuzzleCloud::UserImagesSystem>(VantrelModules::PuzzleCloud::UserImagesSystemBuilder().Build());
    // Connects the Google facade and a URL cache with the registry of the same image system whose
    // updater the popup gets below.
    VantrelModules::GooglePortraits::GooglePortraitsSystemBuilder(images->userImageProviderRegistry,
                                                                 std::make_shared<VantrelModules::UrlCaching::UrlCacherFactory>(analytics), account,
                                                                 googleModule->googleSynchronizationFacade)
        .Build();
    std::shared_ptr<OmbrelUI::IUIViewManager> views(manager, [](auto*) {});
    // Set before the settings are shown, so the account button has a factory to open the popup
    // with.
    menus::MenuServices::Current().accountViews = std::make_shared<Game::AccountViewControllerFactory>(
        std::make_shared<Game::UIManagerAccountViewFactory>(views), std::make_shared<PAV::FacadeAuthenticationAccount>(account, repository),
        authentication, images->userImagesUpdater);

    menus::SettingsView* settings = ShowSettings();
    SignInFromSettings(settings);
    ASSERT_TRUE(account->IsLoggedInToPlatform("google"));
    ASSERT_TRUE(settings->myAccountButton->activeSelf()) << "signed in, the settings offer the account";
    // The settings take presses again once the closed screens have let go of the pointer.
    eng.Step(0.5f);
    Tap(settings->myAccountButton.Get());
    ASSERT_TRUE(Pump([&] { return Top<Game::MyAccountView>() != nullptr; }));
    auto* popup = Top<Game::MyAccountView>();
    auto shown = [&](const char* part) { return popup->transform()->Find(part)->gameObject()->activeSelf(); };
    // With Google as the signed-in provider its mark is on and the other is off, and the popup
    // offers signing out but not switching.
    EXPECT_TRUE(shown("GoogleMark"));
    EXPECT_FALSE(shown("AppleMark"));
    EXPECT_TRUE(shown("SignOutButton"));
    EXPECT_FALSE(shown("SwitchAccountButton"));
    auto* quad = popup->transform()->Find("Portrait/Texture")->gameObject()->GetComponent<OmbrelUI::UITextureQuad>();
    // Waits for the width and not just for any texture, so a picture of another width shown in the
    // meantime does not end the wait.
    ASSERT_TRUE(Pump([&] { return quad->MainTexture() && quad->MainTexture()->width() == 6; })) << "the downloaded picture shows";
    EXPECT_TRUE(shown("Portrait/Texture"));
    // One request in the whole test: the picture came from the host and was not fetched a second
    // time.
    EXPECT_EQ(host->downloads, 1);
}

}  // namespace sign_in_over_peer_test
