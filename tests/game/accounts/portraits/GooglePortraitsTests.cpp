// The Google portraits: the signed-in player's own picture downloaded once into its cache domain,
// the built-in portrait by id for anybody else or when no picture can be had, and a widget that goes
// away while its picture downloads.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/accounts/portraits/GooglePortraits.h"
#include "runtime/util/random/RandomHelper.h"
#include "services/accounts/api/RecordingAccount.h"

namespace {

namespace GP = VantrelModules::GooglePortraits;
namespace GS = VantrelModules::GoogleSynchronization;
using VantrelModules::PuzzleCloud::IUserImageWidget;
using VantrelModules::Random::RandomHelper;

// Runs the provider that GooglePortraitsSystemBuilder registers for "google" against a fake
// facade, a recording account and a fake picture cache. Update steps one provider fiber by hand
// while a RecordingWidget notes each call it gets. The result is then read from three places: the
// order of the widget's calls, the identity or width of the last texture, and the downloads and
// loads the cacher counted. The fakes are shared with the provider, so changing their public
// fields after the build changes what it sees on the next update.
constexpr const char* kPicture = "https://pictures.example/me.png";

class FakeFacade final : public GS::IGoogleSynchronizationFacade {
public:
    GS::GoogleUserPtr user;
    GS::GoogleUserPtr GetCurrentGoogleUser() override { return user; }
};

// Downloads take `downloadFrames` frames and store what `serves` holds for the address (nothing
// cached when it holds nothing); textures are as wide as the stored "file" says.
class FakeCacher final : public VantrelModules::UrlCaching::IUrlCacher {
public:
    std::map<std::string, int> serves;
    std::map<std::string, int> files;
    std::vector<std::string> downloads;
    int downloadFrames = 0;
    Fibers::Coroutine Cache(std::string url, Fibers::EnumeratorResult<bool> success) override {
        if (!files.contains(url)) {
            // Noted before the outcome is known, so a failed download is listed too, and an
            // address already in `files` adds nothing.
            downloads.push_back(url);
            // Each yield hands back one frame, which lets a test act in the middle of a download.
            // With 0 frames the loop does not yield at all.
            for (int i = 0; i < downloadFrames; ++i) co_yield nullptr;
            if (serves.contains(url)) files[url] = serves[url];
        }
        success.Set(files.contains(url));
    }
    std::string GetCachePath(const std::string& url) override { return "GooglePortraits/" + url; }
    bool IsCached(const std::string& url) override { return files.contains(url); }
    void Delete(const std::string&) override {}
    std::vector<std::string> GetAllCached() override { return {}; }
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string& url) override {
        ++loads;
        // The stored number is the width and height of the texture. An address without a file
        // gives a 1x1 texture, the same size that the undecodable file in the case table stands
        // for.
        const int size = files.contains(url) ? files[url] : 1;
        return std::make_shared<engine::Texture2D>(size, size);
    }
    int loads = 0;
};

class FakeCacherFactory final : public VantrelModules::UrlCaching::IUrlCacherFactory {
public:
    explicit FakeCacherFactory(std::shared_ptr<FakeCacher> cacher) : cacher(std::move(cacher)) {}
    // Without a domain no cacher is handed out, so only a request that names one gets the shared
    // fake.
    std::shared_ptr<VantrelModules::UrlCaching::IUrlCacher> Create() override { return nullptr; }
    std::shared_ptr<VantrelModules::UrlCaching::IUrlCacher> Create(const std::string& domain) override {
        domains.push_back(domain);
        return cacher;
    }
    std::shared_ptr<FakeCacher> cacher;
    std::vector<std::string> domains;
};

// A widget on a scene object, recording what it is told.
class RecordingWidget final : public engine::Behaviour, public IUserImageWidget {
public:
    void ShowTexture(std::shared_ptr<engine::Texture> texture) override {
        Record("texture");
        last = std::move(texture);
    }
    void ShowLoading() override { Record("loading"); }
    void ShowDefault() override { Record("default"); }
    // The copy in alsoTo is what a test can still read once the widget is destroyed and `shown`
    // has gone with it.
    void Record(const char* what) {
        shown.push_back(what);
        if (alsoTo) alsoTo->push_back(what);
    }
    std::vector<std::string> shown;
    // Outlives the widget.
    std::vector<std::string>* alsoTo = nullptr;
    std::shared_ptr<engine::Texture> last;
};

VantrelModules::AccountModule::ExternalUser Me() {
    VantrelModules::AccountModule::ExternalUser me;
    me.Id = "me";
    me.AccountType = "google";
    return me;
}

class GooglePortraitsTest : public ::testing::Test {
protected:
    GooglePortraitsTest() {
        // The built-in portraits are 10 to 14 wide, so none can be mistaken for the downloaded
        // picture of 96 or the undecodable one of 1.
        for (int i = 0; i < 5; ++i) portraits.push_back(std::make_shared<engine::Texture2D>(10 + i, 10 + i));
        RandomHelper::SetPortraitList(portraits);
        account->externalUser = Me();
        facade->user = std::make_shared<GS::GoogleUser>();
        facade->user->PictureUrl = kPicture;
        cacher->serves[kPicture] = 96;
        GP::GooglePortraitsSystemBuilder(registry, factory, account, facade).Build();
        provider = registry->GetProvider("google");
    }
    // The portrait list is static and would outlast the fixture, so it is emptied for whatever
    // test runs next.
    ~GooglePortraitsTest() override { RandomHelper::SetPortraitList({}); }

    // The widget belongs to its scene object, so the reference is good only until that object is
    // destroyed.
    RecordingWidget& NewWidget() { return *eng.CreateGameObject("Portrait")->AddComponent<RecordingWidget>(); }
    // Runs the provider for the widget until its picture is in; the fiber is returned unfinished
    // when `frames` runs out first.
    std::unique_ptr<Fibers::Fiber> Update(const std::string& id, IUserImageWidget& widget, int frames = 20) {
        auto fiber = std::make_unique<Fibers::Fiber>(provider->UpdateUserImage(id, widget), Fibers::FiberBucket::Manual);
        // Step returns false once the fiber has finished. The limit keeps a provider that never
        // ends from hanging the test, and with `frames` at 1 exactly one step is made.
        for (int i = 0; i < frames && fiber->Step(); ++i) {
        }
        return fiber;
    }
    bool IsPortrait(const std::shared_ptr<engine::Texture>& texture) const {
        // Compares pointers, not sizes: the texture must be one of the very objects given to
        // RandomHelper.
        return std::find(portraits.begin(), portraits.end(), texture) != portraits.end();
    }

    // Declared first, so the engine is destroyed after the provider and the fakes.
    engine::Engine eng;
    std::vector<std::shared_ptr<engine::Texture>> portraits;
    std::shared_ptr<VantrelModules::AccountModule::RecordingAccount> account = std::make_shared<VantrelModules::AccountModule::RecordingAccount>();
    std::shared_ptr<FakeFacade> facade = std::make_shared<FakeFacade>();
    std::shared_ptr<FakeCacher> cacher = std::make_shared<FakeCacher>();
    std::shared_ptr<FakeCacherFactory> factory = std::make_shared<FakeCacherFactory>(cacher);
    std::shared_ptr<VantrelModules::PuzzleCloud::UserImageProviderRegistry> registry =
        std::make_shared<VantrelModules::PuzzleCloud::UserImageProviderRegistry>();
    std::shared_ptr<VantrelModules::PuzzleCloud::IUserImageProvider> provider;
};

TEST_F(GooglePortraitsTest, TheProviderServesGoogleAndKeepsItsPicturesInTheirOwnDomain) {
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->Type(), "google");
    // The whole list is compared, so the build asks for exactly one cacher.
    EXPECT_EQ(factory->domains, std::vector<std::string>{"GooglePortraits"});
}

TEST_F(GooglePortraitsTest, ThePlayersOwnPictureIsDownloadedOnceAndThenLoadedFromTheCache) {
    RecordingWidget& first = NewWidget();
    Update("me", first);
    EXPECT_EQ(first.shown, (std::vector<std::string>{"loading", "texture"}));
    ASSERT_TRUE(first.last);
    EXPECT_EQ(first.last->width(), 96);
    RecordingWidget& second = NewWidget();
    Update("me", second);
    EXPECT_EQ(second.last->width(), 96);
    EXPECT_EQ(cacher->downloads, std::vector<std::string>{kPicture});
    // Both updates load from the cache, the first one straight after its download; only the
    // download is saved the second time.
    EXPECT_EQ(cacher->loads, 2);
}

TEST_F(GooglePortraitsTest, WithoutAPictureOfTheirOwnAUserGetsTheSameBuiltInPortraitEveryTime) {
    // Each case spoils one condition for showing the player's own picture. `downloads` tells
    // whether the provider should get as far as trying a download: it should not when the id, the
    // user or the address already rules the picture out.
    struct Case {
        const char* what;
        std::string id;
        std::function<void()> arrange;
        bool downloads;
    } cases[] = {
        {"a friend's id", "friend", [] {}, false},
        {"an id differing only in case", "ME", [] {}, false},
        {"no stored Google user", "me", [this] { facade->user = nullptr; }, false},
        {"no picture address", "me", [this] { facade->user->PictureUrl.reset(); }, false},
        {"nobody signed in", "me", [this] { account->externalUser.reset(); }, false},
        {"the download fails", "me", [this] { cacher->serves.clear(); }, true},
        {"the file does not decode", "me", [this] { cacher->serves[kPicture] = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All the fakes are put back before `arrange` runs, because earlier cases leave their
        // changes behind. The case without a picture address also dereferences facade->user, which
        // the case before it set to null.
        facade->user = std::make_shared<GS::GoogleUser>();
        facade->user->PictureUrl = kPicture;
        account->externalUser = Me();
        cacher->serves = {{kPicture, 96}};
        // A picture kept from an earlier case would count as cached, and the download that is
        // expected would not be made.
        cacher->files.clear();
        cacher->downloads.clear();
        c.arrange();
        RecordingWidget& once = NewWidget();
        Update(c.id, once);
        RecordingWidget& again = NewWidget();
        Update(c.id, again);
        EXPECT_EQ(once.shown, (std::vector<std::string>{"loading", "texture"}));
        // For the undecodable file this shows that the 1x1 texture was replaced by a portrait and
        // not passed on to the widget.
        EXPECT_TRUE(IsPortrait(once.last));
        EXPECT_EQ(once.last, again.last) << "one id, one portrait";
        // Only whether a download was tried is compared, not how often: after a failed one nothing
        // is cached, so the second update may try again.
        EXPECT_EQ(!cacher->downloads.empty(), c.downloads);
    }
}

TEST_F(GooglePortraitsTest, AWidgetDestroyedWhileItsPictureDownloadsReceivesNothing) {
    cacher->downloadFrames = 3;
    std::vector<std::string> told;
    RecordingWidget& widget = NewWidget();
    widget.alsoTo = &told;
    // One step against a download of three frames stops the fiber partway, and the assertion below
    // confirms that it has not finished.
    std::unique_ptr<Fibers::Fiber> fiber = Update("me", widget, 1);
    ASSERT_FALSE(fiber->IsTerminated());
    eng.Destroy(widget.gameObject());
    // The engine gets a frame to carry out the destruction before the fiber goes on. From here
    // `widget` must not be touched, which is why the calls are read from `told`.
    eng.Step();
    // Runs the rest of the download to its end, past the point where the texture would have been
    // shown.
    while (fiber->Step()) {
    }
    EXPECT_EQ(told, std::vector<std::string>{"loading"});
    // Dropping the picture must also be quiet: nothing may have been logged to the engine's
    // console.
    EXPECT_TRUE(eng.console().entries().empty());
}

}  // namespace
