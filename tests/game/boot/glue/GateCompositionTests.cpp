// The gates as the boot composes them: the game's player-state provider, handed over as an
// initialisation object, is the one build result that stands for the gates' player state.
#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "game/boot/glue/PuzzleGameImplementation.h"
#include "game/boot/glue/RegisterBootGlueTypes.h"
#include "game/progression/gates/GateSystemBuilder.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "tests/game/progression/ProgressionFakes.h"

#include <gtest/gtest.h>

namespace glue_test {
namespace {

using core::reflection::TypeOf;
using Fablewick::PuzzleGameImplementation;
using VantrelModules::Foundation::ManagerRepository;
namespace Gates = VantrelModules::PuzzleGame::Gates;

class GateCompositionTest : public ::testing::Test {
protected:
    GateCompositionTest() {
        world.Boot(progression_test::MakeMainDatabase({progression_test::L(1), progression_test::L(2), progression_test::G(0)}, 30, 500));
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(world.registry.Get());
        Fablewick::RegisterBootGlueTypes(world.registry.Get());
        world.gates.reset();
        Gates::GateManager::ResetInstance();
        ManagerRepository::Reset();
    }
    ~GateCompositionTest() override { ManagerRepository::Reset(); }

    progression_test::ProgressionWorld world;
};

TEST_F(GateCompositionTest, ThePlayerStateProviderStandsForTheGatesPlayerState) {
    auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<Gates::GateSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);
    auto& boot = *objects.automaticBootstrapper;
    // As the boot hands it over: keyed by its own class.
    boot.AddBuildResult(std::make_shared<PuzzleGameImplementation::PlayerStateProvider>());
    boot.AddBuildResult(std::shared_ptr<levels::ILevelDatabaseCollection>(world.levelData.collection));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>(world.sections));
    boot.AddBuildResult(std::shared_ptr<Vantrel::IUserSettings>(world.device.store));
    const auto results = boot.Boot();

    const auto gates = VantrelModules::Foundation::GetBuildResult<Gates::IGateManager>(*results);
    ASSERT_NE(gates, nullptr);
    // The provider reads the progression from the repository: dot 0 before there is one, then the
    // progression's farthest unlocked dot (on the gate after two completed levels).
    EXPECT_FALSE(gates->PlayerOnGate());
    using VantrelModules::PuzzleGame::MainLevels::IMainProgression;
    ManagerRepository::Register(std::static_pointer_cast<IMainProgression>(world.progression), TypeOf<IMainProgression>());
    world.Complete({0, 1});
    gates->UpdateGate();
    EXPECT_TRUE(gates->PlayerOnGate());
}

}  // namespace
}  // namespace glue_test
