// What the scripted players of the map's popups share: the session start's notification prompt,
// dismissed as a player who does not allow them, the pointer lifted after a tap, and the run
// listeners: one that prints nothing, one that keeps the summary's lines for the test to read.
#pragma once

#include <string>

#include "apps/GameRun.h"
#include "apps/player/ViewTaps.h"
#include "engine/scene/Engine.h"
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
