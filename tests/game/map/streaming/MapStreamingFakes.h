// Doubles of the map-streaming tests: analytics that records, the automatic bundle service served
// from a folder (now, after some frames, or with an error), a map that hosts elements, and a
// reengagement manager steered by the test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "engine/storage/BundleFolder.h"
#include "game/map/streaming/bundles/AutomaticAssetBundles.h"
#include "game/map/streaming/bundles/MapAssetBundles.h"
#include "game/map/streaming/content/MapElementSpawner.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/presentation/effects/SpawnPool.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

namespace map_streaming_test {

namespace Content = VantrelModules::Content;
namespace Automatic = VantrelModules::Content::Automatic;
using namespace VantrelModules::PuzzleGame::MapStreaming;

// Each call is kept in memory in the order it came, so a test can compare whole vectors once the
// code under test has run.
class RecordingAnalytics : public IMapStreamingAnalytics {
public:
    struct ClientError {
        std::string name, data0;
        // Only whether a trace came along is kept, so expectations don't depend on its text.
        bool hasStackTrace = false;
    };
    void LogClientError(const std::string& errorName, const std::string& stackTrace, const std::string& data0) override {
        clientErrors.push_back({errorName, data0, !stackTrace.empty()});
    }
    void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& source) override {
        // Index and source are joined into one string, so a click on level 12 from "map" is
        // recorded as "12:map".
        playClicks.push_back(std::to_string(level.Index()) + ":" + source);
    }
    std::vector<ClientError> clientErrors;
    std::vector<std::string> playClicks;
};

// The automatic service over a folder of bundles. A download takes `delayFrames` frames; names in
// `failing` end with an error.
class FolderBundleService : public Automatic::IExistenceQuerier, public Automatic::IDownloadRequestFactory {
public:
    explicit FolderBundleService(std::string folder) : folder(std::move(folder)) {}

    // Logs every query, repeats included, and answers from the folder alone. A name in `failing`
    // can therefore exist here and still end its download with an error.
    bool DoesAssetBundleExist(const Automatic::AssetIdentifier& id) override {
        existenceChecks.push_back(id.id);
        return folder.Contains(id.id);
    }
    // True only once a download of that name has succeeded; a waiting or failed one leaves it
    // false.
    bool IsAssetBundleCached(const Automatic::AssetIdentifier& id) override { return downloaded.count(id.id) > 0; }
    std::shared_ptr<Automatic::IDownloadRequest> CreateRequest(const Automatic::AssetIdentifier& id) override {
        return std::make_shared<Request>(this, id.id);
    }

    class Request : public Automatic::IDownloadRequest {
    public:
        Request(FolderBundleService* service, std::string name) : service(service), name(std::move(name)) {}
        Fibers::Coroutine Download(Fibers::EnumeratorResult<Content::DownloadResult> result, Content::ProgressCallback) override {
            // Service pointer and name are passed by value into a static coroutine, so its frame
            // doesn't refer to the request and the request may go away while the download waits.
            // Progress is not reported.
            return Run(service, name, result);
        }

    private:
        // The service outlives every download of a test.
        static Fibers::Coroutine Run(FolderBundleService* service, std::string name, Fibers::EnumeratorResult<Content::DownloadResult> result) {
            // Logged before the wait, so failing downloads are listed too, and a name requested
            // twice appears twice.
            service->downloads.push_back(name);
            ++service->active;
            // One yield per frame; with `delayFrames` 0 the loop is skipped and the result is set
            // without suspending.
            for (int i = 0; i < service->delayFrames; ++i) co_yield nullptr;
            --service->active;
            // Checked after the wait, so a failure takes as many frames as a success, and before
            // the folder, so a failing name is never loaded.
            if (service->failing.count(name)) {
                result.Set(Content::DownloadResult{nullptr, "Download of " + name + " failed"});
                co_return;
            }
            std::string error;
            auto bundle = service->folder.Load(name, &error);
            if (!bundle) {
                result.Set(Content::DownloadResult{nullptr, error});
                co_return;
            }
            // Both records are updated before the result is set, so whoever reacts to the result
            // already finds the name cached.
            service->downloaded.insert(name);
            // This shared pointer keeps the bundle object alive for as long as the service, even
            // after other holders let go.
            service->delivered.push_back(bundle);
            result.Set(Content::DownloadResult{bundle, std::nullopt});
        }
        FolderBundleService* service;
        std::string name;
    };

    engine::BundleFolder folder;
    int delayFrames = 0;
    std::set<std::string> failing;
    std::vector<std::string> existenceChecks;
    std::vector<std::string> downloads;
    std::set<std::string> downloaded;
    std::vector<std::shared_ptr<engine::AssetBundle>> delivered;
    int active = 0;
};

class FakeReengagement : public IReengagementRewardManager {
public:
    bool IsActiveOnLevel(int levelId) override { return activeLevel == levelId; }
    engine::EventView<> OnReengagementActivated() override { return engine::EventView<>(activated); }
    void Activate(int levelId) {
        // Set before the event is raised, so a listener that calls IsActiveOnLevel from its
        // callback gets the new level.
        activeLevel = levelId;
        activated.Invoke();
    }
    // With -1 no level numbered from 0 up is active. Writing the field directly changes the answer
    // without raising the event.
    int activeLevel = -1;
    engine::Event<> activated;
};

class FakeAccount : public IGateAccount {
public:
    bool SupportsPlatform(const std::string& platform) override { return supported.count(platform) > 0; }
    bool IsLoggedIn(const std::string& platform) override { return loggedIn.count(platform) > 0; }
    // The two sets are independent, and both start empty, so every platform is unsupported and
    // logged out until a test adds it.
    std::set<std::string> supported, loggedIn;
};

class FakeFeatureMapButtons : public IFeatureMapButtons {
public:
    int LivesInInventory() override { return lives; }
    void ShowNoMoreLivesView() override { shown.push_back("NoMoreLives"); }
    void ShowSlidesAndLaddersInfoView() override { shown.push_back("SlidesAndLaddersInfo"); }
    // The default of 0 is the out-of-lives case; tests that need lives must set it.
    int lives = 0;
    std::vector<std::string> shown;
};

// A streamed map: a content root, a spawn pool and the templates it knows by name.
class FakeMap : public IMapElementHost {
public:
    explicit FakeMap(engine::Engine& engine) {
        root = engine.CreateGameObject("SpawnedContent");
        engine::GameObject* poolObject = engine.CreateGameObject("MapPool");
        pool = poolObject->AddComponent<effects::SpawnPool>();
    }
    engine::Transform* SpawnedContentRoot() override { return root->transform(); }
    engine::Transform* GetLocalPrefabFromName(const std::string& prefabName) override {
        const auto found = templates.find(prefabName);
        // An unknown name gives null, but a registered entry must be a real object, since it is
        // dereferenced.
        return found == templates.end() ? nullptr : found->second->transform();
    }
    effects::SpawnPool* ElementSpawnPool() override { return pool; }
    int RenderLayer() override { return layer; }

    engine::GameObject* root = nullptr;
    effects::SpawnPool* pool = nullptr;
    std::map<std::string, engine::GameObject*> templates;
    int layer = 5;
};

// Translates by a table, as in the widget tests.
using widgets_test::TableLocalization;

// Steps frames until `done` or the limit; true when done.
template <class F>
bool StepUntil(engine::Engine& engine, F done, int maxFrames = 60) {
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // evaluated again for the return value, so it must have no side effects.
    for (int i = 0; i < maxFrames && !done(); ++i) engine.Step();
    return done();
}

// `relative` takes no leading slash: "a/b.json" becomes the fixtures folder plus
// "/game/map/a/b.json".
inline std::string FixturePath(const std::string& relative) { return std::string(BUBBLES_FIXTURES_DIR) + "/game/map/" + relative; }

}  // namespace map_streaming_test
