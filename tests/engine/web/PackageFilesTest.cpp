// "jar:file://…!/…" addresses read the installed package's own files from its folder, never the
// transport, and never outside the package.
#include "engine/scene/Engine.h"
#include "engine/web/PackageFiles.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace engine {
namespace {

// Maps package addresses to paths on disk, then sends real web requests for them with a recording
// transport in place to show that it stays unused. StepUntilDone drives the engine's frames until
// a request is done or ten seconds have passed, and its result must be checked before the answer
// is read. The request test lays out its own package folder first, since the addresses are built
// from that folder's path.
bool StepUntilDone(Engine& engine, const AsyncOperation& op) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op.isDone() && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::yield();
    }
    return op.isDone();
}

TEST(PackageFiles, AddressesMapIntoThePackageFolderAndNeverOutOfIt) {
    struct Case {
        const char* url;
        std::optional<std::string> path;
    };
    // The folder "Package" goes between the part before "!" and the entry, and a slash before "!"
    // is not doubled. Refused are an entry ending in a slash, an address without "!", a ".." step
    // and one that lacks "jar:".
    const Case cases[] = {
        {"jar:file:///data/app.apk!/assets/marker", "/data/app.apk/Package/assets/marker"},
        {"jar:file:///data/!/assets/deep/file.txt", "/data/Package/assets/deep/file.txt"},
        {"jar:file:///data/app.apk!/assets/", std::nullopt},
        {"jar:file:///data/app.apk", std::nullopt},
        {"jar:file:///data!/assets/../../etc/passwd", std::nullopt},
        {"jar:file:///data!/..", std::nullopt},
        {"file:///data/app.apk!/assets/marker", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PackageFilePath(c.url), c.path) << c.url;
    // A name that only starts with dots is an ordinary entry.
    EXPECT_EQ(PackageFilePath("jar:file:///d!/assets/..marker"), "/d/Package/assets/..marker");
}

TEST(PackageFiles, AWebRequestReadsTheEntryWithoutTheTransport) {
    const std::filesystem::path dataPath = test_support::UniqueTestFolder("package");
    std::filesystem::create_directories(dataPath / "Package/assets");
    std::ofstream(dataPath / "Package/assets/marker", std::ios::binary) << "club";
    // Opening the stream is enough to create the file with no bytes.
    std::ofstream(dataPath / "Package/assets/empty", std::ios::binary);

    Engine engine;
    auto transport = std::make_shared<MemoryTransport>();
    engine.SetHttpTransport(transport);
    // The folder's path starts with a slash, which makes the third one after "file:".
    const std::string package = "jar:file://" + dataPath.string() + "!/assets/";
    struct Case {
        const char* entry;
        WebRequest::Result result;
        std::string text;
    };
    // An empty entry and a missing one both give empty text, so the result tells them apart. A
    // missing entry is a protocol error, while an address that climbs out is a connection error.
    for (const Case& c : {Case{"marker", WebRequest::Result::Success, "club"}, Case{"empty", WebRequest::Result::Success, ""},
                          Case{"missing", WebRequest::Result::ProtocolError, ""}, Case{"../../x", WebRequest::Result::ConnectionError, ""}}) {
        auto request = WebRequest::Get(package + c.entry)->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(engine, *request)) << c.entry;
        EXPECT_EQ(request->result(), c.result) << c.entry;
        EXPECT_EQ(request->text(), c.text) << c.entry;
    }
    EXPECT_TRUE(transport->requests().empty());
    std::filesystem::remove_all(dataPath);
}

}  // namespace
}  // namespace engine
