/*
 * Reads come from the engine request while it is held and from the copies saved by Dispose
 * afterwards, so a null pointer is what marks a request as disposed.
 */
#include "services/web/request/transport/CloudEngineWebRequest.h"

namespace VantrelModules::VantrelCloud::RequestManagement::RequestWrapper {

CloudEngineWebRequest::CloudEngineWebRequest(std::string url, std::string postData, const HeaderList& headers)
    : engineRequest(std::make_shared<engine::WebRequest>("POST", std::move(url))) {
    engineRequest->SetBody(std::move(postData));
    for (const auto& [name, value] : headers) engineRequest->SetRequestHeader(name, value);
}

void CloudEngineWebRequest::Send() {
    if (engineRequest) engineRequest->SendWebRequest();
}

// A disposed request counts as done, so a loop polling it ends.
bool CloudEngineWebRequest::IsDone() { return !engineRequest || engineRequest->isDone(); }

std::optional<std::string> CloudEngineWebRequest::GetError() {
    const std::string current = engineRequest ? engineRequest->error() : error;
    // Text of white space alone means no error; any other text is returned untrimmed.
    if (current.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return std::nullopt;
    return current;
}

std::string CloudEngineWebRequest::GetText() { return engineRequest ? engineRequest->text() : text; }

void CloudEngineWebRequest::Dispose() {
    if (!engineRequest) return;
    // The copies must be taken before the pointer is reset, since the getters switch to them once
    // it is null.
    error = engineRequest->error();
    text = engineRequest->text();
    responseHeaders.clear();
    // A repeated header keeps its first value, as a lookup by name finds it.
    for (const auto& [name, value] : engineRequest->responseHeaders()) responseHeaders.emplace(name, value);
    engineRequest->Dispose();
    engineRequest.reset();
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement::RequestWrapper
