// The console as this build composes it: the registrations, the null console offered by the console
// module, and the empty system of the console's builder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "runtime/console/BrindleSystemBuilder.h"
#include "runtime/console/RuntimeConsoleSystemBuilder.h"
#include "tests/runtime/console/ConsoleFakes.h"

namespace {

using namespace VantrelModules::RuntimeConsole;
using VantrelModules::Brindle::BrindleSystemBuilder;
using core::reflection::TypeOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Composes the console through the bootstrapper and checks which types are registered, which
// builders run in what order, and what they offer. The fixture registers a fake camera fade and
// creates the bootstrapper objects. The tests that boot hand over the composer types first, and
// the fade instance too if it is to be available, since Boot works with what it has been given by
// then. Results are read back from the same bootstrapper afterwards.
class ConsoleCompositionTest : public console_test::ConsoleRegistryTest {
protected:
    ConsoleCompositionTest() {
        // Registering the fake together with its interface is what lets an instance of it satisfy
        // the console module's need for an ICameraFade.
        scope->Class<console_test::FakeCameraFade>().Implements<VantrelModules::Brindle::ICameraFade>().Constructor<>();
        objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    }
    std::vector<std::string> KeyNames() const {
        std::vector<std::string> names;
        // Collects short type names in the order the results are iterated; the matcher that uses
        // them checks that order too.
        for (const auto& [key, value] : *objects.automaticBootstrapper->GetBuildResults()) names.push_back(key->name);
        return names;
    }
    VantrelModules::Bootstrapping::BootstrapperObjects objects;
};

TEST_F(ConsoleCompositionTest, EntriesFollowTheLibrarysFixedOrder) {
    std::vector<std::string> names;
    const auto all = scope->Types();
    // Starts at the number of types present before this library registered its own, so core types
    // are left out. rfind with position 0 is a prefix test, which drops the fake "Game.CameraFade"
    // added by the fixture.
    for (std::size_t i = firstOwn; i < all.size(); ++i)
        if (all[i]->registered && all[i]->fullName.rfind("Game.", 0) != 0) names.push_back(all[i]->fullName);
    // Comparing vectors makes the order part of the check, so adding or moving a registration
    // means changing this list as well.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "VantrelModules.RuntimeConsole.ConsoleCommandOptions",
                         "VantrelModules.RuntimeConsole.ConsoleCommand",
                         "VantrelModules.RuntimeConsole.IRuntimeConsole",
                         "VantrelModules.RuntimeConsole.NullRuntimeConsole",
                         "VantrelModules.RuntimeConsole.CommandCollector",
                         "VantrelModules.RuntimeConsole.RuntimeConsoleSystemBuilder+EmptySystem",
                         "VantrelModules.RuntimeConsole.RuntimeConsoleSystemBuilder",
                         "VantrelModules.RuntimeConsole.ReflectionCommands",
                         "VantrelModules.RuntimeConsole.BaseCommandHandler",
                         "TouchConsole.CommandHandlerAttribute",
                         "TouchConsole.CommandSuggestionsAttribute",
                         "VantrelModules.Brindle.ICameraFade",
                         "VantrelModules.Brindle.BrindleSystem",
                         "VantrelModules.Brindle.BrindleSystemBuilder",
                     }));
}

// Listed with the console's builder first: it waits for the console module, which waits for the fade.
TEST_F(ConsoleCompositionTest, TheConsoleModuleOffersTheNullConsoleAndTheConsolesBuilderOffersNothing) {
    auto fade = std::make_shared<console_test::FakeCameraFade>();
    objects.automaticBootstrapper->AddBuildResult(fade);
    const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<RuntimeConsoleSystemBuilder>(), TypeOf<BrindleSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);

    auto results = objects.automaticBootstrapper->Boot();

    EXPECT_THAT(objects.automaticBootstrapper->GetOrderAfterBuild(),
                ElementsAre(TypeOf<BrindleSystemBuilder>(), TypeOf<RuntimeConsoleSystemBuilder>()));
    // The fade was handed in by the test and IRuntimeConsole comes from the console module. A
    // fourth name would mean that the console's own builder had offered something.
    EXPECT_THAT(KeyNames(), ElementsAre("ConstantsProvider", "CameraFade", "IRuntimeConsole"));
    auto console = results->Find(TypeOf<IRuntimeConsole>())->As<std::shared_ptr<IRuntimeConsole>>();
    // The result is stored under the interface, so the cast is needed to see which class stands
    // behind it.
    EXPECT_TRUE(std::dynamic_pointer_cast<NullRuntimeConsole>(console));
    // The fake counts fading out and fading in with one counter, so zero means that booting did
    // neither.
    EXPECT_EQ(fade->fades, 0);

    // No command reaches it: given the collected commands, it does not even scan for them.
    auto scanner = std::make_shared<console_test::CountingScanner>();
    console->RegisterCommands(CommandCollector(scanner).Collect());
    // The counter rises on each GetMethods call, so zero shows that neither collecting the
    // commands nor registering them queried the scanner.
    EXPECT_EQ(scanner->methodQueries, 0);
}

TEST_F(ConsoleCompositionTest, WithoutACameraFadeTheConsoleModuleIsNotBuilt) {
    // Listed in the order in which they can be built, and without adding a fade, so the missing
    // fade is the only thing left to fail on.
    const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<BrindleSystemBuilder>(), TypeOf<RuntimeConsoleSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);
    try {
        objects.automaticBootstrapper->Boot();
        FAIL() << "expected the composition to fail";
    } catch (const VantrelModules::Bootstrapping::BootstrapException& e) {
        EXPECT_THAT(e.what(), HasSubstr("ICameraFade"));
    }
}

TEST_F(ConsoleCompositionTest, BothBuildersNameTheirSystems) {
    // These builders are created with a null argument, so GetSystemType has to answer without
    // using it.
    EXPECT_EQ(RuntimeConsoleSystemBuilder(nullptr).GetSystemType()->fullName,
              "VantrelModules.RuntimeConsole.RuntimeConsoleSystemBuilder+EmptySystem");
    EXPECT_TRUE(TypeOf<RuntimeConsoleSystemBuilder::EmptySystem>()->fields.empty());
    EXPECT_EQ(BrindleSystemBuilder(nullptr).GetSystemType()->fullName, "VantrelModules.Brindle.BrindleSystem");
}

}  // namespace
