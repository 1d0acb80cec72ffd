// The JSON form of the boot-session record: {"LastSessionCompletedBoot":…,"CurrentSessionCompletedBoot":…}.
#pragma once

#include <optional>
#include <string>

#include "core/lifecycle/SessionDto.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace VantrelModules::VantrelPrefs {

// Written by hand, in the serializer's form, so the record can be read during composition whether or not
// the type registry has been filled yet.
template <>
struct JsonObjectCodec<Configuration::Recovery::SessionDto> {
    static std::string Encode(const Configuration::Recovery::SessionDto& data);
    // Nothing unless the text is a table; a member that is missing or not a bool reads as false.
    static std::optional<Configuration::Recovery::SessionDto> Decode(const std::string& text);
};

}  // namespace VantrelModules::VantrelPrefs
