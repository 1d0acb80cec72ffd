// The debug report's step tree, producer metrics and traversal, and the unbuilt-builder report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/di/GameGraph.h"
#include "core/di/diagnostics/Errors.h"

namespace {

using namespace VantrelModules::DI;
using namespace GameGraph;
using ::testing::ElementsAre;

std::string StepName(const ResolveStepDebugData& node) {
    const auto* match = node.step->Match();
    return match && match->ChosenProducer ? match->ChosenProducer->Name() : "-";
}

class Recorder : public NodeTraverser::IVisitor {
public:
    std::vector<std::string> events;
    void Enter(const ResolveStepDebugData& node) override { events.push_back("+" + StepName(node)); }
    void Leave(const ResolveStepDebugData& node) override { events.push_back("-" + StepName(node)); }
};

class DebugDataTest : public ::testing::Test {
protected:
    DebugDataTest() {
        Register(registry.Get());
        container = ContainerOf({TypeOf<FixedClock>(), TypeOf<ScoreSystemBuilder>(), TypeOf<HudComposer>(), TypeOf<TuningSystemBuilder>(),
                                 TypeOf<Exploding>(), TypeOf<NeedySystemBuilder>()});
        // Each reading of the clock advances it by one millisecond.
        auto builder = std::make_shared<DebugDataBuilder>(container->ResolveEvents(), container->Resolver(), [this] { return ticks += 1000000; });
        debug = builder.get();
        container->SetDebugData(builder);
    }
    const ProducerDebugData* Metrics(const std::string& name) {
        for (const auto* data : debug->GetProducerMetrics()) {
            if (data->producer->Name() == name) return data;
        }
        return nullptr;
    }

    core::reflection::ScopedRegistry registry;
    std::unique_ptr<DIContainer> container;
    DebugDataBuilder* debug = nullptr;
    std::int64_t ticks = 0;
};

TEST_F(DebugDataTest, RecordsATreeOfStepsAndTheProducerGraph) {
    container->Resolver().Resolve<IHud>();
    container->Resolver().Resolve<IScores>(); // from the cache, asked directly this time

    Recorder recorder;
    NodeTraverser(container->DebugData()).TraverseDependencies(recorder);
    EXPECT_THAT(recorder.events, ElementsAre("+HudComposer", "+ScoreSystemBuilder", "+FixedClock", "-FixedClock", "-ScoreSystemBuilder",
                                             "-HudComposer", "+ScoreSystemBuilder", "-ScoreSystemBuilder"));
    const ResolveStepDebugData* root = container->DebugData().Root();
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_GT(root->children[0]->resolveTime, root->children[0]->children[0]->resolveTime);
    EXPECT_GT(root->resolveTime, 0);

    const auto* hud = Metrics("HudComposer");
    const auto* scores = Metrics("ScoreSystemBuilder");
    const auto* clock = Metrics("FixedClock");
    ASSERT_TRUE(hud && scores && clock);
    EXPECT_TRUE(hud->resolvedExplicitly);
    EXPECT_FALSE(hud->resolvedImplicitly);
    EXPECT_TRUE(scores->resolvedExplicitly && scores->resolvedImplicitly);
    EXPECT_FALSE(clock->resolvedExplicitly);
    EXPECT_THAT(hud->dependencies, ElementsAre(scores));
    EXPECT_THAT(scores->consumers, ElementsAre(hud));
    EXPECT_THAT(scores->dependencies, ElementsAre(clock));
    EXPECT_GT(clock->constructionTime, 0);
}

TEST_F(DebugDataTest, ConfiguredObjectsAndFailedProductsAddNoMetrics) {
    container->Configuration().ForAll().WhenInjecting<IClock>().UseObject(Value::From(std::make_shared<FixedClock>()));
    container->Resolver().Resolve<IScores>();
    EXPECT_THROW(container->Resolver().Resolve<Exploding>(), ResolveException);
    std::vector<std::string> names;
    for (const auto* data : debug->GetProducerMetrics()) names.push_back(data->producer->Name());
    EXPECT_THAT(names, ElementsAre("ScoreSystemBuilder"));
}

TEST_F(DebugDataTest, DependantsHangUnderTheRequestThatCausedThem) {
    container->Configuration().ResolveDependantSystemsWhenResolving<IClock>();
    container->Resolver().Resolve<IClock>();
    const ResolveStepDebugData* root = container->DebugData().Root();
    ASSERT_EQ(root->children.size(), 1u);
    std::vector<std::string> children;
    for (const auto& child : root->children[0]->children) children.push_back(StepName(*child));
    EXPECT_THAT(children, ElementsAre("ScoreSystemBuilder", "TuningSystemBuilder"));
    EXPECT_TRUE(Metrics("TuningSystemBuilder")->resolvedImplicitly);
    EXPECT_FALSE(Metrics("TuningSystemBuilder")->resolvedExplicitly);
}

TEST_F(DebugDataTest, UnbuiltCompositeProducersAreListed) {
    EXPECT_EQ(DIReporter::PrintListOfRemainingSystemBuildersNotBooted(*container),
              "\nGame.ScoreSystemBuilder\nGame.HudComposer\nGame.TuningSystemBuilder\nGame.NeedySystemBuilder");
    container->Resolver().Resolve<IScores>();
    EXPECT_THROW(container->Resolver().Resolve<INeedy>(), ResolveException); // built, with an error
    EXPECT_EQ(DIReporter::PrintListOfRemainingSystemBuildersNotBooted(*container), "\nGame.HudComposer\nGame.TuningSystemBuilder");
}

TEST_F(DebugDataTest, AFailedConstructionLeavesItsBuilderListed) {
    struct FailingSystemBuilder : SystemBuilderFor<ScoreSystem> {
        std::shared_ptr<ISystem> Build() override { throw std::runtime_error("no"); }
    };
    RegisterSystemBuilder<FailingSystemBuilder>(registry.Get(), "Game.FailingSystemBuilder").Constructor<>();
    auto other = ContainerOf({TypeOf<FailingSystemBuilder>()});
    EXPECT_THROW(other->Resolver().Resolve<IScores>(), ResolveException);
    EXPECT_EQ(DIReporter::PrintListOfRemainingSystemBuildersNotBooted(*other), "\nGame.FailingSystemBuilder");
}

} // namespace
