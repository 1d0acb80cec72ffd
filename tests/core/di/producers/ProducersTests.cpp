// The producer registry: creators, outputs, candidate search and its caches, products.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/di/GameGraph.h"
#include "core/di/producers/ProducerKinds.h"
#include "core/di/producers/Producers.h"

namespace {

using namespace VantrelModules::DI;
using namespace GameGraph;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both a builder and a composer; an abstract class; a "SystemBuilder" that takes parameters.
struct BothSystem : ISystem {};
// Fits two producer kinds at once, a system builder and a composer. The tests expect
// AutoSystemBuilderProducer for it, so the order in which creators are tried decides its kind.
struct BothBuilder : SystemBuilderFor<BothSystem>, ISystemComposer {
    std::shared_ptr<ISystem> Build() override { return std::make_shared<BothSystem>(); }
};
// The pure virtual Run keeps this from being constructed. It is registered without a constructor,
// and a scan gives it no producer.
struct AbstractThing {
    virtual ~AbstractThing() = default;
    virtual void Run() = 0;
};
enum class Colour { Red };
// Looks like a static builder by its name and its static method, but that method is Helper rather
// than Build. It implements ISystemComposer and its constructor takes a clock, and the scan files
// it as a composer.
struct LoadingSystemBuilder : ISystemComposer {
    explicit LoadingSystemBuilder(std::shared_ptr<IClock>) {}
    static int Helper() { return 1; }
};
// Sits between IClock and DerivedClock, so that a lookup can ask for a base class that is neither
// an interface nor the output type itself.
struct BaseClock : IClock {
    BaseClock() = default;
};
struct DerivedClock : BaseClock {};

// Renders each producer as "Name:KindName" and keeps the list order, so one ElementsAre checks
// membership, kind and order together. The downcast to Producer is unchecked and relies on each
// element really being one.
std::vector<std::string> Kinds(const Producers::ProducerList& list) {
    std::vector<std::string> kinds;
    for (const auto& producer : list) kinds.push_back(producer->Name() + ":" + static_cast<Producer&>(*producer).KindName());
    return kinds;
}

// Gives each test a registry of its own, filled in the constructor. A test may therefore register
// more types or alter registered ones without affecting the next test.
class ProducersTest : public ::testing::Test {
protected:
    ProducersTest() {
        auto& r = registry.Get();
        generics = Register(r);
        r.Class<BothSystem>("Game.BothSystem").Implements<ISystem>();
        RegisterSystemBuilder<BothBuilder>(r, "Game.BothBuilder").Implements<ISystemComposer>().Constructor<>();
        r.Class<AbstractThing>("Game.AbstractThing");
        r.Enum<Colour>("Game.Colour");
        r.Class<LoadingSystemBuilder>("Game.LoadingSystemBuilder")
            .Implements<ISystemComposer>()
            .Constructor<std::shared_ptr<IClock>>()
            .StaticMethod("Helper", &LoadingSystemBuilder::Helper);
        r.Class<BaseClock>("Game.BaseClock").Implements<IClock>().Constructor<>();
        // IClock is not declared here, only the base class. A lookup by IClock has to reach
        // DerivedClock through BaseClock's registration.
        r.Class<DerivedClock>("Game.DerivedClock").Base<BaseClock>().Constructor<>();
    }
    // Scans the types in the order given, using the default creators. The argument order is thus
    // the scan order that the expectations below refer to.
    Producers Scan(std::vector<TypeRef> types) {
        TypeList list(std::move(types));
        return Producers(list, DefaultProducerCreators());
    }
    // The switch is static and outlives the fixture. Without this reset, a test that turns the
    // cache off would change the list order seen by the tests after it.
    void TearDown() override { Producers::UseCachedCandidates = true; }

    core::reflection::ScopedRegistry registry;
    GameGraph::Generics generics;
};

TEST_F(ProducersTest, FirstCreatorThatTakesATypeWinsAndBuildersSortFirst) {
    // Eight types go in and five producers come out: the interface, the abstract class and the
    // enumeration get none.
    Producers producers = Scan({TypeOf<FixedClock>(), TypeOf<IClock>(), TypeOf<AbstractThing>(), TypeOf<Colour>(), TypeOf<HudComposer>(),
                                TypeOf<TuningSystemBuilder>(), TypeOf<BothBuilder>(), TypeOf<LoadingSystemBuilder>()});
    // Sorted by kind: auto builders, static builders, composers, then plain classes. Within one
    // kind the scan order holds, so HudComposer stays ahead of LoadingSystemBuilder, while
    // FixedClock moves from first to last.
    EXPECT_THAT(Kinds(producers.AllScanned()),
                ElementsAre("BothBuilder:AutoSystemBuilderProducer", "TuningSystemBuilder:StaticSystemBuilderAsProducer",
                            "HudComposer:SystemComposerProducer", "LoadingSystemBuilder:SystemComposerProducer",
                            "FixedClock:ClassProducer"));
    // Scan order, not category order.
    EXPECT_THAT(Kinds(producers.GetAllProducers()), ElementsAre("FixedClock:ClassProducer", "HudComposer:SystemComposerProducer",
                                                                "TuningSystemBuilder:StaticSystemBuilderAsProducer",
                                                                "BothBuilder:AutoSystemBuilderProducer",
                                                                "LoadingSystemBuilder:SystemComposerProducer"));
    EXPECT_THAT(producers.FindProducers(TypeOf<AbstractThing>()), IsEmpty());
    EXPECT_EQ(static_cast<Producer&>(*producers.FindProducers(TypeOf<FixedClock>()).front()).ToString(), "FixedClock wrapped by (ClassProducer)");
}

TEST_F(ProducersTest, OutputsAndInjectionsOfEachKind) {
    Producers producers = Scan({TypeOf<ScoreSystemBuilder>(), TypeOf<TuningSystemBuilder>(), TypeOf<HudComposer>(), TypeOf<Scores>()});
    // Lists the outputs of the first producer found for a type as "TypeName label". It calls
    // front() on the result, so the type passed in must have a producer.
    auto outputs = [&](TypeRef type) {
        std::vector<std::string> out;
        for (const auto& o : static_cast<Producer&>(*producers.FindProducers(type).front()).ProducingTypes()) out.push_back(o.Type->name + " " + o.Label);
        return out;
    };
    EXPECT_THAT(outputs(TypeOf<ScoreSystemBuilder>()), ElementsAre("IScores scores"));
    EXPECT_THAT(outputs(TypeOf<TuningSystemBuilder>()), ElementsAre("ITuning tuning"));
    EXPECT_THAT(outputs(TypeOf<HudComposer>()), ElementsAre("IHud hud")); // a private field is no output
    // A plain class has itself as its single output, labelled with its own name.
    EXPECT_THAT(outputs(TypeOf<Scores>()), ElementsAre("Scores Scores"));
    const auto& needs = producers.FindProducers(TypeOf<Scores>()).front()->InjectionsNeeded();
    ASSERT_EQ(needs.size(), 1u);
    // A needed injection pairs the parameter's type with its name, and both must match for the two
    // to be equal.
    EXPECT_EQ(needs[0], WantedInjection(TypeOf<IClock>(), "clock"));
    EXPECT_EQ(producers.FindProducers(TypeOf<TuningSystemBuilder>()).front()->InjectionsNeeded()[0].Type, TypeOf<IClock>());
}

TEST_F(ProducersTest, CandidateCacheAnswersOutputsAndInterfacesInScanOrderAndSearchAnswersTheRest) {
    Producers producers = Scan({TypeOf<DerivedClock>(), TypeOf<ScoreBoardComposer>(), TypeOf<ScoreSystemBuilder>()});
    // The cache answers in scan order, so the composer precedes the builder. The test below scans
    // these two in the same order with the cache off and gets them reversed.
    EXPECT_THAT(Kinds(producers.FindProducers(TypeOf<IScores>())), ElementsAre("ScoreBoardComposer:SystemComposerProducer",
                                                                               "ScoreSystemBuilder:AutoSystemBuilderProducer"));
    // DerivedClock is registered with BaseClock alone, so this answer shows that inherited
    // interfaces are covered too.
    EXPECT_THAT(Kinds(producers.FindProducers(TypeOf<IClock>())), ElementsAre("DerivedClock:ClassProducer"));
    // A base class of an output is not in the cache; the search finds it.
    EXPECT_THAT(Kinds(producers.FindProducers(TypeOf<BaseClock>())), ElementsAre("DerivedClock:ClassProducer"));

    const auto& none = producers.FindProducers(TypeOf<ITuning>());
    EXPECT_THAT(none, IsEmpty());
    // Comparing addresses shows that an empty answer is kept: the second lookup returns the same
    // list object instead of building another.
    EXPECT_EQ(&producers.FindProducers(TypeOf<ITuning>()), &none);
}

TEST_F(ProducersTest, WithoutTheCandidateCacheTheSearchListsBuildersFirst) {
    // Set before the scan, so the registry is built and queried with the switch off. TearDown
    // turns it back on.
    Producers::UseCachedCandidates = false;
    Producers producers = Scan({TypeOf<ScoreBoardComposer>(), TypeOf<ScoreSystemBuilder>()});
    EXPECT_THAT(Kinds(producers.FindProducers(TypeOf<IScores>())), ElementsAre("ScoreSystemBuilder:AutoSystemBuilderProducer",
                                                                               "ScoreBoardComposer:SystemComposerProducer"));
}

TEST_F(ProducersTest, ProducersInjectingATypeOncePerParameter) {
    // Two parameters of the same type make one class need IClock twice.
    struct TwoClocks : ISystemComposer {
        TwoClocks(std::shared_ptr<IClock>, std::shared_ptr<IClock>) {}
    };
    registry->Class<TwoClocks>("Game.TwoClocks").Implements<ISystemComposer>().Constructor<std::shared_ptr<IClock>, std::shared_ptr<IClock>>();
    Producers producers = Scan({TypeOf<TwoClocks>(), TypeOf<Scores>(), TypeOf<FixedClock>()});
    // Two producers give three entries, because the list has one entry per matching parameter: two
    // for TwoClocks and one for Scores. FixedClock is scanned but asks for no clock, so it is
    // absent.
    EXPECT_THAT(Kinds(producers.FindProducersInjectingType(TypeOf<IClock>())),
                ElementsAre("TwoClocks:SystemComposerProducer", "TwoClocks:SystemComposerProducer", "Scores:ClassProducer"));
    // The match is on the parameter's declared type. Producers that ask for IClock are not listed
    // under FixedClock.
    EXPECT_THAT(producers.FindProducersInjectingType(TypeOf<FixedClock>()), IsEmpty());
}

TEST_F(ProducersTest, ClosedGenericTypesGetClassProducersOnDemand) {
    // Both scanned types are open generics. The class definition gets a producer and the interface
    // definition gets none, hence a size of 1.
    Producers producers = Scan({generics.repoDefinition, generics.repoInterfaceDefinition});
    ASSERT_EQ(producers.AllScanned().size(), 1u);

    const auto& direct = producers.FindProducers(TypeOf<RepoOfInt>());
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct.front()->ConstructingType(), TypeOf<RepoOfInt>());
    // The same producer object comes back, so the closed type is not given a second producer by
    // the other entry point.
    EXPECT_EQ(producers.GetOrCreateProducerForDirectType(TypeOf<RepoOfInt>()), direct.front());
    // The closed interface is served by the open class closed over the same argument.
    EXPECT_THAT(producers.FindProducers(TypeOf<IRepoOfInt>()), ElementsAre(direct.front()));
    // The producer made on demand joins GetAllProducers, giving 1 + 1 = 2, while AllScanned keeps
    // to what the scan found. The lookup by IRepoOfInt added no third one, since it reuses the
    // producer for RepoOfInt.
    EXPECT_EQ(producers.GetAllProducers().size(), 2u);
    EXPECT_EQ(producers.AllScanned().size(), 1u);
}

TEST_F(ProducersTest, ScanFailures) {
    struct NoConstructorSystemBuilder : SystemBuilderFor<BothSystem> {
        std::shared_ptr<ISystem> Build() override { return nullptr; }
    };
    // Registered as a system builder but without a Constructor call. The scan itself throws,
    // before any lookup is made.
    registry->Class<NoConstructorSystemBuilder>("Game.NoConstructorSystemBuilder").Implements<VantrelModules::Foundation::ISystemBuilder>();
    EXPECT_THROW(Scan({TypeOf<NoConstructorSystemBuilder>()}), std::out_of_range);

    struct BrokenSystemBuilder {
        static int Build() { return 0; }
    };
    registry->Class<BrokenSystemBuilder>("Game.BrokenSystemBuilder").Static().StaticMethod("Build", &BrokenSystemBuilder::Build);
    // An int has no members, so the gathering succeeds; a missing return type does not.
    EXPECT_NO_THROW(Scan({TypeOf<BrokenSystemBuilder>()}));
    // Damages the registered type information on purpose. Index 0 is Build, the one method
    // registered for this class. It has to follow the successful scan above, which needs the
    // return type intact.
    const_cast<core::reflection::TypeInfo*>(TypeOf<BrokenSystemBuilder>())->methods[0].returnType = nullptr;
    // A try block instead of EXPECT_THROW, because the message is checked as well. FAIL() ends the
    // test if the scan returns normally.
    try {
        Scan({TypeOf<BrokenSystemBuilder>()});
        FAIL();
    } catch (const ReflectionGatheringException& e) {
        EXPECT_STREQ(e.what(), "Error building info on Game.BrokenSystemBuilder");
    }
}

TEST(ProductTest, PrefersTheWrappedValueAndSkipsEmptyFields) {
    core::reflection::ScopedRegistry registry;
    Register(registry.Get());
    auto system = std::make_shared<NeedySystem>();
    // Composite lets GetInstance look into the fields of the wrapped object when the object itself
    // does not match. The Single product below wraps the same system and does not look there.
    Product product(Value::From(system), IProduct::Anatomy::Composite);
    // The wrapped system already is an ISystem, so it is returned itself and no field is
    // consulted.
    EXPECT_EQ(product.GetInstance(TypeOf<ISystem>()).As<std::shared_ptr<ISystem>>(), system);
    EXPECT_EQ(product.GetInstance(TypeOf<INeedy>()).As<std::shared_ptr<INeedy>>(), system->needy);
    EXPECT_TRUE(product.GetInstance(TypeOf<IMissing>()).IsNull()); // the field holds nothing
    EXPECT_EQ(product.ToString(), "NeedySystem (Wrapped)");

    Product single(Value::From(system), IProduct::Anatomy::Single);
    // The needy field is still set, as the composite lookup above showed, yet a Single product
    // answers null.
    EXPECT_TRUE(single.GetInstance(TypeOf<INeedy>()).IsNull());
    EXPECT_EQ(CustomInstance(Value()).GetTypeName(), "null");
    EXPECT_TRUE(BadProduct().GetInstance(TypeOf<INeedy>()).IsNull());
}

} // namespace
