// Doubles of the bundle tests: an offered list and a downloader in memory (the downloader answers a
// frame after it is asked), and a handler that records what it is told and may act on it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/bundles/ManagedAssetBundleManager.h"

namespace bundles_test {

namespace Content = VantrelModules::Content;
using State = Content::ManagedAssetbundle::State;

class FakeList : public Content::IAvailableAssetBundleHandler {
public:
    engine::EventView<const Content::AssetBundleList&> AvailableAssetBundlesUpdated() override {
        return engine::EventView<const Content::AssetBundleList&>(updated);
    }
    const Content::AssetBundleList& AvailableAssetBundles() override { return list; }
    // Replaces the list and raises the event, as a stored answer does.
    void Offer(Content::AssetBundleList next) {
        list = std::move(next);
        updated.Invoke(list);
    }
    Content::AssetBundleList list;
    engine::Event<const Content::AssetBundleList&> updated;
};

// The bundle list's stored state, in memory.
class MemoryState : public Content::IPersistableStateHandler {
public:
    Content::PersistableState& Get() override { return state; }
    void Save() override {}
    Content::PersistableState state;
};

// Steps a coroutine on a fiber of its own until it ends (a loopback download takes real time).
inline void RunOnFiber(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(fiber.IsTerminated());
}

inline Content::AssetBundleInfo Info(const std::string& url) { return Content::AssetBundleInfo{url, url + ".bundle", "2026-12-01", "ext-" + url}; }

class FakeDownloader : public Content::IAssetBundleDownloader {
public:
    using IAssetBundleDownloader::DownloadAssetBundle;
    using IAssetBundleDownloader::LoadAssetBundle;
    bool IsAssetBundleCached(const std::string& url) override { return cached.contains(url); }
    Fibers::Coroutine DownloadAssetBundle(std::string url, std::string, Fibers::EnumeratorResult<Content::DownloadResult> result,
                                          Content::ProgressCallback) override {
        asked.push_back(url);
        ++active;
        maxActive = std::max(maxActive, active);
        co_yield nullptr;
        --active;
        if (failing.contains(url)) {
            result.Set(Content::DownloadResult{nullptr, "Failed to download asset bundle. Url: " + url + ". Error: 500"});
            co_return;
        }
        cached.insert(url);
        result.Set(Content::DownloadResult{engine::AssetBundle::FromAssets(url, {{"Data", "from " + url}}), std::nullopt});
    }
    Content::DownloadResult LoadAssetBundle(const std::string&, const std::string&) override { return {}; }
    std::shared_ptr<engine::AssetBundle> LoadAssetBundleFromCache(const std::string&, const std::string&) override { return nullptr; }
    Fibers::Coroutine DownloadAssetBundleIntoCache(std::string, std::string, Fibers::EnumeratorResult<bool>) override { co_return; }

    std::set<std::string> cached;
    std::set<std::string> failing;
    std::vector<std::string> asked;
    int active = 0;
    int maxActive = 0;
};

class Recorder : public Content::IManagedAssetBundleHandler {
public:
    void OnStateChanged(Content::ManagedAssetbundle& bundle, State state) override {
        heard.push_back(state);
        if (onChange) onChange(bundle, state);
    }
    std::vector<State> heard;
    std::function<void(Content::ManagedAssetbundle&, State)> onChange;
};

// Steps the fiber pool until it is idle.
inline void PumpPool() {
    for (int i = 0; i < 2000; ++i) {
        Fibers::FiberCtrl::ForceUpdate();
        bool idle = true;
        for (const auto& fiber : Fibers::FiberCtrl::Pool().Running()) idle = idle && (!fiber || fiber->IsTerminated());
        if (idle) return;
    }
    FAIL() << "the pool did not become idle";
}

// Steps the pool a few frames.
inline void Frames(int n) {
    for (int i = 0; i < n; ++i) Fibers::FiberCtrl::ForceUpdate();
}

class ManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<Content::ManagedAssetBundleManager> MakeManager() {
        return Content::ManagedAssetBundleManager::Make([this] { return blocked; }, downloader, list);
    }

    engine::Engine eng;
    std::shared_ptr<FakeList> list = std::make_shared<FakeList>();
    std::shared_ptr<FakeDownloader> downloader = std::make_shared<FakeDownloader>();
    bool blocked = false;
};

}  // namespace bundles_test
