// One attempt's engine web request as the request core sees it: a POST polled until done, whose
// error text, response text and headers outlive its disposal.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VantrelModules::VantrelCloud::RequestManagement::RequestWrapper {

// Response header names as the engine reports them (case kept).
using ResponseHeaders = std::map<std::string, std::string>;

class ICloudEngineWebRequest {
public:
    virtual ~ICloudEngineWebRequest() = default;
    virtual void Send() = 0;
    // True once the transfer has finished, successfully or not.
    virtual bool IsDone() = 0;
    // Nothing when the engine's error text is absent, empty or only white space.
    virtual std::optional<std::string> GetError() = 0;
    virtual std::string GetText() = 0;
    // Empty until disposal; then what the engine reported.
    virtual const ResponseHeaders& GetResponseHeaders() = 0;
    // Keeps the error, the text and the headers, then lets the engine request go (abandoning a
    // transfer still in flight). Safe to call twice.
    virtual void Dispose() = 0;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement::RequestWrapper
