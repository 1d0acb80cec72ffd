// The game's level provider for the settings backup: composed by the bootstrapper from the main
// levels and offered to a builder that takes the backup's level port, and answering the backup's
// minimum-level rule with the number players see.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "game/sync/backup/UserSettingsBackupClientSystemBuilder.h"
#include "game/sync/backup/UserSettingsBackupUserLevelProvider.h"
#include "services/sync/backup/UserSettingsBackupManager.h"

namespace {

namespace Backup = VantrelModules::UserSettingsBackup;
namespace Client = Fablewick::UserSettingsBackup;
using core::reflection::TypeOf;
using VantrelModules::Foundation::ISystem;
using VantrelModules::PuzzleGames::GameCore::IMainLevels;

// A main map whose stub list numbers levels as players see them: index 3 is a bonus level that
// takes no number of its own, so from there the numbers run one behind the positions.
class StubMainLevels : public IMainLevels {
public:
    int GetFarthestUnlockedLevelIndex() override { return farthest; }
    int GetHumanNumberFromLevelIndex(int levelIndex) override {
        // -1 stands for "no number", both without a database and for an index the list lacks. The
        // database check comes first, so index 6 gives -1 while hasDatabase is false, though the
        // list holds it.
        if (!hasDatabase) return -1;
        const auto found = humanNumbers.find(levelIndex);
        return found == humanNumbers.end() ? -1 : found->second;
    }
    int MaxAvailableLevel() override { return 99; }

    int farthest = 0;
    bool hasDatabase = true;
    // Indexes 2 and 3 both read 3, and index 5 reads 5. Below index 3 the number equals the
    // position plus one, so a test must use index 3 or higher to tell the two apart.
    std::map<int, int> humanNumbers{{0, 1}, {1, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
};

// Stands for the backup module's builder: it only takes the level port.
struct LevelReaderSystem : ISystem {
    static constexpr std::string_view QualifiedName = "Tests.LevelReaderSystem";
};
struct LevelReaderBuilder : VantrelModules::Foundation::SystemBuilderFor<LevelReaderSystem> {
    static constexpr std::string_view QualifiedName = "Tests.LevelReaderBuilder";
    // The bootstrapper constructs this builder, so the test holds no instance to ask. Leaving the
    // provider in a static member is how the test sees what was injected.
    explicit LevelReaderBuilder(std::shared_ptr<Backup::IUserLevelProvider> provider) { received = std::move(provider); }
    std::shared_ptr<ISystem> Build() override { return std::make_shared<LevelReaderSystem>(); }
    // One slot shared by all tests in the process. It also owns the provider, which is why the
    // fixture empties it before and after each test.
    static inline std::shared_ptr<Backup::IUserLevelProvider> received;
};

// Registers the types in a scoped registry, then lets each test choose the composers and whether
// main levels exist. The tests look at the result table, at the composition order kept in objects,
// and at the provider the reader builder received.
class BackupClientComposition : public ::testing::Test {
protected:
    BackupClientComposition() {
        auto& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        r.Interface<IMainLevels>();
        Client::RegisterGameSyncBackupTypes(r);
        r.Class<LevelReaderSystem>().Implements<ISystem>();
        // The registered constructor signature names the level port as what this builder needs.
        // That need is what places it after the client in the composition order.
        VantrelModules::Foundation::RegisterSystemBuilder<LevelReaderBuilder>(r).Constructor<std::shared_ptr<Backup::IUserLevelProvider>>();
        LevelReaderBuilder::received.reset();
    }
    // Without this the static would keep the last provider, and through it the stub levels, alive
    // after the fixture's registry is gone.
    ~BackupClientComposition() override { LevelReaderBuilder::received.reset(); }

    // Keeps the bootstrapper in objects rather than in a local, so a test can still ask for the
    // order after Boot returns.
    std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable> Boot(std::vector<const core::reflection::TypeInfo*> composers,
                                                                           bool withMainLevels = true) {
        objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        objects.composerRepository->AddComposerTypes(composers);
        // Must come before Boot, which resolves what the builders wait for. The conversion offers
        // the stub as IMainLevels, the type the error message in the second test names, not as
        // StubMainLevels.
        if (withMainLevels) objects.automaticBootstrapper->AddBuildResult(std::shared_ptr<IMainLevels>(mainLevels));
        return objects.automaticBootstrapper->Boot();
    }

    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    // Declared after the registry, so it is destroyed first: the bootstrapper's objects go while
    // the types they were built from are still registered.
    VantrelModules::Bootstrapping::BootstrapperObjects objects;
    std::shared_ptr<StubMainLevels> mainLevels = std::make_shared<StubMainLevels>();
};

TEST_F(BackupClientComposition, TheProviderOverTheMainLevelsReachesTheBuilderThatTakesTheLevelPort) {
    // Listed before the client, as the composer list lists the backup module first.
    const auto results = Boot({TypeOf<LevelReaderBuilder>(), TypeOf<Client::UserSettingsBackupClientSystemBuilder>()});

    // The order is the reverse of the list given to Boot: the reader needs the level port, so the
    // client that supplies it has to be built first.
    EXPECT_EQ(objects.automaticBootstrapper->GetOrderAfterBuild(),
              (std::vector<const core::reflection::TypeInfo*>{TypeOf<Client::UserSettingsBackupClientSystemBuilder>(), TypeOf<LevelReaderBuilder>()}));
    const auto offered = VantrelModules::Foundation::GetBuildResult<Backup::IUserLevelProvider>(*results);
    ASSERT_NE(offered, nullptr);
    // Compares addresses: the builder must receive the very instance that stands in the results,
    // not a second provider.
    EXPECT_EQ(LevelReaderBuilder::received, offered);
    EXPECT_NE(std::dynamic_pointer_cast<Client::UserSettingsBackupUserLevelProvider>(offered), nullptr);

    // Asked anew each time: the answer follows the player's progress after composition.
    mainLevels->farthest = 2;
    EXPECT_EQ(offered->GetFurthestUnlockedLevelHumanNumber(), 3);
    mainLevels->farthest = 5;
    EXPECT_EQ(offered->GetFurthestUnlockedLevelHumanNumber(), 5) << "the human number, not the position plus one";
}

TEST_F(BackupClientComposition, WithoutTheMainLevelsTheBootNamesWhatTheClientWaitsFor) {
    try {
        // The false leaves out the main levels, so Boot has to throw; the FAIL below is reached
        // only when it returns normally.
        Boot({TypeOf<Client::UserSettingsBackupClientSystemBuilder>()}, false);
        FAIL() << "the client composed without the main levels";
    } catch (const VantrelModules::Bootstrapping::BootstrapException& error) {
        const std::string message = error.what();
        // The message must name both sides, the type that is lacking and the builder waiting for
        // it, each by its dotted qualified name.
        EXPECT_NE(message.find("VantrelModules.PuzzleGames.GameCore.IMainLevels"), std::string::npos) << message;
        EXPECT_NE(message.find("Fablewick.UserSettingsBackup.UserSettingsBackupClientSystemBuilder"), std::string::npos) << message;
    }
}

class ConfigGetter : public Backup::ConfigurationGetter {
public:
    std::shared_ptr<Backup::Configuration> Get() override { return config; }
    // Get hands out this same object on every call, so a test can set the fields directly through
    // the member.
    std::shared_ptr<Backup::Configuration> config = std::make_shared<Backup::Configuration>();
};

class FixedClock : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    // A constant time keeps the real clock out of the result; the cases differ only in levels and
    // database.
    runtime::util::DateTime UtcNow() const override { return {2026, 3, 1, 12, 0, 0, runtime::util::DateTimeKind::Utc}; }
};

// Runs the real strategy over the real provider, with stubs only at the edges, so each case checks
// the path from map position to player number to the minimum-level decision.
TEST(UserSettingsBackupUserLevelProviderTest, TheMinimumLevelCountsTheNumberPlayersSee) {
    struct Case {
        const char* what;
        int farthest;
        bool hasDatabase;
        int levelRequired;
        bool allowed;
    };
    // In the second case position 3 reads as number 3, below the required 4; position plus one
    // would give 4 and wrongly admit the player. In the last two the provider's answer is -1,
    // which falls short even of a required level of 0.
    const Case cases[] = {
        {"reached exactly", 4, true, 4, true},
        {"position 4 is only level 3 after the bonus level", 3, true, 4, false},
        {"past the required level", 6, true, 4, true},
        {"a fresh player at the first level", 0, true, 1, true},
        {"no database yet: nothing is admitted, not even level 0", 6, false, 0, false},
        {"a position outside the stub list", 40, true, 1, false},
    };
    for (const Case& c : cases) {
        auto mainLevels = std::make_shared<StubMainLevels>();
        mainLevels->farthest = c.farthest;
        mainLevels->hasDatabase = c.hasDatabase;
        auto getter = std::make_shared<ConfigGetter>();
        // The feature is switched on in every case, so a false result comes from the level rule.
        getter->config->Enabled = true;
        getter->config->LevelRequired = c.levelRequired;
        Backup::ConfigurationUserSettingsBackupStrategy strategy(getter, std::make_shared<FixedClock>(),
                                                                 std::make_shared<Client::UserSettingsBackupUserLevelProvider>(mainLevels));
        EXPECT_EQ(strategy.IsEnabled(), c.allowed) << c.what;
    }
    // A missing level source is refused at construction, so the error shows up there and not at
    // the first question about a level.
    EXPECT_THROW(Client::UserSettingsBackupUserLevelProvider(nullptr), std::invalid_argument);
}

}  // namespace
