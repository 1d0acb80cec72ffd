// What the scripted players of the map's popups share: the session start's notification prompt,
// dismissed as a player who does not allow them, the pointer lifted after a tap, and the run
// listeners: one that prints nothing, one that keeps the summary's lines for the test to read.
#pragma once

#include <string>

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
