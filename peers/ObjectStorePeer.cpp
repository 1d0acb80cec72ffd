#include "peers/ObjectStorePeer.h"

#include <httplib.h>

namespace peers {

namespace {

constexpr std::size_t kMaxPictureBody = 8u << 20;

std::string EscapeXmlText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

ObjectStorePeer::~ObjectStorePeer() { Stop(); }

const std::vector<std::string>& ObjectStorePeer::ExpectedFields() {
    static const std::vector<std::string> fields{"AWSAccessKeyId", "policy", "signature", "acl", "Cache-Control", "key", "fileName", "Content-Type"};
    return fields;
}

std::string ObjectStorePeer::ErrorDocument(const std::string& code, const std::string& message) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>" + EscapeXmlText(code) + "</Code><Message>" + EscapeXmlText(message) +
           "</Message><RequestId>loopback</RequestId></Error>";
}

int ObjectStorePeer::Start(int port) {
    httplib::Server& server = loopback_.Open();
    server.set_payload_max_length(kMaxPictureBody);
    server.Post("/", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        std::vector<Part> parts;
        bool multipart = req.is_multipart_form_data();
        if (multipart) {
            reader(
                [&](const httplib::MultipartFormData& header) {
                    parts.push_back(Part{header.name, header.filename, header.content_type, {}});
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    if (!parts.empty()) parts.back().content.append(data, length);
                    return true;
                });
        } else {
            reader([](const char*, std::size_t) { return true; });
        }
        const Answer answer = multipart ? Post(parts) : Answer{400, ErrorDocument(kBadForm, "The body of your POST request is not well-formed multipart/form-data.")};
        res.status = answer.status;
        if (!answer.body.empty()) res.set_content(answer.body, answer.contentType);
    });
    server.Get("/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<std::string> object = Object(req.matches[1].str());
        if (!object) {
            res.status = 404;
            res.set_content(ErrorDocument("NoSuchKey", "The specified key does not exist."), "application/xml");
            return;
        }
        res.set_content(*object, "image/png");
    });
    return loopback_.Listen(port);
}

void ObjectStorePeer::Stop() { stalls_.Stop(loopback_); }

void ObjectStorePeer::SetSteer(Steer steer) {
    std::lock_guard lock(mutex_);
    steer_ = steer;
}

void ObjectStorePeer::SetXmlError(std::string code, std::string message, int status) {
    std::lock_guard lock(mutex_);
    errorCode_ = std::move(code);
    errorMessage_ = std::move(message);
    errorStatus_ = status;
}

void ObjectStorePeer::ReleaseStalled() { stalls_.Release(); }

std::optional<std::string> ObjectStorePeer::Object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = objects_.find(key);
    if (found == objects_.end()) return std::nullopt;
    return found->second;
}

int ObjectStorePeer::PostsReceived() const {
    std::lock_guard lock(mutex_);
    return received_;
}

ObjectStorePeer::Answer ObjectStorePeer::Post(const std::vector<Part>& parts) {
    std::unique_lock lock(mutex_);
    ++received_;
    switch (steer_) {
        case Steer::Accept: break;
        case Steer::XmlError: return {errorStatus_, ErrorDocument(errorCode_, errorMessage_)};
        case Steer::HttpError: return {500, "scripted failure", "text/plain"};
        case Steer::Stall: {
            stalls_.Wait(lock);
            return {503, "stalled", "text/plain"};
        }
    }
    const std::vector<std::string>& expected = ExpectedFields();
    const auto bad = [](const std::string& why) { return Answer{400, ErrorDocument(kBadForm, why)}; };
    if (parts.size() != expected.size() + 1) return bad("Expected " + std::to_string(expected.size()) + " fields and a file.");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (parts[i].name != expected[i] || !parts[i].fileName.empty()) return bad("Field " + std::to_string(i) + " must be " + expected[i] + ".");
    }
    const Part& file = parts.back();
    if (file.name != "file" || file.contentType != "image/png" || file.fileName.empty()) return bad("The last part must be the image/png file.");
    const std::string& key = parts[5].content;
    if (key.empty() || parts[6].content != key || parts[7].content != "image/png") return bad("The key, file name and content type do not agree.");
    objects_[key] = file.content;
    return {204, {}};
}

}  // namespace peers
