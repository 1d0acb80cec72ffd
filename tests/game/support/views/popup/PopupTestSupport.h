// Fixture of the new-messages flow's tests: the real controllers and mediator over the shipped
// templates, the unread holder, and the claim requests over the loopback game web service, whose
// claim path the test answers message by message.
#pragma once

#include "tests/engine/scene/PacedFrames.h"

#include "tests/game/support/views/ControllerTestSupport.h"

#include "game/support/model/UnreadMessages.h"
#include "game/support/views/popup/PopupViewController.h"
#include "tests/game/support/requests/SupportOverPeer.h"
#include "ui/toolkit/views/SharedViewControllers.h"

#include <map>
#include <variant>

namespace support_views_test {

// Counts what it shows and closes; there is no view behind it.
class RecordingSpinner final : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    int shown = 0;
    int closed = 0;
    std::vector<std::string> messages;
    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override {
        ++shown;
        messages.push_back(message.value_or("(none)"));
        return nullptr;
    }
    void CloseSpinnerView(OmbrelUI::IUIView*) override { ++closed; }
};

class PopupFlowTest : public ControllersTest {
protected:
    using ClaimAnswer = std::variant<int, std::vector<game::ItemAmount>>;  // a refusal's return code, or the claimed items

    PopupFlowTest() {
        ::JsonSerializer::Reset();
        types->UseAssembly("com.vantrel.usersupport");
        US::RegisterSupportModelTypes(types.Get());
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(types.Get());
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        service->ServeOn(peer);
        peer.SetHandler(peers::UserSupportService::kClaimPath, [this](const VantrelModules::JSON::Hashtable& body,
                                                                      VantrelModules::JSON::Hashtable& answer) { AnswerClaim(body, answer); });
        peer.Start(0);
        fakes.installId->Set("install-1");
        core = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        auto enumerator = std::make_shared<VantrelModules::RuntimeTools::ThreadEnumerator>([](std::function<void()> job) { job(); });
        cloudFactory = std::make_shared<US::CloudRequestFactory>(store, std::make_shared<VantrelModules::VantrelCloud::Api::RequestFactory>(core),
                                                                 enumerator);
        factory = US::UserSupportViewControllerFactory::Create(user, store, push, requests, shows, backupSide, backupSide, statusLogger, selector,
                                                               uploader, nullptr, listener, cloudFactory, unread, analytics, spinner,
                                                               std::make_shared<US::RegexUrlsTextParser>(), urlService);
    }
    ~PopupFlowTest() override {
        peer.Stop();
        ::JsonSerializer::Reset();
    }

    static US::MessagePtr Unread(std::string id, std::optional<std::string> context, std::string body,
                                 std::vector<game::ItemAmount> attachments = {}) {
        US::MessagePtr message = SupportSays(std::move(id), std::move(body));
        message->Context = std::move(context);
        for (const game::ItemAmount& item : attachments) {
            auto attachment = std::make_shared<US::Attachment>();
            attachment->Name = item.ItemId;
            attachment->Amount = item.Amount;
            message->Attachments.push_back(attachment);
        }
        return message;
    }
    static US::MessagePtr Reward(std::string id, std::string body, std::vector<game::ItemAmount> attachments) {
        return Unread(std::move(id), std::string(US::kEngagementRewardContext), std::move(body), std::move(attachments));
    }
    static US::MessagePtr Answer(std::string id) { return Unread(std::move(id), std::nullopt, "We fixed it"); }

    // Frames paced by the machine's clock: the claim's time-out runs on the engine's clock.
    bool FramesUntil(const std::function<bool()>& done) {
        return engine_test::StepPacedUntil(engine, [&] {
            Fibers::FiberCtrl::ForceUpdate();
            return done();
        });
    }
    // The message ids of the claim requests, in the order the service got them.
    std::vector<std::string> ClaimedIds() const {
        std::vector<std::string> ids;
        for (const peers::ReceivedRequest& r : peer.Requests()) {
            if (r.path != peers::UserSupportService::kClaimPath) continue;
            auto decoded = VantrelModules::JSON::MiniJSON::jsonDecodeStrict(r.body);
            ids.push_back(decoded && decoded->tryHashtable() ? decoded->tryHashtable()->getString("messageId") : "(none)");
        }
        return ids;
    }
    // The claim screen's button, as the player taps it.
    void TapClaim() { Click(shows->Last<OmbrelUI::UIView>("Engagement"), "ClaimButton"); }

    // Each message id answers as the table says; an id not in it claims nothing.
    std::map<std::string, ClaimAnswer> claimAnswers;

    core::reflection::ScopedRegistry types;
    peers::GameWebServicePeer peer{webrequest_test::kSharedSecret};
    std::shared_ptr<peers::UserSupportService> service = std::make_shared<peers::UserSupportService>();
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<US::CloudRequestFactory> cloudFactory;
    std::shared_ptr<US::UnreadMessages> unread = std::make_shared<US::UnreadMessages>();
    std::shared_ptr<RecordingSpinner> spinner = std::make_shared<RecordingSpinner>();
    std::shared_ptr<US::UserSupportViewControllerFactory> factory;

private:
    void AnswerClaim(const VantrelModules::JSON::Hashtable& body, VantrelModules::JSON::Hashtable& answer) {
        auto list = VantrelModules::JSON::ArrayList::Make();
        auto found = claimAnswers.find(body.getString("messageId"));
        if (found != claimAnswers.end()) {
            if (const int* code = std::get_if<int>(&found->second)) {
                answer.set("returnCode", *code);
                return;
            }
            for (const game::ItemAmount& item : std::get<std::vector<game::ItemAmount>>(found->second))
                list->push_back(VantrelModules::JSON::Hashtable::Make({{"name", item.ItemId}, {"amount", item.Amount}, {"claimed", true}}));
        }
        answer.set("claimedAttachments", list);
    }
};

}  // namespace support_views_test
