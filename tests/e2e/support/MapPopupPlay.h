// What the in-process runs of the live features share: a play folder of the test's own, the
// `bubbles map` run with a scripted player and the check that it played to its end; and what their
// scripted players share: the session start's notification prompt, dismissed as a player who does
// not allow them, the pointer lifted after a tap, and the run listeners: one that prints nothing,
// one that keeps the summary's lines for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "apps/GameRun.h"
#include "apps/player/ViewTaps.h"
#include "engine/scene/Engine.h"
#include "game/map/core/MapContentController.h"
#include "game/map/core/MapFlow.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/notifications/AskForNotification.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace e2e_test {

// A fresh play folder under the test temp folder, named `name` and the process id: removed before
// the test, for what a killed run left, and after it.
class PlayFolderTest : public ::testing::Test {
protected:
    explicit PlayFolderTest(const std::string& name)
        : folder(std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~PlayFolderTest() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder;
};

// The scripted player of a run, made once the game is composed.
using MakeRunPlayer = std::function<std::unique_ptr<apps::player::IRunPlayer>(engine::Engine&, const Fablewick::Boot&)>;

// One `bubbles map` run over `folder`, its lines told to `lines`; `run` holds what else the test
// sets up for it.
inline apps::GameRunEnd PlayMap(const std::filesystem::path& folder, apps::GameRunListener& lines, MakeRunPlayer player,
                                apps::GameRunOptions run = {}) {
    run.command = "map";
    run.data = folder.string();
    run.player = std::move(player);
    return apps::PlayGameRun(run, lines);
}

// Whether the run played to its end; otherwise its status and fault, where the scripted player
// was stuck (when it says) and what the run told.
inline ::testing::AssertionResult PlayedThrough(const apps::GameRunEnd& end, const std::string& stuckAt = {}, const std::string& told = {}) {
    if (end.status == 0) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << "the run ended with " << end.status << ": " << end.fault;
    if (!stuckAt.empty()) failure << " (stuck at " << stuckAt << ")";
    if (!told.empty()) failure << "\n" << told;
    return failure;
}

// True while the prompt is up; its dismiss button is tapped `tapGap` frames after it runs.
// `shown` counts those frames and belongs to the caller.
inline bool DismissNotificationPrompt(int& shown, int tapGap) {
    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    auto* prompt = views ? dynamic_cast<Fablewick::Notifications::AskForNotificationView*>(views->GetTopLayerView()) : nullptr;
    if (!prompt || prompt->IsClosing()) return false;
    if (prompt->ViewIsRunning() && ++shown == tapGap) apps::player::Click(*prompt, "DismissButton");
    return true;
}

// Clicks the streamed dot of level `dot` on a map as the streamer passes a finger's tap on; false
// when the map shows no such dot.
inline bool TapMapDot(VantrelModules::SagaCore::MapFlow& map, int dot) {
    VantrelModules::SagaCore::SagaMapView* view = map.GetMapContentController().MapView();
    auto* streamer = view ? view->MapStreamer() : nullptr;
    if (!streamer) return false;
    for (const auto& [index, spawner] : streamer->SpawnedObjects()) {
        engine::Transform* object = spawner->SpawnedObject();
        auto* placed = object ? object->gameObject()->GetComponent<VantrelModules::PuzzleGame::MapStreaming::MapDotBase>() : nullptr;
        if (!placed || placed->LevelId() != dot) continue;
        streamer->DebugMapDotClick(placed);
        return true;
    }
    return false;
}

// A pointer pressed in the frame before is lifted now; true when one was.
inline bool LiftPressedPointer(engine::Engine& engine, bool& pressed) {
    if (!pressed) return false;
    engine.input().ReleaseMouseButton(0);
    pressed = false;
    return true;
}

class QuietRunLines final : public apps::GameRunListener {
public:
    void Line(const std::string&) override {}
    void LevelPlayed(const apps::player::PlayedLevel&) override {}
};

class Lines final : public apps::GameRunListener {
public:
    explicit Lines(std::string& told) : told(told) {}
    void Line(const std::string& text) override { told += text + "\n"; }
    void LevelPlayed(const apps::player::PlayedLevel&) override {}
    std::string& told;
};

}  // namespace e2e_test
