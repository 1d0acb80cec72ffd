// Crash attachments: the module's two providers, the registry's duplicate check, a failing
// provider's text, the stored file and its download URL, and the upload passes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/web/WebRequest.h"
#include "platform/android/CrashReportingPlugin.h"
#include "platform/android/PluginManager.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/FileSystem.h"
#include "tests/services/diagnostics/crash/CrashDevice.h"

using namespace crash_test;
namespace JSON = VantrelModules::JSON;

namespace {

constexpr const char* kUploadUrl = "https://crash-upload.example/attachments";
constexpr const char* kIdOne = "3f2b8c1e-0000-4000-8000-000000000001";
constexpr const char* kIdTwo = "3f2b8c1e-0000-4000-8000-000000000002";

class Throwing final : public CR::ICrashAttachmentDataProvider {
public:
    std::string GetName() override { return "Level"; }
    std::string GetData() override { throw std::runtime_error("level state unreadable"); }
};

class Fixed final : public CR::ICrashAttachmentDataProvider {
public:
    Fixed(std::string name, std::string data) : name(std::move(name)), data(std::move(data)) {}
    std::string GetName() override { return name; }
    std::string GetData() override { return data; }
    std::string name, data;
};

class CrashAttachmentsTest : public ::testing::Test {
protected:
    void Boot() {
        CR::PreBootOptions options = CrashDevice::DefaultOptions();
        options.newId = [this] { return ids.at(nextId++); };
        device.StartWithCrashReporting(PassThroughTexts(), std::move(options));
        transport = std::make_shared<engine::MemoryTransport>([this](const engine::HttpRequest&) {
            // Held a moment, so that a second post sent before this one is answered would overlap it.
            const int now = ++inFlight;
            for (int seen = maxInFlight.load(); now > seen && !maxInFlight.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --inFlight;
            return engine::HttpResponse(status);
        });
        device.running->SetHttpTransport(transport);
    }
    void Compose() {
        auto settings = std::make_shared<CR::CrashReportingInitializationData>(CR::CrashReportingInitializationData{kGame, kUploadUrl, kSecret});
        CR::CrashReportingSystemBuilder(nullptr, nullptr, settings).Build();
    }
    void UploadsSettle() {
        device.StepUntil([&] { return !device.Slots().uploading || !device.Slots().uploading->Uploading(); });
    }
    JSON::HashtablePtr StoredFile(const std::string& id) {
        return JSON::MiniJSON::jsonDecode(CrashDevice::Read(device.AttachmentFolder() / (id + ".json"))).tryHashtable();
    }

    CrashDevice device;
    std::vector<std::string> ids{kIdOne, kIdTwo};
    std::size_t nextId = 0;
    std::atomic<long> status{200};
    std::atomic<int> inFlight{0}, maxInFlight{0};
    std::shared_ptr<engine::MemoryTransport> transport;
};

TEST_F(CrashAttachmentsTest, TheModuleRegistersTheShutdownStateAndTheStoredPreferences) {
    Boot();
    device.prefs->SetString("volume", "high");
    auto providers = device.Slots().registry->GetAll();
    ASSERT_EQ(providers.size(), 2u);
    EXPECT_EQ(providers[0]->GetName(), "IsShuttingDown");
    EXPECT_EQ(providers[1]->GetName(), "Preferences");
    EXPECT_EQ(providers[0]->GetData(), "False");
    EXPECT_NE(providers[1]->GetData().find(R"("volume":"high")"), std::string::npos);
    device.running->RequestQuit();
    device.running->Step();
    EXPECT_EQ(providers[0]->GetData(), "True");

    try {
        device.Slots().registry->Register(std::make_shared<Fixed>("IsShuttingDown", "again"));
        ADD_FAILURE() << "a second provider of one name was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Attachment with name IsShuttingDown is already registered");
    }
    EXPECT_EQ(device.Slots().registry->GetAll().size(), 2u);
}

TEST_F(CrashAttachmentsTest, ACrashStoresOneFileSetsTheSessionPartsAndItsUrlButPostsNothingBeforeComposition) {
    Boot();
    platform::android::CrashReportingPlugin::Current().AnswerPreferences(R"({"a":1})");
    device.Slots().registry->Register(std::make_shared<Throwing>());
    engine::Debug::LogException(std::runtime_error("boom"));
    device.running->StepFrames(5);

    EXPECT_EQ(device.AttachmentFiles(), (std::vector<std::string>{std::string(kIdOne) + ".json"}));
    const JSON::HashtablePtr file = StoredFile(kIdOne);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getString("Id"), kIdOne);
    const JSON::HashtablePtr data = JSON::MiniJSON::jsonDecode(file->getString("Data")).tryHashtable();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getString("IsShuttingDown"), "False");
    EXPECT_EQ(data->getString("Preferences"), R"({"a":1})");
    // A provider that throws contributes its exception's full text, here and in its session part.
    for (const std::string& text : {data->getString("Level"), device.Sdk().sessionProperties().at("Level")}) {
        EXPECT_NE(text.find("std::runtime_error: level state unreadable"), std::string::npos) << text;
        EXPECT_NE(text.find("  at "), std::string::npos) << text;  // with its stack
    }
    EXPECT_EQ(device.Sdk().sessionProperties().at("IsShuttingDown"), "False");
    EXPECT_EQ(device.Sdk().sessionProperties().at("CRASH_ATTACHMENT_URL"),
              std::string(kFileHost) + kGame + "/crash-attachments/production/" + kIdOne + ".json");
    EXPECT_TRUE(transport->requests().empty());
}

TEST_F(CrashAttachmentsTest, BuildPostsEveryStoredFileOneAfterAnotherAndDeletesEachAccepted) {
    for (int run = 0; run < 2; ++run) {  // two runs that crashed before composition
        Boot();
        nextId = static_cast<std::size_t>(run);
        engine::Debug::LogException(std::runtime_error("crash " + std::to_string(run)));
    }
    ASSERT_EQ(device.AttachmentFiles().size(), 2u);

    // A failing service keeps both files for the next start.
    Boot();
    status = 500;
    Compose();
    UploadsSettle();
    EXPECT_EQ(transport->requests().size(), 2u);
    EXPECT_EQ(device.AttachmentFiles().size(), 2u);

    Boot();
    status = 200;
    Compose();
    device.Slots().uploading->UploadAttachments();  // a pass runs: nothing more starts
    UploadsSettle();
    const std::vector<engine::HttpRequest> posts = transport->requests();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_TRUE(device.AttachmentFiles().empty());
    std::vector<std::string> names;
    for (const engine::HttpRequest& post : posts) {
        EXPECT_EQ(post.method, "POST");
        EXPECT_EQ(post.url, kUploadUrl);
        const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(post.body).tryHashtable();
        ASSERT_TRUE(body);
        EXPECT_EQ(body->size(), 3u);
        EXPECT_EQ(body->getString("game"), kGame);
        names.push_back(body->getString("fileName"));
        const std::string expected = CR::HttpClientUploaderCommand::GenerateSignature(kSecret, kGame, names.back());
        std::string signature;
        for (const auto& [name, value] : post.headers)
            if (name == "x-vantrel-crash-signature") signature = value;
        EXPECT_EQ(signature, expected);
        EXPECT_NE(body->getString("content").find("IsShuttingDown"), std::string::npos);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{std::string(kIdOne) + ".json", std::string(kIdTwo) + ".json"}));
    EXPECT_EQ(maxInFlight.load(), 1);  // one after another
}

TEST_F(CrashAttachmentsTest, AfterCompositionACrashUploadsItsFileAtOnce) {
    Boot();
    Compose();
    engine::Debug::LogException(std::runtime_error("boom"));
    UploadsSettle();
    EXPECT_EQ(transport->requests().size(), 1u);
    EXPECT_TRUE(device.AttachmentFiles().empty());
}

TEST(CrashAttachmentSignature, SignsTheGameAndFileNameOnly) {
    EXPECT_EQ(CR::HttpClientUploaderCommand::GenerateSignature(kSecret, "my-game", "3f2b8c1e-0000-4000-8000-000000000001.json"),
              "b885c1362823f843bdf850e2bb31cc51935c04b921996759ce4696682b91b659");
    CR::HttpClientUploaderCommand one("a.json", "{}", {"g", "u", kSecret}), two("a.json", "{\"x\":1}", {"g", "u", kSecret});
    EXPECT_EQ(one.GenerateSignature("a.json"), two.GenerateSignature("a.json"));  // the body is not signed
}

// A damaged or planted file is removed by its own name and skipped; the pass goes on, and nothing
// outside the folder is touched whatever its "Id" says.
TEST_F(CrashAttachmentsTest, ADamagedOrPlantedFileIsRemovedByItsNameAndThePassGoesOn) {
    Boot();
    const std::filesystem::path outside = device.folder / "x";
    const std::filesystem::path outsideJson = device.folder / "x.json";
    CrashDevice::Write(outside, "keep me");
    CrashDevice::Write(outsideJson, "keep me too");
    const std::string good = R"({"Data":"{}","Id":")" + std::string(kIdOne) + R"("})";
    struct Planted {
        std::string name, text;
    };
    const std::vector<Planted> planted = {
        {"3f2b8c1e-0000-4000-8000-00000000000a.json", R"({"Data":"{}","Id":"../x"})"},
        {"3f2b8c1e-0000-4000-8000-00000000000b.json", R"({"Data":"{}","Id":"3f2b8c1e-0000-4000-8000-00000000000c"})"},
        {"3f2b8c1e-0000-4000-8000-00000000000d.json", "not json"},
        {"3f2b8c1e-0000-4000-8000-00000000000e.json", R"({"Data":5,"Id":"3f2b8c1e-0000-4000-8000-00000000000e"})"},
        {"notes.txt", "stray"},
        {std::string(kIdOne) + ".json", good},
    };
    for (const Planted& p : planted) CrashDevice::Write(device.AttachmentFolder() / p.name, p.text);
    Compose();
    UploadsSettle();
    ASSERT_EQ(transport->requests().size(), 1u);  // only the good one
    EXPECT_NE(transport->requests()[0].body.find(std::string(kIdOne) + ".json"), std::string::npos);
    EXPECT_TRUE(device.AttachmentFiles().empty());
    EXPECT_EQ(CrashDevice::Read(outside), "keep me");
    EXPECT_EQ(CrashDevice::Read(outsideJson), "keep me too");
}

TEST(CrashAttachmentStorage, DeletesByTheListedNameNeverByTheStoredId) {
    CrashDevice device;
    device.Start();
    auto folder = std::make_shared<CR::LocalStorageObjectFactory>(std::make_shared<VantrelModules::RuntimeTools::FileSystem>());
    folder->Initialize();
    CR::CrashAttachmentsStorage storage(folder);
    const std::filesystem::path outside = device.folder / "x.json";
    CrashDevice::Write(outside, "keep me");
    // An attachment that was never listed names its file by its Id only when that is an attachment id.
    storage.Delete(CR::CrashAttachment{"{}", "../x", {}});
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_THROW(storage.Store("{}", "../x"), std::invalid_argument);
    storage.Store("{}", kIdOne);
    ASSERT_EQ(storage.GetAll().size(), 1u);
    storage.Delete(storage.GetAll()[0]);
    EXPECT_TRUE(device.AttachmentFiles().empty());
}

}  // namespace

namespace {

TEST(CrashNativeBridge, ReachesThePlugInByClassNameAndFailsWithoutOne) {
    CrashDevice device;
    device.Start();
    device.prefs->SetInt("launches", 3);
    device.prefs->SetString("name", "a \"quoted\"\nline");
    CR::NativeBridgeAndroid bridge;
    EXPECT_EQ(bridge.GetPreferencesAsJson(), R"({"launches":3,"name":"a \"quoted\"\u000aline"})");
    bridge.ForceCrashNullPointer();
    bridge.ForceCrashNative();
    EXPECT_EQ(platform::android::CrashReportingPlugin::Current().forcedCrashes(),
              (std::vector<std::string>{"forceCrashNullPointer", "forceCrashNative"}));

    // A build without the plug-in: the preferences provider's data is the failure's text.
    platform::android::PluginManager::Current().Unregister(CR::NativeBridgeAndroid::PluginClassName);
    CR::CrashAttachmentDataProviderRegistry registry;
    registry.Register(std::make_shared<CR::PrefsAttachmentDataProvider>(CR::NativeBridgeFactory::CreateNativeBridge()));
    const auto parts = CR::CrashAttachmentsGenerator(std::make_shared<CR::CrashAttachmentDataProviderRegistry>(registry))
                           .SerializeAttachmentsInParts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].first, "Preferences");
    EXPECT_NE(parts[0].second.find("No crash-reporting plug-in"), std::string::npos) << parts[0].second;
    EXPECT_EQ(CR::NativeBridgeNull().GetPreferencesAsJson(), "{}");
}

}  // namespace
