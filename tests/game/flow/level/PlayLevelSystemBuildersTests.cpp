// The start-up builders of the play of a level: what the systems offer, that their services share
// one session holder, what they refuse, and their registry entries.
#include "game/flow/level/PlayLevelSystemBuilders.h"

#include "core/reflection/Registry.h"
#include "game/flow/level/SagaLivesChecker.h"
#include "game/flow/level/SessionConfiguration.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/flow/level/PlayLevelFakes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace playlevel_test {
namespace {

// Out of lives and without unlimited lives, so a tournament check that passes with this manager
// can owe it only to the inventory.
class NoLives final : public ILivesManager {
public:
    bool IsOutOfLives() const override { return true; }
    bool HasUnlimitedLives() const override { return false; }
    int GetTimeLeftForInfiniteLives() const override { return 0; }
    void UseLifeIfNotUnlimited(const std::string&) override {}
};

using NoItems = economy::InMemoryInventory;

class PlayFlowEventsOnly final : public IPlayFlowEvents {
public:
    engine::EventView<std::shared_ptr<ICorePlayFlow>> PlayFlowCreated() override { return created; }
    engine::Event<std::shared_ptr<ICorePlayFlow>> created;
};

// The repository's look-up by section class; a section left null is one the repository lacks.
class Sections final : public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                       public VantrelModules::Configuration::IConfigurationGetterFactory,
                       public std::enable_shared_from_this<Sections> {
public:
    // Sections are matched by type identity. A section that is not set falls through to the empty
    // value, which stands for "the repository has none" and which the adapter turns into defaults.
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        if (sectionClass == core::reflection::TypeOf<board::LevelImprovementConfig>() && levelImprovement)
            return core::reflection::Value::From(levelImprovement);
        if (sectionClass == core::reflection::TypeOf<powers::BeehiveConfig>() && beehive) return core::reflection::Value::From(beehive);
        return {};
    }
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override {
        // Works only while a shared pointer owns the object; on a plain local, shared_from_this
        // would throw std::bad_weak_ptr. The tests therefore create it with make_shared.
        return shared_from_this();
    }
    std::shared_ptr<board::LevelImprovementConfig> levelImprovement;
    std::shared_ptr<powers::BeehiveConfig> beehive;
};

TEST(SessionConfigurationTest, ReadsTheRepositoryAtEveryUseWithDefaultsForMissingSections) {
    auto sections = std::make_shared<Sections>();
    SessionConfiguration configuration(sections);
    // Nothing held yet: both read as their zero defaults.
    EXPECT_FALSE(configuration.GetLevelImprovementConfig().QueueRandomizerSettings.QueueRandomizerEnabled);
    EXPECT_EQ(configuration.GetBeehiveConfig().MinLevelForBeehive, 0);

    // A section that arrives (or changes) later is seen by the same adapter.
    sections->beehive = std::make_shared<powers::BeehiveConfig>();
    // The section is changed in place from 12 to 15 with a read after each change. An adapter that
    // kept its first answer would still say 12.
    sections->beehive->MinLevelForBeehive = 12;
    EXPECT_EQ(configuration.GetBeehiveConfig().MinLevelForBeehive, 12);
    sections->beehive->MinLevelForBeehive = 15;
    EXPECT_EQ(configuration.GetBeehiveConfig().MinLevelForBeehive, 15);
    // The other section is still missing at this point, so the defaults apply to each section
    // separately.
    EXPECT_EQ(configuration.GetLevelImprovementConfig().PowerCatsChargeMultiplier, 0);

    sections->levelImprovement = std::make_shared<board::LevelImprovementConfig>();
    sections->levelImprovement->QueueRandomizerSettings.QueueRandomizerEnabled = true;
    EXPECT_TRUE(configuration.GetLevelImprovementConfig().QueueRandomizerSettings.QueueRandomizerEnabled);

    // Without a factory every read is the default.
    SessionConfiguration none(nullptr);
    EXPECT_EQ(none.GetBeehiveConfig().BeehiveCost, 0);
    EXPECT_FALSE(none.GetLevelImprovementConfig().TapToSkip.ShowTapToSkip);
}

// Supplies a builder whose flows, views, hold and sections are fakes owned by the fixture, so a
// test can change them after Build and watch the system respond.
class SystemBuilderTest : public ::testing::Test {
protected:
    // Scripted in-level flows and views in place of the builder's own.
    PlayLevelImplementationFactorySystemBuilder Builder(bool withHold = true,
                                                        std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics = nullptr) {
        // The analytics, the sections and the hold are passed by position; the other arguments
        // stay null. Build accepts that as long as the flows and views set below replace the ones
        // it would otherwise make from those services.
        PlayLevelImplementationFactorySystemBuilder builder(nullptr, std::move(analytics), nullptr, nullptr, nullptr, sections, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, withHold ? hold : nullptr,
                                                            nullptr, nullptr);
        builder.controllers = controllers;
        builder.gameViews = views;
        // Sessions need preferences and a random source. In-memory preferences keep tests apart,
        // and the fixed seed makes the draws repeat from run to run.
        builder.sessionServices.prefs = std::make_shared<board::testing::MemoryPrefs>();
        builder.sessionServices.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(7);
        return builder;
    }
    // Declared first because the controllers and views below take its address. Members are built
    // in this order and destroyed in reverse, so the log is there before those members and
    // outlasts them.
    Log log;
    std::shared_ptr<ScriptedControllers> controllers = std::make_shared<ScriptedControllers>(&log);
    std::shared_ptr<CountingRequestHold> hold = std::make_shared<CountingRequestHold>();
    std::shared_ptr<RecordingGameViews> views = std::make_shared<RecordingGameViews>(&log);
    std::shared_ptr<PlayFlowEventsOnly> events = std::make_shared<PlayFlowEventsOnly>();
    std::shared_ptr<Sections> sections = std::make_shared<Sections>();
};

TEST_F(SystemBuilderTest, SessionsReadTheSectionsOfTheBuildersFactoryUnlessGivenTheirOwn) {
    sections->beehive = std::make_shared<powers::BeehiveConfig>();
    sections->beehive->MovesReductionPercentage = 40;
    auto system = std::dynamic_pointer_cast<PlayLevelImplementationFactorySystem>(Builder().Build());
    ASSERT_NE(system, nullptr);
    auto session = system->levelSessionFactory->CreateLevelSession(std::make_shared<board::testing::FakeProxy>());
    // The session was made while the section said 40. After the change to 10 below, the same
    // session reports 10, so sessions read their configuration on use and do not copy it at
    // creation.
    EXPECT_EQ(session->GetBeehiveConfig().MovesReductionPercentage, 40);
    EXPECT_FALSE(session->GetLevelImprovementConfig().QueueRandomizerSettings.QueueRandomizerEnabled);
    sections->beehive->MovesReductionPercentage = 10;
    EXPECT_EQ(session->GetBeehiveConfig().MovesReductionPercentage, 10);

    // Sections set on the session services win over the factory's.
    auto builder = Builder();
    // The repository section holds 10 by now, so a reading of 70 can come only from this object.
    auto own = std::make_shared<board::testing::FakeConfig>();
    own->beehive.MovesReductionPercentage = 70;
    // Has to be set before Build, which is where the choice between the two sources takes effect
    // for the new system.
    builder.sessionServices.configuration = own;
    auto withOwn = std::dynamic_pointer_cast<PlayLevelImplementationFactorySystem>(builder.Build());
    auto ownSession = withOwn->levelSessionFactory->CreateLevelSession(std::make_shared<board::testing::FakeProxy>());
    EXPECT_EQ(ownSession->GetBeehiveConfig().MovesReductionPercentage, 70);
}

TEST_F(SystemBuilderTest, ThePlayLevelSystemOffersServicesOverOneSessionHolder) {
    auto system = std::dynamic_pointer_cast<PlayLevelImplementationFactorySystem>(Builder().Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->playLevelImplementationFactory, nullptr);
    ASSERT_NE(system->levelSessionFactory, nullptr);
    ASSERT_NE(system->quitLevelContextController, nullptr);
    EXPECT_NE(system->cannonAimingListener, nullptr);
    // Two interface pointers to one object may hold different addresses. Casting each to void*
    // with dynamic_cast gives the start of the complete object, so equal results prove that one
    // factory stands behind both.
    EXPECT_EQ(dynamic_cast<void*>(system->selectedPregameBoosterCallbackRegister.get()),
              dynamic_cast<void*>(system->playLevelImplementationFactory.get()));
    // If setter and getter were separate objects, a session set through one would not be seen
    // through the other.
    EXPECT_EQ(dynamic_cast<void*>(system->levelSessionSetter.get()), dynamic_cast<void*>(system->levelSessionGetter.get()));

    // The implementation's session is the holder's, and so the level context's.
    auto game = std::dynamic_pointer_cast<PlayLevelImplementation>(
        system->playLevelImplementationFactory->CreatePlayLevelImplementor(levels::LevelProxy()));
    ASSERT_NE(game, nullptr);
    auto session = system->levelSessionFactory->CreateLevelSession(std::make_shared<board::testing::FakeProxy>());
    // Set by hand here, in the place of the play flow. The game and the getter must then both
    // return this very session.
    system->levelSessionSetter->SetCurrentLevelSession(session);
    EXPECT_EQ(game->Session(), session);
    EXPECT_EQ(system->levelSessionGetter->GetCurrentLevelSession(), session);
    // There is a current session but no plugin is registered, so there is nothing to show.
    EXPECT_FALSE(system->quitLevelContextController->WillAnyShowForCurrentLevel());

    // The booster function registered on the system reaches implementations made afterwards.
    system->selectedPregameBoosterCallbackRegister->RegisterSelectedPregameBoosterCallback([] {
        BoosterInfo info;
        info.id = "BoosterShield";
        return std::vector<BoosterInfo>{info};
    });
    // Created after the registration, so it has the function. The game made earlier stays without
    // boosters, as the last check of this part confirms.
    auto later = system->playLevelImplementationFactory->CreatePlayLevelImplementor(levels::LevelProxy());
    ASSERT_EQ(later->GetBoosterInfo().size(), 1u);
    EXPECT_EQ(later->GetBoosterInfo()[0].id, "BoosterShield");
    EXPECT_TRUE(game->GetBoosterInfo().empty());

    // The holder keeps the session and the session its queue relevancy: nothing keeps the holder
    // back once the system and its users are gone.
    const std::weak_ptr<board::LevelSession> made = session;
    session.reset();
    game.reset();
    later.reset();
    system.reset();
    EXPECT_TRUE(made.expired());
}

TEST_F(SystemBuilderTest, TheAimingTimeDecoratorJoinsTheAnalyticsWhenTheBuilderHasThem) {
    auto analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    // The built system is dropped at the end of this statement, yet the decorator is still listed
    // afterwards. The analytics are thus what the next line has to inspect, not the system.
    ASSERT_NE(Builder(true, analytics).Build(), nullptr);
    EXPECT_FALSE(analytics->decorators.empty());
    EXPECT_NE(Builder().Build(), nullptr) << "without analytics nothing is registered";
}

TEST_F(SystemBuilderTest, BuildersRefuseMissingServices) {
    // Everything but the request hold is supplied, so the hold alone causes the refusal.
    EXPECT_THROW(Builder(false).Build(), std::invalid_argument);
    // Without a caller's flows the builder makes its own, and needs the shop, ads and views for them.
    auto withoutFlows = Builder();
    // The builder comes with the hold in place, so the exception comes from the missing flows and
    // not from the case above.
    withoutFlows.controllers = nullptr;
    EXPECT_THROW(withoutFlows.Build(), std::invalid_argument);
    // Each of the two calls leaves out one service and supplies the other, which shows that both
    // are checked independently.
    EXPECT_THROW(SagaLivesCheckerSystemBuilder(nullptr, std::make_shared<NoItems>()).Build(), std::invalid_argument);
    EXPECT_THROW(SagaLivesCheckerSystemBuilder(std::make_shared<NoLives>(), nullptr).Build(), std::invalid_argument);

    auto lives = std::dynamic_pointer_cast<SagaLivesCheckerSystem>(
        SagaLivesCheckerSystemBuilder(std::make_shared<NoLives>(), std::make_shared<NoItems>()).Build());
    ASSERT_NE(lives, nullptr);
    // The system offers its checker through an interface; the cast confirms which implementation
    // the builder chose.
    EXPECT_NE(dynamic_cast<SagaLivesChecker*>(lives->livesChecker.get()), nullptr);

    // The checker reads the tournament lives from the inventory manager it was built with.
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    auto built = std::dynamic_pointer_cast<SagaLivesCheckerSystem>(SagaLivesCheckerSystemBuilder(std::make_shared<NoLives>(), inventory).Build());
    const auto* checker = dynamic_cast<SagaLivesChecker*>(built->livesChecker.get());
    ASSERT_NE(checker, nullptr);
    // The amount starts at 0 and the check says no. Raising it to 1 makes the same checker say yes
    // without a rebuild, so the amount is read at each question.
    EXPECT_FALSE(checker->Tournament().HasEnoughLives());
    inventory->SetAmount(economy::kTournamentLife, 1);
    EXPECT_TRUE(checker->Tournament().HasEnoughLives());
}

TEST(PlayLevelRegistrationTest, TheBuildersAreRegisteredWithTheirSystems) {
    // A fresh registry filled by this one call keeps the result free of entries that other tests
    // registered.
    core::reflection::Registry registry;
    RegisterGameFlowLevelTypes(registry);
    struct Case {
        const char* builder;
        const char* system;
    };
    // The names are plain strings, so the compiler does not notice when one stops matching its
    // type; a rename has to be carried over here by hand.
    for (const Case& c : {Case{"VantrelModules.PuzzleCore.LevelPlaying.PlayLevelImplementationFactorySystemBuilder",
                               "VantrelModules.PuzzleCore.LevelPlaying.PlayLevelImplementationFactorySystem"},
                          Case{"VantrelModules.PuzzleCore.LevelPlaying.SagaLivesCheckerSystemBuilder",
                               "VantrelModules.PuzzleCore.LevelPlaying.SagaLivesCheckerSystem"}}) {
        const core::reflection::TypeInfo* builder = registry.FindByFullName(c.builder);
        ASSERT_NE(builder, nullptr) << c.builder;
        // Finding a builder is not enough: its entry must also list a constructor. The system is
        // looked up by name alone.
        EXPECT_FALSE(builder->constructors.empty()) << c.builder;
        EXPECT_NE(registry.FindByFullName(c.system), nullptr) << c.system;
    }
    // Neither a builder nor a system, but the hold that the play level builder requires, so its
    // type has to be known to the registry as well.
    EXPECT_NE(registry.FindByFullName("VantrelModules.PuzzleCore.LevelPlaying.IRequestHold"), nullptr);
}

}  // namespace
}  // namespace playlevel_test
