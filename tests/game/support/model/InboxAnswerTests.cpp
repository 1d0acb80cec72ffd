// The inbox from a recorded get-all answer: decoded into the store, what the inbox would show, the
// unread list, and the metadata the next submit from that device and account would carry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/MessageMetaData.h"
#include "game/support/model/UnreadMessages.h"
#include "game/support/model/UrlExtraction.h"
#include "runtime/json/MiniJSON.h"
#include "services/accounts/api/RecordingAccount.h"
#include "tests/game/support/model/SupportModelFakes.h"
#include "tests/runtime/config/identity/MemoryInstallId.h"

namespace inbox_answer_test {

using namespace support_model_test;
namespace AM = VantrelModules::AccountModule;

// Gives an empty list when the text is not a JSON table, as with a file that could not be read.
// The caller's check for four messages then stops the test.
US::MessageList MessagesOfRecordedAnswer() {
    std::ifstream file(std::filesystem::path(BUBBLES_FIXTURES_DIR) / "game/support/model/get-all-answer.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto answer = JSON::MiniJSON::jsonDecodeStrict(text.str());
    if (!answer || !answer->tryHashtable()) return {};
    // The default of -1 makes an answer without a return code fail instead of passing for 0. An
    // ASSERT could not be used here, because the function returns a value.
    EXPECT_EQ(answer->tryHashtable()->getInt("returnCode", -1), 0);
    return JsonSerializer::ArrayListToGenericList<US::MessagePtr>(answer->tryHashtable()->getArrayList("messages"));
}

// Keeps the order of the list, so comparing the result checks the order as well as the choice of
// messages.
std::vector<std::string> Ids(const US::MessageList& messages) {
    std::vector<std::string> ids;
    for (const auto& m : messages) ids.push_back(m->Id.value_or("<none>"));
    return ids;
}

TEST(InboxAnswerTest, ARecordedAnswerShowsAsTheInboxWouldShowIt) {
    SupportRegistry registry;
    auto listener = std::make_shared<RecordingAttachmentsListener>();
    auto game = std::make_shared<GameCatalogue>(std::vector<std::string>{"Coin", "BoosterShield"});
    US::Conversations store(listener, std::make_shared<US::DefaultSupportedAttachments>(*game));
    std::vector<std::string> adsOffFrom;
    // Subscribed before Set, which is when the event is raised; a later subscriber would miss it.
    engine::Subscription subscription =
        store.AdsOffClaimed().Subscribe([&](const US::MessagePtr& m) { adsOffFrom.push_back(m->Id.value_or("")); });

    const US::MessageList messages = MessagesOfRecordedAnswer();
    // Has to stop the test on a mismatch, as messages are taken by index further down.
    ASSERT_EQ(messages.size(), 4u);
    store.Set({std::make_shared<US::Conversation>(messages)});

    // The AdsOff is announced for its claim, not granted; the unknown reward and the AdsOff are not shown.
    EXPECT_EQ(listener->adsOffClaims, 0);
    EXPECT_EQ(adsOffFrom, (std::vector<std::string>{"m-2"}));
    const US::MessagePtr gift = store.GetConversation()->Messages()[1];
    std::vector<game::ItemAmount> shown;
    for (const auto& a : gift->Attachments) shown.push_back(US::Attachment::ToItemAmount(*a));
    // What is left on this one message after the filter, claimed or not.
    EXPECT_EQ(shown, (std::vector<game::ItemAmount>{{"BoosterShield", 3}, {"Coin", 500}}));
    std::vector<game::ItemAmount> claimable;
    for (const auto& a : store.GetConversation()->GetUnclaimedAttachments()) claimable.push_back(US::Attachment::ToItemAmount(*a));
    // Gathered over the whole conversation and without claimed attachments. The gift's 500 coins
    // are therefore missing, and the 100 coins, which the gift does not show, come from another
    // message.
    EXPECT_EQ(claimable, (std::vector<game::ItemAmount>{{"BoosterShield", 3}, {"Coin", 100}}));

    // Files and pictures: the PDF is a file, the GIF neither, the player's screenshot a picture.
    EXPECT_TRUE(gift->HasFiles());
    EXPECT_FALSE(gift->HasImages());
    EXPECT_TRUE(store.GetConversation()->Messages()[0]->HasImages());
    // The translation is preferred for display, while the links below are taken from the original
    // body.
    EXPECT_EQ(gift->GetTranslatedMessageBodyOrDefault(), "Lo sentimos, aquí tienes un regalo.");
    // The query after the question mark belongs to the link and is not cut off.
    EXPECT_EQ(US::RegexUrlsTextParser().ParseFrom(gift->Body.value_or("")).Urls(),
              (std::vector<std::string>{"https://help.example.com/boosters?from=support"}));

    // The backup and the unread messages (the player's own counts as read).
    ASSERT_TRUE(store.HasPendingBackup());
    EXPECT_EQ(store.GetPendingBackup()->Id, "m-3");
    // The backup's data is a string holding JSON, compared here as text and not decoded.
    EXPECT_EQ(store.GetPendingBackup()->Backup->Data, R"({"in":{"it":{"Coin":900}}})");
    EXPECT_EQ(Ids(store.GetUnreadConversationMessages()), (std::vector<std::string>{"m-2", "m-4"}));

    auto unread = std::make_shared<US::UnreadMessages>();
    // The unread list is handed over by the test; the two queries below work on this object and
    // not on the store.
    unread->SetNewMessagesAvailable(store.GetUnreadConversationMessages());
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 2);
    // Of the two unread messages only m-4 has this context. That leaves m-2 with another one,
    // which is why the next query answers true for the same context.
    EXPECT_EQ(Ids(US::ContextMessagesQuery(unread).GetMessagesWithContext(std::string(US::MessageContext::FACEBOOK))),
              (std::vector<std::string>{"m-4"}));
    EXPECT_TRUE(US::HasMessageWithDifferentContextQuery(unread).HasMessageWithDifferentContext(
        std::string(US::MessageContext::FACEBOOK)));
}

TEST(InboxAnswerTest, TheReplyCarriesTheMetadataOfThisDeviceAndAccount) {
    engine::Engine engine;
    // Set before the metadata is created, as the expected text carries this model and not one from
    // a real device.
    engine.application().deviceModel = "Pixelworks P7";
    auto account = std::make_shared<AM::RecordingAccount>();
    // The cloud device and the cloud user signed in below are separate from the external account;
    // their ids come out as VantrelDeviceID and VantrelUserID.
    account->cloudDevice = AM::CloudDevice{"dev-cloud-5", {}};
    AM::ExternalUser ann;
    ann.Id = "g-ann";
    ann.DisplayName = "Ann";
    ann.AccountType = "google";
    ann.Email = "ann@example.org";
    // Set although the expected text has no place for it: if the token were ever added to the
    // metadata, the comparison would fail.
    ann.AccessToken = "ya29.secret";
    account->SignIn(ann, AM::CloudUser{"user-cloud-8"});
    auto installId = std::make_shared<identity_test::MemoryInstallId>();
    // A fixed id in memory, so the InstallID in the text is the same on each run.
    installId->id = "inst-1";
    US::MessageMetaData metaData(std::make_shared<FakeMetaDataProvider>(), account, installId, OnePhone());

    const std::string sent = JSON::MiniJSON::jsonEncode(metaData.CreateMetaData());
    // The whole text is compared, so the order of the keys counts as well as their values. The
    // paying flag is the word "False" in a string, not a JSON boolean. userSettings and customData
    // are JSON encoded once more as strings, hence the escaped quotes; a receiver has to decode
    // them a second time.
    EXPECT_EQ(sent,
              R"({"Version":"2.10.3-2103","DeviceID":"device-abc","DeviceType":"Android","DeviceModel":"Pixelworks P7",)"
              R"("DeviceManufacturer":"Pixelworks","DeviceOperatingSystem":"Android OS 13 / API-33","DeviceLanguage":"English",)"
              R"("InstallID":"inst-1","UserIsPaying":"False","DisplayName":"Ann","ExternalAccountID":"g-ann","AccountType":"google",)"
              R"("Email":"ann@example.org","VantrelDeviceID":"dev-cloud-5","VantrelUserID":"user-cloud-8",)"
              R"("userSettings":"{\"privateSettings\":{\"le\":{\"l\":12}},\"publicSettings\":{\"pn\":\"Ann\"}}",)"
              R"("customData":"{\"coins\":340}"})");
}

}  // namespace inbox_answer_test
