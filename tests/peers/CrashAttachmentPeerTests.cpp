// The crash-attachment service's loopback stand-in: it keeps signed posts, refuses bad signatures
// and bodies, answers as steered, serves what it keeps, and keeps it in a folder across restarts.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>

#include <unistd.h>

#include "engine/web/WebRequest.h"
#include "peers/CrashAttachmentPeer.h"

namespace {

// Uploads small JSON files to a CrashAttachmentPeer over real HTTP and checks the status, the
// peer's counters and the files it holds. Send makes one blocking request, Body writes the
// upload's JSON, and Upload joins them with the signature the peer expects for that secret, game
// and file name. Stored files are read back in two ways, directly through File and by a GET from
// the file host URL.
constexpr const char* kSecret = "01234567-89ab-cdef-0123-456789abcdef";

engine::HttpResponse Send(const std::string& method, const std::string& url, const std::string& body = {},
                          const std::string& signature = {}) {
    engine::HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    request.timeoutSeconds = 10;
    request.headers.emplace_back("Content-Type", "application/json");
    // An empty signature leaves the header out altogether, which is how the refusal test sends an
    // unsigned post.
    if (!signature.empty()) request.headers.emplace_back("x-vantrel-crash-signature", signature);
    std::atomic<bool> aborted{false};
    return engine::CurlTransport().Send(request, aborted);
}

std::string Body(const std::string& game, const std::string& fileName, const std::string& content) {
    // The arguments are spliced in without escaping, so they must hold no quotes or backslashes if
    // the result is to be valid JSON.
    return R"({"game":")" + game + R"(","fileName":")" + fileName + R"(","content":")" + content + R"("})";
}

// The secret affects only the signature; the signature is computed from the game and file name,
// and the content is not passed to it.
engine::HttpResponse Upload(const peers::CrashAttachmentPeer& peer, const std::string& fileName, const std::string& secret = kSecret) {
    return Send("POST", peer.UploadUrl(), Body("my-game", fileName, "{}"),
                peers::CrashAttachmentPeer::ExpectedSignature(secret, "my-game", fileName));
}

TEST(CrashAttachmentPeer, KeepsSignedPostsAndServesThemAtTheirDownloadUrl) {
    peers::CrashAttachmentPeer peer(kSecret);
    peer.Start(0);
    EXPECT_EQ(Upload(peer, "a.json").status, 200);
    EXPECT_EQ(peer.File("my-game", "a.json"), "{}");
    // The download path is the game, a fixed middle part and the file name; a name never uploaded
    // gives 404.
    const engine::HttpResponse served = Send("GET", peer.FileHostBaseUrl() + "my-game/crash-attachments/production/a.json");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, "{}");
    EXPECT_EQ(Send("GET", peer.FileHostBaseUrl() + "my-game/crash-attachments/production/b.json").status, 404);
}

TEST(CrashAttachmentPeer, RefusesBadSignaturesAndBodies) {
    peers::CrashAttachmentPeer peer(kSecret);
    peer.Start(0);
    struct Case {
        std::string body, signature;
        long status;
    };
    // This signature is correct for a.json, so the case with a body that is not JSON is refused
    // for the body, with 400. The "../a.json" case likewise carries a signature made for its own
    // name, so it is the name that is refused.
    const std::string good = peers::CrashAttachmentPeer::ExpectedSignature(kSecret, "my-game", "a.json");
    for (const Case& c : {
             Case{Body("my-game", "a.json", "{}"), std::string(64, '0'), 401},
             Case{Body("my-game", "a.json", "{}"), good.substr(0, 63), 401},
             Case{Body("my-game", "a.json", "{}"), "", 401},
             Case{"not json", good, 400},
             Case{Body("my-game", "../a.json", "{}"), peers::CrashAttachmentPeer::ExpectedSignature(kSecret, "my-game", "../a.json"), 400},
         }) {
        EXPECT_EQ(Send("POST", peer.UploadUrl(), c.body, c.signature).status, c.status) << c.body;
    }
    EXPECT_EQ(peer.PostsRefused(), 5);
    EXPECT_FALSE(peer.File("my-game", "a.json"));
}

TEST(CrashAttachmentPeer, AnswersAsSteeredAndKeepsNothingThen) {
    peers::CrashAttachmentPeer peer(kSecret);
    peer.Start(0);
    peer.SetSteer(peers::CrashAttachmentPeer::Steer::ServerError);
    EXPECT_EQ(Upload(peer, "a.json").status, 500);
    peer.SetSteer(peers::CrashAttachmentPeer::Steer::Reset);
    EXPECT_FALSE(Upload(peer, "a.json").transportError.empty());
    peer.SetSteer(peers::CrashAttachmentPeer::Steer::Stall);
    // The upload blocks until the peer answers, so it runs on another thread while this one
    // releases it. Still waiting after 200 ms shows that the post is held, well within the
    // ten-second request limit.
    auto stalled = std::async(std::launch::async, [&] { return Upload(peer, "a.json"); });
    EXPECT_EQ(stalled.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    peer.ReleaseStalled();
    // A released post is answered with 503 and not stored, as the next check confirms.
    EXPECT_EQ(stalled.get().status, 503);
    EXPECT_FALSE(peer.File("my-game", "a.json"));
    peer.SetSteer(peers::CrashAttachmentPeer::Steer::Accept);
    EXPECT_EQ(Upload(peer, "a.json").status, 200);
}

TEST(CrashAttachmentPeer, KeepsFilesInAFolderAcrossRestarts) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("crash-peer-" + std::to_string(::getpid()));
    // Files left by an earlier run under the same process id would otherwise count as kept.
    std::filesystem::remove_all(folder);
    {
        // The first peer is gone before the second starts, so what the second serves can only come
        // from the folder.
        peers::CrashAttachmentPeer peer(kSecret, folder.string());
        peer.Start(0);
        ASSERT_EQ(Upload(peer, "a.json").status, 200);
    }
    peers::CrashAttachmentPeer again(kSecret, folder.string());
    again.Start(0);
    EXPECT_EQ(again.File("my-game", "a.json"), "{}");
    EXPECT_EQ(Send("GET", again.FileHostBaseUrl() + "my-game/crash-attachments/production/a.json").body, "{}");
    std::filesystem::remove_all(folder);
}

}  // namespace
