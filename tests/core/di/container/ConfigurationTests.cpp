// Overrides: named and label-less keys, replacement, per-consumer and global lookups.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/core/di/GameGraph.h"
#include "core/di/container/ConfigurationQuery.h"
#include "core/di/container/DIConfiguration.h"
#include "core/di/producers/ProducerKinds.h"

namespace {

using namespace VantrelModules::DI;
using namespace GameGraph;

class ConfigurationTest : public ::testing::Test {
protected:
    ConfigurationTest() {
        Register(registry.Get());
        scoresProducer = std::make_shared<ClassProducer>(TypeOf<Scores>());
        boardProducer = std::make_shared<ClassProducer>(TypeOf<Board>());
    }
    ConsumingInjection Point(TypeRef type, std::optional<std::string> label, std::shared_ptr<IProducer> consumer) {
        return ConsumingInjection{WantedInjection(type, std::move(label)), std::move(consumer)};
    }
    // The type that a type override redirects to, or nullptr.
    TypeRef Redirect(const ConsumingInjection& point) {
        auto found = query->TryGetSpecifiedType(point);
        return found ? found->specification->typeToUse : nullptr;
    }

    core::reflection::ScopedRegistry registry;
    std::shared_ptr<ConfigurationQuery> query = std::make_shared<ConfigurationQuery>();
    DIConfiguration configuration{query};
    std::shared_ptr<IProducer> scoresProducer, boardProducer;
};

TEST_F(ConfigurationTest, NamedOverridesBeatLabelLessOnesOfTheSameType) {
    configuration.ForAll().WhenInjecting<IClock>("clock").Use<SlowClock>();
    configuration.ForAll().WhenInjecting<IClock>().Use<FixedClock>();

    EXPECT_EQ(Redirect(Point(TypeOf<IClock>(), "clock", scoresProducer)), TypeOf<SlowClock>());
    EXPECT_EQ(Redirect(Point(TypeOf<IClock>(), "other", scoresProducer)), TypeOf<FixedClock>());
    EXPECT_EQ(Redirect(Point(TypeOf<IClock>(), std::nullopt, nullptr)), TypeOf<FixedClock>());
    EXPECT_EQ(Redirect(Point(TypeOf<IScores>(), "clock", nullptr)), nullptr);

    auto found = query->TryGetSpecifiedType(Point(TypeOf<IClock>(), "other", scoresProducer));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->forTarget, WantedInjection(TypeOf<IClock>(), std::nullopt));
    EXPECT_EQ(found->forType, nullptr);
}

TEST_F(ConfigurationTest, StoringUnderTheSameKeyReplacesWhateverKind) {
    configuration.ForAll().WhenInjecting<IClock>("clock").Use<SlowClock>();
    configuration.ForAll().WhenInjecting<IClock>("clock").UseObject(Value::From(std::make_shared<FixedClock>()));
    configuration.ForAll().WhenInjecting<IClock>().Use<FixedClock>();

    auto point = Point(TypeOf<IClock>(), "clock", nullptr);
    EXPECT_TRUE(query->TryGetCustomInstance(point));
    // The object under the exact key hides the label-less type override.
    EXPECT_EQ(Redirect(point), nullptr);
}

TEST_F(ConfigurationTest, PerConsumerOverridesComeFirstAndEachKindFallsBackOnItsOwn) {
    configuration.For<Scores>().WhenInjecting<IClock>().Use<SlowClock>();
    configuration.ForAll().WhenInjecting<IClock>().Use<FixedClock>();
    configuration.ForAll().WhenInjecting<IClock>("clock").UseObject(Value());
    configuration.For<Board>(); // an empty configuration still falls back

    auto found = query->TryGetSpecifiedType(Point(TypeOf<IClock>(), std::nullopt, scoresProducer));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->specification->typeToUse, TypeOf<SlowClock>());
    EXPECT_EQ(found->forType, TypeOf<Scores>());
    EXPECT_EQ(Redirect(Point(TypeOf<IClock>(), std::nullopt, boardProducer)), TypeOf<FixedClock>());
    EXPECT_EQ(Redirect(Point(TypeOf<IClock>(), std::nullopt, nullptr)), TypeOf<FixedClock>());
    // A global object for the named key is found even though the consumer has a type override.
    auto object = query->TryGetCustomInstance(Point(TypeOf<IClock>(), "clock", scoresProducer));
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->specification->instanceToUse.IsNull());
}

TEST_F(ConfigurationTest, TypeListsOnlyForEnumerableTargetsAndKeepTheGivenSequence) {
    EXPECT_TRUE(WhenInjectingClause::IsEnumerable(TypeOf<PluginList>()));
    EXPECT_FALSE(WhenInjectingClause::IsEnumerable(TypeOf<IPlugin>()));
    EXPECT_FALSE(WhenInjectingClause::IsEnumerable(TypeOf<std::string>()));

    try {
        configuration.ForAll().WhenInjecting<IPlugin>().UseInstancesOfTypes(std::vector<TypeRef>{TypeOf<SoundPlugin>()});
        FAIL() << "accepted a non-collection";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Only IEnumerables can be configured using UseInstancesOfTypes");
    }
    EXPECT_FALSE(query->TryGetTypeList(Point(TypeOf<IPlugin>(), std::nullopt, nullptr)));

    auto types = std::make_shared<std::vector<TypeRef>>(std::vector<TypeRef>{TypeOf<SoundPlugin>()});
    configuration.ForAll().WhenInjecting<PluginList>().UseInstancesOfTypes(types);
    types->push_back(TypeOf<MusicPlugin>());
    auto found = query->TryGetTypeList(Point(TypeOf<PluginList>(), "plugins", nullptr));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->specification->typesToInject->size(), 2u);
}

TEST_F(ConfigurationTest, DependantSystemTypesFormASet) {
    configuration.ResolveDependantSystemsWhenResolving<IClock>();
    configuration.ResolveDependantSystemsWhenResolving<IScores>();
    configuration.ResolveDependantSystemsWhenResolving<IClock>();
    EXPECT_EQ(query->TypesNeedingDependantSystems(), (std::vector<TypeRef>{TypeOf<IClock>(), TypeOf<IScores>()}));
}

} // namespace
