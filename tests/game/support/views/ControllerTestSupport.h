// Fixture of the support controllers' tests: the real mediator over the shipped templates, wrapped
// to record what each screen showed; the support objects as small fakes whose request routines
// record when the fiber pool first steps them; and the real factory with the real controllers.
#pragma once

#include "tests/game/support/views/SupportViewsTestSupport.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/Material.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/backup/BackupStatusLogger.h"
#include "game/support/model/BackupRestoring.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/SupportUser.h"
#include "game/support/model/UrlExtraction.h"
#include "game/support/requests/ConversationRequests.h"
#include "game/support/sync/PushNotificationsHandler.h"
#include "game/support/upload/ImageUpload.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/SupportScreenViews.h"
#include "game/support/views/UserSupportViewControllerFactory.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/localisation/L.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace support_views_test {

namespace US = VantrelModules::UserSupport;

// Every translated text shows as "<text>", so a test sees what went through the translation.
class BracketTexts final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    // "Yes" comes out as "<Yes>". The second argument is ignored, so texts that differ only in it
    // look the same.
    std::string Get(const std::string& sourceText, const std::string&) override { return "<" + sourceText + ">"; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}
    VantrelModules::Localization::StringFormatter formatter;
};

// Keeps the name and the stored message in plain fields that a test can set directly. Such a write
// is not counted: namesSet grows only through SetName, also when the value is empty or unchanged.
// The email and the translation preference are fixed, and writes to them are dropped.
class MemoryUser final : public US::IUser {
public:
    std::optional<std::string> name;
    std::optional<std::string> storedMessage;
    int namesSet = 0;
    std::optional<std::string> Name() override { return name; }
    void SetName(std::optional<std::string> value) override {
        name = std::move(value);
        ++namesSet;
    }
    std::string Email() override { return ""; }
    void SetEmail(const std::string&) override {}
    std::optional<std::string> StoredMessage() override { return storedMessage; }
    void SetStoredMessage(std::optional<std::string> message) override { storedMessage = std::move(message); }
    void Clear() override {}
    bool PrefersTranslation() override { return false; }
    void SetPrefersTranslation(bool) override {}
};

// Each routine records its name when the pool first steps it, then ends (failing when asked).
class FakeRequests final : public US::IConversationRequests {
public:
    // All routines share this list, so it also shows their order. SubmitMessage("hi") is recorded
    // as "Submit:hi".
    std::vector<std::string> stepped;
    // Filled when the routine is created, not when it is stepped. An entry here without
    // "SubmitData" in the stepped list means the routine was made but has not run yet.
    std::vector<US::SubmitMessageData> sentData;
    std::vector<US::MessagePtr> dismissed;
    bool failAll = false;
    // Routines stepped meanwhile wait at their first step.
    bool hold = false;
    engine::EventView<const std::shared_ptr<US::CloudRequestsSequence>&> RequestsFailed() override { return requestsFailed; }
    // Raises the failure event with an empty sequence, so a handler under test finds no requests
    // in it.
    void Fail() { requestsFailed.Invoke(std::make_shared<US::CloudRequestsSequence>(std::vector<std::shared_ptr<US::ICloudRequest>>{})); }
    Fibers::Coroutine LoadMessages() override { return Record("LoadMessages"); }
    Fibers::Coroutine SubmitMessage(std::string message) override { return Record("Submit:" + message); }
    Fibers::Coroutine SubmitMessage(US::SubmitMessageData data) override {
        sentData.push_back(data);
        return Record("SubmitData");
    }
    Fibers::Coroutine SetRead() override { return Record("SetRead"); }
    Fibers::Coroutine Claim() override { return Record("Claim"); }
    Fibers::Coroutine BackupDismissed(US::MessagePtr message) override {
        dismissed.push_back(message);
        return Record("BackupDismissed");
    }

private:
    // The text is taken by value because the routine outlives the call that made it; a reference
    // could point to a temporary that is already gone.
    Fibers::Coroutine Record(std::string what) {
        stepped.push_back(what);
        while (hold) co_yield nullptr;
        // Read only after the hold has ended, so a test can decide while a routine waits whether
        // it will fail.
        if (failAll) Fail();
    }
    engine::Event<const std::shared_ptr<US::CloudRequestsSequence>&> requestsFailed;
};

class FakePush final : public US::IPushNotificationHandler {
public:
    engine::EventView<const US::PushNotificationPayload&> NotificationReceived() override { return received; }
    // The payload is default-built: listeners learn that a notification came, with no content to
    // go by.
    void Push() { received.Invoke(US::PushNotificationPayload{}); }

private:
    engine::Event<const US::PushNotificationPayload&> received;
};

// Grants at once and keeps what it granted.
class GrantingListener final : public US::IAttachmentsListener {
public:
    std::vector<std::vector<game::ItemAmount>> claims;
    void AttachmentClaimed(std::vector<game::ItemAmount> items, std::function<void()> completion) override {
        // Stored before the completion runs, so code called from the completion already finds the
        // claim in the list.
        claims.push_back(std::move(items));
        // An empty function is allowed here; calling one would throw.
        if (completion) completion();
    }
    void AdsOffClaimed() override {}
};

// The game grants coins.
class CoinCatalogue final : public US::ISupportedAttachments {
public:
    std::vector<std::string> GetSupportedAttachments() override { return {"Coin"}; }
    std::vector<std::shared_ptr<US::AttachmentData>> GetAttachmentData() override {
        auto coin = std::make_shared<US::AttachmentData>();
        // The same word as in GetSupportedAttachments, so the two answers of this catalogue agree.
        coin->GameEnum = std::string("Coin");
        coin->Name = std::string("Coin");
        return {coin};
    }
};

// One object plays both roles, so a test can follow a backup from its summary to the restore in
// one place.
class FakeBackupSide final : public US::IUserSupportBackupDetailsProvider, public US::IUserSupportBackupRestorer {
public:
    US::BackupSummary current{12, 340};
    std::vector<std::string> summarised;
    std::vector<std::string> restored;
    bool restores = true;
    US::BackupSummary GetCurrentUserSettingsDetails() override { return current; }
    US::BackupSummary GetNewBackupSummary(const std::string& raw) override {
        summarised.push_back(raw);
        // The first number is the length of the raw text, which ties a summary to its data:
        // {"le":3} has 8 characters and gives {8, 7}.
        return {static_cast<std::int32_t>(raw.size()), 7};
    }
    bool TryRestore(const std::string& data) override {
        // The attempt is recorded whether or not it succeeds, so a failed restore can still be
        // checked for its data.
        restored.push_back(data);
        return restores;
    }
};

class RecordingStatusLogger final : public US::IBackupStatusLogger {
public:
    std::vector<std::pair<bool, US::MessagePtr>> stored;
    // Keeps each outcome with its message. GetStoredStatus does not read from this list; it
    // returns a default status whatever was stored.
    void StoreStatus(bool success, US::MessagePtr message) override { stored.emplace_back(success, std::move(message)); }
    US::BackupRestoreStatus GetStoredStatus() override { return {}; }
    void SubmitStatus() override {}
};

class FakeSelector final : public US::ImageSelectorBase {
public:
    bool permission = true;
    bool mayAsk = true;
    std::vector<std::string> calls;
    // Only notes the call. No picture arrives until the test calls Pick, so the time between
    // selecting and loading can be tested.
    void Select() override { calls.push_back("Select"); }
    bool ShouldAskForPermission() override { return mayAsk; }
    void OpenNativePermissions() override { calls.push_back("OpenNativePermissions"); }
    bool HasLoadImagePermission() override { return permission; }
    void AskForPermission() override { calls.push_back("AskForPermission"); }
    void Pick(std::shared_ptr<engine::Texture2D> texture) {
        // Does nothing while no callback is set, so a pick before the controller has registered is
        // simply lost.
        if (OnImageLoadedCallback()) OnImageLoadedCallback()(std::move(texture));
    }
};

// Holds the callbacks of the last upload until the test answers it.
class FakeUploader final : public US::IImageUploader {
public:
    Callback complete;
    Callback failed;
    int uploads = 0;
    int cancels = 0;
    // The picture is dropped and only the callbacks are kept. A second upload replaces those of
    // the first, which can then no longer be answered.
    void Upload(std::shared_ptr<engine::Texture2D>, Callback onUploadComplete, Callback onUploadFailed) override {
        ++uploads;
        complete = std::move(onUploadComplete);
        failed = std::move(onUploadFailed);
    }
    // No callback follows, as the real uploader promises.
    void CancelUpload() override {
        ++cancels;
        // Both become empty functions. Calling one after a cancel throws, so a test should look at
        // the cancel count instead.
        complete = nullptr;
        failed = nullptr;
    }
};

class FakeUrlService final : public US::IUrlService {
public:
    std::vector<std::string> opened;
    void Open(const std::string& url) override { opened.push_back(url); }
};

// The real mediator, recording every view it showed by kind and every file it opened.
class RecordingMediator final : public US::IConversationsViewMediator {
public:
    // Views are really shown by the inner mediator, and this class only notes them, so tests act
    // on real templates with real buttons.
    explicit RecordingMediator(std::shared_ptr<US::IConversationsViewMediator> inner) : inner(std::move(inner)) {}
    // One list over all kinds, in the order of showing, for tests that care which screen came
    // first.
    std::vector<std::string> shown;
    std::map<std::string, std::vector<engine::Ref<OmbrelUI::UIView>>> views;
    std::vector<std::string> files;

    // The last view of that kind, none when never shown or already gone.
    template <class T>
    T* Last(const std::string& kind) const {
        // Looks up with find, because indexing the map would add an empty entry and is not
        // possible in a const method.
        auto found = views.find(kind);
        if (found == views.end() || found->second.empty()) return nullptr;
        // The result is also null when the view exists but is not a T, so a caller has to check it
        // before use.
        return dynamic_cast<T*>(found->second.back().Get());
    }
    int Count(const std::string& kind) const {
        auto found = views.find(kind);
        // Entries are never removed, so this counts every showing of that kind, including views
        // that have since been closed.
        return found == views.end() ? 0 : static_cast<int>(found->second.size());
    }

    // Passed on without a record, since it shows no view.
    std::unique_ptr<US::IAssetModel> AssetModel() override { return inner->AssetModel(); }
    US::IConversationView& ShowConversationView() override { return Record("Conversation", inner->ShowConversationView()); }
    US::IUserInformationInputView& ShowUserInformationInputView() override { return Record("NameForm", inner->ShowUserInformationInputView()); }
    US::IAlertView& ShowAlertView() override { return Record("Alert", inner->ShowAlertView()); }
    US::IAvailableMessagesPopupView& ShowAvailableMessagesView() override { return Record("Available", inner->ShowAvailableMessagesView()); }
    US::IClaimView& ShowClaimView() override { return Record("Claim", inner->ShowClaimView()); }
    US::IBackupDialogueView& ShowBackupDialogueView() override { return Record("Backup", inner->ShowBackupDialogueView()); }
    US::IBackupRestoreResultView& ShowShutDownView() override { return Record("ShutDown", inner->ShowShutDownView()); }
    US::IBackupRestoreResultView& ShowBackupFailed() override { return Record("BackupFailed", inner->ShowBackupFailed()); }
    US::IBackupDismissConfirmationView& ShowBackupDismissConfirmation() override {
        return Record("DismissConfirmation", inner->ShowBackupDismissConfirmation());
    }
    US::IClaimEngagementRewardsView& ShowClaimEngagementRewards() override { return Record("Engagement", inner->ShowClaimEngagementRewards()); }
    US::IImageUploadPreviewView& ShowImagePreviewView() override { return Record("Preview", inner->ShowImagePreviewView()); }
    US::IRejectedPermissionRequestView& ShowRejectedPermissionRequestView() override {
        return Record("Rejected", inner->ShowRejectedPermissionRequestView());
    }
    // Not passed to the inner mediator, so no link is opened. A file without a URL is recorded as
    // an empty string.
    void ShowFileAttachmentView(const US::FileAttachment& file) override { files.push_back(file.Url.value_or("")); }
    US::IUrlsView& ShowUrlsView() override { return Record("Urls", inner->ShowUrlsView()); }

private:
    template <class View>
    View& Record(const std::string& kind, View& view) {
        // Runs after the inner mediator has returned, so the view already exists when it is noted.
        shown.push_back(kind);
        // The interfaces do not derive from UIView as far as the compiler is told here, hence the
        // cast. A view that is not a UIView is stored as null: it still counts, but Last finds
        // nothing.
        views[kind].emplace_back(dynamic_cast<OmbrelUI::UIView*>(&view));
        return view;
    }
    std::shared_ptr<US::IConversationsViewMediator> inner;
};

// Builds a message from "support" with only its id, sender and body set. What else a test needs it
// adds afterwards, as OfferingBackup does.
inline US::MessagePtr SupportSays(std::string id, std::string body) {
    auto message = std::make_shared<US::Message>();
    message->Id = std::move(id);
    message->Sender = std::string("support");
    message->Body = std::move(body);
    return message;
}

// Changes the message it is given and returns the same object, so it can be wrapped around
// SupportSays. Passing nullopt as data makes an offer that has no data; the defaults make it
// pending.
inline US::MessagePtr OfferingBackup(US::MessagePtr message, std::optional<std::string> data, std::string lastModified = "2024-03-05",
                                 std::string state = "pending") {
    message->Backup = std::make_shared<US::Backup>();
    message->Backup->State = std::move(state);
    message->Backup->Data = std::move(data);
    message->Backup->LastModifiedAsString = std::move(lastModified);
    return message;
}

// Holds one fake for each collaborator and shares it with the factory, so a test steers and
// inspects the very objects that the controllers use.
class ControllersTest : public SupportViewsTest {
protected:
    // The runtime is global state, so it is set for each test and taken away again in the
    // destructor.
    ControllersTest() { VantrelModules::Localization::L::SetRuntime(std::make_shared<BracketTexts>()); }
    ~ControllersTest() override {
        // What a test left on the pool must not reach the next one; it may still show an alert.
        while (!Fibers::FiberCtrl::Pool().Running().empty()) Fibers::FiberCtrl::Pool().Step();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // Over the fake requests unless given others.
    std::shared_ptr<US::UserSupportViewControllerFactory> MakeFactory(std::shared_ptr<US::IConversationRequests> over = nullptr) {
        // With no argument the shared fake is used, and what the controllers request then appears
        // in its lists.
        if (!over) over = requests;
        // The backup fake is passed twice, once for each of its two interfaces. The URL parser is
        // a real one, so links are found in message texts by the production rules.
        return US::UserSupportViewControllerFactory::Create(user, store, push, over, shows, backupSide, backupSide, statusLogger, selector,
                                                            uploader, nullptr, listener, nullptr, nullptr, analytics, nullptr,
                                                            std::make_shared<US::RegexUrlsTextParser>(), urlService);
    }
    // One pass of the fiber pool, as a frame makes it.
    static void StepPool() { Fibers::FiberCtrl::Pool().Step(); }
    // A click on the button `path` of `view`, as its template wires it.
    static void Click(OmbrelUI::UIView* view, const std::string& path) {
        // A missing view or button fails here with a clear message instead of crashing. The
        // failure ends only this helper, not the test that called it.
        ASSERT_NE(view, nullptr);
        auto* button = widgets::template_parts::ChildComponent<OmbrelUI::UIButton>(*view, path);
        ASSERT_NE(button, nullptr) << path;
        button->OnClick();
    }
    void Loaded(US::MessageList messages) {
        // Puts all the messages into a single conversation, handed over as the whole content of
        // the store.
        store->Set({std::make_shared<US::Conversation>(std::move(messages))});
    }

    // These members are built from top to bottom, and some need earlier ones: the store takes the
    // listener declared above it, so the order must be kept.
    std::shared_ptr<MemoryUser> user = std::make_shared<MemoryUser>();
    std::shared_ptr<GrantingListener> listener = std::make_shared<GrantingListener>();
    std::shared_ptr<US::Conversations> store = std::make_shared<US::Conversations>(
        listener, std::make_shared<US::DefaultSupportedAttachments>(*std::make_shared<CoinCatalogue>()));
    std::shared_ptr<FakeRequests> requests = std::make_shared<FakeRequests>();
    std::shared_ptr<FakePush> push = std::make_shared<FakePush>();
    // Wraps the mediator of the base fixture, which is complete before the members here are built.
    std::shared_ptr<RecordingMediator> shows = std::make_shared<RecordingMediator>(mediator);
    std::shared_ptr<FakeBackupSide> backupSide = std::make_shared<FakeBackupSide>();
    std::shared_ptr<RecordingStatusLogger> statusLogger = std::make_shared<RecordingStatusLogger>();
    std::shared_ptr<FakeSelector> selector = std::make_shared<FakeSelector>();
    std::shared_ptr<FakeUploader> uploader = std::make_shared<FakeUploader>();
    std::shared_ptr<FakeUrlService> urlService = std::make_shared<FakeUrlService>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
};

}  // namespace support_views_test
