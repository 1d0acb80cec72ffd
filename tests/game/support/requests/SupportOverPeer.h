// The support requests over the loopback game web service: the request core over real HTTP, the
// service's support conversations, the store, the unread holder, and a conversion step the test
// may hold back to order two replies.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "game/support/model/RegisterSupportModelTypes.h"
#include "game/support/requests/ConversationRequests.h"
#include "peers/GameWebServicePeer.h"
#include "peers/gameweb/UserSupport.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/support/model/SupportModelFakes.h"
#include "tests/peers/CoreOverPeer.h"

namespace support_cloud_test {

namespace US = VantrelModules::UserSupport;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace JSON = VantrelModules::JSON;
using support_model_test::GameCatalogue;
using support_model_test::RecordingAttachmentsListener;

// Steps frames (the update fibers) until `done`, giving the peers' threads time to answer.
inline bool StepFramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000; ++i) {
        if (done()) return true;
        Fibers::FiberCtrl::ForceUpdate();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

// A GET of `url`, waited for.
inline std::shared_ptr<engine::WebRequest> GetOverPeer(const std::string& url) {
    auto get = engine::WebRequest::Get(url);
    get->SendWebRequest();
    for (int i = 0; i < 20000 && !get->isDone(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return get;
}

inline peers::PeerScript Http500() {
    peers::PeerScript script;
    script.httpStatus = 500;
    return script;
}

inline peers::PeerScript RawAnswer(std::string body) {
    peers::PeerScript script;
    script.rawBody = std::move(body);
    return script;
}

inline peers::PeerSupportReply Reply(std::string body, std::vector<peers::PeerSupportAttachment> attachments = {}) {
    peers::PeerSupportReply reply;
    reply.body = std::move(body);
    reply.attachments = std::move(attachments);
    return reply;
}

class FixedUser final : public US::IUser {
public:
    std::optional<std::string> name = "Ann";
    std::string email = "ann@example.com";
    std::optional<std::string> Name() override { return name; }
    void SetName(std::optional<std::string> n) override { name = std::move(n); }
    std::string Email() override { return email; }
    void SetEmail(const std::string& e) override { email = e; }
    std::optional<std::string> StoredMessage() override { return std::nullopt; }
    void SetStoredMessage(std::optional<std::string>) override {}
    void Clear() override {}
    bool PrefersTranslation() override { return false; }
    void SetPrefersTranslation(bool) override {}
};

class FixedMetaData final : public US::IMessageMetaData {
public:
    JSON::HashtablePtr CreateMetaData() override { return JSON::Hashtable::Make({{"level", "12"}, {"platform", "Android"}}); }
};

// Conversion jobs wait here until the test runs them, in the order it chooses.
struct HeldConversions {
    std::deque<std::function<void()>> jobs;
    bool hold = false;
    void RunNext() {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
    }
};

class SupportOverPeerTest : public ::testing::Test {
public:
    SupportOverPeerTest() {
        ::JsonSerializer::Reset();
        types->UseAssembly("com.vantrel.usersupport");
        US::RegisterSupportModelTypes(types.Get());
        Api::RegisterWebRecordsTypes(types.Get());
        engine::Engine::Current().SetHttpTransport(std::make_shared<engine::CurlTransport>());
        service->ServeOn(peer);
        peer.Start(0);
        fakes.installId->Set(kInstall);
        core = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        webFactory = std::make_shared<Api::RequestFactory>(core);
        auto enumerator = std::make_shared<VantrelModules::RuntimeTools::ThreadEnumerator>([held = held](std::function<void()> job) {
            if (held->hold) {
                held->jobs.push_back(std::move(job));
            } else {
                job();
            }
        });
        factory = std::make_shared<US::CloudRequestFactory>(store, webFactory, enumerator);
        requests = std::make_shared<US::ConversationRequests>(factory, store, std::make_shared<FixedUser>(), unread,
                                                              std::make_shared<FixedMetaData>(), listener);
        subscriptions += requests->RequestsFailed().Subscribe([this](const std::shared_ptr<US::CloudRequestsSequence>& s) { failures.push_back(s); });
        subscriptions += store->Loaded().Subscribe([this] { ++loads; });
    }
    ~SupportOverPeerTest() override {
        peer.Stop();
        ::JsonSerializer::Reset();
    }

    // The bodies the service received on that path, decoded.
    std::vector<JSON::HashtablePtr> Received(const std::string& path) const {
        std::vector<JSON::HashtablePtr> bodies;
        for (const peers::ReceivedRequest& r : peer.Requests()) {
            if (r.path != path) continue;
            auto decoded = JSON::MiniJSON::jsonDecodeStrict(r.body);
            bodies.push_back(decoded ? decoded->tryHashtable() : nullptr);
        }
        return bodies;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const peers::ReceivedRequest& r : peer.Requests()) {
            if (r.path.rfind(peers::UserSupportService::kPrefix, 0) == 0) paths.push_back(r.path.substr(std::string(peers::UserSupportService::kPrefix).size()));
        }
        return paths;
    }
    const US::MessageList& Loaded() { return (conversation = store->GetConversation())->Messages(); }

    static constexpr const char* kInstall = "install-1";
    core::reflection::ScopedRegistry types;
    engine::Engine eng;
    peers::GameWebServicePeer peer{webrequest_test::kSharedSecret};
    std::shared_ptr<peers::UserSupportService> service = std::make_shared<peers::UserSupportService>();
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<Api::RequestFactory> webFactory;
    std::shared_ptr<HeldConversions> held = std::make_shared<HeldConversions>();
    std::shared_ptr<RecordingAttachmentsListener> listener = std::make_shared<RecordingAttachmentsListener>();
    std::shared_ptr<US::Conversations> store = std::make_shared<US::Conversations>(
        listener, std::make_shared<US::DefaultSupportedAttachments>(*std::make_shared<GameCatalogue>(std::vector<std::string>{"Coin", "Life"})));
    std::shared_ptr<US::UnreadMessages> unread = std::make_shared<US::UnreadMessages>();
    std::shared_ptr<US::CloudRequestFactory> factory;
    std::shared_ptr<US::ConversationRequests> requests;
    std::vector<std::shared_ptr<US::CloudRequestsSequence>> failures;
    std::shared_ptr<US::IConversation> conversation;
    int loads = 0;
    engine::Subscriptions subscriptions;
};

}  // namespace support_cloud_test
