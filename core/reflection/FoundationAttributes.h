// Marker attributes of the foundation: constants classes, the boot behaviour and initialisation-data fields.
#pragma once

#include <string_view>

#include "core/reflection/Registry.h"

namespace VantrelModules::Foundation {

// On a class whose public static text fields are build constants.
struct ConstantsTypeAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.ConstantsTypeAttribute";
    static void Describe(core::reflection::Registry& registry) { registry.Class<ConstantsTypeAttribute>().Sealed().Constructor<>(); }
};
// On the game's boot behaviour class.
struct MainBootAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.MainBootAttribute";
    static void Describe(core::reflection::Registry& registry) { registry.Class<MainBootAttribute>().Sealed().Constructor<>(); }
};
// On system fields that carry initialisation data.
struct DataTransferObjectAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.DataTransferObjectAttribute";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<DataTransferObjectAttribute>().Sealed().Constructor<>();
    }
};

} // namespace VantrelModules::Foundation
