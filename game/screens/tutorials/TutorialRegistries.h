// The identifier attributes and the registries through which the game plugs conditions, data
// providers, models and view event handlers into the view tutorials, with the built-in model and
// the disable condition.
#pragma once

#include "core/reflection/fwd.h"
#include "game/screens/tutorials/TutorialDefinition.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace OmbrelUI {
// A declaration is enough, since views pass through these interfaces as pointers.
class IUIView;
}

namespace Vantrel {
// Declared so that CreatePersistLogic can name a shared_ptr to it, which does not need the
// complete type.
template <class T>
class IUserSettingsGetter;
}

namespace VantrelModules::ViewTutorials {

// Code that creates or calls a persist logic must include TutorialPersistence.h for the complete
// types.
class TutorialPersistableState;
class ITutorialPersistLogic;
// A step content's element that a data provider fills; defined with the step contents.
class TutorialDataProviderElement;

// Placed on a class's registration (`.Attribute(TutorialConditionIdAttribute("..."))`).
struct TutorialIdAttribute {
    // Explicit, so a plain string does not turn into an attribute unnoticed.
    explicit TutorialIdAttribute(std::string identifier) : Identifier(std::move(identifier)) {}
    std::string Identifier;
};
// Each kind of identifier is a type of its own, so IdAttributeOf can ask for exactly one kind. The
// registries keep separate maps, so the same text may serve as a condition id and as a model id
// without a clash.
struct TutorialConditionIdAttribute : TutorialIdAttribute {
    using TutorialIdAttribute::TutorialIdAttribute;
};
struct TutorialDataProviderIdAttribute : TutorialIdAttribute {
    using TutorialIdAttribute::TutorialIdAttribute;
};
// Read by the view event handler registry; a definition refers to the identifier through its
// `tutorialEventsId`.
struct TutorialEventHandlerIdAttribute : TutorialIdAttribute {
    using TutorialIdAttribute::TutorialIdAttribute;
};
// Holds the identifier twice: `Identifier` in the base is the key the model registry uses,
// `modelId` is what IsDefaultAttribute compares.
struct TutorialModelIdAttribute : TutorialIdAttribute {
    static constexpr std::string_view DefaultModelId = "DefaultTutorialModel";
    // The base is initialised before the member, so it must take a copy and `modelId` the move.
    // Moving into the base first would leave `modelId` with a moved-from string.
    explicit TutorialModelIdAttribute(std::string identifier) : TutorialIdAttribute(identifier), modelId(std::move(identifier)) {}
    // An exact, case-sensitive comparison: "DefaultTutorialModel" matches, "defaultTutorialModel"
    // does not.
    bool IsDefaultAttribute() const { return modelId == DefaultModelId; }
    std::string modelId;
};

// A yes-or-no test, found through the identifier of its class and evaluated at the time of the
// call.
class ITutorialCondition {
public:
    // The virtual destructor also makes the interface polymorphic, which IdRegistry::Add relies on
    // when it applies typeid to the object. The same holds for the other interfaces kept in an
    // IdRegistry.
    virtual ~ITutorialCondition() = default;
    virtual bool CanRun() = 0;
};

class ITutorialDataProvider {
public:
    virtual ~ITutorialDataProvider() = default;
    // Fills the element in place; nothing is returned, so the result is whatever was written to
    // `element`.
    virtual void InitializeElement(TutorialDataProviderElement& element) = 0;
};

// Reached through TutorialViewEvents, which looks the handler up separately for the start and for
// the end of a tutorial.
class ITutorialViewEventHandler {
public:
    virtual ~ITutorialViewEventHandler() = default;
    // `view` is the topmost view when the tutorial starts.
    virtual void OnTutorialStarted(OmbrelUI::IUIView* view) = 0;
    // Gets the view of the start, or null when that view has been destroyed since or is not an
    // engine component. An implementation must be ready for null here even if the start call had a
    // view.
    virtual void OnTutorialEnded(OmbrelUI::IUIView* view) = 0;
};

// T is the subject of the notification: TutorialDefinition for whole tutorials, ITutorialStep for
// single steps. TutorialEvents calls both methods with a reference to the caller's object.
template <class T>
class ITutorialEventHandler {
public:
    virtual ~ITutorialEventHandler() = default;
    virtual void OnStarted(const T& subject) = 0;
    virtual void OnEnded(const T& subject) = 0;
};

// Declared ahead because ITutorialModel names both registries before their definitions below.
class ITutorialViewEventHandlerRegistry;
class ITutorialDataProviderRegistry;

// Decides how completion of its tutorials is recorded and may prepare handlers and data providers
// before a start. A definition picks its model through `tutorialModelId`.
class ITutorialModel {
public:
    virtual ~ITutorialModel() = default;
    // The returned logic covers the one tutorial id passed in, so a caller needs a separate logic
    // for another id.
    virtual std::shared_ptr<ITutorialPersistLogic> CreatePersistLogic(
        std::shared_ptr<Vantrel::IUserSettingsGetter<TutorialPersistableState>> persistableState,
        const std::string& tutorialDefinitionPersistId) = 0;
    // Called just before a tutorial of this model starts.
    virtual void OnTutorialWillStart(ITutorialViewEventHandlerRegistry& tutorialEventHandlerRegistry,
                                     ITutorialDataProviderRegistry& tutorialDataProviderRegistry) = 0;
};

namespace detail {
// The identifier attribute A of `object`'s run-time class in the type registry, or none.
template <class A>
const A* IdAttributeOf(const core::reflection::Registry& registry, const std::type_info& runtimeClass);
// The registered full name, or the demangled C++ name for a class the type registry does not know.
// It serves error messages, not look-ups.
std::string ClassNameOf(const core::reflection::Registry& registry, const std::type_info& runtimeClass);

// Objects under the identifier attribute A of their run-time class. A class without one, or a
// second object under an identifier, throws std::invalid_argument; the first object is kept.
template <class I, class A>
class IdRegistry {
public:
    // Keeps a reference to the type registry, which must outlive this object.
    IdRegistry(core::reflection::Registry& registry, std::string registryName, std::string attributeName)
        : registry(registry), registryName(std::move(registryName)), attributeName(std::move(attributeName)) {}

    // Shares ownership of the object; null also throws. The identifier comes from the class, so
    // two objects of one class cannot both be in a registry.
    void Add(std::shared_ptr<I> object);
    // An unknown identifier yields null rather than an exception, so callers have to check the
    // result.
    std::shared_ptr<I> Get(const std::string& id) const {
        auto found = objects.find(id);
        return found == objects.end() ? nullptr : found->second;
    }

private:
    core::reflection::Registry& registry;
    std::string registryName;
    std::string attributeName;
    // Entries are not removed or replaced, so an identifier stays taken for the life of the
    // registry. std::less<> also permits look-ups by std::string_view without building a string.
    std::map<std::string, std::shared_ptr<I>, std::less<>> objects;
};
}  // namespace detail

class ITutorialConditionRegistry {
public:
    virtual ~ITutorialConditionRegistry() = default;
    virtual void AddCondition(std::shared_ptr<ITutorialCondition> condition) = 0;
    virtual std::shared_ptr<ITutorialCondition> GetConditionById(const std::string& conditionId) const = 0;
};
class ITutorialDataProviderRegistry {
public:
    virtual ~ITutorialDataProviderRegistry() = default;
    virtual void AddDataProvider(std::shared_ptr<ITutorialDataProvider> dataProvider) = 0;
    virtual std::shared_ptr<ITutorialDataProvider> GetDataProviderById(const std::string& dataProviderId) const = 0;
};
class ITutorialModelRegistry {
public:
    virtual ~ITutorialModelRegistry() = default;
    virtual void AddModel(std::shared_ptr<ITutorialModel> model) = 0;
    virtual std::shared_ptr<ITutorialModel> GetModelById(const std::string& modelId) const = 0;
};
class ITutorialViewEventHandlerRegistry {
public:
    virtual ~ITutorialViewEventHandlerRegistry() = default;
    virtual void AddEventHandler(std::shared_ptr<ITutorialViewEventHandler> eventHandler) = 0;
    virtual std::shared_ptr<ITutorialViewEventHandler> GetEventHandlerById(const std::string& eventHandlerId) const = 0;
    // Tells whether the identifier could name a handler at all, which is a weaker statement than
    // GetEventHandlerById finding one.
    virtual bool IsValidId(const std::string& eventHandlerId) const = 0;
};

// The registries read the identifier attributes from `registry` (the run's type registry).
class TutorialConditionRegistry : public ITutorialConditionRegistry {
public:
    explicit TutorialConditionRegistry(core::reflection::Registry& registry);
    // Throws std::invalid_argument under the rules of IdRegistry::Add; the other three registries
    // behave the same on adding.
    void AddCondition(std::shared_ptr<ITutorialCondition> condition) override { objects.Add(std::move(condition)); }
    // Null when no condition was added under the identifier.
    std::shared_ptr<ITutorialCondition> GetConditionById(const std::string& conditionId) const override { return objects.Get(conditionId); }

private:
    detail::IdRegistry<ITutorialCondition, TutorialConditionIdAttribute> objects;
};
class TutorialDataProviderRegistry : public ITutorialDataProviderRegistry {
public:
    explicit TutorialDataProviderRegistry(core::reflection::Registry& registry);
    void AddDataProvider(std::shared_ptr<ITutorialDataProvider> dataProvider) override { objects.Add(std::move(dataProvider)); }
    std::shared_ptr<ITutorialDataProvider> GetDataProviderById(const std::string& dataProviderId) const override {
        return objects.Get(dataProviderId);
    }

private:
    detail::IdRegistry<ITutorialDataProvider, TutorialDataProviderIdAttribute> objects;
};
class TutorialModelRegistry : public ITutorialModelRegistry {
public:
    explicit TutorialModelRegistry(core::reflection::Registry& registry);
    void AddModel(std::shared_ptr<ITutorialModel> model) override { objects.Add(std::move(model)); }
    // Null for an unknown model id; Tutorials then starts the tutorial without the
    // OnTutorialWillStart call.
    std::shared_ptr<ITutorialModel> GetModelById(const std::string& modelId) const override { return objects.Get(modelId); }

private:
    detail::IdRegistry<ITutorialModel, TutorialModelIdAttribute> objects;
};
class TutorialViewEventHandlerRegistry : public ITutorialViewEventHandlerRegistry {
public:
    explicit TutorialViewEventHandlerRegistry(core::reflection::Registry& registry);
    void AddEventHandler(std::shared_ptr<ITutorialViewEventHandler> eventHandler) override { objects.Add(std::move(eventHandler)); }
    // None for an empty identifier, without a look-up.
    std::shared_ptr<ITutorialViewEventHandler> GetEventHandlerById(const std::string& eventHandlerId) const override {
        return eventHandlerId.empty() ? nullptr : objects.Get(eventHandlerId);
    }
    // Looks at the text alone: an identifier under which nothing was added counts as valid, while
    // GetEventHandlerById returns none for it.
    bool IsValidId(const std::string& eventHandlerId) const override { return !eventHandlerId.empty(); }

private:
    detail::IdRegistry<ITutorialViewEventHandler, TutorialEventHandlerIdAttribute> objects;
};

template <class T>
class ITutorialEventHandlerRegistry {
public:
    virtual ~ITutorialEventHandlerRegistry() = default;
    // Adding a handler already there keeps one.
    virtual void AddEventHandler(std::shared_ptr<ITutorialEventHandler<T>> handler) = 0;
    // In the order of adding.
    virtual const std::vector<std::shared_ptr<ITutorialEventHandler<T>>>& GetRegisteredTutorialEventHandlers() const = 0;
};

// The definition and step handlers: a set kept in the order of adding.
template <class T>
class TutorialEventHandlerRegistry : public ITutorialEventHandlerRegistry<T> {
public:
    void AddEventHandler(std::shared_ptr<ITutorialEventHandler<T>> handler) override {
        // Null is ignored, so readers may call the handlers unchecked. Handlers are compared by
        // pointer: adding the same object twice keeps one entry, while two objects of the same
        // class both stay and are both told.
        if (handler && std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(std::move(handler));
    }
    // Refers to the live list. A caller whose handlers may add others has to copy it first, as
    // TutorialEvents does, since push_back can invalidate the iteration.
    const std::vector<std::shared_ptr<ITutorialEventHandler<T>>>& GetRegisteredTutorialEventHandlers() const override { return handlers; }

private:
    // A vector rather than a std::set, because a set of pointers would lose the order of adding.
    std::vector<std::shared_ptr<ITutorialEventHandler<T>>> handlers;
};
using TutorialDefinitionEventHandlerRegistry = TutorialEventHandlerRegistry<TutorialDefinition>;
using TutorialStepEventHandlerRegistry = TutorialEventHandlerRegistry<ITutorialStep>;

// The module's own model: completion in the "menuTutorial" settings object; prepares nothing.
class DefaultTutorialModel : public ITutorialModel {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.DefaultTutorialModel";
    // Registers the class under DefaultModelId; without it TutorialModelRegistry::AddModel throws
    // for this model.
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<ITutorialPersistLogic> CreatePersistLogic(
        std::shared_ptr<Vantrel::IUserSettingsGetter<TutorialPersistableState>> persistableState,
        const std::string& tutorialDefinitionPersistId) override;
    // Overridden because the base method is pure; completion is handled by the persist logic
    // alone.
    void OnTutorialWillStart(ITutorialViewEventHandlerRegistry&, ITutorialDataProviderRegistry&) override {}
};

// Names a tutorial that must never start.
class TutorialDisableCondition : public ITutorialCondition {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.TutorialDisableCondition";
    // The key under which GetConditionById finds the condition once an instance has been added.
    static constexpr std::string_view ConditionId = "ViewTutorials/DisableTutorial";
    static void Describe(core::reflection::Registry& registry);
    // Holds no state, so one shared instance can serve any number of definitions.
    bool CanRun() override { return false; }
};

}  // namespace VantrelModules::ViewTutorials
