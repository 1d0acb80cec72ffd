// The marker every parameters and result record of the game web service carries.
#pragma once

#include <string_view>

namespace VantrelModules::VantrelCloud::Api {

// Records are plain: a constructor that sets nothing, one read-write member per JSON key, no
// behaviour. A new record holds nothing, 0 and false. Written, a missing text, table, nested
// record or optional value is left out; numbers, flags, enumerations, dates, lists and maps are
// always written (a missing list or map as null). Read, undeclared keys are ignored and absent
// ones leave the member as it was. Member types: RecordTypes.h.
class ICloudDto {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.Api.ICloudDto";
    virtual ~ICloudDto() = default;
};

}  // namespace VantrelModules::VantrelCloud::Api
