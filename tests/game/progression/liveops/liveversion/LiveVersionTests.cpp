// The app-update prompt: when the app counts as too old, who may be told, what the prompt shows
// and does, and the console commands.
#include "game/progression/liveops/liveversion/LiveVersionSystemBuilder.h"
#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"
#include "game/progression/liveops/liveversion/LiveVersionUpdateView.h"
#include "tests/game/progression/liveops/liveversion/LiveVersionFakes.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace VantrelModules::LiveVersion;
using liveversion_test::FarthestDotProgression;
using liveversion_test::HeldSection;
using liveversion_test::KeepingPopupManager;
using liveversion_test::RecordingStoreLauncher;
using liveversion_test::ScriptedMessageBox;

// Fixture in which the manager and the popup work over the same section, progression and version
// code. They hold shared pointers or lambdas over the fixture, so a test can change a value after
// building them and the next call sees it. For the same reason nothing built here may be used once
// the fixture is gone.
class LiveVersionTest : public ::testing::Test {
protected:
    // With the version code at "412" by default, every test starts one version behind the release,
    // so an untouched fixture counts as needing an update.
    LiveVersionTest() { config->section->VersionNumber = 413; }
    // SetupConsoleCommands leaves a manager in static state, and that manager's version lambda
    // points into this fixture. The destructor body runs before the members are destroyed, so the
    // commands let go of it in time, and the next test starts with nothing set up.
    ~LiveVersionTest() override { Commands::Reset(); }

    std::shared_ptr<LiveVersionManager> Manager() {
        // The code is read through the lambda at each call and not copied at construction, which
        // lets a test move from "412" to "413" under a living manager.
        return std::make_shared<LiveVersionManager>(config, progression, store, [this] { return versionCode; });
    }
    // Each call creates a new popup and registers it with the same popups member, so a test that
    // compares the registered list must call this once.
    std::shared_ptr<LiveVersionUpdateManager> Popup() {
        LiveVersionUpdateManager::Services services;
        services.configGetter = config;
        services.prompt = prompt;
        services.versionCode = [this] { return versionCode; };
        services.bundleIdentifier = [] { return std::string("com.vantrel.bubbles"); };
        // The brackets mark text that went through translation: "Update" becomes "<Update>", and a
        // text shown without them was never localized.
        services.localize = [](const std::string& text) { return "<" + text + ">"; };
        // Opened pages are only recorded, so the tests can count them and compare their order.
        services.openUrl = [this](const std::string& url) { openedUrls.push_back(url); };
        return LiveVersionUpdateManager::Create(popups, std::move(services));
    }

    std::shared_ptr<HeldSection<LiveVersionConfig>> config = std::make_shared<HeldSection<LiveVersionConfig>>();
    std::shared_ptr<FarthestDotProgression> progression = std::make_shared<FarthestDotProgression>();
    std::shared_ptr<RecordingStoreLauncher> store = std::make_shared<RecordingStoreLauncher>();
    std::shared_ptr<ScriptedMessageBox> prompt = std::make_shared<ScriptedMessageBox>();
    KeepingPopupManager popups;
    // The code is text, as the app reports it, and has to be turned into a number before it can be
    // compared with the section's VersionNumber.
    std::string versionCode = "412";
    std::vector<std::string> openedUrls;
};

// The app is older only when its code is a number below the section's: 412 against 413 is, 413 and
// 500 are not. A missing section, "41x" and an empty code all count as not older. The manager and
// the popup are asked separately and must agree in every row.
TEST_F(LiveVersionTest, AnAppOlderThanTheReleaseNeedsUpdatingAndIsPrompted) {
    struct Case {
        const char* name;
        std::string versionCode;
        bool withSection;
        bool older;
    };
    for (const Case& c : {Case{"one version behind", "412", true, true}, Case{"the released version", "413", true, false},
                          Case{"newer than the release", "500", true, false}, Case{"no section", "412", false, false},
                          Case{"a code that is no number", "41x", true, false}, Case{"no code", "", true, false}}) {
        SCOPED_TRACE(c.name);
        versionCode = c.versionCode;
        if (!c.withSection) config->section = nullptr;
        EXPECT_EQ(Manager()->DoesVersionNeedUpdating(), c.older);
        auto popup = Popup();
        // One run is expected when the app is older and none otherwise, so the popup must decline
        // by itself without the manager being consulted here.
        EXPECT_EQ(liveversion_test::RunOffered(*popup, popup), c.older ? 1 : 0);
        // The section is shared by all rows, so it is rebuilt after each. Left null by the "no
        // section" row, it would make the two rows after it pass for lack of a section, and their
        // unreadable codes would never be tried.
        config->section = std::make_shared<LiveVersionConfig>();
        config->section->VersionNumber = 413;
    }
}

// The distance is counted back from the last available level, and the limit is inclusive: with
// 1000 available and 20 allowed, 1000 - 20 = 980 may be told and 979 may not. NotifyAll overrides
// the distance, so even a player at 0 is told.
TEST_F(LiveVersionTest, PlayersAreToldOnlyNearTheLastReleasedDotUnlessEveryoneIs) {
    config->section->MaxLevelsFromEndLevelNotificationRequirement = 20;
    progression->maxAvailable = 1000;
    struct Case {
        int farthestUnlocked;
        bool notifyAll;
        bool allowed;
    };
    for (const Case& c : {Case{979, false, false}, Case{980, false, true}, Case{1000, false, true}, Case{0, true, true}}) {
        SCOPED_TRACE(c.farthestUnlocked);
        progression->farthestUnlockedIndex = c.farthestUnlocked;
        config->section->NotifyAll = c.notifyAll;
        EXPECT_EQ(Manager()->IsAllowedToNotify(), c.allowed);
    }
    // The last row left NotifyAll on, but it goes away with its section: without a section nobody
    // is told.
    config->section = nullptr;
    EXPECT_FALSE(Manager()->IsAllowedToNotify());
}

// The same popup is run three times with different closing results and shows its box each time, so
// declining once does not keep it from being offered again.
TEST_F(LiveVersionTest, ThePromptAsksInTranslatedTextsAndOnlyUpdateOpensTheStorePage) {
    auto popup = Popup();
    // Create must have registered the popup with the manager it was given; the test never
    // registers it itself.
    ASSERT_EQ(popups.registered, std::vector<std::shared_ptr<placements::IMapPopup>>{popup});
    progression->farthestUnlockedIndex = 0;  // the prompt does not look at the player's level

    // Closing results follow the button order: 0 is the first button, 1 the second, and -1 stands
    // for neither. Only 0 may open a page.
    prompt->closeWith = 1;  // "Not Now"
    EXPECT_EQ(liveversion_test::RunOffered(*popup, popup), 1);
    EXPECT_TRUE(openedUrls.empty());
    prompt->closeWith = -1;  // closed from outside
    EXPECT_EQ(liveversion_test::RunOffered(*popup, popup), 1);
    EXPECT_TRUE(openedUrls.empty());
    prompt->closeWith = 0;  // "Update"
    EXPECT_EQ(liveversion_test::RunOffered(*popup, popup), 1);
    // A single entry after three runs shows that the two earlier results added nothing. The id in
    // the page address is the one the bundleIdentifier service returned.
    EXPECT_EQ(openedUrls, std::vector<std::string>{"market://details?id=com.vantrel.bubbles"});

    const ScriptedMessageBox::Shown expected{"<New Version>", "<New version available. Update now?>", "<Update>", "<Not Now>"};
    // Every text is bracketed, so title, body and both buttons all passed through localize, in
    // each of the three runs.
    EXPECT_EQ(prompt->shown, (std::vector<ScriptedMessageBox::Shown>(3, expected)));
}

// Each half leaves out one required service and supplies the other. The list staying empty shows
// that the refusal comes before registration, so no half-built popup is left with the manager.
TEST_F(LiveVersionTest, ThePromptNeedsItsSectionAndItsBox) {
    LiveVersionUpdateManager::Services services;
    services.prompt = prompt;
    EXPECT_THROW(LiveVersionUpdateManager::Create(popups, services), std::invalid_argument);
    services.prompt = nullptr;
    services.configGetter = config;
    EXPECT_THROW(LiveVersionUpdateManager::Create(popups, services), std::invalid_argument);
    EXPECT_TRUE(popups.registered.empty());
}

// The names and their order are what the console offers, so adding, renaming or moving a command
// must be matched here.
TEST_F(LiveVersionTest, TheConsoleCommandsReportOnTheManagerTheBuilderSetUp) {
    std::vector<std::string_view> names;
    for (const auto& command : Commands::kCommands) names.push_back(command.name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"DoesVersionNeedUpdating", "OpenStorePage", "IsAllowedToNotify", "PrintConfigVersionNumber"}));
    EXPECT_EQ(Commands::category, "LiveVersionManager");

    // Before setup a command answers with an empty text instead of "Yes", "No" or a crash. This
    // relies on earlier tests having reset the commands.
    EXPECT_EQ(Commands::DoesVersionNeedUpdating(), "");  // nothing set up yet
    LiveVersionSystemBuilder::SetupConsoleCommands(Manager(), config);
    // Set after the manager was built, yet still seen by it, because it shares this progression.
    // The section's distance and NotifyAll keep their defaults here, and level 10 of 1000 is too
    // far from the end under them.
    progression->maxAvailable = 1000;
    progression->farthestUnlockedIndex = 10;
    EXPECT_EQ(Commands::DoesVersionNeedUpdating(), "Yes");
    EXPECT_EQ(Commands::IsAllowedToNotify(), "No");
    EXPECT_EQ(Commands::PrintConfigVersionNumber(), "ConfigVersionNumber = 413");
    Commands::OpenStorePage();
    EXPECT_EQ(store->opened, 1);
    // Same manager, new code: the answer turns to "No" without another setup, so the commands ask
    // afresh and keep no earlier result.
    versionCode = "413";
    EXPECT_EQ(Commands::DoesVersionNeedUpdating(), "No");
}

// The section getter and the progression are required and refused when null. The store launcher is
// optional: without one, OpenStorePage must simply return, and the test passes by getting past
// that call.
TEST_F(LiveVersionTest, TheManagerNeedsItsSectionGetterAndProgression) {
    EXPECT_THROW(LiveVersionManager(nullptr, progression, store), std::invalid_argument);
    EXPECT_THROW(LiveVersionManager(config, nullptr, store), std::invalid_argument);
    LiveVersionManager withoutStore(config, progression, nullptr, [] { return std::string("1"); });
    withoutStore.OpenStorePage();  // nothing to open it with
}

}  // namespace

namespace {

TEST(LiveVersionSection, ReadsItsDashboardKeysIncludingTheExpectedDate) {
    core::reflection::ScopedRegistry registry;
    ::JsonSerializer::Reset();
    VantrelModules::LiveVersion::RegisterLiveVersionTypes(registry.Get());
    const core::reflection::TypeInfo* type = registry.Get().Find(typeid(VantrelModules::LiveVersion::LiveVersionConfig));
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->GetAttribute<Vantrel::ConfigProviderAttribute>(), nullptr);
    // The section is found in the configuration under this name, so it must stay the same even if
    // the class is renamed.
    EXPECT_EQ(type->GetAttribute<Vantrel::ConfigProviderAttribute>()->Name, "LiveVersionConfig");

    auto section = ::JsonSerializer::HashtableToObject<std::shared_ptr<VantrelModules::LiveVersion::LiveVersionConfig>>(
        VantrelModules::JSON::MiniJSON::jsonDecode(R"({"VersionNumber": 413, "ExpectedUtcDate": "06/01/2026 08:30:00",
            "NotifyAll": true, "MaxLevelsFromEndLevelNotificationRequirement": 20})"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->VersionNumber, 413);
    // The date is compared as text, so this also relies on ToString writing the same form that was
    // read.
    EXPECT_EQ(section->ExpectedUtcDate.ToString(), "06/01/2026 08:30:00");
    EXPECT_TRUE(section->NotifyAll);
    EXPECT_EQ(section->MaxLevelsFromEndLevelNotificationRequirement, 20);
    ::JsonSerializer::Reset();
}

// The module as the boot composes it: the real bootstrapper over the builder, with the
// configuration manager, the main progression and the store launcher offered by other modules.
TEST(LiveVersionCompositionTest, TheBootComposesTheManagerOverWhatOtherModulesOffer) {
    engine::Engine engine;
    core::reflection::ScopedRegistry scope;
    VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(scope.Get());
    RegisterLiveVersionTypes(scope.Get());
    auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    // The builder is the only composer. Everything it depends on has to come from the build
    // results added below, each handed over as its interface and not as the concrete double.
    const std::vector<const core::reflection::TypeInfo*> composers{core::reflection::TypeOf<LiveVersionSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);
    auto store = std::make_shared<RecordingStoreLauncher>();
    auto& boot = *objects.automaticBootstrapper;
    boot.AddBuildResult(std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager>(
        std::make_shared<VantrelModules::Configuration::ConfigurationRepository>()));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(std::make_shared<FarthestDotProgression>()));
    boot.AddBuildResult(std::shared_ptr<IStoreLauncher>(store));
    const auto results = boot.Boot();

    const auto manager = VantrelModules::Foundation::GetBuildResult<ILiveVersionManager>(*results);
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(VantrelModules::Foundation::GetBuildResult<IAssetModel>(*results), nullptr);
    // The repository is real but holds no configuration, so the manager takes the missing-section
    // path and must answer false instead of failing.
    EXPECT_FALSE(manager->DoesVersionNeedUpdating()) << "no section in the configuration";
    manager->OpenStorePage();
    EXPECT_EQ(store->opened, 1) << "the offered store launcher opens the page";
    EXPECT_EQ(Commands::liveVersionManager, manager) << "the console commands act on the composed manager";
    // Composing the module also set the static commands. This test has no fixture to clear them,
    // and the manager would otherwise outlive the engine and registry declared above.
    Commands::Reset();
}

}  // namespace

namespace VantrelModules::LiveVersion {
namespace {

// The module's own update view, made from its shipped template: Update closes it with 0 and marks
// the choice, Not Now closes it with 1.
TEST(LiveVersionUpdateViewTest, EachButtonClosesTheViewWithItsChoice) {
    // Each choice gets its own engine and view, because a view that has closed cannot be clicked
    // again.
    for (const bool update : {true, false}) {
        SCOPED_TRACE(update ? "Update" : "Not Now");
        engine::Engine engine;
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        RegisterLiveVersionComponents(engine.registry());
        OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        engine.Step();
        // The view comes from the template under dataPath, so the test also fails if the shipped
        // data loses it or its LiveVersionUpdateView component.
        engine::GameObject* made = AssetModel().CreateLiveVersionUpdateView();
        ASSERT_NE(made, nullptr);
        auto* view = made->GetComponent<LiveVersionUpdateView>();
        ASSERT_NE(view, nullptr);
        // Stays empty until the closed event fires, so the has_value check below proves that the
        // click really closed the view.
        std::any result;
        bool updateClicked = false;
        // Read as it closes: a closed view is taken away.
        auto closed = view->OnClosed().Subscribe([&] { result = view->ClosingResult(), updateClicked = view->UpdateClicked(); });
        manager->ShowViewInstance(*view);
        // Sixty steps of a sixtieth make one second of engine time for the view to finish opening
        // before the click. The same wait after the click lets it finish closing.
        for (int frame = 0; frame < 60; ++frame) engine.Step(1.0f / 60.0f);

        view->transform()->Find(update ? "UpdateButton" : "NotNowButton")->GetComponent<OmbrelUI::UIButton>()->OnClick();
        for (int frame = 0; frame < 60; ++frame) engine.Step(1.0f / 60.0f);
        ASSERT_TRUE(result.has_value());
        // The any_cast throws if the view closes with something other than an int, so the type of
        // the result is pinned along with its value.
        EXPECT_EQ(std::any_cast<int>(result), update ? 0 : 1);
        EXPECT_EQ(updateClicked, update);
    }
}

}  // namespace
}  // namespace VantrelModules::LiveVersion
