/*
 * Turns the service's numeric codes into names and readable texts through one constant table.
 * Naming a code and building its message both use the same lookup, so a code without a row falls
 * back in both: to its number, and to the generic text around that number. Nothing here keeps
 * state, so calls may come in any order.
 */
#include "services/web/request/response/ReturnCode.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

namespace {

// Both views point at string literals, which live as long as the program, so they can be handed
// out without a copy.
struct CodeRow {
    ReturnCode code;
    std::string_view name;
    std::string_view ownText;  // empty: the default text
};

// Row order does not matter as long as a code has one row; with two, the first would win. Each own
// text ends in a line break because the result text is appended straight after it.
constexpr CodeRow kCodes[] = {
    {ReturnCode::NoErrorAlreadyLatestVersion, "NoErrorAlreadyLatestVersion", ""},
    {ReturnCode::NoError, "NoError", ""},
    {ReturnCode::UnexpectedError, "UnexpectedError", "Unexpected error received from server:\n"},
    {ReturnCode::UnexpectedMongoDbError, "UnexpectedMongoDbError", "Unexpected mongodb related error received from server:\n"},
    {ReturnCode::InvalidDeviceInContext, "InvalidDeviceInContext", "An invalid device was specified in context - client logic error!\n"},
    {ReturnCode::InvalidUserInContext, "InvalidUserInContext", "An invalid user was specified in context - client logic error!\n"},
    {ReturnCode::MissingDeviceInContext, "MissingDeviceInContext", "Device was missing from the context - client logic error!\n"},
    {ReturnCode::MissingUserInContext, "MissingUserInContext", "User was missing from the context - client logic error!\n"},
    {ReturnCode::InvalidOrMissingDataInBody, "InvalidOrMissingDataInBody", "Something was missing from the request body - client logic error!\n"},
    {ReturnCode::NotLatestVersion, "NotLatestVersion", "Not latest version error received from server:\n"},
    {ReturnCode::ValidationError, "ValidationError", "Validation error received from server:\n"},
    {ReturnCode::AuthenticationFailed, "AuthenticationFailed", ""},
    {ReturnCode::AuthenticationFailedInvalidNonce, "AuthenticationFailedInvalidNonce", ""},
    {ReturnCode::AuthenticatedDataNotAllowed, "AuthenticatedDataNotAllowed", "Tried to access data not available for the authenticated user/device - client logic error!\n"},
    {ReturnCode::InvalidFacebookAccessToken, "InvalidFacebookAccessToken", "Facebook access token was invalid:\n"},
    {ReturnCode::ExternalConnectionError, "ExternalConnectionError", "The server was unable to reach an external source from the server:\n"},
    {ReturnCode::TimedOut, "TimedOut", "Task timed out on server:\n"},
    {ReturnCode::NotAllowedOperation, "NotAllowedOperation", "The current state of the object does not allow this operation:\n"},
    {ReturnCode::ProfileMissing, "ProfileMissing", ""},
    {ReturnCode::Incompatible, "Incompatible", ""},
    {ReturnCode::ExternalIDMigrationConflict, "ExternalIDMigrationConflict", ""},
    {ReturnCode::NotFound, "NotFound", ""},
    {ReturnCode::DevelopmentNotImplemented, "DevelopmentNotImplemented", "Something was not implemented on the server - client logic error!\n"},
    {ReturnCode::ClientConnectionError, "ClientConnectionError", "Client side connection error. No response received.\n"},
};
// Counts rows only. A new enumerator needs a row above and a higher count here; without the row it
// is printed as its number.
static_assert(std::size(kCodes) == 24, "one row per named return code");

const CodeRow* Find(ReturnCode code) {
    for (const CodeRow& row : kCodes) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

}  // namespace

std::string ToString(ReturnCode code) {
    if (const CodeRow* row = Find(code)) return std::string(row->name);
    return std::to_string(static_cast<std::int32_t>(code));
}

// A missing row and a row with an empty text end alike: -16 and NotFound both give nothing.
std::optional<std::string_view> ErrorMessages::OwnText(ReturnCode returnCode) {
    const CodeRow* row = Find(returnCode);
    if (!row || row->ownText.empty()) return std::nullopt;
    return row->ownText;
}

// TimedOut with "abc" gives "Task timed out on server:", a line break and "abc". NotFound has no
// own text, so the generic sentence shows "(NotFound)"; for -16 it shows "(-16)". NoError gets the
// generic sentence too.
std::string ErrorMessages::GetErrorMessage(ReturnCode returnCode, std::string_view resultText) {
    std::string message;
    if (auto own = OwnText(returnCode)) {
        message = *own;
    } else {
        message = "An unknown error return code (" + ToString(returnCode) + ") was received - client/server logic error!\n";
    }
    message.append(resultText);
    return message;
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement
