// Composers set aside while nothing they read changed: the composition must build, report and
// fail exactly as one that makes every attempt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/bootstrap/WorkingList.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"

namespace {

using namespace VantrelModules::Bootstrapping;
using VantrelModules::Foundation::ISystem;
using VantrelModules::Foundation::RegisterSystemBuilder;
using VantrelModules::Foundation::SystemBuilderFor;
using core::reflection::TypeOf;
using ::testing::ElementsAre;

// Products; the two letters both stand for ILetter.
struct A {};
struct B {};
struct C {};
struct D {};
struct E {};
struct X {};
struct Y {};
// No builder offers this, which makes NeverToY a composer that can never be built.
struct Never {};
struct ILetter {
    virtual ~ILetter() = default;
};
struct L1 : ILetter {};
struct L2 : ILetter {};

// A system offering one M (null when Null), built by a builder needing each of Needs; each
// builder has a system class of its own.
template <class M, bool Null, class... Needs> struct OneProductSystem : ISystem {
    // The member is declared either way, so a null system still offers M by type and merely
    // delivers no object.
    std::shared_ptr<M> product = Null ? nullptr : std::make_shared<M>();
};
// Needs is part of the system's type, so XtoY and NeverToY, which both offer Y, get two system
// classes that can be registered under separate names.
template <class M, bool Null, class... Needs> struct Offers : SystemBuilderFor<OneProductSystem<M, Null, Needs...>> {
    explicit Offers(std::shared_ptr<Needs>...) {}
    std::shared_ptr<ISystem> Build() override { return std::make_shared<OneProductSystem<M, Null, Needs...>>(); }
};
using MakeA = Offers<A, false>;
using NullA = Offers<A, true>;
using AtoB = Offers<B, false, A>;
using AtoC = Offers<C, false, A>;
using BCtoD = Offers<D, false, B, C>;
using DtoE = Offers<E, false, D>;
using YtoX = Offers<X, false, Y>;
using XtoY = Offers<Y, false, X>;
using NeverToY = Offers<Y, false, Never>;
using AtoL1 = Offers<L1, false, A>;
using AtoL2 = Offers<L2, false, A>;
using LetterToE = Offers<E, false, ILetter>;

// Link N needs the product of link N - 1; enough links that the list spans several words.
constexpr int kLinks = 70;
template <int N> struct Link {};
// Both alternatives are named even for N == 0, where the second mentions Link<-1>; being only
// named, it is not instantiated. LinkBuilder<1> needs Link<0> and offers Link<1>.
template <int N>
using LinkBuilder = std::conditional_t<N == 0, Offers<Link<0>, false>, Offers<Link<N>, false, Link<N - 1>>>;

// Every attempt made: never says an attempt would give nothing at once.
class EveryAttempt : public IComposerInstantiator {
public:
    explicit EveryAttempt(std::shared_ptr<IComposerInstantiator> inner) : inner_(std::move(inner)) {}
    // The one call passed on; for everything else the interface's own default answers, not the
    // wrapped instantiator.
    core::reflection::Value CreateInstance(TypeRef type) override { return inner_->CreateInstance(type); }

private:
    std::shared_ptr<IComposerInstantiator> inner_;
};

// What a composition did: the build order, the reports and how it ended.
struct Outcome {
    std::vector<TypeRef> order;
    // Stays empty when Boot is called without a callback.
    std::vector<float> progress;
    // Empty when Boot returned normally.
    std::string failure;
};

// Runs a list of composers through one of two bootstrappers: the factory's, which may set
// composers aside, or one wired by hand around EveryAttempt. The outcomes of the two are then
// compared.
class WorkingListTest : public ::testing::Test {
protected:
    WorkingListTest() {
        auto& r = registry.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        RegisterCoreBootstrapTypes(r);
        r.Class<A>("Game.A");
        r.Class<B>("Game.B");
        r.Class<C>("Game.C");
        r.Class<D>("Game.D");
        r.Class<E>("Game.E");
        r.Class<X>("Game.X");
        r.Class<Y>("Game.Y");
        r.Class<Never>("Game.Never");
        r.Interface<ILetter>("Game.ILetter");
        r.Class<L1>("Game.L1").Implements<ILetter>();
        r.Class<L2>("Game.L2").Implements<ILetter>();
        Register<MakeA>("MakeA");
        Register<NullA>("NullA");
        Register<AtoB>("AtoB");
        Register<AtoC>("AtoC");
        Register<BCtoD>("BCtoD");
        Register<DtoE>("DtoE");
        Register<YtoX>("YtoX");
        Register<XtoY>("XtoY");
        Register<NeverToY>("NeverToY");
        Register<AtoL1>("AtoL1");
        Register<AtoL2>("AtoL2");
        Register<LetterToE>("LetterToE");
        RegisterLinks(std::make_integer_sequence<int, kLinks>{});
    }

    // The null pointer only carries a type and is never dereferenced. From it RegisterBuilder
    // deduces the template arguments: for BCtoD, M is D, Null is false and Needs is B, C.
    template <class Builder> void Register(const std::string& name) { RegisterBuilder(static_cast<Builder*>(nullptr), name); }
    template <class M, bool Null, class... Needs> void RegisterBuilder(Offers<M, Null, Needs...>*, const std::string& name) {
        auto& r = registry.Get();
        using System = OneProductSystem<M, Null, Needs...>;
        r.Class<System>("Game." + name + "System").template Implements<ISystem>().Field("product", &System::product);
        RegisterSystemBuilder<Offers<M, Null, Needs...>>(r, "Game." + name).template Constructor<std::shared_ptr<Needs>...>();
    }
    template <int... N> void RegisterLinks(std::integer_sequence<int, N...>) {
        auto& r = registry.Get();
        (r.Class<Link<N>>("Game.Link" + std::to_string(N)), ...);
        (Register<LinkBuilder<N>>("LinkBuilder" + std::to_string(N)), ...);
        // links[N] holds the builder of link N, so the reversed list runs from link 69 down to
        // link 0, the one that needs nothing.
        links = {TypeOf<LinkBuilder<N>>()...};
    }

    static Outcome Compose(const std::vector<TypeRef>& composers, bool everyAttempt, bool reported) {
        auto configuration = std::make_shared<Configuration::ConfigurationRepository>();
        auto repository = std::make_shared<ComposerRepository>();
        std::shared_ptr<AutomaticBootstrapper> bootstrapper;
        if (everyAttempt) {
            // The mapper, the bootstrapper and the instantiator get this same object, so all three
            // work on one state.
            auto entities = std::make_shared<ComposerEntitiesRepository>();
            auto mapper = std::make_shared<DependencyToInstanceMapper>(entities, configuration);
            bootstrapper = std::make_shared<AutomaticBootstrapper>(
                repository, std::make_shared<MissingDependencies>(mapper), entities,
                std::make_shared<EveryAttempt>(std::make_shared<ComposerInstantiator>(mapper, entities)));
        } else {
            bootstrapper = AutomaticBootstrapperFactory::CreateAutomaticBootstrapper(configuration, repository);
        }
        // The bootstrapper already shares this repository, so composers added now are there when
        // Boot runs.
        repository->AddComposerTypes(composers);
        Outcome outcome;
        try {
            if (reported)
                bootstrapper->Boot([&](float p) { outcome.progress.push_back(p); });
            else
                bootstrapper->Boot();
        } catch (const std::exception& e) {
            outcome.failure = e.what();
        }
        // Read after a failure too, so what was built before the throw is compared as well.
        outcome.order = bootstrapper->GetOrderAfterBuild();
        return outcome;
    }

    core::reflection::ScopedRegistry registry;
    std::vector<TypeRef> links;
};

TEST_F(WorkingListTest, SettingAsideChangesNoOrderReportOrFailure) {
    std::vector<TypeRef> reversedChain(links.rbegin(), links.rend());
    std::vector<TypeRef> chainWithACycle = reversedChain;
    // Index 40 lies between the builders of link 30 and link 29, so the cycle sits in the middle
    // of the chain, and the 72 composers no longer fit into one 64-bit word.
    chainWithACycle.insert(chainWithACycle.begin() + 40, {TypeOf<YtoX>(), TypeOf<XtoY>()});
    struct Case {
        const char* what;
        std::vector<TypeRef> composers;
    } cases[] = {
        {"several wait on one result", {TypeOf<AtoB>(), TypeOf<AtoC>(), TypeOf<AtoL1>(), TypeOf<MakeA>()}},
        {"woken by one of two results, still missing the other", {TypeOf<AtoB>(), TypeOf<BCtoD>(), TypeOf<AtoC>(), TypeOf<MakeA>()}},
        {"a chain listed last first", {TypeOf<DtoE>(), TypeOf<BCtoD>(), TypeOf<AtoC>(), TypeOf<AtoB>(), TypeOf<MakeA>()}},
        {"woken by a result standing for an interface", {TypeOf<AtoL1>(), TypeOf<LetterToE>(), TypeOf<AtoL2>(), TypeOf<MakeA>()}},
        {"a second result for the interface, ambiguous", {TypeOf<LetterToE>(), TypeOf<AtoL1>(), TypeOf<AtoL2>(), TypeOf<MakeA>()}},
        {"woken by a null result, never built", {TypeOf<AtoB>(), TypeOf<NullA>()}},
        {"a cycle and a missing root until the limit", {TypeOf<YtoX>(), TypeOf<NeverToY>(), TypeOf<AtoB>(), TypeOf<MakeA>()}},
        {"a cycle beside a long chain until the limit", chainWithACycle},
        {"a long chain listed last first", reversedChain},
    };
    // Nine cases, each with and without a progress callback, and each composed twice; the run that
    // makes every attempt is the reference.
    for (const auto& c : cases) {
        for (bool reported : {false, true}) {
            const Outcome every = Compose(c.composers, true, reported);
            const Outcome aside = Compose(c.composers, false, reported);
            const std::string what = std::string(c.what) + (reported ? ", reported" : "");
            EXPECT_EQ(aside.order, every.order) << what;
            // Compared exactly, with no tolerance: setting composers aside may not shift a single
            // report.
            EXPECT_EQ(aside.progress, every.progress) << what;
            // Where the limit is reached, the text also reveals the working order at that point,
            // so a rotation that is off by one would show here.
            EXPECT_EQ(aside.failure, every.failure) << what;
        }
    }
}

// In the first round only MakeA builds. In the next AtoB builds, BCtoD still lacks C, and AtoC
// builds; BCtoD follows in the round after.
TEST_F(WorkingListTest, WaitersBuildOnceTheirResultsArrive) {
    // The reference itself: A wakes both of its waiters, and D waits for C after B woke it.
    EXPECT_THAT(Compose({TypeOf<AtoB>(), TypeOf<BCtoD>(), TypeOf<AtoC>(), TypeOf<MakeA>()}, false, true).order,
                ElementsAre(TypeOf<MakeA>(), TypeOf<AtoB>(), TypeOf<AtoC>(), TypeOf<BCtoD>()));
    // LetterToE is listed ahead of both letters, so by its next turn L1 and L2 both exist. With
    // AtoL1 ahead of it, as in the interface case above, it would meet L1 alone.
    const Outcome ambiguous = Compose({TypeOf<LetterToE>(), TypeOf<AtoL1>(), TypeOf<AtoL2>(), TypeOf<MakeA>()}, false, false);
    EXPECT_THAT(ambiguous.failure, ::testing::HasSubstr("Found more than one build result implementing from type Game.ILetter"));
}

TEST(WorkingList, RotatesCountsAndWakesAcrossWords) {
    // 130 positions, three words of bits; every odd position is set aside under one counter.
    WorkingList list(130);
    std::size_t counter = 0;
    for (std::size_t at = 0; at < 130; ++at) {
        ASSERT_EQ(list.Front(), at);
        if (at % 2 == 1) {
            // Setting aside and filing both act on the front, so they have to come before the
            // move.
            list.SetFrontAside();
            list.FileFrontUnder(&counter);
        }
        list.MoveFrontToBack();
    }
    // 130 moves over 130 positions are one whole turn.
    EXPECT_EQ(list.Front(), 0u);
    EXPECT_EQ(list.AsleepAtFront(), 0u);
    list.RemoveFront();
    EXPECT_EQ(list.Front(), 1u);
    // Counts the positions set aside from the front up to the first awake one: 1 is asleep and 2
    // is awake.
    EXPECT_EQ(list.AsleepAtFront(), 1u);
    list.Rotate(1 + 129 * 3);  // three whole turns count for nothing
    EXPECT_EQ(list.Front(), 2u);
    list.Rotate(125);
    // 2 + 125 is 127, the last position in the second 64-bit word, so the next rotation crosses a
    // word border.
    EXPECT_EQ(list.Front(), 127u);
    list.Rotate(4);  // past the end: 128, 129, then 1 (0 is gone), 2
    EXPECT_EQ(list.Front(), 2u);
    list.Rotate(127);
    EXPECT_EQ(list.Front(), 129u);
    EXPECT_EQ(list.AsleepAtFront(), 2u);  // 129 and 1, then 2 is awake
    // The same counter is listed twice, and waking has to put up with the repetition.
    const std::size_t* moved[] = {&counter, &counter};
    list.Wake(moved);
    EXPECT_TRUE(list.FrontAwake());
    EXPECT_EQ(list.AsleepAtFront(), 0u);
    // Removes 129, the last position, so the front wraps round to 1; with 0 already gone, 128
    // positions remain.
    list.RemoveFront();
    EXPECT_EQ(list.Front(), 1u);
    EXPECT_EQ(list.Size(), 128u);
    const auto order = list.InOrder();
    EXPECT_EQ(order.front(), 1u);
    EXPECT_EQ(order.back(), 128u);
    // Set aside with nothing awake, the count says so.
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // Nothing is removed in this loop, so its 128 rounds are one whole turn and set each
        // position aside. None is filed under a counter.
        list.SetFrontAside();
        list.MoveFrontToBack();
    }
    // With nothing awake there is no position to count up to, so a special value is returned and
    // not 128.
    EXPECT_EQ(list.AsleepAtFront(), WorkingList::kNoneAwake);
    // Wakes without being given a counter, which the positions set aside above need, as they were
    // filed under none.
    list.WakeAll();
    EXPECT_EQ(list.AsleepAtFront(), 0u);
}

} // namespace
