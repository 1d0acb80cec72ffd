// Doubles and the fixture of the saga core tests: a recording account, leaderboards, gate manager,
// plug-in and location retriever factory; an engine with the view manager, the main map view's
// template, a feature map's template, the avatar and marker templates and a five-dot map.
#pragma once

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "engine/scene/TemplateAssets.h"
#include "game/map/core/MapContentController.h"
#include "game/map/core/MapFacade.h"
#include "game/map/core/SagaMapView.h"
#include "game/progression/gates/IGateManager.h"
#include "tests/game/progression/GateManagerFake.h"
#include "tests/game/map/streaming/AvatarFakes.h"
#include "tests/game/map/streaming/MapContentSupport.h"
#include "tests/game/map/streaming/StreamedMapSupport.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace saga_core_test {

using namespace VantrelModules::SagaCore;
using VantrelModules::PuzzleGame::MapStreaming::FlashAtCurrentLevel;
using VantrelModules::PuzzleGame::MapStreaming::MapAvatar;
using VantrelModules::PuzzleGame::MapStreaming::MapAvatarController;
using VantrelModules::PuzzleGame::MapStreaming::MapStreamer;
using VantrelModules::VantrelCloud::Api::CloudUser;

// Prepares a headless saga core for the tests: an engine with templates, a view manager, a
// streamed map with five dots and a facade joined to recording doubles. The doubles answer from
// public fields, so a test sets up a situation by assigning to them and then reads back what was
// recorded. The fixture's constructor does all the wiring in a fixed order, and the facade comes
// last because it takes the account and the services built before it. Those services read the
// fixture's fields through captured pointers, so later changes to the fields reach a facade that
// already exists.
class RecordingAccount : public IAccount {
public:
    std::optional<CloudUser> GetCloudUser() override { return user; }
    bool HasValidCloudDevice() override { return validDevice; }
    std::string GetCloudDeviceId() override { return "cloud-device"; }
    // Empty by default, so a test that needs a cloud user has to assign one.
    std::optional<CloudUser> user;
    bool validDevice = true;
};

class RecordingLeaderboards : public ILeaderboards {
public:
    // Stores the score first and the leaderboard second, in the order of the calls. Submitting
    // does not touch the cached scores.
    void SubmitScore(int score, int leaderboard) override { submitted.push_back({score, leaderboard}); }
    engine::EventView<> CachedCloudScoresChanged() override { return changed; }
    int GetBestScore(int) override { return 0; }
    std::optional<Vantrel::CloudScore> GetFirstFriendScoreBetterThan(int, int) override { return std::nullopt; }
    int GetNumberOfScores(int) override { return 0; }
    int GetPlacement(int) override { return -1; }
    void SubmitVideoIdForScore(int, int, int) override {}
    Fibers::Coroutine SubmitLocalScoresCr() override { co_return; }
    // Returns a copy filtered by leaderboard, so the caller's list stays as it was when a later
    // refresh replaces the cache.
    std::vector<Vantrel::CloudScore> GetCachedCloudScores(int leaderboard) override {
        std::vector<Vantrel::CloudScore> scores;
        for (const auto& score : cached)
            if (score.Leaderboard == leaderboard) scores.push_back(score);
        return scores;
    }
    // Each refresh replaces the cache with the next prepared batch, when there is one.
    Fibers::Coroutine UpdateCachedCloudScoresCr(int leaderboard) override { return Refresh(this, leaderboard); }
    std::vector<std::pair<int, int>> submitted;
    std::vector<Vantrel::CloudScore> cached;
    // Batches are used from the front, one per refresh. With two batches prepared, the first
    // refresh caches the first, the second caches the second, and a third leaves the cache alone.
    std::vector<std::vector<Vantrel::CloudScore>> refreshes;
    std::vector<int> refreshed;
    // No method of this double raises the event, not even a refresh. A test that wants listeners
    // to react has to raise it itself.
    engine::Event<> changed;

private:
    // Takes the double as a plain pointer, so the double has to outlive a refresh that is still
    // running.
    static Fibers::Coroutine Refresh(RecordingLeaderboards* self, int leaderboard) {
        // The yield puts off all effects until the coroutine is resumed, so a test can look at the
        // state while the refresh is still pending.
        co_yield nullptr;
        // Recorded even when no batch is left, so the number of refreshes can be checked apart
        // from their results.
        self->refreshed.push_back(leaderboard);
        if (!self->refreshes.empty()) {
            self->cached = self->refreshes.front();
            self->refreshes.erase(self->refreshes.begin());
        }
    }
};

// Only the gate facts the saga core reads answer something meaningful.
using FakeGateManager = gates_test::FakeGateManager;

// Logs "created:<map>" and "destroyed:<map>".
class RecordingPlugin : public IMapPlugin {
public:
    // Keeps a reference to the caller's log and not a copy, so the vector has to outlive the
    // plug-in. Several plug-ins can share one log to show the order of their calls.
    explicit RecordingPlugin(std::vector<std::string>& log) : log(log) {}
    void ViewsCreated(const levels::MapIdentifier& mapId, MapContentController&, MapFlow&) override {
        log.push_back("created:" + mapId.ToString());
    }
    void ViewsDestroyed(const levels::MapIdentifier& mapId, MapContentController&) override { log.push_back("destroyed:" + mapId.ToString()); }
    std::vector<std::string>& log;
};

// Stands for a player without cached user data: the answer is always empty.
class NoRetriever : public MapAvatarController::IDataRetriever {
public:
    std::optional<CloudUser> GetCachedMe() override { return std::nullopt; }
};

// The player's avatar at `meDot` (none when unset) and the marker at `markerDot`.
class InfoProvider : public SagaAvatarController::IAvatarInfoProvider {
public:
    std::optional<SagaAvatarInfo> CreateMeAvatarInfo() override {
        if (!meDot) return std::nullopt;
        // The first member stays null, so the avatar info carries only the dot.
        return SagaAvatarInfo{nullptr, *meDot};
    }
    int GetProgressMarkerDotIndex() override { return markerDot; }
    // Both start on dot 1. They are separate fields so that a test can move the avatar and the
    // marker apart, or clear only the avatar.
    std::optional<int> meDot = 1;
    int markerDot = 1;
};

// Dots at y = 100, 300, 500, 700, 900 (x = 100, 200, ... 500) on a 640 x 2000 map.
class SagaCoreTest : public map_streaming_test::MapContentTest {
public:
    static constexpr int kDots = 5;
    // Index 0 gives (100, 100) and index 4 gives (500, 900). The index is not checked against
    // kDots, so a test can also ask for a place past the last dot.
    static engine::Vector3 Dot(int index) {
        return {100.0f * static_cast<float>(index + 1), 100.0f + 200.0f * static_cast<float>(index), 0.0f};
    }

protected:

    SagaCoreTest() {
        // Static toolkit state outlives a fixture, so it is cleared before anything is built here
        // and again in the destructor.
        OmbrelUI::UICamera::ResetStaticState();
        OmbrelUI::UIViewTypeNames::Reset();
        engine.screen().SetResolution(640, 960);
        // The component classes are registered before the templates that refer to them by class
        // name.
        RegisterSagaMapViews(engine.registry());
        streamed_map_test::RegisterStreamTemplates(engine);
        RegisterTemplates();
        // The view table is installed before the manager is created, so the settings are already
        // in place when the manager starts.
        UseViewTable();
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        // One frame runs before any test body, so the frames a test counts come after this one.
        engine.Step();

        // The root is looked up by name, so this has to follow the registration of the stream
        // templates.
        collection->root = engine::LoadTemplateAsset("StreamRoot");
        collection->settings->identifier = levels::MapIdentifier("Stream");
        collection->setup->totalContentSize = {640, 2000};
        for (int i = 0; i < kDots; ++i) collection->setup->dotPositions.push_back(Dot(i));

        MapContentServices services;
        services.mapStreamerCollection = collection;
        // Reads the field on each call, so a test can change farthestLevel after the facade is
        // built.
        services.farthestUnlockedLevel = [this] { return farthestLevel; };
        services.avatarDataRetrieverFactory = [this](MapStreamer& streamer, std::function<int()> farthest) {
            // Calls farthest at once and stores the number, so an entry keeps the level as it was
            // when the retriever was requested.
            retrieverRequests.push_back({&streamer, farthest()});
            return std::make_unique<NoRetriever>();
        };
        MapSystemSetup setup;
        // Runs evenly from 0 to 1 in half a second: at 0.25 the value is 0.5. A test can therefore
        // work out where a walking avatar should be.
        setup.avatarMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
        facade = std::make_shared<MapFacade>(account, std::make_shared<AssetModel>(), services, setup);
    }
    ~SagaCoreTest() override {
        OmbrelUI::UICamera::ResetStaticState();
        OmbrelUI::UIViewTypeNames::Reset();
    }

    void RegisterTemplates() {
        using streamed_map_test::Parsed;
        // Both view templates below contain this panel, so a change here alters the main map and
        // the feature map together.
        const std::string panel = R"({"name": "ScrollPanel", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "UIScrollablePanel", "fields": {"scrollAxis": 1}},
            {"class": "MapStreamer"}]})";
        // Unlike the feature map's view, this one sets a pooling amount and has a Location child
        // beside the panel.
        engine.RegisterTemplate("Views/MainMapView", Parsed(R"({"name": "MainMapView", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "MainMapView", "fields": {"poolingAmount": 1}}], "children": [)" + panel +
                                                            R"(, {"name": "Location", "components": [{"class": "PlayerAvatarMapLocation"}]}]})"));
        engine.RegisterTemplate("Map/EventMapSagaView", Parsed(R"({"name": "EventMapSagaView", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "SagaMapView"}], "children": [)" + panel + "]}"));
        engine.RegisterTemplate("MapAvatars/PlayerAvatar", Parsed(R"({"name": "PlayerAvatar", "components": [
            {"class": "UIElement", "fields": {"mSize": [80, 80]}}, {"class": "MapAvatar"}]})"));
        // Has no UIElement, unlike the player's avatar, so code that reads a size from this
        // template finds no element.
        engine.RegisterTemplate("MapAvatars/FriendAvatar", Parsed(R"({"name": "FriendAvatar", "components": [{"class": "MapAvatar"}]})"));
        engine.RegisterTemplate("MapAvatars/FlashAtCurrentLevel", Parsed(R"({"name": "FlashAtCurrentLevel", "components": [
            {"class": "UISprite"}, {"class": "FlashAtCurrentLevel"}]})"));
        engine.RegisterTemplate("Map/MainMapButtonsView", Parsed(R"({"name": "MainMapButtonsView", "components": []})"));
    }
    static void UseViewTable() {
        auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
        // The asset path has to agree with the template registered as "Views/MainMapView": it is
        // that name with the folder up to "Resources/" in front and ".prefab" at the end.
        settings->settingsDataSerialized =
            R"({"ViewInfoByName": {"MainMapView": {"TypeName": "Fablewick.MainMapView", "AssetPath": "Assets/Resources/Views/MainMapView.prefab"}}})";
        OmbrelUI::UIProjectSettings::SetInstance(settings);
    }

    // Steps the engine n times; coroutines and walks only advance through such steps.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // Where the avatar root places an object, in map space.
    static engine::Vector3 Local(const engine::Component* component) { return component->transform()->localPosition(); }

    std::shared_ptr<streamed_map_test::OneMapCollection> collection = std::make_shared<streamed_map_test::OneMapCollection>();
    std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>();
    std::shared_ptr<MapFacade> facade;
    // A plain pointer to the instance CreateInstance returned; the fixture does not delete it.
    OmbrelUI::UIViewManager* viewManager = nullptr;
    int farthestLevel = 1;
    // One entry for each call of the retriever factory, in call order, so a test can check which
    // streamer asked and how often.
    struct RetrieverRequest {
        MapStreamer* streamer;
        int farthest;
    };
    std::vector<RetrieverRequest> retrieverRequests;
};

}  // namespace saga_core_test
