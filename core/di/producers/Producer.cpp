// The shared part of every producer: its name, outputs and output matching.
#include "core/di/producers/Producer.h"

#include "core/di/types/GenericTypes.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

namespace BF = core::reflection::BindingFlags;

std::string Producer::Name() const { return constructingType ? constructingType->name : std::string(); }

std::string Producer::ToString() const { return Name() + " wrapped by (" + KindName() + ")"; }

void Producer::AddFieldsAndPropertiesAsOutput(TypeRef type) {
    for (const auto* field : type->GetFields(BF::Public | BF::Instance | BF::Static)) producingTypes.push_back({field->fieldType, field->name});
    for (const auto* property : type->GetProperties(BF::Public | BF::Instance | BF::Static))
        producingTypes.push_back({property->propertyType, property->name});
}

namespace {
// An open X<T> implementing Y<T> answers for the definition of Y.
bool ServesGenericDefinition(TypeRef wanted, TypeRef output) {
    if (!Generics::IsGeneric(wanted) || !Generics::IsGeneric(output)) return false;
    if (Generics::Arity(wanted) != Generics::Arity(output)) return false;
    for (TypeRef interface : output->AllInterfaces()) {
        if (Generics::Definition(interface) == wanted) return true;
    }
    return false;
}
} // namespace

const ProducedType* Producer::FindMatchingOutput(TypeRef wantedType) const {
    if (!wantedType) return nullptr;
    for (const auto& output : producingTypes) {
        if (wantedType->IsAssignableFrom(output.Type) || ServesGenericDefinition(wantedType, output.Type)) return &output;
    }
    return nullptr;
}

} // namespace VantrelModules::DI
