// The acceptance tests of the producer creators.
#include "core/di/producers/ProducerCreators.h"

#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ISystemComposer.h"
#include "core/di/producers/ProducerKinds.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

using core::reflection::TypeOf;
namespace BF = core::reflection::BindingFlags;

std::shared_ptr<IProducer> CreatorOfAutoSystemBuilders::MakeProducerFromScannedType(TypeRef type) {
    if (type->IsInterface() || !TypeOf<Foundation::ISystemBuilder>()->IsAssignableFrom(type)) return nullptr;
    return std::make_shared<AutoSystemBuilderProducer>(type);
}

bool CreatorOfStaticSystemBuilders::HasConstructorWithParameters(TypeRef type) {
    for (const auto* constructor : type->PublicConstructors()) {
        if (!constructor->parameterTypes.empty()) return true;
    }
    return false;
}

bool CreatorOfStaticSystemBuilders::HasStaticMethods(TypeRef type) { return !type->GetMethods(BF::Public | BF::Static).empty(); }

std::shared_ptr<IProducer> CreatorOfStaticSystemBuilders::MakeProducerFromScannedType(TypeRef type) {
    if (type->IsInterface() || !std::string_view(type->name).ends_with("SystemBuilder") || HasConstructorWithParameters(type) ||
        !HasStaticMethods(type))
        return nullptr;
    return std::make_shared<StaticSystemBuilderAsProducer>(type);
}

std::shared_ptr<IProducer> CreatorOfSystemComposers::MakeProducerFromScannedType(TypeRef type) {
    if (type->IsInterface() || !TypeOf<SystemComposition::ISystemComposer>()->IsAssignableFrom(type)) return nullptr;
    return std::make_shared<SystemComposerProducer>(type);
}

// Only concrete classes: no interfaces, primitives, text, enums or std containers. The
// registry calls a class without virtual members a struct; C++ makes both alike, so both
// count. A class registered without a constructor cannot be made, except an open
// definition, whose registered closed forms carry the constructors.
bool CreatorOfNormalClasses::CanTypeBeProduced(TypeRef type) {
    using core::reflection::TypeKind;
    if ((type->kind != TypeKind::Class && type->kind != TypeKind::Struct) || type->isAbstract) return false;
    return !type->constructors.empty() || type->containsGenericParameters;
}

std::shared_ptr<IProducer> CreatorOfNormalClasses::MakeProducerFromScannedType(TypeRef type) {
    if (!CanTypeBeProduced(type)) return nullptr;
    return std::make_shared<ClassProducer>(type);
}

std::vector<std::shared_ptr<IProducerCreator>> DefaultProducerCreators() {
    return {std::make_shared<CreatorOfAutoSystemBuilders>(), std::make_shared<CreatorOfStaticSystemBuilders>(),
            std::make_shared<CreatorOfSystemComposers>(), std::make_shared<CreatorOfNormalClasses>()};
}

} // namespace VantrelModules::DI
