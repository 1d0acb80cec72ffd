// Headless, end to end over real HTTP: a run crashes inside a fiber, the next run knows it and
// its composition posts the stored attachment to the loopback service, which verifies it, keeps it
// and serves it at the address the crashed run gave the SDK.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "engine/web/WebRequest.h"
#include "peers/CrashAttachmentPeer.h"
#include "runtime/json/MiniJSON.h"
#include "tests/services/diagnostics/crash/CrashDevice.h"

using namespace crash_test;
namespace JSON = VantrelModules::JSON;

namespace {

std::shared_ptr<CR::CrashReportingInitializationData> Settings(const peers::CrashAttachmentPeer& peer, const std::string& secret) {
    return std::make_shared<CR::CrashReportingInitializationData>(CR::CrashReportingInitializationData{kGame, peer.UploadUrl(), secret});
}

CR::PreBootOptions OverPeer(const peers::CrashAttachmentPeer& peer) {
    CR::PreBootOptions options;
    options.fileHostBaseUrl = peer.FileHostBaseUrl();
    return options;
}

engine::HttpResponse Fetch(const std::string& url) {
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 10;
    std::atomic<bool> aborted{false};
    return engine::CurlTransport().Send(request, aborted);
}

TEST(CrashEndToEnd, ACrashedRunIsKnownNextRunAndItsAttachmentReachesTheService) {
    peers::CrashAttachmentPeer peer(kSecret);
    peer.Start(0);
    CrashDevice device;

    // 1. A run throws inside a fiber.
    device.StartWithCrashReporting(PassThroughTexts(), OverPeer(peer));
    Fibers::Fiber fiber;
    auto failing = []() -> Fibers::Coroutine {
        co_yield nullptr;
        throw std::runtime_error("null board tile");
    };
    fiber.Start(failing());
    device.running->Step();
    EXPECT_TRUE(device.Slots().repository->Container().DidCrashInCurrentSession);
    const std::vector<std::string> files = device.AttachmentFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string url = device.Sdk().sessionProperties().at("CRASH_ATTACHMENT_URL");
    EXPECT_EQ(url, peer.FileHostBaseUrl() + kGame + "/crash-attachments/production/" + files[0]);
    const std::string stored = CrashDevice::Read(device.AttachmentFolder() / files[0]);
    ASSERT_TRUE(device.Alert().Press(0));
    device.running->Step();
    EXPECT_TRUE(device.running->quitRequested());
    EXPECT_EQ(peer.PostsReceived(), 0);

    // 2. The next run over the same folders.
    auto reporter = device.StartWithCrashReporting(PassThroughTexts(), OverPeer(peer));
    EXPECT_TRUE(reporter->DidCrashInLastSession());

    // 3. Its composition posts the file; the service keeps it and serves it; the device copy goes.
    CR::CrashReportingSystemBuilder(nullptr, nullptr, Settings(peer, kSecret)).Build();
    ASSERT_TRUE(device.StepUntil([&] { return device.AttachmentFiles().empty(); }));
    EXPECT_EQ(peer.PostsReceived(), 1);
    const std::string data = JSON::MiniJSON::jsonDecode(stored).tryHashtable()->getString("Data");
    EXPECT_EQ(peer.File(kGame, files[0]), data);
    const engine::HttpResponse served = Fetch(url);
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, data);
}

TEST(CrashEndToEnd, AFileTheServiceRefusesStaysForTheNextStart) {
    peers::CrashAttachmentPeer peer(kSecret);
    peer.Start(0);
    CrashDevice device;
    device.StartWithCrashReporting(PassThroughTexts(), OverPeer(peer));
    engine::Debug::LogException(std::runtime_error("boom"));
    ASSERT_EQ(device.AttachmentFiles().size(), 1u);

    // Signed with another secret: 401, kept on the device.
    device.StartWithCrashReporting(PassThroughTexts(), OverPeer(peer));
    CR::CrashReportingSystemBuilder(nullptr, nullptr, Settings(peer, "ffffffff-89ab-cdef-0123-456789abcdef")).Build();
    ASSERT_TRUE(device.StepUntil([&] { return !device.Slots().uploading->Uploading(); }));
    EXPECT_EQ(peer.PostsRefused(), 1);
    EXPECT_EQ(device.AttachmentFiles().size(), 1u);
}

}  // namespace
