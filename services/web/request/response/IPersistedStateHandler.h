// The request core's small persisted state (nonce and server times), as the builder and the result
// handler see it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VantrelModules::VantrelCloud::RequestManagement {

class IPersistedStateHandler {
public:
    virtual ~IPersistedStateHandler() = default;
    // Nothing while no session is stored.
    virtual std::optional<std::string> GetNonceSession() = 0;
    // The empty text while no value is stored.
    virtual std::string GetNonceValue() = 0;
    virtual std::int32_t GetServerTime() = 0;
    // Each setter changes one member and saves the whole state at once.
    virtual void SetServerTime(std::int32_t time) = 0;
    virtual void SetServerTimeReceived(std::int32_t time) = 0;
    virtual void SetNonceValue(const std::string& nonceValue) = 0;
    virtual void SetNonceSession(const std::string& nonceSession) = 0;
};

// What other modules may read of that state.
class IServerInformation {
public:
    virtual ~IServerInformation() = default;
    virtual std::int32_t GetServerTime() = 0;
    virtual std::int32_t GetServerTimeReceived() = 0;
    virtual std::optional<std::string> GetNonceSession() = 0;
    virtual std::string GetNonceValue() = 0;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
