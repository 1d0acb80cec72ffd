// The container-type check of JsonSerializable.
#include "runtime/json/JsonAttributes.h"

#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"

namespace {
void CheckContainerType(const JsonSerializable& attribute) {
    using core::reflection::TypeKind;
    const core::reflection::TypeInfo* t = attribute.containerType;
    // No container type, or one that is not a primitive, passes without a message.
    if (!t || !t->IsPrimitive()) return;
    if (t->kind == TypeKind::Int32 || t->kind == TypeKind::Bool || t->kind == TypeKind::Int64) return;
    // Only logs: the attribute is still constructed and keeps the container type it was given.
    engine::Debug::LogError("Unsupported container type specified for " + attribute.name);
}
} // namespace

JsonSerializable::JsonSerializable(std::string name, NullOmissionOption omissionOption)
    : name(std::move(name)), omissionOption(omissionOption) {}

JsonSerializable::JsonSerializable(std::string name, const core::reflection::TypeInfo* containerType,
                                   NullOmissionOption omissionOption)
    : name(std::move(name)), containerType(containerType), omissionOption(omissionOption) {
    // Runs in the body, once the members are set, and reads the name from the member because the
    // parameter has been moved from.
    CheckContainerType(*this);
}
