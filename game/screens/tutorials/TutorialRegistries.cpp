/*
 * Keys plugged-in objects by the identifier attribute registered for their run-time class.
 * IdRegistry::Add reads that attribute from the type registry and stores the object; the public
 * registries forward to it with their own interface, attribute type and message texts. A class's
 * Describe must have run on the same type registry before an object of the class is added, or Add
 * throws.
 */
#include "game/screens/tutorials/TutorialRegistries.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "core/reflection/Value.h"
#include "game/screens/tutorials/TutorialPersistence.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace VantrelModules::ViewTutorials {

namespace detail {

template <class A>
const A* IdAttributeOf(const core::reflection::Registry& registry, const std::type_info& runtimeClass) {
    const core::reflection::TypeInfo* type = registry.Find(std::type_index(runtimeClass));
    return type ? type->GetAttribute<A>() : nullptr;
}

std::string ClassNameOf(const core::reflection::Registry& registry, const std::type_info& runtimeClass) {
    if (const core::reflection::TypeInfo* type = registry.Find(std::type_index(runtimeClass))) return type->fullName;
    int status = 0;
    // Given no buffer, __cxa_demangle allocates one with malloc, so the text is copied into `name`
    // before the free. On failure the raw name is used: an unregistered global class Foo reads
    // "Foo" when demangled and "3Foo" when not.
    char* demangled = abi::__cxa_demangle(runtimeClass.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : runtimeClass.name();
    std::free(demangled);
    return name;
}

template <class I, class A>
void IdRegistry<I, A>::Add(std::shared_ptr<I> object) {
    if (!object) throw std::invalid_argument("Cannot add none to " + registryName);
    // The interfaces are polymorphic, so typeid gives the class of the object itself and not I.
    const std::type_info& runtimeClass = typeid(*object);
    const A* attribute = IdAttributeOf<A>(registry, runtimeClass);
    if (!attribute) throw std::invalid_argument("Could not get " + attributeName + " attribute from " + ClassNameOf(registry, runtimeClass));
    // The checks come before the emplace, so a throw leaves the map unchanged. A second
    // TutorialDisableCondition gives "ViewTutorials/DisableTutorial already added to
    // TutorialConditionRegistry".
    if (objects.contains(attribute->Identifier)) throw std::invalid_argument(attribute->Identifier + " already added to " + registryName);
    objects.emplace(attribute->Identifier, std::move(object));
}

}  // namespace detail

// Both names serve the messages of Add; neither affects a look-up.
TutorialConditionRegistry::TutorialConditionRegistry(core::reflection::Registry& registry)
    : objects(registry, "TutorialConditionRegistry", "conditionId") {}
TutorialDataProviderRegistry::TutorialDataProviderRegistry(core::reflection::Registry& registry)
    : objects(registry, "TutorialDataProviderRegistry", "dataProviderId") {}
TutorialModelRegistry::TutorialModelRegistry(core::reflection::Registry& registry)
    : objects(registry, "TutorialModelRegistry", "modelId") {}
// The message names the class as the others do; the attribute is the handler's eventHandlerId.
TutorialViewEventHandlerRegistry::TutorialViewEventHandlerRegistry(core::reflection::Registry& registry)
    : objects(registry, "TutorialViewEventHandlerRegistry", "eventHandlerId") {}

std::shared_ptr<ITutorialPersistLogic> DefaultTutorialModel::CreatePersistLogic(
    std::shared_ptr<Vantrel::IUserSettingsGetter<TutorialPersistableState>> persistableState,
    const std::string& tutorialDefinitionPersistId) {
    // The logic is bound to one tutorial id and reads the settings object through the getter at
    // each operation.
    return std::make_shared<DefaultTutorialPersistLogic>(std::move(persistableState), tutorialDefinitionPersistId);
}

void DefaultTutorialModel::Describe(core::reflection::Registry& registry) {
    registry.Class<DefaultTutorialModel>().Attribute(TutorialModelIdAttribute(std::string(TutorialModelIdAttribute::DefaultModelId)));
}

void TutorialDisableCondition::Describe(core::reflection::Registry& registry) {
    registry.Class<TutorialDisableCondition>().Attribute(TutorialConditionIdAttribute(std::string(ConditionId)));
}

}  // namespace VantrelModules::ViewTutorials
