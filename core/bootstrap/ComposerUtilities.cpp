// Classification of composer types and their offered member types.
#include "core/bootstrap/ComposerUtilities.h"

#include <stdexcept>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ISystemComposer.h"

namespace VantrelModules::Bootstrapping {

using core::reflection::TypeOf;

ComposerType ComposerUtilities::GetComposerType(TypeRef type) {
    if (type && CanStandFor(type, TypeOf<Foundation::ISystemBuilder>())) return ComposerType::SystemBuilder;
    if (type && CanStandFor(type, TypeOf<SystemComposition::ISystemComposer>())) return ComposerType::SystemComposer;
    throw std::out_of_range("type: " + (type ? type->fullName : std::string("null")) +
                            " is neither an ISystemBuilder nor an ISystemComposer");
}

bool ComposerUtilities::IsComposerType(TypeRef type) {
    return type && (CanStandFor(type, TypeOf<Foundation::ISystemBuilder>()) ||
                    CanStandFor(type, TypeOf<SystemComposition::ISystemComposer>()));
}

TypeRef ComposerUtilities::GetContainerType(TypeRef composerType) {
    if (GetComposerType(composerType) == ComposerType::SystemComposer) return composerType;
    const auto* attribute = composerType->GetAttribute<Foundation::SystemTypeAttribute>();
    return attribute ? attribute->systemType : nullptr;
}

std::vector<TypeRef> ComposerUtilities::GetOfferedMemberTypes(TypeRef type) {
    std::vector<TypeRef> types;
    if (!type) return types;
    for (const auto* field : type->GetFields(HarvestFlags)) types.push_back(field->fieldType);
    for (const auto* property : type->GetProperties(HarvestFlags)) {
        if (property->CanRead()) types.push_back(property->propertyType);
    }
    return types;
}

bool ComposerUtilities::CanStandFor(TypeRef key, TypeRef type) {
    if (key == type) return true;
    if (!key) return false;
    for (const auto& link : key->bases) {
        if (CanStandFor(link.base, type)) return true;
    }
    return false;
}

} // namespace VantrelModules::Bootstrapping
