// The game's answers to its modules' providers: the analytics context, the window's focus events,
// the game session's map test and its builder, the age gate's view, ads availability, music control,
// unlimited items, the account notifier, and their start-up registrations.
#include "tests/game/boot/dialogs/DialogsTestSupport.h"
#include "tests/game/boot/glue/GlueRepositoryFixture.h"
#include "tests/game/boot/glue/ProviderFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/audio/AudioManager.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/screens/menus/Dialogs.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/localisation/L.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace glue_test {
namespace {

using core::reflection::TypeOf;
using VantrelModules::DeviceUtils::ActivityManager;
using VantrelModules::Foundation::ManagerRepository;
using ::testing::ElementsAre;

// The glue's repository and an engine, for one test.
class RepositoryTest : public GlueRepositoryTest<> {
protected:
    // gtest builds a new fixture object for each test, so each test gets its own engine.
    engine::Engine engine;
};

// The provider is built before the context is registered, so the test also shows that the context
// is looked up at the call and not in the constructor.
TEST_F(RepositoryTest, TheAnalyticsContextIsTheHooksMasterContextOrEmptyBeforeThem) {
    Fablewick::AnalyticsContextProvider provider;
    EXPECT_EQ(provider.CreateContextString(), "");
    auto context = std::make_shared<FixedMasterContext>("map/levelStart");
    // The interface is named explicitly, so the context is registered under
    // IAnalyticsMasterContext. Deduction from the argument would give FixedMasterContext.
    Register<Fablewick::IAnalyticsMasterContext>(context);
    EXPECT_EQ(provider.CreateContextString(), "map/levelStart");
    // The registered object itself is changed, with no second registration, so a provider that
    // kept the first string would fail on the next check.
    context->value = "levelEnd";
    EXPECT_EQ(provider.CreateContextString(), "levelEnd") << "asked at every call";
}

TEST_F(RepositoryTest, TheActivitysWindowFocusBecomesTheFocusEventsOnlyWhenRunningAsAPlayer) {
    struct Case {
        const char* name;
        bool editor;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"player", false, {"lost", "gained"}}, Case{"editor", true, {}}}) {
        SCOPED_TRACE(c.name);
        // ActivityManager is used through static calls, so its state is shared by the cases. It is
        // reset before this pass makes its events object.
        ActivityManager::ResetForNewRun();
        // The flag is set before the events object exists, so it is in place whether it is read in
        // the constructor or at a focus change.
        engine.application().isEditor = c.editor;
        Fablewick::AppFocusChangeEvents events;
        std::vector<std::string> log;
        // The callbacks write to log by reference. Both subscriptions are declared after log and
        // events, so they are destroyed before them at the end of each pass.
        auto lost = events.ApplicationLostFocus().Subscribe([&] { log.push_back("lost"); });
        auto gained = events.ApplicationGainedFocus().Subscribe([&] { log.push_back("gained"); });
        // "0" is the loss of focus and "1" its return. A player logs "lost", "gained"; in the
        // editor the same two calls log nothing.
        ActivityManager::onWindowFocusChanged("0");
        ActivityManager::onWindowFocusChanged("1");
        EXPECT_EQ(log, c.expected);
        // The direct calls raise the same events either way.
        log.clear();
        // Gained comes first here, the reverse of the window calls above, so the logged order can
        // come from these two calls alone.
        events.OnApplicationGainedFocus();
        events.OnApplicationLostFocus();
        EXPECT_THAT(log, ElementsAre("gained", "lost"));
    }
    // The editor case runs last and leaves the flag set, so it is put back to a player here.
    engine.application().isEditor = false;
}

TEST_F(RepositoryTest, TheFocusEventsStopListeningWhenTheyGo) {
    auto events = std::make_unique<Fablewick::AppFocusChangeEvents>();
    // ActivityManager outlives the events object, so the destructor has to end the listening. A
    // callback left behind would run on freed memory.
    events.reset();
    ActivityManager::onWindowFocusChanged("1");  // must not reach the destroyed object
    // There is no value to compare: the test passes by getting here without a crash or an
    // exception.
    SUCCEED();
}

TEST_F(RepositoryTest, OnAMapOnlyWhenTheTopOfTheRegisteredFlowStackIsAMapFlow) {
    // The map test is handed in as a function. The dynamic_cast accepts MapLikeFlow and its
    // subclasses and turns down other flows, which the last two cases below rely on.
    Fablewick::GameSessionManagerProvider provider(
        [](const screens::IFlow& flow) { return dynamic_cast<const MapLikeFlow*>(&flow) != nullptr; });
    EXPECT_FALSE(provider.IsOnAMap()) << "no flow stack registered";
    auto stack = std::make_shared<TopOnlyFlowStack>();
    // The stack is registered after the provider was built and answered once, so the provider must
    // look it up again at the next call.
    Register<screens::IFlowStack>(stack);
    struct Case {
        const char* name;
        std::shared_ptr<screens::IFlow> top;
        bool onAMap;
    };
    // A null top stands for the empty stack. The map test takes its flow by reference, so the
    // provider has to answer false for a null top before it calls the test.
    const Case cases[] = {
        {"empty stack", nullptr, false},
        {"another flow on top", std::make_shared<StandingFlow>(), false},
        {"a map flow on top", std::make_shared<MapLikeFlow>(), true},
        {"a subclass of the map flow on top", std::make_shared<FeatureMapLikeFlow>(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The top changes on the one registered stack, so each answer must come from the stack's
        // present state and not from an earlier call.
        stack->top = c.top;
        EXPECT_EQ(provider.IsOnAMap(), c.onAMap);
    }
    // A null map test is allowed at construction. The top is then set to a map flow, so the false
    // answer can come from the missing test alone.
    Fablewick::GameSessionManagerProvider withoutTest(nullptr);
    stack->top = std::make_shared<MapLikeFlow>();
    EXPECT_FALSE(withoutTest.IsOnAMap()) << "without a test no flow is a map flow";
}

TEST_F(RepositoryTest, TheSessionConfigurationIsTheRepositorysSection) {
    Fablewick::GameSessionManagerProvider provider(nullptr);
    // A missing configuration manager is an exception here, whereas IsOnAMap answers false when
    // its flow stack is missing. Building the provider needs neither of them.
    EXPECT_THROW(provider.Configuration(), VantrelModules::Foundation::ManagerNotFound);
    auto section = std::make_shared<game::GameSessionConfig>();
    section->PlayPauseForNewSession = 600;
    Register<VantrelModules::PuzzleGames::Configuration::IConfigurationManager>(ConfigurationWith(section));
    // The pointers are compared, so the provider must hand out the section itself. An equal copy
    // would fail.
    EXPECT_EQ(provider.Configuration(), section);
}

TEST_F(RepositoryTest, TheSessionModuleOffersTheOneManagerAndCannotBeBuiltTwice) {
    // The session manager is one instance for the whole process. If an earlier test left one
    // behind, the first Build below would throw.
    game::GameSessionManager::ResetInstance();
    auto provider = std::make_shared<Fablewick::GameSessionManagerProvider>(nullptr);
    // The result of Build is cast to the concrete system, since the test reads its
    // gameSessionManager field. A wrong type gives null and stops the test at the next line.
    auto system = std::dynamic_pointer_cast<Fablewick::GameSessionSystem>(Fablewick::GameSessionSystemBuilder(provider).Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->gameSessionManager, nullptr);
    // Instance() is cast to the interface so that both sides have the same pointer type. Equal
    // pointers mean that the system holds the shared instance.
    EXPECT_EQ(system->gameSessionManager, std::static_pointer_cast<game::IGameSessionManager>(game::GameSessionManager::Instance()));
    // The exception is caught by hand because its text is checked as well as its type. If Build
    // returns, ADD_FAILURE reports it.
    try {
        Fablewick::GameSessionSystemBuilder(provider).Build();
        ADD_FAILURE() << "a second build succeeded";
    } catch (const std::logic_error& error) {
        // The text is compared letter by letter, so the message thrown by the manager and this
        // string have to change together.
        EXPECT_STREQ(error.what(), "Instance of GameSessionManager already exsists!");
    }
    EXPECT_EQ(system->gameSessionManager, std::static_pointer_cast<game::IGameSessionManager>(game::GameSessionManager::Instance()))
        << "the first manager stays";
    // The instance is dropped again so that a later test can build its own.
    game::GameSessionManager::ResetInstance();
}

// The answer hangs on a chain of section, rewarded-video part and flag. The first three cases each
// break one link and expect false, and the last has the whole chain.
TEST_F(RepositoryTest, AdsFollowTheRewardedVideoFlagAndCrossPromotionIsAlwaysOn) {
    struct Case {
        const char* name;
        std::shared_ptr<Fablewick::IronsourceConfig> section;
        bool enabled;
    };
    // Each call makes a new section, so the "off" and "on" cases share no settings object.
    auto withFlag = [](bool enabled) {
        auto section = std::make_shared<Fablewick::IronsourceConfig>();
        section->RewardedVideoConfig = std::make_shared<Fablewick::RewardedVideoSettings>();
        section->RewardedVideoConfig->Enabled = enabled;
        return section;
    };
    const Case cases[] = {
        {"no ad-mediation section", nullptr, false},
        {"a section without its rewarded-video part", std::make_shared<Fablewick::IronsourceConfig>(), false},
        {"rewarded videos off", withFlag(false), false},
        {"rewarded videos on", withFlag(true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an ad section the configuration is made for another type, holding null. The type
        // has to be written out because it can't be deduced from nullptr.
        auto configuration = c.section ? ConfigurationWith(c.section) : ConfigurationWith<game::GameSessionConfig>(nullptr);
        Fablewick::ExternalAdsAvailabilityProvider provider(
            std::make_shared<VantrelModules::PuzzleGames::Configuration::ConfigGetter<Fablewick::IronsourceConfig>>(configuration));
        EXPECT_EQ(provider.AreAdsEnabled(), c.enabled);
    }
    // This provider is built without any configuration, so its answer can't depend on the flag
    // tested above.
    EXPECT_TRUE(Fablewick::CrossPromotionAdAvailabilityProvider().AreCrossPromotionAdsEnabled());
}

TEST_F(RepositoryTest, MusicControlPausesAndResumesTheAudioManagersMusic) {
    // The provider is made before the audio manager and works on the manager created later, so it
    // must look the manager up at each call.
    Fablewick::MusicControlProvider provider;
    provider.PauseMusic();  // before the audio manager: nothing to pause
    auto manager = audio::AudioManager::CreateInstance();
    engine::AudioSource* source = audio::AudioManager::Instance()->backgroundMusic();
    ASSERT_NE(source, nullptr);
    source->clip = std::make_shared<engine::AudioClip>("map", 1000, 1, std::vector<float>(2000, 0.5f));
    // The source gets a clip and is started first, because pausing is tested on music that is
    // playing.
    source->Play();
    provider.PauseMusic();
    // Both flags are checked at each step. A paused source reports paused and not playing, and
    // resuming has to turn both round.
    EXPECT_TRUE(source->isPaused());
    EXPECT_FALSE(source->isPlaying());
    provider.ResumeMusic();
    EXPECT_FALSE(source->isPaused());
    EXPECT_TRUE(source->isPlaying());
}

TEST(UnlimitedItemsProviderTest, TheThreeUnlimitedBoostersMapToTheirPlainIdsAndEverythingElseToItself) {
    Fablewick::UnlimitedItemsProvider provider;
    struct Case {
        const char* item;
        bool unlimited;
        const char* plain;
    };
    // "Life_Unlimited" has the suffix but is not one of the three boosters, so it counts as a
    // plain item and maps to itself. The suffix alone therefore decides nothing. The empty id is
    // also handed back unchanged.
    const Case cases[] = {
        {"BoosterShield_Unlimited", true, "BoosterShield"},
        {"BoosterSuperAim_Unlimited", true, "BoosterSuperAim"},
        {"BoosterSuperQueue_Unlimited", true, "BoosterSuperQueue"},
        {"BoosterShield", false, "BoosterShield"},
        {"Coin", false, "Coin"},
        {"Life_Unlimited", false, "Life_Unlimited"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(provider.IsUnlimitedType(c.item), c.unlimited);
        EXPECT_EQ(provider.GetCorrespondingNonUnlimitedItem(c.item), c.plain);
    }
    const std::vector<std::string>& list = provider.GetItemsThatCouldBeUnlimited();
    EXPECT_THAT(list, ElementsAre("BoosterShield_Unlimited", "BoosterSuperAim_Unlimited", "BoosterSuperQueue_Unlimited"));
    // The addresses are compared: two calls must return a reference to the same vector.
    EXPECT_EQ(&list, &provider.GetItemsThatCouldBeUnlimited()) << "the list itself, not a copy";
}

TEST(AccountNotifierTest, RaisesWhatItIsToldInOrder) {
    Fablewick::AccountNotifier notifier;
    // One object is seen through two interfaces: subscribers use the listener side, and the calls
    // that raise the events go through the invoker side.
    Fablewick::IAccountEventsListener& listener = notifier;
    std::vector<std::string> log;
    auto in = listener.LoggedIn().Subscribe([&] { log.push_back("in"); });
    auto out = listener.LoggedOut().Subscribe([&] { log.push_back("out"); });
    Fablewick::IAccountEventsInvoker& invoker = notifier;
    invoker.OnLoggedIn();
    invoker.OnLoggedOut();
    // A second login after the logout shows that the subscription lasts beyond its first event.
    invoker.OnLoggedIn();
    EXPECT_THAT(log, ElementsAre("in", "out", "in"));
}

TEST(GlueBuildersRegistrationTest, EachBuilderIsRegisteredWithItsSystemAndOneConstructor) {
    // The test uses a registry of its own and fills it with the one call below.
    core::reflection::Registry registry;
    Fablewick::RegisterBootGlueTypes(registry);
    struct Case {
        const char* builder;
        const char* system;
        std::size_t parameters;
    };
    // The last system is nested in its builder. Its full name has "+" between the outer and the
    // inner type, as .NET reflection writes it, so a lookup with a dot would miss it.
    const Case cases[] = {
        {"Fablewick.GameSessionSystemBuilder", "Fablewick.GameSessionSystem", 1},
        {"Fablewick.AgeInfoManagerProviderSystemBuilder", "Fablewick.AgeInfoManagerProviderSystem", 1},
        {"Fablewick.UserSettingsInitializationSystemBuilder", "Fablewick.UserSettingsInitializationSystem", 1},
        {"Fablewick.SendLivesAtStartSystemBuilder", "Fablewick.SendLivesAtStartSystemBuilder+SendLivesAtStartSystem", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builder);
        const core::reflection::TypeInfo* builder = registry.FindByFullName(c.builder);
        ASSERT_NE(builder, nullptr);
        // The count is asserted before constructors[0] is read, since indexing an empty vector is
        // undefined. A failed ASSERT leaves the whole test, so the cases after it don't run.
        ASSERT_EQ(builder->constructors.size(), 1u);
        EXPECT_EQ(builder->constructors[0].parameterTypes.size(), c.parameters);
        // The link from builder to system is the SystemType attribute. Both the attribute and the
        // type it points to are checked for null before the name is read.
        const auto* systemType = builder->GetAttribute<VantrelModules::Foundation::SystemTypeAttribute>();
        ASSERT_NE(systemType, nullptr);
        ASSERT_NE(systemType->systemType, nullptr);
        EXPECT_EQ(systemType->systemType->fullName, c.system);
    }
    // These two sections have no builder in the table above, so their registration is checked by
    // name alone.
    for (const char* section : {"Fablewick.IronsourceConfig", "VantrelModules.Tournament.TournamentConfig"})
        EXPECT_NE(registry.FindByFullName(section), nullptr) << section;
}

// The age gate's refusal over the shipped message box.
class AgeGateTest : public GlueRepositoryTest<dialogs_test::ShippedDialogsTest> {
protected:
    // The translations differ from the English texts, so an untranslated title or message would
    // fail the test. The message keeps its {0} in both languages.
    AgeGateTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(std::map<std::string, std::string>{
            {"Unable to continue", "Cannot go on"}, {"You must be at least {0} to play Fablewick.", "Only from {0} on."}}));
    }
    // The runtime is set through a static call and would outlast the test, so it is cleared here
    // for the tests that follow.
    ~AgeGateTest() override { VantrelModules::Localization::L::SetRuntime(nullptr); }
};

TEST_F(AgeGateTest, TheRefusalShowsTheTranslatedTitleAndMessageWithTheThresholdAndDoesNotWait) {
    auto section = std::make_shared<VantrelModules::AgeInfo::AgeInfoConfig>();
    section->IsActive = true;
    Fablewick::AgeInfoManagerProvider provider(ConfigurationWith(section));
    // The provider hands out the configured section itself, compared by pointer.
    EXPECT_EQ(provider.Config(), section);

    provider.ShowInvalidAgeView(16);  // no view manager registered: nothing is shown
    EXPECT_EQ(manager->FindView<menus::MessageBoxView>(), nullptr);

    // The view manager is registered only at this point, so that the call above could cover the
    // case without one.
    ManagerRepository::Register<OmbrelUI::IUIViewManager>(viewManager, TypeOf<OmbrelUI::IUIViewManager>());
    provider.ShowInvalidAgeView(16);
    auto* box = manager->FindView<menus::MessageBoxView>();
    ASSERT_NE(box, nullptr) << "no shipped message box";
    // Two parameters mean that no button text is passed. That fits the check below that the second
    // button is hidden.
    ASSERT_EQ(box->Parameters().size(), 2u) << "title and message only";
    // A few frames run before the texts are read from the box.
    Frames(3);
    EXPECT_EQ(TextAt(*box, "Dialog/Title"), "Cannot go on");
    // The lookup key still holds {0}, so the number goes in after the translation: "Only from {0}
    // on." with 16 gives "Only from 16 on."
    EXPECT_EQ(TextAt(*box, "Message"), "Only from 16 on.");
    EXPECT_FALSE(Part(*box, "Button1")->activeSelf());
    // ShowInvalidAgeView came back while the box was still open, so it does not wait for the
    // player. The click comes last to answer the box.
    box->Button0Clicked();
    Frames(3);
}

TEST_F(AgeGateTest, TheBuilderMakesTheProviderOverItsConfigurationManager) {
    auto section = std::make_shared<VantrelModules::AgeInfo::AgeInfoConfig>();
    auto system = std::dynamic_pointer_cast<Fablewick::AgeInfoManagerProviderSystem>(
        Fablewick::AgeInfoManagerProviderSystemBuilder(ConfigurationWith(section)).Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->ageInfoProvider, nullptr);
    // The section given to the builder must come back through the provider as the same object.
    EXPECT_EQ(system->ageInfoProvider->Config(), section);
    // A null configuration manager is refused in the constructor, so a provider can't exist
    // without one.
    EXPECT_THROW(Fablewick::AgeInfoManagerProvider(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace glue_test
