/*
 * Takes signed posts of events and of daily counts over HTTP and decides the answer to each in
 * Handle, which runs on the server's threads under the one mutex that also guards the steering and
 * the results. A scripted failure comes first, then the steer, and only then the real check of
 * headers and signatures. Posts that reach Handle are kept with their answer, but only those that
 * pass the check add to the events, counts and duplicates. SettleArrivals later reorders the
 * newest events so that thread timing does not show in them.
 */
#include "peers/AnalyticsCollectorPeer.h"
#include "peers/Loopback.h"

#include <httplib.h>

#include <algorithm>
#include <string_view>
#include <stdexcept>

#include "engine/encoding/Hashes.h"
#include "runtime/json/MiniJSON.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

// 4 << 20 is 4,194,304 bytes. The server itself turns down a larger body, so such a post never
// reaches Handle and is not kept.
constexpr std::size_t kMaxBody = 4u << 20;

// Every header a collector request must carry.
constexpr const char* kRequiredHeaders[] = {
    "x-vantrel-analytics-bundle-identifier", "x-vantrel-analytics-app-version-name", "x-vantrel-analytics-app-version-code",
    "x-vantrel-analytics-secret-id",         "x-vantrel-analytics-signature",        "x-vantrel-analytics-apk-signature",
    "x-vantrel-install-id",
};

// `name` in lower case. Header names compare without case in ASCII only, folded inline: the C
// library's tolower is a call per letter, and these names share long prefixes.
std::optional<std::string> HeaderOf(const AnalyticsCollectorPeer::Post& post, std::string_view name) {
    // Only the received letter is folded, so the name asked for must already be in lower case:
    // "X-Vantrel" matches "x-vantrel", but not the other way round.
    const auto same = [](char c, char lower) { return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower; };
    for (const auto& [key, value] : post.headers)
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(), same)) return value;
    return std::nullopt;
}

std::string RcBody(int rc) { return "{\"rc\":" + std::to_string(rc) + "}"; }

}  // namespace

// An empty clock is replaced here and in SetClock, so Failing can call clock_ without testing it.
AnalyticsCollectorPeer::AnalyticsCollectorPeer(Settings settings, PeerClock clock)
    : settings_(std::move(settings)), clock_(clock ? std::move(clock) : PeerClock(WallClockSeconds)) {}

// The route handlers capture this object, so the server has to stop before the members they use
// are destroyed.
AnalyticsCollectorPeer::~AnalyticsCollectorPeer() { Stop(); }

std::string AnalyticsCollectorPeer::Signature(const std::string& secret, const std::string& body) {
    return engine::Hashes::HmacSha256Hex(secret, body);
}

// The digest runs over the package signature followed by the body's signature, so it changes with
// the body as well as with the package.
std::string AnalyticsCollectorPeer::ApkSignature(const std::string& packageSignature, const std::string& signature) {
    return engine::Hashes::Md5Hex(packageSignature + signature);
}

int AnalyticsCollectorPeer::Start(int port) {
    httplib::Server& server = loopback_.Open();
    server.set_payload_max_length(kMaxBody);
    // The pattern's first group is the app id. It may be empty, which is left to Check to judge,
    // but a path with a further slash matches neither route.
    auto route = [this](Route kind) {
        return [this, kind](const httplib::Request& req, httplib::Response& res) {
            Post post;
            post.path = req.path;
            post.body = req.body;
            for (const auto& [name, value] : req.headers) post.headers.emplace_back(name, value);
            const Answer answer = Handle(std::move(post), req.matches[1].str(), kind);
            res.status = answer.status;
            if (answer.reset) {
                // The provider gives up at its first call, so the client gets the status and
                // headers of a chunked answer whose body never completes.
                res.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink&) { return false; });
                return;
            }
            res.set_content(answer.body, answer.status == 200 ? "application/json" : "text/plain");
        };
    };
    server.Post(R"(/collect/v4/([^/]*))", route(Route::Events));
    server.Post(R"(/count/v2/([^/]*))", route(Route::Counts));
    return loopback_.Listen(port);
}

void AnalyticsCollectorPeer::Stop() { stalls_.Stop(loopback_); }

void AnalyticsCollectorPeer::SetSteer(Steer steer) {
    std::lock_guard lock(mutex_);
    steer_ = steer;
}

void AnalyticsCollectorPeer::SetForcedCode(int rc, int posts) {
    std::lock_guard lock(mutex_);
    steer_ = Steer::ForcedCode;
    forcedCode_ = rc;
    forcedPosts_ = posts;
}

void AnalyticsCollectorPeer::ReleaseStalled() { stalls_.Release(); }

namespace {

// Both callers run this before they take the lock or change anything, so a rejected status leaves
// the failure set earlier in force.
int FailureStatus(int httpStatus) {
    // Anything else would not read as a failure, or would be no HTTP answer at all.
    if (httpStatus < 400 || httpStatus > 599) {
        throw std::invalid_argument("AnalyticsCollectorPeer: a failure answers HTTP 400 to 599, not " + std::to_string(httpStatus));
    }
    return httpStatus;
}

}  // namespace

void AnalyticsCollectorPeer::FailNext(int posts, int httpStatus) {
    const int status = FailureStatus(httpStatus);
    std::lock_guard lock(mutex_);
    // A negative number counts as 0. Since the deadline is cleared as well, FailNext(0) ends
    // either kind of failure.
    failPosts_ = posts > 0 ? posts : 0;
    failUntil_.reset();
    failStatus_ = status;
}

void AnalyticsCollectorPeer::FailUntil(std::int64_t seconds, int httpStatus) {
    const int status = FailureStatus(httpStatus);
    std::lock_guard lock(mutex_);
    // Failing looks at the post count before the deadline, so a count left over from FailNext
    // would otherwise be used up first.
    failPosts_ = 0;
    failUntil_ = seconds;
    failStatus_ = status;
}

int AnalyticsCollectorPeer::FailedPosts() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

void AnalyticsCollectorPeer::SetClock(PeerClock clock) {
    std::lock_guard lock(mutex_);
    clock_ = clock ? std::move(clock) : PeerClock(WallClockSeconds);
}

std::vector<std::string> AnalyticsCollectorPeer::DuplicateEvents() const {
    std::lock_guard lock(mutex_);
    return duplicates_;
}

// Called with the lock held: whether this post is answered as a failure.
bool AnalyticsCollectorPeer::Failing() {
    // After FailNext(2) the next two posts fail and bring the count to 0, and the third gets
    // through.
    if (failPosts_ > 0) {
        --failPosts_;
        return true;
    }
    if (failUntil_) {
        // The end is exclusive: after FailUntil(100) a post at 99 fails and one at 100 is taken.
        if (clock_() < *failUntil_) return true;
        failUntil_.reset();  // once up, it stays up even if the clock is set back
    }
    return false;
}

std::vector<AnalyticsCollectorPeer::Post> AnalyticsCollectorPeer::Posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
}

std::vector<std::string> AnalyticsCollectorPeer::AcceptedEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void AnalyticsCollectorPeer::SettleArrivals() {
    // Lets a frame without new events return without touching the mutex. The flag is only a hint
    // for this; the list itself is read under the lock.
    if (!unsettled_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    if (unsettledPosts_.size() > 1) {
        // The unsettled posts' events are the last ones kept, one post after the other.
        std::vector<std::vector<std::string>> posts;
        posts.reserve(unsettledPosts_.size());
        // Say events_ held 5 texts and two posts followed, one with "b" and "c", one with "a". The
        // entries are (5, 2) and (7, 1); after sorting, slots 5 to 7 hold "a", "b", "c".
        for (const auto& [begin, count] : unsettledPosts_) {
            const auto first = events_.begin() + static_cast<std::ptrdiff_t>(begin);
            posts.emplace_back(std::make_move_iterator(first), std::make_move_iterator(first + static_cast<std::ptrdiff_t>(count)));
        }
        std::stable_sort(posts.begin(), posts.end());
        // The first entry has the lowest start because Handle appends under the lock. The posts
        // lie end to end from there, so writing them back fills exactly the slots they were moved
        // out of. The list of duplicates keeps its arrival order.
        std::size_t at = unsettledPosts_.front().first;
        for (std::vector<std::string>& post : posts)
            for (std::string& event : post) events_[at++] = std::move(event);
    }
    unsettledPosts_.clear();
    unsettled_.store(false, std::memory_order_release);
}

std::map<std::string, int> AnalyticsCollectorPeer::CountsByName() const {
    std::lock_guard lock(mutex_);
    return byName_;
}

int AnalyticsCollectorPeer::CountOfEvent(const std::string& eventName) const {
    std::lock_guard lock(mutex_);
    auto it = byName_.find(eventName);
    return it == byName_.end() ? 0 : it->second;
}

std::vector<std::string> AnalyticsCollectorPeer::AcceptedCountPackages() const {
    std::lock_guard lock(mutex_);
    return countPackages_;
}

int AnalyticsCollectorPeer::CountOfInstallId(const std::string& installId) const {
    std::lock_guard lock(mutex_);
    auto it = byInstallId_.find(installId);
    return it == byInstallId_.end() ? 0 : it->second;
}

// The first check that fails sets the code, so a post with both a wrong app id and a missing
// header gets -2. The header loop must stay ahead of the comparisons, which dereference HeaderOf
// without testing it.
int AnalyticsCollectorPeer::Check(const Post& post, const std::string& appId) const {
    if (post.body.empty()) return -1;
    if (appId != settings_.appId) return -2;
    for (const char* name : kRequiredHeaders)
        if (!HeaderOf(post, name)) return -3;
    if (!ConstantTimeEquals(*HeaderOf(post, "x-vantrel-analytics-secret-id"), settings_.secretId)) return -4;
    const std::string expected = Signature(settings_.secret, post.body);
    // Both compared whatever the first gives, so the time taken tells nothing about which failed.
    const bool signatureOk = ConstantTimeEquals(*HeaderOf(post, "x-vantrel-analytics-signature"), expected);
    // The package digest is built from the expected signature, not from the one received, so it
    // has to fit the body too.
    const bool apkOk = ConstantTimeEquals(*HeaderOf(post, "x-vantrel-analytics-apk-signature"), ApkSignature(settings_.packageSignature, expected));
    if (!signatureOk || !apkOk) return -5;
    return 0;
}

AnalyticsCollectorPeer::Answer AnalyticsCollectorPeer::Handle(Post post, const std::string& appId, Route route) {
    std::unique_lock lock(mutex_);
    // Keeps the post with what it was answered.
    const auto answered = [this, &post](Answer answer) {
        // The post is moved away here, so rc and failed must be set before this is called and the
        // post must not be read afterwards.
        post.httpStatus = answer.status;
        posts_.push_back(std::move(post));
        return answer;
    };
    // Comes before the switch, so a post that fails this way does not use up one of
    // SetForcedCode's posts.
    if (Failing()) {
        ++failed_;
        post.failed = true;
        return answered({failStatus_, "collector unavailable"});
    }
    switch (steer_) {
        case Steer::Check: break;
        case Steer::ForcedCode:
            // With 2 posts the count goes to 1, then to 0, where the steer returns to Check; that
            // second post still gets the forced code. A count of -1 never enters the countdown.
            if (forcedPosts_ > 0 && --forcedPosts_ == 0) steer_ = Steer::Check;
            post.rc = forcedCode_;
            return answered({200, RcBody(forcedCode_)});
        case Steer::NotJson: return answered({200, "<html><body>Bad gateway</body></html>"});
        case Steer::EmptyObject: return answered({200, "{}"});
        case Steer::ServerError: return answered({500, "scripted failure"});
        case Steer::Reset: return answered({200, {}, true});
        case Steer::Stall: {
            // The post is recorded before the wait, not when the answer finally goes out. The
            // answer is then written out again, as the post has already been moved.
            answered({503, "stalled"});
            stalls_.Wait(lock);
            return {503, "stalled"};
        }
    }
    int rc = Check(post, appId);
    if (route == Route::Counts) {
        // The body is parsed only once the signatures hold. A package without an "eventCounts"
        // list gets -1, the same code as an empty body.
        const std::optional<JSON::JsonValue> parsed = rc == 0 ? JSON::MiniJSON::jsonDecodeStrict(post.body) : std::nullopt;
        const JSON::HashtablePtr package = parsed ? parsed->tryHashtable() : nullptr;
        if (rc == 0 && (!package || !package->get("eventCounts").tryArrayList())) rc = -1;
        if (rc == 0) countPackages_.push_back(JSON::MiniJSON::jsonEncode(*parsed));
        post.rc = rc;
        return answered({200, RcBody(rc)});
    }
    JSON::ArrayListPtr list;
    if (rc == 0) {
        const std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(post.body);
        const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
        list = table ? table->get("eventList").tryArrayList() : nullptr;
        if (!list) rc = -1;  // signed, but no event list: there is no body to take
    }
    if (rc == 0) {
        const std::string installId = HeaderOf(post, "x-vantrel-install-id").value_or("");
        std::vector<std::string> accepted;
        // Must come before the loop, while the size of events_ is still the index of this post's
        // first event.
        unsettledPosts_.emplace_back(events_.size(), list->size());
        unsettled_.store(true, std::memory_order_release);
        for (const JSON::JsonValue& event : *list) {
            std::string text = JSON::MiniJSON::jsonEncode(event);
            // Compares only with earlier posts, as this post's texts join the set after the loop.
            // If "a" was accepted before and a post brings "a" twice, both are listed as
            // duplicates.
            if (acceptedBefore_.contains(text)) duplicates_.push_back(text);
            events_.push_back(text);
            accepted.push_back(std::move(text));
            const JSON::HashtablePtr record = event.tryHashtable();
            // An event that is not a table is still accepted and counts under the empty name. The
            // install id is counted per event, so a post of three events adds 3.
            ++byName_[record ? record->getString("eventName") : std::string()];
            ++byInstallId_[installId];
        }
        // Only after the whole post: equal records within one post are events of their own.
        acceptedBefore_.insert(std::make_move_iterator(accepted.begin()), std::make_move_iterator(accepted.end()));
    }
    post.rc = rc;
    return answered({200, RcBody(rc)});
}

}  // namespace peers
