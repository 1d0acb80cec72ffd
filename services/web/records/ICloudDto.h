// The marker every parameters and result record of the game web service carries.
#pragma once

#include <string_view>

namespace VantrelModules::VantrelCloud::Api {

// Records are plain: a constructor that sets nothing, one read-write member per JSON key, no
// behaviour. A new record holds nothing, 0 and false. Written, a missing text, table or nested
// record is left out; numbers and flags are always written. Read, undeclared keys are ignored and
// absent ones leave the member as it was.
class ICloudDto {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.Api.ICloudDto";
    virtual ~ICloudDto() = default;
};

}  // namespace VantrelModules::VantrelCloud::Api
