// The loopback stand-in of the analytics collector: a cpp-httplib server on 127.0.0.1 that takes
// POST "/collect/v4/{appId}" with {"eventList":[...]} and POST "/count/v2/{appId}" with one daily
// count package, checks the app id, the headers, the secret id and both signatures over the bytes
// received (in constant time), answers {"rc":code}, and keeps and counts the events it accepted by
// name and install id, and the count packages, in memory. Several instances stand for
// an endpoint list; each can be steered on its own. Tests start one with port 0.
#pragma once

#include "peers/Loopback.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace peers {

class AnalyticsCollectorPeer {
public:
    struct Settings {
        std::string appId;
        std::string secretId = "vantrel";
        // The signing secret the game shares with the collector, and the package signature it
        // expects in the package-signature digest.
        std::string secret;
        std::string packageSignature;
    };

    // How the peer answers the posts that follow.
    enum class Steer {
        Check,        // checks every post and answers its rc
        ForcedCode,   // answers SetForcedCode's rc without keeping anything
        NotJson,      // 200 with an HTML page
        EmptyObject,  // 200 with "{}"
        ServerError,  // 500
        Stall,        // holds the answer until ReleaseStalled() or Stop(), then 503
        Reset,        // the connection breaks off after the status line
    };

    // One post as received.
    struct Post {
        std::string path;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;  // in the order received
        int rc = 0;                                                 // answered (0 when steered)
    };

    explicit AnalyticsCollectorPeer(Settings settings);
    ~AnalyticsCollectorPeer();
    AnalyticsCollectorPeer(const AnalyticsCollectorPeer&) = delete;
    AnalyticsCollectorPeer& operator=(const AnalyticsCollectorPeer&) = delete;

    int Start(int port = 0);
    void Stop();
    std::string BaseUrl() const { return loopback_.BaseUrl(); }
    // An endpoint of the event list: the game appends the app id.
    std::string CollectUrl() const { return BaseUrl() + "/collect/v4/"; }
    // An endpoint of the count list: the game appends "/count/v2/" and the app id.
    std::string CountUrl() const { return BaseUrl(); }

    void SetSteer(Steer steer);
    // Answers `rc` to the next `posts` posts (all of them for -1), then checks again.
    void SetForcedCode(int rc, int posts = -1);
    void ReleaseStalled();

    std::vector<Post> Posts() const;
    // The accepted events, each as compact JSON text, in the order received.
    std::vector<std::string> AcceptedEvents() const;
    int CountOfEvent(const std::string& eventName) const;
    int CountOfInstallId(const std::string& installId) const;
    // The count packages accepted, each as compact JSON text.
    std::vector<std::string> AcceptedCountPackages() const;

    // What the collector checks, for tests that sign by hand.
    static std::string Signature(const std::string& secret, const std::string& body);
    static std::string ApkSignature(const std::string& packageSignature, const std::string& signature);

private:
    struct Answer {
        int status = 200;
        std::string body;
        bool reset = false;
    };
    enum class Route { Events, Counts };
    Answer Handle(Post post, const std::string& appId, Route route);
    int Check(const Post& post, const std::string& appId) const;

    Settings settings_;
    LoopbackServer loopback_{"AnalyticsCollectorPeer"};

    mutable std::mutex mutex_;
    StallGate stalls_{mutex_};
    Steer steer_ = Steer::Check;
    int forcedCode_ = 0;
    int forcedPosts_ = -1;
    std::vector<Post> posts_;
    std::vector<std::string> events_;
    std::vector<std::string> countPackages_;
    std::map<std::string, int> byName_;
    std::map<std::string, int> byInstallId_;
};

}  // namespace peers
