/*
 * Turns a form into a multipart body and the matching header value, then loads both into a POST
 * request. Encode picks a boundary from a hash of the form's content and hands it to Body, which
 * writes the parts; PostForm passes the results to the request and leaves sending to the caller.
 */
#include "engine/web/MultipartForm.h"

#include "engine/encoding/Hashes.h"
#include "engine/web/WebRequest.h"

namespace engine {

namespace {

// Quotes, CR and LF in a name would end the header value early; they are percent-encoded, as
// browsers encode them.
std::string QuotedName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out + "\"";
}

std::string Body(const MultipartForm& form, const std::string& boundary) {
    std::string body;
    for (const auto& [name, value] : form.fields) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + QuotedName(name) + "\r\n\r\n";
        body += value + "\r\n";
    }
    if (form.file) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + QuotedName(form.file->fieldName) +
                "; filename=" + QuotedName(form.file->fileName) + "\r\n";
        // A file without a type goes out as plain bytes.
        const std::string type = form.file->mimeType.empty() ? "application/octet-stream" : form.file->mimeType;
        body += "Content-Type: " + type + "\r\n\r\n";
        body += form.file->bytes + "\r\n";
    }
    // The trailing "--" marks the end of the parts; an empty form consists of this line alone.
    body += "--" + boundary + "--\r\n";
    return body;
}

}  // namespace

std::pair<std::string, std::string> MultipartForm::Encode() const {
    std::string content;
    // The NUL separators keep field limits in the hash input: "ab", "c" and "a", "bc" give
    // different text.
    for (const auto& [name, value] : fields) content += name + '\0' + value + '\0';
    if (file) content += file->fieldName + '\0' + file->fileName + '\0' + file->mimeType + '\0' + file->bytes;
    std::string boundary;
    // Salt 0 normally suffices; a boundary found in the content is hashed again with the next
    // salt.
    for (int salt = 0;; ++salt) {
        boundary = "bubbles-form-" + Hashes::Sha1Hex(content + std::to_string(salt)).substr(0, 24);
        if (content.find(boundary) == std::string::npos) break;
    }
    return {Body(*this, boundary), "multipart/form-data; boundary=" + boundary};
}

std::shared_ptr<WebRequest> PostForm(std::string url, const MultipartForm& form) {
    auto request = std::make_shared<WebRequest>("POST", std::move(url));
    // Body and header must come from one Encode call, since the header names the boundary that
    // splits the body.
    auto [body, contentType] = form.Encode();
    request->SetBody(std::move(body));
    request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

}  // namespace engine
