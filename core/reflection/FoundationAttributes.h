// Marker attributes of the foundation: constants classes, the boot behaviour and initialisation-data fields.
#pragma once

namespace VantrelModules::Foundation {

// On a class whose public static text fields are build constants.
struct ConstantsTypeAttribute {};
// On the game's boot behaviour class.
struct MainBootAttribute {};
// On system fields that carry initialisation data.
struct DataTransferObjectAttribute {};

} // namespace VantrelModules::Foundation
