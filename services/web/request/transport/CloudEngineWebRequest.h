// The request core's wrapper of one engine web request: a POST of a JSON text with the request's
// headers, polled until done, whose error, text and headers are kept when it is disposed.
#pragma once

#include <memory>
#include <string>

#include "engine/web/WebRequest.h"
#include "services/web/request/envelope/RequestBuilder.h"
#include "services/web/request/transport/ICloudEngineWebRequest.h"

namespace VantrelModules::VantrelCloud::RequestManagement::RequestWrapper {

class CloudEngineWebRequest final : public ICloudEngineWebRequest {
public:
    // The body goes out unchanged; the content type is whatever the headers say.
    CloudEngineWebRequest(std::string url, std::string postData, const HeaderList& headers);
    ~CloudEngineWebRequest() override { Dispose(); }

    void Send() override;
    bool IsDone() override;
    std::optional<std::string> GetError() override;
    std::string GetText() override;
    const ResponseHeaders& GetResponseHeaders() override { return responseHeaders; }
    void Dispose() override;

    // The engine request, for tests and the time-out settings; nothing after disposal.
    const std::shared_ptr<engine::WebRequest>& EngineRequest() const { return engineRequest; }

private:
    std::shared_ptr<engine::WebRequest> engineRequest;
    std::string error;
    std::string text;
    ResponseHeaders responseHeaders;
};

class ICloudEngineWebRequestFactory {
public:
    virtual ~ICloudEngineWebRequestFactory() = default;
    virtual std::shared_ptr<ICloudEngineWebRequest> Create(const std::string& url, const std::string& postData,
                                                           const HeaderList& headers) = 0;
};

class CloudEngineWebRequestFactory final : public ICloudEngineWebRequestFactory {
public:
    std::shared_ptr<ICloudEngineWebRequest> Create(const std::string& url, const std::string& postData,
                                                   const HeaderList& headers) override {
        return std::make_shared<CloudEngineWebRequest>(url, postData, headers);
    }
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement::RequestWrapper
