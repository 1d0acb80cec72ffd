// The composition failure after the attempt limit: root causes only, in the report's layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ISystemComposer.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"

namespace {

using namespace VantrelModules::Bootstrapping;
using VantrelModules::Foundation::ISystem;
using VantrelModules::Foundation::RegisterSystemBuilder;
using VantrelModules::Foundation::SystemBuilderFor;
using VantrelModules::SystemComposition::ISystemComposer;
using core::reflection::TypeOf;

// Boots small sets of composers that cannot all be built and checks the exception they end in,
// mostly by its exact text. The fixture registers the types and builders, and FailureOf gives a
// chosen list of composers to a fresh bootstrapper, boots it and returns the message. A builder's
// constructor parameter is its need and the member of its system is its offer, so each list spells
// out a small dependency graph. The order of the list matters too, because it shows in the order
// of the report.
struct IDatabase { virtual ~IDatabase() = default; };
struct IStore { virtual ~IStore() = default; };
struct IView { virtual ~IView() = default; };
struct IClock { virtual ~IClock() = default; };
// ClockBuilder offers its product under this class while ScreenComposer asks for IClock, and the
// first test relies on the two not matching.
struct WallClock : IClock {};
struct IPing { virtual ~IPing() = default; };
struct IPong { virtual ~IPong() = default; };
struct IEcho { virtual ~IEcho() = default; };

// A system offering one member of declared type M, built by a builder needing P.
template <class M> struct OneMemberSystem : ISystem {
    std::shared_ptr<M> member;
};
template <class P, class M> struct NeedsBuilder : SystemBuilderFor<OneMemberSystem<M>> {
    explicit NeedsBuilder(std::shared_ptr<P>) {}
    // The member stays null, which no test notices: none of the lists below meets a builder's
    // need, so Build is not reached.
    std::shared_ptr<ISystem> Build() override { return std::make_shared<OneMemberSystem<M>>(); }
};
using StoreBuilder = NeedsBuilder<IDatabase, IStore>;
using ViewBuilder = NeedsBuilder<IStore, IView>;
using ClockBuilder = NeedsBuilder<IDatabase, WallClock>;
using PingBuilder = NeedsBuilder<IPong, IPing>;
using PongBuilder = NeedsBuilder<IPing, IPong>;
using EchoBuilder = NeedsBuilder<IEcho, IEcho>;

struct ScreenComposer : ISystemComposer {
    ScreenComposer(std::shared_ptr<IView>, std::shared_ptr<IClock>) {}
};

// Both headers are printed even when nothing is listed beneath them, as the cycle test shows.
const std::string kObjectsHeader =
    "Failed booting. The following objects was not provided by any booted composer, nor provided as initialization "
    "objects:\n";
const std::string kComposersHeader = "The following composers failed booting due to these missing objects:\n";

class BootFailureTest : public ::testing::Test {
protected:
    BootFailureTest() {
        auto& r = registry.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        RegisterCoreBootstrapTypes(r);
        r.Interface<IDatabase>("Game.Data.IDatabase");
        r.Interface<IStore>("Game.IStore");
        r.Interface<IView>("Game.IView");
        r.Interface<IClock>("Game.IClock");
        r.Class<WallClock>("Game.WallClock").Implements<IClock>();
        r.Interface<IPing>("Game.IPing");
        r.Interface<IPong>("Game.IPong");
        r.Interface<IEcho>("Game.IEcho");
        // The need comes first and the offer second: this builder takes an IDatabase and its
        // system offers an IStore.
        Builder<IDatabase, IStore>("Game.StoreBuilder");
        Builder<IStore, IView>("Game.ViewBuilder");
        Builder<IDatabase, WallClock>("Game.ClockBuilder");
        Builder<IPong, IPing>("Game.PingBuilder");
        Builder<IPing, IPong>("Game.PongBuilder");
        Builder<IEcho, IEcho>("Game.EchoBuilder");
        r.Class<ScreenComposer>("Game.ScreenComposer")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<IView>, std::shared_ptr<IClock>>();
    }
    // Registers a system class and its builder as a pair, so "Game.StoreBuilder" also yields
    // "Game.StoreBuilderSystem". The system type depends on M alone, so each M may be used for one
    // builder only.
    template <class P, class M> void Builder(const std::string& name) {
        auto& r = registry.Get();
        r.Class<OneMemberSystem<M>>(name + "System").template Implements<ISystem>().Field("member", &OneMemberSystem<M>::member);
        RegisterSystemBuilder<NeedsBuilder<P, M>>(r, name).template Constructor<std::shared_ptr<P>>();
    }
    std::string FailureOf(std::vector<TypeRef> composers) {
        auto objects = AutomaticBootstrapperFactory::Create();
        objects.composerRepository->AddComposerTypes(composers);
        try {
            objects.automaticBootstrapper->Boot();
        } catch (const BootstrapException& e) {
            return e.what();
        }
        // A boot that succeeds shows up as a text mismatch; an exception of another type passes
        // through to the test framework.
        return "no failure";
    }

    core::reflection::ScopedRegistry registry;
};

// IStore and IView are not listed, because StoreBuilder and ViewBuilder would offer them.
// ViewBuilder lacks nothing but IStore, so it drops out of the second part as well. 10,000
// attempts over four composers are 2,500 whole turns, which leaves the given order.
TEST_F(BootFailureTest, AChainWaitingOnAMissingRootNamesOnlyTheRoot) {
    EXPECT_EQ(FailureOf({TypeOf<ViewBuilder>(), TypeOf<ScreenComposer>(), TypeOf<StoreBuilder>(), TypeOf<ClockBuilder>()}),
              kObjectsHeader +
                  "\tGame.IClock\n"         // offered only under WallClock: exact types count
                  "\tGame.Data.IDatabase\n" // missed by two composers, listed twice
                  "\tGame.Data.IDatabase\n" +
                  kComposersHeader +
                  "\tGame.ScreenComposer, missing parameters:\n"
                  "\t\tGame.IClock\n"
                  "\tGame.StoreBuilder, missing parameters:\n"
                  "\t\tGame.Data.IDatabase\n"
                  "\tGame.ClockBuilder, missing parameters:\n"
                  "\t\tGame.Data.IDatabase\n");
}

// 10,000 is 3 * 3,333 + 1, so Store, Clock, View ends as Clock, View, Store; ViewBuilder only
// waits for StoreBuilder's offer and is left out.
TEST_F(BootFailureTest, ComposersAreListedInTheRotatedWorkingOrder) {
    // 10,000 attempts over three composers leave the list rotated by one.
    EXPECT_EQ(FailureOf({TypeOf<StoreBuilder>(), TypeOf<ClockBuilder>(), TypeOf<ViewBuilder>()}),
              kObjectsHeader + "\tGame.Data.IDatabase\n\tGame.Data.IDatabase\n" + kComposersHeader +
                  "\tGame.ClockBuilder, missing parameters:\n\t\tGame.Data.IDatabase\n"
                  "\tGame.StoreBuilder, missing parameters:\n\t\tGame.Data.IDatabase\n");
}

TEST_F(BootFailureTest, CyclesAndSelfProvidedNeedsLeaveOnlyTheHeaders) {
    // Each need is offered by the other builder in the list, so neither counts as a root.
    EXPECT_EQ(FailureOf({TypeOf<PingBuilder>(), TypeOf<PongBuilder>()}), kObjectsHeader + kComposersHeader);
    // A builder's own offer counts as well: EchoBuilder needs the IEcho that it would provide.
    EXPECT_EQ(FailureOf({TypeOf<EchoBuilder>()}), kObjectsHeader + kComposersHeader);
}

TEST_F(BootFailureTest, TheExceptionKeepsTheUnfilteredDiagnosis) {
    auto objects = AutomaticBootstrapperFactory::Create();
    objects.composerRepository->AddComposerTypes(std::vector<TypeRef>{TypeOf<ViewBuilder>(), TypeOf<StoreBuilder>()});
    try {
        objects.automaticBootstrapper->Boot();
        FAIL() << "expected a BootstrapException";
    } catch (const BootstrapException& e) {
        const auto& infos = e.FailedData().ComposerInfos;
        // Stops the test on a wrong size, which keeps the indexing below in range.
        ASSERT_EQ(infos.size(), 2u);
        EXPECT_EQ(infos[0].ComposerType, TypeOf<ViewBuilder>());
        // The message would leave IStore out, since StoreBuilder offers it, but the data attached
        // to the exception keeps it.
        EXPECT_EQ(infos[0].MissingArguments, std::vector<TypeRef>{TypeOf<IStore>()});
        EXPECT_EQ(infos[1].MissingArguments, std::vector<TypeRef>{TypeOf<IDatabase>()});
    }
}

} // namespace
