// The ways a request to the game web service proves who sends it; each endpoint has one.
#pragma once

#include <cstdint>
#include <string>

namespace VantrelModules::VantrelCloud::RequestManagement {

enum class AuthenticationMode : std::int32_t {
    None = 0,                // no signature, always available
    DeviceRegistration = 1,  // the device registration call itself
    Device = 2,              // the registered device's credentials
    User = 3,                // the signed-in user's credentials
};

// The enumerator's name ("Device"), or its number for a value without one.
std::string ToString(AuthenticationMode mode);

}  // namespace VantrelModules::VantrelCloud::RequestManagement
