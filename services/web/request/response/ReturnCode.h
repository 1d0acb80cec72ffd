// The return codes of the game web service; 0 or more is a success.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::VantrelCloud::RequestManagement {

enum class ReturnCode : std::int32_t {
    NoErrorAlreadyLatestVersion = 1,
    NoError = 0,
    UnexpectedError = -1,
    UnexpectedMongoDbError = -2,
    InvalidDeviceInContext = -3,
    InvalidUserInContext = -4,
    MissingDeviceInContext = -5,
    MissingUserInContext = -6,
    InvalidOrMissingDataInBody = -7,
    NotLatestVersion = -8,
    ValidationError = -9,
    AuthenticationFailed = -10,
    AuthenticationFailedInvalidNonce = -11,
    AuthenticatedDataNotAllowed = -12,
    InvalidFacebookAccessToken = -13,
    ExternalConnectionError = -14,
    TimedOut = -15,
    NotAllowedOperation = -18,
    ProfileMissing = -19,
    Incompatible = -20,
    ExternalIDMigrationConflict = -21,
    NotFound = -404,
    DevelopmentNotImplemented = -1000,
    ClientConnectionError = -10000,
};

// The enumerator's name, or the number for a value without one (-16, -17, anything the service
// may add).
std::string ToString(ReturnCode code);

class IErrorMessages {
public:
    virtual ~IErrorMessages() = default;
    virtual std::string GetErrorMessage(ReturnCode returnCode, std::string_view resultText) = 0;
};

// The code's own text followed by `resultText`; codes without one get the "unknown code" text.
class ErrorMessages final : public IErrorMessages {
public:
    std::string GetErrorMessage(ReturnCode returnCode, std::string_view resultText) override;
    // Nothing for codes without their own text.
    static std::optional<std::string_view> OwnText(ReturnCode returnCode);
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
