/*
 * Sends a form as a multipart POST from a coroutine on the sender's single fiber. SendRequest
 * starts the coroutine when that fiber is idle; MakeRequest then builds the form, sets the
 * headers, yields until the transfer is done and answers through the callback. Whether the fiber
 * has terminated is the sender's only busy flag.
 */
#include "services/web/request/transport/WebClient.h"

#include <stdexcept>

#include "engine/web/MultipartForm.h"
#include "engine/web/WebRequest.h"

namespace Vantrel::WebClient {

void WebForm::AddField(const std::string& key, const std::string& value) {
    if (!Fields) Fields.emplace();
    // The vector keeps insertion order but does not enforce unique names, so each add scans the
    // fields already there.
    for (const auto& [name, existing] : *Fields) {
        if (name == key) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    Fields->emplace_back(key, value);
}

void WebForm::AddBinaryData(std::string fieldName, std::vector<std::uint8_t> bytes, std::string fileName,
                            std::string mimeType) {
    Binary.emplace(std::move(fieldName), std::move(bytes), std::move(fileName), std::move(mimeType));
}

void EngineWebRequestSender::SendRequest(HttpRequest httpRequest, ResponseCallback onResponse) {
    if (!fiber.IsTerminated()) {
        // Nothing is sent while an earlier request runs; the caller hears of it as a network
        // error, so that its retry path runs rather than its answer never coming.
        if (onResponse) onResponse(HttpResponse::WithNetworkError());
        return;
    }
    try {
        fiber.Start(MakeRequest(std::move(httpRequest), std::move(onResponse)));
    } catch (...) {
        // A request that fails before it is sent must not leave the sender busy for good.
        fiber.Terminate();
        // The caller still gets the failure as an exception, after the fiber has been freed.
        throw;
    }
}

Fibers::Coroutine EngineWebRequestSender::MakeRequest(HttpRequest request, ResponseCallback onResponse) {
    if (request.Method != "POST") throw std::invalid_argument("Method " + request.Method + " is not supported yet.");
    engine::MultipartForm form;
    if (request.Form) {
        if (request.Form->Fields) form.fields = *request.Form->Fields;
        if (const auto& binary = request.Form->Binary) {
            // The string is built from the byte range, so zero bytes are kept and the length stays
            // the same.
            form.file = engine::MultipartFile{binary->FieldName, binary->FileName, binary->MimeType,
                                              std::string(binary->Bytes.begin(), binary->Bytes.end())};
        }
    }
    std::shared_ptr<engine::WebRequest> engineRequest = engine::PostForm(request.Url, form);
    if (request.Headers) {
        for (const auto& [name, value] : *request.Headers) engineRequest->SetRequestHeader(name, value);
    }
    engineRequest->SendWebRequest();
    while (!engineRequest->isDone()) co_yield nullptr;
    if (onResponse) {
        // Only a network error drops the status and body; a 404 arrives with both, and HasFailed
        // is then true.
        if (engineRequest->isNetworkError()) {
            onResponse(HttpResponse::WithNetworkError());
        } else {
            onResponse(HttpResponse::WithBody(engineRequest->responseCode(), engineRequest->text()));
        }
    }
    // Disposal comes last because the status and text passed to the callback are read from the
    // live request.
    engineRequest->Dispose();
}

}  // namespace Vantrel::WebClient
