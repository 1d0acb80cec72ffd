// The level data as composition builds it: the builder takes the bundle manager and analytics from
// the build results, offers the collection and the modifier registry, and the boot publishes them
// in the manager repository.
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/content/bundles/RegisterContentBundlesTypes.h"
#include "services/content/bundles/StandInAssetBundleManager.h"

#include <gtest/gtest.h>

namespace levels {
namespace {

using core::reflection::TypeOf;
using VantrelModules::Foundation::ManagerRepository;

// A feature's own class for a map, added before the boot.
class FeatureEndlessDatabase : public MapLevelDatabase {
public:
    // Uses the stored class name and map id of the endless challenge, while its distinct C++ type
    // lets a test tell that the factory added by the feature was the one used.
    FeatureEndlessDatabase() : MapLevelDatabase("EndlessChallengeLevelDatabase", MapIdentifier("EndlessChallenge")) {}
};

class LevelDatabaseComposition : public ::testing::Test {
protected:
    // The types are registered before the factory runs and before the builder is named by its
    // type, so both find a filled registry. The repository is emptied last, leaving nothing from
    // an earlier test for the boot to meet.
    LevelDatabaseComposition() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        auto& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(r);
        VantrelModules::Content::RegisterContentBundlesTypes(r);
        RegisterGameLevelsTypes(r);
        objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<LevelDatabaseSystemBuilder>()};
        objects.composerRepository->AddComposerTypes(composers);
        ManagerRepository::Reset();
    }
    ~LevelDatabaseComposition() override {
        ManagerRepository::Reset();
        // Clears what the repository reset does not cover, including the database classes a test
        // added to the builder's static registry.
        ResetLevelData();
    }

    std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable> Boot() {
        objects.automaticBootstrapper->AddBuildResult(
            std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager>(bundles));
        objects.automaticBootstrapper->AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
        return objects.automaticBootstrapper->Boot();
    }

    // Declared first, so the scoped registry outlives the bootstrapper objects created from it.
    core::reflection::ScopedRegistry scope;
    engine::Engine engine;
    VantrelModules::Bootstrapping::BootstrapperObjects objects;
    // Kept under its concrete type, so tests can read the registration count that the interface
    // pointer handed to the boot would not offer them.
    std::shared_ptr<VantrelModules::Content::StandInAssetBundleManager> bundles =
        std::make_shared<VantrelModules::Content::StandInAssetBundleManager>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
};

// Goes from a class added beforehand, through the boot, to lookups by interface, and checks that
// the pieces are wired to the same objects.
TEST_F(LevelDatabaseComposition, TheBootOffersTheCollectionAndTheRegistryInTheRepository) {
    // Has to come before the boot: the collection built there is expected to create the endless
    // challenge database with this factory.
    LevelDatabaseSystemBuilder::DatabaseClasses().Register("EndlessChallengeLevelDatabase",
                                                           [] { return std::make_shared<FeatureEndlessDatabase>(); });
    const auto results = Boot();
    // The boot returns its results in a table; these two calls put the interfaces into the
    // repository, from which they are fetched below.
    VantrelModules::Foundation::RegisterInRepository<ILevelDatabaseCollection>(*results);
    VantrelModules::Foundation::RegisterInRepository<ILevelDifficultyModifiersRegistry>(*results);

    const auto collection = ManagerRepository::Get<ILevelDatabaseCollection>();
    ASSERT_NE(collection, nullptr);
    // Repository and static accessor must lead to one object, otherwise code using one route would
    // miss databases or listeners added through the other.
    EXPECT_EQ(collection, ILevelDatabaseCollection::Current());
    EXPECT_NE(ManagerRepository::Get<ILevelDifficultyModifiersRegistry>(), nullptr);
    // The stand-in answers for the main map; the feature's class for its own.
    const auto main = collection->GetLevelDatabase(MapIdentifier("Main"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsLevelDatabaseOfClass(*main, "MainLevelDatabase"));
    // Asks for the feature's C++ type, so a database made by another class registered for this map
    // would not satisfy it.
    EXPECT_NE(collection->GetLevelDatabase<FeatureEndlessDatabase>(MapIdentifier("EndlessChallenge")), nullptr);
    // The collection listens through the bundle manager it was given.
    collection->RegisterLevelDatabaseListener("Main");
    EXPECT_EQ(bundles->registrations, 1);
}

// Null services are enough here because the builder is only asked for its system type. The offers
// are checked by position, so reordering the system's fields fails this test as surely as adding
// one.
TEST_F(LevelDatabaseComposition, TheBuilderNamesItsSystemAndItsOffers) {
    EXPECT_EQ(LevelDatabaseSystemBuilder(nullptr, nullptr).GetSystemType()->fullName, "Levels.LevelDatabaseSystem");
    const auto& fields = TypeOf<LevelDatabaseSystem>()->fields;
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].fieldType, TypeOf<ILevelDatabaseCollection>());
    EXPECT_EQ(fields[1].fieldType, TypeOf<ILevelDifficultyModifiersRegistry>());
}

// No boot is needed: the class registry is static and outlives a test, so a class left in it would
// reach the next boot in the same process.
TEST_F(LevelDatabaseComposition, ResetForgetsTheClassesAddedForTheBoot) {
    LevelDatabaseSystemBuilder::DatabaseClasses().Register("EndlessChallengeLevelDatabase",
                                                           [] { return std::make_shared<FeatureEndlessDatabase>(); });
    ResetLevelData();
    EXPECT_FALSE(LevelDatabaseSystemBuilder::DatabaseClasses().Contains("EndlessChallengeLevelDatabase"));
}

}  // namespace
}  // namespace levels
