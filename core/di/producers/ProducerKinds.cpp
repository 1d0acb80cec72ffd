// Construction and description of each producer kind.
#include "core/di/producers/ProducerKinds.h"

#include <stdexcept>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/di/diagnostics/Errors.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

namespace {

const core::reflection::ConstructorInfo& FirstPublicConstructor(TypeRef type) {
    auto constructors = type->PublicConstructors();
    if (constructors.empty()) throw std::out_of_range("No public constructor on " + type->fullName);
    return *constructors.front();
}

constexpr std::string_view BuilderSuffix = "Builder";

// The system class named like the builder without "Builder", in the builder's own unit;
// else the system type attached to the builder's registration. The builder is never
// constructed for this: running a C++ constructor on null arguments is not safe.
TypeRef FindSystemType(TypeRef builderType) {
    if (builderType->fullName.size() < BuilderSuffix.size())
        throw std::out_of_range("Builder name too short: " + builderType->fullName);
    std::string systemName = builderType->fullName.substr(0, builderType->fullName.size() - BuilderSuffix.size());
    if (builderType->assembly) {
        for (TypeRef type : builderType->assembly->types) {
            if (type->fullName == systemName) return type;
        }
    }
    if (const auto* attribute = builderType->GetAttribute<Foundation::SystemTypeAttribute>(); attribute && attribute->systemType)
        return attribute->systemType;
    throw std::invalid_argument("Cannot find the system type of " + builderType->fullName);
}

} // namespace

AutoSystemBuilderProducer::AutoSystemBuilderProducer(TypeRef builderType)
    : Producer(builderType), constructorInfo(&FirstPublicConstructor(builderType)), systemType(FindSystemType(builderType)) {
    injectionsNeeded = WantedInjection::FromConstructor(*constructorInfo);
    AddFieldsAndPropertiesAsOutput(systemType);
}

std::shared_ptr<IProduct> AutoSystemBuilderProducer::Construct(std::span<const Value> injections) {
    Value builder = constructorInfo->Invoke(injections);
    auto system = builder.As<std::shared_ptr<Foundation::ISystemBuilder>>()->Build();
    if (!system) throw std::runtime_error("The builder " + constructingType->fullName + " built no system");
    return std::make_shared<Product>(Value::From(std::move(system)), IProduct::Anatomy::Composite);
}

StaticSystemBuilderAsProducer::StaticSystemBuilderAsProducer(TypeRef builderClass) : Producer(builderClass) {
    try {
        buildMethod = builderClass->GetMethod("Build", core::reflection::BindingFlags::Public | core::reflection::BindingFlags::Instance |
                                                           core::reflection::BindingFlags::Static);
        if (!buildMethod) {
            auto statics = builderClass->GetMethods(core::reflection::BindingFlags::Public | core::reflection::BindingFlags::Static);
            if (statics.empty()) throw std::out_of_range("No public static method");
            buildMethod = statics.front();
        }
        if (!buildMethod->returnType) throw std::invalid_argument("The build method has no return type");
        injectionsNeeded = WantedInjection::FromMethod(*buildMethod);
        AddFieldsAndPropertiesAsOutput(buildMethod->returnType);
    } catch (const std::exception&) {
        std::throw_with_nested(ReflectionGatheringException("Error building info on " + builderClass->fullName));
    }
}

std::shared_ptr<IProduct> StaticSystemBuilderAsProducer::Construct(std::span<const Value> injections) {
    return std::make_shared<Product>(buildMethod->Invoke(Value(), injections), IProduct::Anatomy::Composite);
}

SystemComposerProducer::SystemComposerProducer(TypeRef composerType)
    : Producer(composerType), constructorInfo(&FirstPublicConstructor(composerType)) {
    injectionsNeeded = WantedInjection::FromConstructor(*constructorInfo);
    AddFieldsAndPropertiesAsOutput(composerType);
}

std::shared_ptr<IProduct> SystemComposerProducer::Construct(std::span<const Value> injections) {
    return std::make_shared<Product>(constructorInfo->Invoke(injections), IProduct::Anatomy::Composite);
}

ClassProducer::ClassProducer(TypeRef classType) : Producer(classType) {
    if (!classType->constructors.empty()) {
        constructorInfo = &classType->constructors.front();
        injectionsNeeded = WantedInjection::FromConstructor(*constructorInfo);
    } else if (!classType->containsGenericParameters) {
        throw std::invalid_argument("Cannot find constructor for " + classType->name);
    }
    producingTypes.push_back({classType, classType->name});
}

std::shared_ptr<IProduct> ClassProducer::Construct(std::span<const Value> injections) {
    if (!constructorInfo) throw std::logic_error("Cannot construct the open generic type " + constructingType->fullName);
    return std::make_shared<Product>(constructorInfo->Invoke(injections), IProduct::Anatomy::Single);
}

ListOfInstancesProducer::ListOfInstancesProducer(TypeRef typeOfList, const std::vector<TypeRef>& typesToInject) : Producer(typeOfList) {
    for (TypeRef type : typesToInject) injectionsNeeded.emplace_back(type, type ? std::optional<std::string>(type->name) : std::nullopt);
    producingTypes.push_back({typeOfList, typeOfList->name});
}

std::shared_ptr<IProduct> ListOfInstancesProducer::Construct(std::span<const Value> injections) {
    if (!constructingType->listOps) throw std::invalid_argument("Cannot build a list of type " + constructingType->fullName);
    const auto& ops = *constructingType->listOps;
    Value list = ops.makeEmpty();
    for (const Value& value : injections) ops.pushBack(list, value);
    return std::make_shared<Product>(list, IProduct::Anatomy::Single);
}

int CategoryValue(const IProducer* producer) {
    if (dynamic_cast<const AutoSystemBuilderProducer*>(producer)) return 3;
    if (dynamic_cast<const StaticSystemBuilderAsProducer*>(producer)) return 2;
    if (dynamic_cast<const SystemComposerProducer*>(producer)) return 1;
    return 0;
}

} // namespace VantrelModules::DI
