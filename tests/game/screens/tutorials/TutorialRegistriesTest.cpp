/*
 * Checks the registries that hold tutorial conditions, data providers, models and view event
 * handlers by identifier, and the plain list of step event handlers. The first four find the
 * identifier in an attribute attached to the object's class in a reflection registry, so classes
 * are registered before objects are added. Adding throws std::invalid_argument if the attribute is
 * absent or the identifier is taken, while looking up an unknown identifier returns null.
 */
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "tests/game/screens/tutorials/TutorialFakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace tutorials_test;

class TutorialRegistriesTest : public ::testing::Test {
protected:
    TutorialRegistriesTest() {
        RegisterScreenTutorialsTypes(types);
        // Two classes may share an identifier at this stage; the clash shows only when an object
        // of the second is added.
        types.Class<FirstCondition>().Attribute(TutorialConditionIdAttribute("Same"));
        types.Class<SecondCondition>().Attribute(TutorialConditionIdAttribute("Same"));
        // Registered on purpose without an attribute, like the other unmarked classes below, so
        // that the refusal is due to the missing identifier and not to an unknown class.
        types.Class<UnmarkedCondition>();
        types.Class<TestProvider>().Attribute(TutorialDataProviderIdAttribute("Provider"));
        types.Class<UnmarkedProvider>();
        types.Class<EmptyIdHandler>().Attribute(TutorialEventHandlerIdAttribute(""));
        types.Class<TestHandler>().Attribute(TutorialEventHandlerIdAttribute("Handler"));
        types.Class<UnmarkedHandler>();
        // Repeats the identifier of the built-in model to provoke a clash with it.
        types.Class<OtherDefaultModel>().Attribute(TutorialModelIdAttribute("DefaultTutorialModel"));
        types.Class<AlwaysDoneModel>().Attribute(TutorialModelIdAttribute("AlwaysDone"));
        types.Class<UnmarkedModel>();
    }

    // Turns the outcome of an add into text that can be compared. Only std::invalid_argument is
    // caught, so another kind of exception escapes and fails the test.
    static std::string MessageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const std::invalid_argument& error) {
            return error.what();
        }
        // A success has its own text, so a table of expected messages can also hold a case that
        // must be accepted.
        return "(no error)";
    }

    // Must come before the four registries, which are constructed from it. It is still empty then;
    // the constructor body fills it before a test adds objects.
    core::reflection::Registry types;
    TutorialConditionRegistry conditions{types};
    TutorialDataProviderRegistry providers{types};
    TutorialModelRegistry models{types};
    TutorialViewEventHandlerRegistry handlers{types};
};

TEST_F(TutorialRegistriesTest, ObjectsAreKeyedByTheIdentifierOfTheirRunTimeClass) {
    auto condition = std::make_shared<FirstCondition>();
    auto provider = std::make_shared<TestProvider>();
    auto model = std::make_shared<AlwaysDoneModel>();
    auto handler = std::make_shared<TestHandler>();
    // Added through their interfaces: the run-time class decides the key.
    conditions.AddCondition(std::shared_ptr<ITutorialCondition>(condition));
    providers.AddDataProvider(provider);
    models.AddModel(model);
    handlers.AddEventHandler(handler);
    // The pointers are compared, so a lookup must return the very object that was added, not a
    // copy.
    EXPECT_EQ(conditions.GetConditionById("Same"), condition);
    EXPECT_EQ(providers.GetDataProviderById("Provider"), provider);
    EXPECT_EQ(models.GetModelById("AlwaysDone"), model);
    EXPECT_EQ(handlers.GetEventHandlerById("Handler"), handler);
    EXPECT_EQ(conditions.GetConditionById("Nobody"), nullptr);
    EXPECT_EQ(providers.GetDataProviderById(""), nullptr);
    EXPECT_EQ(models.GetModelById("Nobody"), nullptr);
    EXPECT_EQ(handlers.GetEventHandlerById("Nobody"), nullptr);
}

TEST_F(TutorialRegistriesTest, AClassWithoutItsIdentifierIsRefusedNamingTheClass) {
    // The adds are stored as functions and run in the loop below, where each message is caught
    // separately.
    struct Case {
        std::function<void()> add;
        std::string message;
    };
    const Case cases[] = {
        {[&] { conditions.AddCondition(std::make_shared<UnmarkedCondition>()); },
         "Could not get conditionId attribute from TutorialsTest.UnmarkedCondition"},
        {[&] { providers.AddDataProvider(std::make_shared<UnmarkedProvider>()); },
         "Could not get dataProviderId attribute from TutorialsTest.UnmarkedProvider"},
        {[&] { models.AddModel(std::make_shared<UnmarkedModel>()); }, "Could not get modelId attribute from TutorialsTest.UnmarkedModel"},
        // A condition's attribute is not a provider's.
        {[&] { conditions.AddCondition(std::make_shared<TutorialDisableCondition>()); }, "(no error)"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageOf(c.add), c.message);
    // Kept out of the table because just the class name is required in this message, not its exact
    // wording.
    std::string handlerMessage = MessageOf([&] { handlers.AddEventHandler(std::make_shared<UnmarkedHandler>()); });
    EXPECT_NE(handlerMessage.find("TutorialsTest.UnmarkedHandler"), std::string::npos) << handlerMessage;
}

TEST_F(TutorialRegistriesTest, ASecondObjectUnderAnIdentifierIsRefusedAndTheFirstKept) {
    auto first = std::make_shared<FirstCondition>();
    conditions.AddCondition(first);
    // The objects are of different classes, so the identifier alone decides. The message names the
    // identifier and the registry, not the refused class.
    EXPECT_EQ(MessageOf([&] { conditions.AddCondition(std::make_shared<SecondCondition>()); }), "Same already added to TutorialConditionRegistry");
    // The refused add must not have replaced the stored object.
    EXPECT_EQ(conditions.GetConditionById("Same"), first);

    auto model = std::make_shared<DefaultTutorialModel>();
    models.AddModel(model);
    EXPECT_EQ(MessageOf([&] { models.AddModel(std::make_shared<OtherDefaultModel>()); }),
              "DefaultTutorialModel already added to TutorialModelRegistry");
    EXPECT_EQ(models.GetModelById("DefaultTutorialModel"), model);

    providers.AddDataProvider(std::make_shared<TestProvider>());
    // A second object of the same class is refused as well, even though it is a different
    // instance.
    EXPECT_EQ(MessageOf([&] { providers.AddDataProvider(std::make_shared<TestProvider>()); }),
              "Provider already added to TutorialDataProviderRegistry");
    handlers.AddEventHandler(std::make_shared<TestHandler>());
    EXPECT_EQ(MessageOf([&] { handlers.AddEventHandler(std::make_shared<TestHandler>()); }),
              "Handler already added to TutorialViewEventHandlerRegistry");
}

TEST_F(TutorialRegistriesTest, AnEmptyEventHandlerIdFindsNothingEvenWhenSomethingIsUnderIt) {
    // The add succeeds, so the null result below comes from the lookup's treatment of an empty id
    // and not from an empty registry.
    handlers.AddEventHandler(std::make_shared<EmptyIdHandler>());
    EXPECT_EQ(handlers.GetEventHandlerById(""), nullptr);
    EXPECT_FALSE(handlers.IsValidId(""));
    // Validity does not depend on registration: nothing is stored under this id, and it still
    // counts as valid.
    EXPECT_TRUE(handlers.IsValidId("anything"));
}

TEST_F(TutorialRegistriesTest, BuiltInsCarryTheirIdentifiers) {
    // The fixture attaches no attributes to these two classes itself, so their identifiers come
    // from RegisterScreenTutorialsTypes.
    models.AddModel(std::make_shared<DefaultTutorialModel>());
    conditions.AddCondition(std::make_shared<TutorialDisableCondition>());
    EXPECT_NE(models.GetModelById("DefaultTutorialModel"), nullptr);
    auto disable = conditions.GetConditionById("ViewTutorials/DisableTutorial");
    ASSERT_NE(disable, nullptr);
    EXPECT_FALSE(disable->CanRun());
    // Whether the attribute counts as the default depends on its id: the built-in model's id does
    // and "Other" does not.
    EXPECT_TRUE(TutorialModelIdAttribute("DefaultTutorialModel").IsDefaultAttribute());
    EXPECT_FALSE(TutorialModelIdAttribute("Other").IsDefaultAttribute());
}

// Both callbacks are empty, as the test tells the handlers apart by pointer and does not call
// them.
struct CountingStepHandler : ITutorialEventHandler<ITutorialStep> {
    void OnStarted(const ITutorialStep&) override {}
    void OnEnded(const ITutorialStep&) override {}
};

TEST(TutorialEventHandlerRegistryTest, KeepsEachHandlerOnceInRegistrationOrder) {
    // Needs no type registry, because these handlers are kept without identifiers.
    TutorialStepEventHandlerRegistry registry;
    auto a = std::make_shared<CountingStepHandler>();
    auto b = std::make_shared<CountingStepHandler>();
    registry.AddEventHandler(a);
    registry.AddEventHandler(b);
    // Adding the same handler again is ignored without an exception, unlike a repeat in the
    // identifier registries. The list stays at two, with the first handler still in front.
    registry.AddEventHandler(a);
    ASSERT_EQ(registry.GetRegisteredTutorialEventHandlers().size(), 2u);
    EXPECT_EQ(registry.GetRegisteredTutorialEventHandlers()[0], a);
    EXPECT_EQ(registry.GetRegisteredTutorialEventHandlers()[1], b);
}

}  // namespace
