// The URL file cache against the loopback content host over real HTTP (https mapped to plain HTTP
// by the transport, the URLs keep "https"): names, events of each outcome, durability across
// restarts and killed writes, textures, and the URL prerequisite resolver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <typeindex>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/fibers/Fiber.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/Registry.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "peers/ContentPeer.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/content/RegisterContentTypes.h"
#include "services/content/prerequisites/PrerequisitesSystem.h"
#include "services/content/urlcache/UrlCaching.h"

namespace {

namespace U = VantrelModules::UrlCaching;
namespace P = VantrelModules::Prerequisites;
namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// Gives a real encoded picture, so a test can check both the byte count of the download and the
// size of the decoded texture.
std::string Png(int width, int height) {
    engine::Texture2D texture(width, height);
    const auto bytes = engine::ImageConversion::EncodeToPNG(texture);
    return {bytes.begin(), bytes.end()};
}

// The stream is a temporary that closes at the end of the statement, so the content is in the file
// when the function returns. An existing file is replaced, and binary mode keeps the bytes
// unchanged.
void WriteFile(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

class UrlCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CurlTransport::Options options;
        // The cacher refuses anything but https, while the loopback host speaks plain HTTP.
        // Without this mapping no download in these tests could succeed.
        options.mapHttpsToHttp = true;
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>(options));
        std::random_device random;
        // The random suffix keeps runs on the same machine out of each other's folders.
        folder = (fs::temp_directory_path() / ("url-cache-" + std::to_string(random()))).string();
        fs::create_directories(folder);
        // Set before Restart, because the cacher made there keeps its domain folder below this
        // path.
        eng.application().temporaryCachePath = folder;
        peer.Serve("/a.png", Png(2, 3));
        // A successful answer with no bytes, which the cacher must treat as a failed download.
        peer.Serve("/empty.png", "");
        peer.Serve("/photo.jpg", "\xFF\xD8\xFF\xE0 not decoded here");
        peer.Start(0);
        Restart();
    }
    void TearDown() override {
        peer.Stop();
        // With the error code overload, a folder that can't be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A new factory and cacher over the same folder, as the next start of the app makes them.
    void Restart() {
        // "offers" is the default domain, used when Create is called without a name. Files of the
        // earlier cacher stay on disk, since just the objects are replaced.
        factory = std::make_shared<U::UrlCacherFactory>(analytics, "offers");
        cacher = factory->Create();
    }

    // The requests run in real time, so the loop sleeps between steps instead of spinning. 20000
    // steps of at least 200 microseconds give a download four seconds or more before the test
    // fails. The fatal assertion leaves just this function, so the calling test goes on after it.
    static void Run(Fibers::Coroutine code) {
        Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(fiber.IsTerminated());
    }
    // Drives one caching call to its end and returns the flag it set. Errors come back as false,
    // with the details in the recorded events.
    bool Cache(const std::string& url) {
        Fibers::EnumeratorResult<bool> success;
        Run(cacher->Cache(url, success));
        return success;
    }
    // The host's URL with the scheme a device uses.
    std::string Url(const std::string& path) const { return "https" + peer.UrlOf(path).substr(4); }
    std::string Domain() const { return folder + "/offers"; }

    // As the first member, the engine is built before the cacher and destroyed after it.
    engine::Engine eng;
    peers::ContentPeer peer;
    std::string folder;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<U::UrlCacherFactory> factory;
    std::shared_ptr<U::IUrlCacher> cacher;
};

TEST(UrlCacheNames, TheNameIsTheMd5AndTheExtensionOfTheLastSegment) {
    struct Case {
        std::string url, extension;
    };
    // The extension runs from the last dot of the last segment and keeps the query: "a.png?v=1"
    // gives ".png?v=1". A dot in an earlier segment, as in "dir.d/file", does not count,
    // "x.tar.gz" gives just ".gz", and a closing dot gives nothing.
    const std::vector<Case> cases{
        {"https://h/a.png?v=1", ".png?v=1"},   {"https://h/a.png?v=2", ".png?v=2"}, {"https://h/dir.d/file", ""},
        {"https://h/pictures/x.tar.gz", ".gz"}, {"https://h/ends.", ""},            {"https://h/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U::GetFileExtension(c.url), c.extension) << c.url;
        const std::string name = U::CacheFileName(c.url);
        // 32 hexadecimal digits come first, so ".png?v=1" with its 8 characters makes a name of
        // 40.
        EXPECT_EQ(name.size(), 32 + c.extension.size()) << c.url;
        EXPECT_EQ(name.substr(32), c.extension);
        // The digits are upper case. The first character outside that set must be the dot at index
        // 32, or there is none when the extension is empty.
        EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), c.extension.empty() ? std::string::npos : 32u) << name;
    }
    // A changed query makes another name, so a new version of a picture is downloaded beside the
    // old one.
    EXPECT_NE(U::CacheFileName("https://h/a.png?v=1"), U::CacheFileName("https://h/a.png?v=2"));
    // Pins one exact name. If the naming changed, files cached by an earlier start would no longer
    // be found.
    EXPECT_EQ(U::CacheFileName("https://h/abc"), "697E2AF9A99891D7A3103FD9A1656A0B");
    // A character outside ASCII counts as "?".
    EXPECT_EQ(U::CacheFileName("https://h/caf\xC3\xA9"), U::CacheFileName("https://h/caf?"));
}

TEST(UrlCacheNames, OnlyAnHttpsSchemeIsAccepted) {
    struct Case {
        std::string url;
        bool valid;
    };
    // The scheme is compared without regard to case and needs both slashes. The word "https" in
    // the host or the path does not help, and an empty URL is refused.
    const std::vector<Case> cases{{"https://host/a.png", true}, {"HTTPS://host/a.png", true}, {"HtTpS://host/a.png", true},
                                  {"http://host/https.png", false}, {"http://https.host/a.png", false}, {"ftp://host/https", false},
                                  {"https:/host", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(U::IsValidUrl(c.url), c.valid) << c.url;
}

// The analytics module logs only events it has a definition for (anything else stops the logging
// fiber): each caching event is described with its name and columns.
TEST(UrlCacheEvents, EachEventHasADefinitionWithItsNameAndColumns) {
    core::reflection::ScopedRegistry scope;
    scope->UseAssembly("com.vantrel.content");
    VantrelModules::Analytics::RegisterAnalyticsEventsTypes(scope.Get());
    VantrelModules::Content::RegisterContentTypes(scope.Get());
    auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
    // Computed after both registrations, because the definitions come from the types that the
    // scanner finds.
    const VantrelModules::Analytics::EventDefinitions definitions(VantrelModules::Analytics::AnalyticsDatabase::Compute(*scanner), *scanner);
    struct Case {
        std::type_index type;
        std::string name;
        // A "!" after the name marks a required column and a "?" an optional one, so one string
        // compares both facts.
        Events columns;
    };
    const Case cases[] = {
        {typeid(U::UrlCachingStartedEvent), "urlCachingStarted", {"Url!", "Domain!"}},
        {typeid(U::UrlCachingCompletedEvent), "urlCachingCompleted", {"Url!", "Domain!", "CachedFileSize!"}},
        {typeid(U::UrlCachingWriteAllBytesStartedEvent), "urlCachingWriteAllBytesStarted", {"Url!", "Domain!"}},
        {typeid(U::UrlCachingWriteAllBytesCompletedEvent), "urlCachingWriteAllBytesCompleted", {"Url!", "Domain!"}},
        {typeid(U::UrlCachingErrorEvent), "urlCachingError", {"Url!", "Domain!", "errorName!", "errorMessage!", "exception?"}},
    };
    // Other parameters of a definition are filtered out by this list. A new caching column must be
    // added here as well, or the comparison will not notice it.
    const Events own{"Url", "Domain", "CachedFileSize", "errorName", "errorMessage", "exception"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& definition = definitions.GetEventDefinition(c.type);
        EXPECT_EQ(definition.EventAttribute.EventName, c.name);
        Events columns;
        for (const auto& param : definition.EventParams)
            if (std::find(own.begin(), own.end(), param.MemberName) != own.end()) columns.push_back(param.MemberName + (param.Required ? "!" : "?"));
        // The definition orders its columns by kind and name.
        std::sort(columns.begin(), columns.end());
        // A sorted copy, as the cases are const and are written in reading order. {"Url!",
        // "Domain!", "CachedFileSize!"} becomes CachedFileSize!, Domain!, Url!.
        Events expected = c.columns;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(columns, expected);
    }
}

TEST_F(UrlCacheTest, PathsCreateTheDomainFolderAndAnUnusedDomainListsNothing) {
    // The setup has already made a cacher, so creating one does not create its folder.
    EXPECT_FALSE(fs::exists(Domain()));
    // Listing a domain whose folder may not exist gives an empty list instead of an error.
    EXPECT_TRUE(factory->Create("never-used")->GetAllCached().empty());
    // Asking for the path also creates the folder, so a caller can write to the returned path
    // directly.
    EXPECT_EQ(cacher->GetCachePath(Url("/a.png")), Domain() + "/" + U::CacheFileName(Url("/a.png")));
    EXPECT_TRUE(fs::is_directory(Domain()));
    fs::remove_all(Domain());
    // The folder was removed behind the cacher's back. The query answers false and puts the folder
    // back.
    EXPECT_FALSE(cacher->IsCached(Url("/a.png")));
    EXPECT_TRUE(fs::is_directory(Domain()));
    EXPECT_TRUE(cacher->GetAllCached().empty());
}

TEST_F(UrlCacheTest, ADomainContainingTheTemporaryCachePathIsRefused) {
    // A domain is a folder name below the temporary cache path. Passing a full path that already
    // contains it is a caller's mistake and raises at creation.
    EXPECT_THROW(factory->Create(folder + "/inner"), std::invalid_argument);
}

TEST_F(UrlCacheTest, AFreshDownloadIsReportedInOrderAndACachedOneNeitherReportsNorFetches) {
    ASSERT_TRUE(Cache(Url("/a.png")));
    // The completed event tells that the download is done and comes before the write starts. A
    // file is on disk only once the last of the four has been logged.
    EXPECT_EQ(analytics->Names(), (Events{"urlCachingStarted", "urlCachingCompleted", "urlCachingWriteAllBytesStarted",
                                          "urlCachingWriteAllBytesCompleted"}));
    for (const auto& event : analytics->events) {
        EXPECT_EQ(event.Param("Url"), Url("/a.png")) << event.EventName;
        EXPECT_EQ(event.Param("Domain"), "offers") << event.EventName;
    }
    // The size is that of the downloaded bytes, recorded as text.
    EXPECT_EQ(analytics->events[1].Param("CachedFileSize"), std::to_string(Png(2, 3).size()));
    EXPECT_EQ(cacher->GetAllCached(), (std::vector<std::string>{cacher->GetCachePath(Url("/a.png"))}));

    // Cleared so that the second call's silence can be checked apart from the first call's events.
    analytics->events.clear();
    ASSERT_TRUE(Cache(Url("/a.png")));
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(peer.Hits("/a.png"), 1);

    // Durability: the next start finds it without a request.
    Restart();
    EXPECT_TRUE(cacher->IsCached(Url("/a.png")));
    ASSERT_TRUE(Cache(Url("/a.png")));
    // Still one request after the restart: the file on disk is what counts, not anything held in
    // memory.
    EXPECT_EQ(peer.Hits("/a.png"), 1);
    cacher->Delete(cacher->GetCachePath(Url("/a.png")));
    EXPECT_FALSE(cacher->IsCached(Url("/a.png")));
    cacher->Delete(cacher->GetCachePath(Url("/a.png")));  // a missing file is no error
}

TEST_F(UrlCacheTest, EachFailureLogsOneErrorLeavesSuccessFalseAndRaisesNothing) {
    peer.Serve("/broken.png", Png(1, 1));
    peers::ContentScript answer500;
    answer500.httpStatus = 500;
    peer.Script("/broken.png", answer500);
    // The file's name taken by a folder: the write's rename fails.
    const std::string blocked = Url("/a.png");
    // A folder now stands where the file should go, so the download succeeds and just the final
    // step of the write can fail.
    fs::create_directories(cacher->GetCachePath(blocked));

    struct Case {
        std::string url;
        // The start of the message is enough. Where it is empty, the wording is left open and the
        // message must merely not be empty.
        std::string errorName, errorMessageStart;
        bool withException;
        Events events;
        // Requests that the host has seen for this path by the end of the case.
        int hitsAfter;
    };
    // The plain http URL is refused before anything starts, so it logs no started event and makes
    // no request. A missing file, a 500 and an empty body fail after one request. The blocked
    // write gets as far as the completed download and is the one case that carries an exception.
    const std::vector<Case> cases{
        {"http" + peer.UrlOf("/https.png").substr(4), "IsValidUrl error", "URL not using HTTPS!", false, {"urlCachingError"}, 0},
        {Url("/missing.png"), "WWW Request error", "", false, {"urlCachingStarted", "urlCachingError"}, 1},
        {Url("/broken.png"), "WWW Request error", "", false, {"urlCachingStarted", "urlCachingError"}, 1},
        {Url("/empty.png"), "WWW Request error", "File is null", false, {"urlCachingStarted", "urlCachingError"}, 1},
        {blocked, "WriteAllBytes error", "Failed to write file to disk", true,
         {"urlCachingStarted", "urlCachingCompleted", "urlCachingWriteAllBytesStarted", "urlCachingError"}, 1},
    };
    for (const Case& c : cases) {
        analytics->events.clear();
        EXPECT_FALSE(Cache(c.url)) << c.url;
        // Fatal, because the next line takes the last event and needs the list to have one.
        ASSERT_EQ(analytics->Names(), c.events) << c.url;
        const auto& error = analytics->events.back();
        EXPECT_EQ(error.Param("errorName"), c.errorName) << c.url;
        const std::string message = error.Param("errorMessage").value_or("");
        EXPECT_FALSE(message.empty()) << c.url;
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test. An empty prefix matches any message.
        EXPECT_EQ(message.rfind(c.errorMessageStart, 0), 0u) << c.url << ": " << message;
        EXPECT_EQ(error.Param("exception").has_value(), c.withException) << c.url;
        EXPECT_EQ(error.Param("Domain"), "offers");
        // For the blocked URL something does exist at the cache path, but a folder does not count
        // as a cached file.
        EXPECT_FALSE(cacher->IsCached(c.url)) << c.url;
        // Searching from index 8 skips the two slashes after the scheme, so the slash found is the
        // one that begins the path.
        const std::string path = c.url.substr(c.url.find('/', 8));
        EXPECT_EQ(peer.Hits(path), c.hitsAfter) << c.url;
    }
}

TEST_F(UrlCacheTest, ADownloadResetHalfwayLeavesNoFileAndIsFetchedAgain) {
    const std::string big(64 * 1024, 'x');
    peer.Serve("/big.bin", big);
    peers::ContentScript resetOnce;
    // The connection breaks after 32768 of the 65536 bytes.
    resetOnce.resetAfter = big.size() / 2;
    // The script applies to one request, so the retry below is served in full.
    resetOnce.times = 1;
    peer.Script("/big.bin", resetOnce);
    EXPECT_FALSE(Cache(Url("/big.bin")));
    EXPECT_EQ(analytics->Names().back(), "urlCachingError");
    EXPECT_FALSE(cacher->IsCached(Url("/big.bin")));
    // The half that did arrive is not listed, so a partial download can't be taken for a cached
    // file.
    EXPECT_TRUE(cacher->GetAllCached().empty());

    EXPECT_TRUE(Cache(Url("/big.bin")));
    EXPECT_EQ(peer.Hits("/big.bin"), 2);
    // The second attempt starts over and stores the full length, with nothing left from the first.
    EXPECT_EQ(fs::file_size(cacher->GetCachePath(Url("/big.bin"))), big.size());
}

TEST_F(UrlCacheTest, AWriteKilledBeforeItsRenameIsNeverSeenAndGoesAtTheNextStart) {
    const std::string path = cacher->GetCachePath(Url("/a.png"));
    // Imitates a write that died under its temporary name, before the rename that would have given
    // the file its final one.
    const std::string leftover = path + ".tmp4242-0";
    WriteFile(leftover, "half a pic");
    EXPECT_FALSE(cacher->IsCached(Url("/a.png")));
    // The leftover lies in the domain folder, yet the listing leaves it out.
    EXPECT_TRUE(cacher->GetAllCached().empty());
    Restart();
    // Making the factory and cacher again removes the leftover, so killed writes do not pile up
    // over many starts.
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(Cache(Url("/a.png")));
    EXPECT_EQ(cacher->GetAllCached(), (std::vector<std::string>{path}));
}

TEST_F(UrlCacheTest, TexturesAreDecodedFromTheCacheOrStayOneByOne) {
    ASSERT_TRUE(Cache(Url("/a.png")));
    ASSERT_TRUE(Cache(Url("/photo.jpg")));
    // Written straight to the cache path, so the cacher finds a file there that can't be decoded.
    WriteFile(cacher->GetCachePath(Url("/junk.png")), "not a picture");
    struct Case {
        std::string url;
        int width, height;
    };
    // Just the PNG gets its real size of 2 by 3. The JPEG, the junk and the file that does not
    // exist all give a 1 by 1 texture, so a caller gets a texture and not null, and can tell
    // failure by the size alone.
    const std::vector<Case> cases{{Url("/a.png"), 2, 3}, {Url("/photo.jpg"), 1, 1}, {Url("/junk.png"), 1, 1}, {Url("/none.png"), 1, 1}};
    std::shared_ptr<engine::Texture2D> previous;
    for (const Case& c : cases) {
        const auto texture = cacher->LoadTextureFromCache(c.url);
        ASSERT_TRUE(texture) << c.url;
        EXPECT_EQ(texture->width(), c.width) << c.url;
        EXPECT_EQ(texture->height(), c.height) << c.url;
        // The previous texture is still held here, so a new one can't reuse its address and the
        // pointers can be compared.
        EXPECT_NE(texture, previous) << "every call makes a new texture";
        previous = texture;
    }
}

// A picture loaded again is the file as it is now: one rewritten in place, or deleted and cached
// anew, is read afresh, and each load is a texture of its own.
TEST_F(UrlCacheTest, ATextureLoadedAgainIsTheFileAsItIsNow) {
    ASSERT_TRUE(Cache(Url("/a.png")));
    const std::string path = cacher->GetCachePath(Url("/a.png"));
    const auto first = cacher->LoadTextureFromCache(Url("/a.png"));
    const auto second = cacher->LoadTextureFromCache(Url("/a.png"));
    ASSERT_EQ(second->width(), 2);
    EXPECT_EQ(second->pixels(), first->pixels());
    // Changes the loaded copy and then loads again. If loads shared their pixels, the changed
    // colour would show up in the next one.
    first->SetPixel(0, 0, engine::Color32(1, 2, 3, 4));
    EXPECT_NE(cacher->LoadTextureFromCache(Url("/a.png"))->GetPixel(0, 0), engine::Color32(1, 2, 3, 4));

    // Overwrites the file without telling the cacher. The width must go from 2 to 4, which a
    // picture remembered from an earlier load would not give.
    WriteFile(path, Png(4, 1));
    EXPECT_EQ(cacher->LoadTextureFromCache(Url("/a.png"))->width(), 4);
    // After a good load, a file that no longer decodes must give the 1 by 1 texture and not the
    // last good picture.
    WriteFile(path, "not a picture");
    EXPECT_EQ(cacher->LoadTextureFromCache(Url("/a.png"))->width(), 1);
    cacher->Delete(path);
    EXPECT_EQ(cacher->LoadTextureFromCache(Url("/a.png"))->width(), 1);
    ASSERT_TRUE(Cache(Url("/a.png")));
    // The file was downloaded again as the 2 by 3 original, so the height is 3 and not the 1 of
    // the rewritten or missing picture.
    EXPECT_EQ(cacher->LoadTextureFromCache(Url("/a.png"))->height(), 3);
}

TEST_F(UrlCacheTest, TheFactoryWithoutADomainReportsAndGivesNoCacher) {
    U::UrlCacherFactory noDomain(analytics);
    // Without a default domain, Create with no name returns null, so the caller must check it. The
    // mistake is reported as an event instead of an exception, and naming a domain still works.
    EXPECT_EQ(noDomain.Create(), nullptr);
    ASSERT_EQ(analytics->Names(), (Events{"clientError"}));
    EXPECT_EQ(analytics->events[0].Param("errorName"), "UrlCacherFactoryNoDomain");
    EXPECT_FALSE(analytics->events[0].Param("stackTrace").value_or("").empty());
    EXPECT_NE(noDomain.Create("x"), nullptr);
    EXPECT_NE(noDomain.Create("x"), noDomain.Create("x")) << "every call makes a new cacher";
}

TEST_F(UrlCacheTest, UrlPrerequisitesCacheUnderThePrerequisitesDomainWithProgress) {
    auto prerequisites = P::PrerequisitesSystemBuilder().BuildSystem()->prerequisites;
    const auto system = U::UrlCachingSystemBuilder(analytics, prerequisites).BuildSystem();
    // The system's own factory has no default domain either, so its users must name one.
    EXPECT_EQ(system->urlCacherFactory->Create(), nullptr);
    // Removes what the call above may have logged, so that the first event checked at the end
    // belongs to the walk.
    analytics->events.clear();

    const P::PrerequisiteList wanted{std::make_shared<U::UrlCacherPrerequisite>(Url("/a.png")),
                                     std::make_shared<U::UrlCacherPrerequisite>(Url("/missing.png"))};
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved(wanted));
    // Neither URL has been tried, so both count 0.
    EXPECT_EQ(prerequisites->GetProgressForPrerequisites(wanted), 0.0f);
    Run(prerequisites->ResolvePrerequisites(wanted));
    EXPECT_TRUE(prerequisites->ArePrerequisitesResolved({wanted[0]}));
    // One missing download is enough to make the whole list unresolved, though its first item is
    // cached.
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved(wanted));
    EXPECT_EQ(prerequisites->GetProgressForPrerequisites(wanted), 1.0f) << "a failed download still reports 1";
    // The resolver's files go to a domain of their own, apart from the "offers" domain that the
    // fixture's cacher uses.
    EXPECT_TRUE(fs::exists(folder + "/prerequisites/" + U::CacheFileName(Url("/a.png"))));
    EXPECT_EQ(analytics->events.front().Param("Domain"), "prerequisites");
}

TEST_F(UrlCacheTest, TheResolverReportsZeroThenOneAndNothingForAnEmptyIdentifier) {
    // Called directly, without the prerequisites walk, so the reports seen are the resolver's own.
    U::UrlCachingPrerequisiteResolver resolver(cacher);
    std::vector<float> reported;
    const auto record = [&reported](float value) { reported.push_back(value); };
    const auto empty = std::make_shared<U::UrlCacherPrerequisite>("");
    EXPECT_FALSE(resolver.IsResolved(empty));
    // An empty identifier ends without progress, events or a request, and it does not count as
    // resolved either.
    Run(resolver.Resolve(empty, record, {}));
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(analytics->events.empty());

    for (const std::string path : {"/missing.png", "/a.png"}) {
        reported.clear();
        Fibers::EnumeratorResult<bool> result;
        Run(resolver.Resolve(std::make_shared<U::UrlCacherPrerequisite>(Url(path)), record, result));
        // There are no values in between, and a failed download closes with 1 just as a good one
        // does. The result alone tells them apart.
        EXPECT_EQ(reported, (std::vector<float>{0.0f, 1.0f})) << path;
        EXPECT_EQ(result.value(), path == "/a.png") << path;
    }
}

}  // namespace
