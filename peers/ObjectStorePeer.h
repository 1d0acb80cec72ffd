// The loopback stand-in of the object store that support pictures go to: a cpp-httplib server on
// 127.0.0.1 that takes presigned multipart POSTs at its root, keeps each picture under its "key"
// and serves it back by GET at the root plus that key. Tests start one with port 0.
//
// A POST is accepted only with the presigned fields in the order the service hands them out, the
// "key" and "fileName" fields naming the same object, and a last part "file" of type "image/png";
// anything else is answered with the store's XML error document.
#pragma once

#include "peers/Loopback.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace peers {

class ObjectStorePeer {
public:
    // How the peer answers the posts that follow.
    enum class Steer {
        Accept,     // 204 with an empty body for a well-formed post (400 and an error document otherwise)
        XmlError,   // the error document of SetXmlError, nothing kept
        HttpError,  // 500 with a plain-text body, nothing kept
        Stall,      // holds the answer until ReleaseStalled() or Stop(), then 503; nothing kept
    };

    static constexpr const char* kBadForm = "MalformedPOSTRequest";

    ObjectStorePeer() = default;
    ~ObjectStorePeer();
    ObjectStorePeer(const ObjectStorePeer&) = delete;
    ObjectStorePeer& operator=(const ObjectStorePeer&) = delete;

    // Listens on 127.0.0.1 and the given port (0: any free one); returns the port.
    int Start(int port = 0);
    void Stop();
    // Where the game posts and where a kept object is read: ends with "/".
    std::string PostUrl() const { return loopback_.BaseUrl() + "/"; }

    void SetSteer(Steer steer);
    // The document a XmlError post is answered with, at that HTTP status.
    void SetXmlError(std::string code, std::string message, int status = 403);
    void ReleaseStalled();

    // The bytes kept under a key.
    std::optional<std::string> Object(const std::string& key) const;
    int PostsReceived() const;

    // The text fields the store expects, in their order, before the file part.
    static const std::vector<std::string>& ExpectedFields();
    static std::string ErrorDocument(const std::string& code, const std::string& message);

    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };

private:
    struct Answer {
        int status = 204;
        std::string body;
        std::string contentType = "application/xml";
    };
    Answer Post(const std::vector<Part>& parts);

    LoopbackServer loopback_{"ObjectStorePeer"};
    mutable std::mutex mutex_;
    StallGate stalls_{mutex_};
    Steer steer_ = Steer::Accept;
    std::string errorCode_ = "AccessDenied";
    std::string errorMessage_ = "Access Denied";
    int errorStatus_ = 403;
    std::map<std::string, std::string> objects_;
    int received_ = 0;
};

}  // namespace peers
