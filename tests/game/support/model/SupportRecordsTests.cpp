// Tests of the support records as the serializer decodes them from an answer, and of the catalogue
// entry's written form.
#include <gtest/gtest.h>

#include <string>

#include "game/support/model/SupportRecords.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/game/support/model/SupportModelFakes.h"

namespace support_records_test {

using namespace support_model_test;
using runtime::util::DateTime;

// Decodes support messages from JSON text and checks the questions the records answer: read state,
// files, images, backups, unclaimed items and translation. The fixture's registry must be in place
// before any decoding, and the test framework builds a new fixture for each test. Most tests go
// through Decode, while the file type and translation tests fill the records by hand. The last
// test runs the other way and writes a catalogue entry out as a table.
class SupportRecordsTest : public ::testing::Test {
protected:
    // Wraps the single object in brackets because the shared helper decodes arrays. Text that
    // fails to decode gives an empty list and so a null pointer, which callers check before using
    // the message.
    US::MessagePtr Decode(const std::string& object) {
        US::MessageList messages = DecodeMessages("[" + object + "]");
        return messages.empty() ? nullptr : messages.front();
    }
    SupportRegistry registry;
};

// Each case gives only the keys it is about, so the other expectations also check the defaults:
// read, no files, no pending backup and no AdsOff.
TEST_F(SupportRecordsTest, DecodedMessagesReadAsTheirKeysSay) {
    struct Case {
        const char* what;
        const char* json;
        bool read;
        std::size_t files;
        bool pendingBackup;
        bool adsOff;
    };
    // The sender outranks the read key: a "user" message marked unread still counts as read. That
    // object puts "read" before "sender" and the support one has them the other way round, so the
    // outcome must not depend on key order.
    const Case cases[] = {
        {"a support message marked unread", R"({"sender":"support","read":false})", false, 0, false, false},
        {"the player's own message is read whatever it says", R"({"read":false,"sender":"user"})", true, 0, false, false},
        {"without \"read\" a message counts as read", R"({"sender":"support"})", true, 0, false, false},
        {"without \"fileAttachments\" the file list is empty", R"({"body":"hi"})", true, 0, false, false},
        {"a null file list is empty", R"({"fileAttachments":null,"attachments":null})", true, 0, false, false},
        {"null entries of a list are dropped", R"({"fileAttachments":[null,{"url":"u","fileType":"image/png"}],"attachments":[null]})",
         true, 1, false, false},
        {"a pending backup", R"({"backup":{"state":"pending","data":"{}"}})", true, 0, true, false},
        {"\"Pending\" in capitals is not pending", R"({"backup":{"state":"Pending"}})", true, 0, false, false},
        {"an applied backup", R"({"backup":{"state":"applied"}})", true, 0, false, false},
        {"an unclaimed AdsOff", R"({"attachments":[{"name":"AdsOff","amount":1,"claimed":false}]})", true, 0, false, true},
        {"a claimed AdsOff", R"({"attachments":[{"name":"AdsOff","amount":1,"claimed":true}]})", true, 0, false, false},
    };
    for (const Case& c : cases) {
        const US::MessagePtr message = Decode(c.json);
        // A null message ends the test here, before the lines below would dereference it.
        ASSERT_NE(message, nullptr) << c.what;
        EXPECT_EQ(message->IsRead(), c.read) << c.what;
        // In the case of a null entry beside a PNG the size is 1: the null is dropped and not kept
        // as an empty pointer that later loops would trip over.
        EXPECT_EQ(message->FileAttachments.size(), c.files) << c.what;
        EXPECT_EQ(message->HasPendingBackup(), c.pendingBackup) << c.what;
        EXPECT_EQ(message->HasUnclaimedAdsOff(), c.adsOff) << c.what;
    }
}

// Gives nearly every text key a different value, so two keys mapped to each other's member would
// be noticed.
TEST_F(SupportRecordsTest, EveryKeyReachesItsMember) {
    const US::MessagePtr message = Decode(R"({"_id":"m1","ticketId":"t1","createdAt":"c","updatedAt":"u","subject":"s",
        "bodyTranslated":"Hallo","context":"review","body":"Hello","sender":"support","senderEmail":"e@x","senderName":"Sam",
        "attachments":[{"name":"Coin","amount":250,"claimed":true}],"fileAttachments":[{"url":"https://f","fileType":"video/mp4"}],
        "backup":{"state":"dismissed","data":"raw","lastModified":"03/05/2024 10:20:30"}})");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Id, "m1");
    EXPECT_EQ(message->TicketId, "t1");
    EXPECT_EQ(message->CreatedAt, "c");
    EXPECT_EQ(message->UpdatedAt, "u");
    EXPECT_EQ(message->Subject, "s");
    EXPECT_EQ(message->BodyTranslated, "Hallo");
    EXPECT_EQ(message->Context, "review");
    EXPECT_EQ(message->Body, "Hello");
    EXPECT_EQ(message->SenderEmail, "e@x");
    EXPECT_EQ(message->SenderName, "Sam");
    ASSERT_EQ(message->Attachments.size(), 1u);
    // The conversion keeps name and amount only; whether the item was claimed stays on the
    // attachment and is checked separately.
    EXPECT_EQ(US::Attachment::ToItemAmount(*message->Attachments[0]), (game::ItemAmount{"Coin", 250}));
    EXPECT_TRUE(message->Attachments[0]->Claimed);
    // The only attachment is marked claimed, so the unclaimed list is empty although Attachments
    // has one entry.
    EXPECT_TRUE(message->GetUnclaimedAttachments().empty());
    ASSERT_EQ(message->FileAttachments.size(), 1u);
    EXPECT_EQ(message->FileAttachments[0]->Url, "https://f");
    // The attached type is video/mp4, which counts as a file and not as an image.
    EXPECT_TRUE(message->HasFiles());
    EXPECT_FALSE(message->HasImages());
    ASSERT_NE(message->Backup, nullptr);
    EXPECT_EQ(message->Backup->Data, "raw");
    // The date text is read month first: 03/05/2024 is 5 March, not 3 May. A day-first reading
    // would print 2024-05-03 here.
    EXPECT_EQ(message->Backup->LastModified().ToString("yyyy-MM-dd HH:mm:ss"), "2024-03-05 10:20:30");
}

// A missing date and an empty one both fall back to DateTime::MinValue, so a caller can always
// compare the date without first asking whether it was there.
TEST_F(SupportRecordsTest, ABackupWithoutItsDateIsTheMinimumDate) {
    for (const char* json : {R"({"backup":{"state":"pending"}})", R"({"backup":{"state":"pending","lastModified":""}})"}) {
        const US::MessagePtr message = Decode(json);
        ASSERT_NE(message->Backup, nullptr) << json;
        EXPECT_EQ(message->Backup->LastModified(), DateTime::MinValue) << json;
    }
}

// Types are matched exactly and by case. A type outside the known ones, such as image/gif or
// IMAGE/PNG, is neither file nor image, so IsFile is not simply the opposite of IsImage.
TEST_F(SupportRecordsTest, FileTypesDecideFileImageAndIcon) {
    struct Case {
        std::optional<std::string> type;
        bool file;
        bool image;
        const char* icon;
    };
    const Case cases[] = {
        {"image/jpeg", false, true, ""},
        {"image/jpg", false, true, ""},
        {"image/png", false, true, ""},
        {"application/pdf", true, false, "UserSupportFileIcons/pdf"},
        {"video/mp4", true, false, "UserSupportFileIcons/mp4"},
        {"image/gif", false, false, ""},
        {"IMAGE/PNG", false, false, ""},
        {"", false, false, ""},
        {std::nullopt, false, false, ""},
    };
    for (const Case& c : cases) {
        US::FileAttachment file;
        file.Type = c.type;
        const std::string label = c.type.value_or("<none>");
        EXPECT_EQ(file.IsFile(), c.file) << label;
        EXPECT_EQ(file.IsImage(), c.image) << label;
        // The icon lookup takes a plain text, so a missing type is passed as an empty one; both
        // give an empty path, as images do.
        EXPECT_EQ(US::FileAttachment::GetIconPathForMimeType(c.type.value_or("")), c.icon) << label;
        US::Message message;
        // The message gets its own copy of the attachment. As it is the only one, the message's
        // answers must equal the attachment's.
        message.FileAttachments.push_back(std::make_shared<US::FileAttachment>(file));
        EXPECT_EQ(message.HasFiles(), c.file) << label;
        EXPECT_EQ(message.HasImages(), c.image) << label;
    }
}

// An empty translation counts as none, so the player sees the original body and not a blank
// message.
TEST_F(SupportRecordsTest, TheTranslationIsShownOnlyWhenThereIsOne) {
    struct Case {
        std::optional<std::string> translated;
        const char* shown;
    };
    for (const Case& c : {Case{"Bonjour", "Bonjour"}, Case{"", "Hello"}, Case{std::nullopt, "Hello"}}) {
        US::Message message;
        message.Body = "Hello";
        message.BodyTranslated = c.translated;
        EXPECT_EQ(message.GetTranslatedMessageBodyOrDefault(), c.shown) << c.translated.value_or("<none>");
    }
}

// The type is written as the enumerator's name and not as its number, so reordering the
// enumeration would not change the written form.
TEST_F(SupportRecordsTest, ACatalogueEntryWritesItsTypeByName) {
    struct Case {
        US::DisplayType type;
        const char* name;
    };
    for (const Case& c : {Case{US::DisplayType::number, "number"}, Case{US::DisplayType::boolean, "boolean"},
                          Case{US::DisplayType::time, "time"}}) {
        auto entry = std::make_shared<US::AttachmentData>();
        entry->GameEnum = "Coin";
        entry->Type = c.type;
        const JSON::JsonValue written = JsonSerializer::ObjectToHashtable(entry);
        ASSERT_NE(written.tryHashtable(), nullptr);
        EXPECT_EQ(written.tryHashtable()->getString("type"), c.name);
        // The test never sets a maximum, so 500 is the default of a new entry and is written out
        // like any value that was set.
        EXPECT_EQ(written.tryHashtable()->getInt("maxAmount"), 500);
        EXPECT_EQ(written.tryHashtable()->getString("gameEnum"), "Coin");
    }
}

}  // namespace support_records_test
