// The loopback stand-in of the analytics collector: a cpp-httplib server on 127.0.0.1 that takes
// POST "/collect/v4/{appId}" with {"eventList":[...]} and POST "/count/v2/{appId}" with one daily
// count package, checks the app id, the headers, the secret id and both signatures over the bytes
// received (in constant time), answers {"rc":code}, and keeps and counts the events it accepted by
// name and install id, and the count packages, in memory. Several instances stand for
// an endpoint list; each can be steered on its own, and can be down for a while. Tests start one
// with port 0.
#pragma once

#include "peers/Loopback.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
        int httpStatus = 200;                                       // answered
        bool failed = false;                                        // answered by FailNext or FailUntil
    };

    // `clock` is the collector's clock (see SetClock).
    explicit AnalyticsCollectorPeer(Settings settings, PeerClock clock = {});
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

    // The collector is down: it answers the next `posts` posts, of events and of counts alike, with
    // HTTP `httpStatus` (400 to 599) and a text body, which the uploader takes as a collector it
    // cannot use now and sends the same events again later. Those posts keep nothing and count
    // apart (FailedPosts); then it answers as before. It comes before any steer; a later call
    // replaces it, and 0 posts ends it. Throws std::invalid_argument for another status.
    void FailNext(int posts, int httpStatus = 500);
    // The same for every post that arrives while the clock reads less than `seconds`.
    void FailUntil(std::int64_t seconds, int httpStatus = 500);
    // The posts answered by FailNext or FailUntil.
    int FailedPosts() const;
    // The collector's clock, read by FailUntil: UTC seconds since 1970; an empty one stands for the
    // machine's clock.
    void SetClock(PeerClock clock);

    std::vector<Post> Posts() const;
    // The accepted events, each as compact JSON text, in the order received (see SettleArrivals).
    std::vector<std::string> AcceptedEvents() const;
    // Puts the events of the posts accepted since the last call in a fixed order: post by post, the
    // posts in the order of their events' texts. A run that holds its in-process answers to the end
    // of each frame calls it once a frame, when the frame's posts are all in: those posts were under
    // way together, and which of them a thread brought in first is no part of the run.
    void SettleArrivals();
    // The accepted events that an accepted post before had already brought, once per repeat, as
    // compact JSON, in the order received: the events sent twice. An event record carries no id of
    // its own, so it is known by all its members (its time stamp among them); two records equal in
    // every member in one post are two events, in two posts one event sent twice.
    std::vector<std::string> DuplicateEvents() const;
    int CountOfEvent(const std::string& eventName) const;
    // The accepted events counted by name, in the order of the names.
    std::map<std::string, int> CountsByName() const;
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
    bool Failing();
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
    // The accepted posts of events since SettleArrivals: where each one's events start in events_,
    // and how many it brought.
    std::vector<std::pair<std::size_t, std::size_t>> unsettledPosts_;
    // Whether unsettledPosts_ holds any, written under the lock: most frames bring no post.
    std::atomic<bool> unsettled_{false};
    std::vector<std::string> countPackages_;
    std::vector<std::string> duplicates_;
    std::set<std::string> acceptedBefore_;  // the events of the posts accepted so far
    PeerClock clock_;
    int failPosts_ = 0;
    std::optional<std::int64_t> failUntil_;
    int failStatus_ = 500;
    int failed_ = 0;
    std::map<std::string, int> byName_;
    std::map<std::string, int> byInstallId_;
};

}  // namespace peers
