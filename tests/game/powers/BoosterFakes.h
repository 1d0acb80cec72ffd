// Test doubles for the boosters: a recording game view, a refund recorder and a session fixture that steps frames.
#pragma once

#include "../../core/fibers/FiberTestSupport.h"
#include "tests/game/board/SessionFakes.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/boosters/SimpleBoosters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace powers::testing {

class RecordingGameView : public IBoosterGameView {
public:
    IUiInput& UiInput() override { return uiInput; }
    void PlaceBooster(BoosterLogic&) override { ++placed; }
    void ActivateSuperAim() override { ++superAims; }

    CountedUiInput uiInput;
    int placed = 0;
    int superAims = 0;
};

class RecordingRefund : public IBoosterRefund {
public:
    void GiveBack(const board::InventoryItem& item, const std::string& source) override { given.emplace_back(item, source); }
    std::vector<std::pair<board::InventoryItem, std::string>> given;
};

// The engine comes first so that it is up before the session and gone after it.
struct EngineHolder {
    engine::Engine engine;
};

// A session on a real board with the shipped booster templates; `Run` steps a coroutine frame by
// frame the way the game view's runner and the fiber controller would.
class BoosterFixture : public EngineHolder, public board::testing::SessionFixture, public ::testing::Test {
public:
    BoosterFixture() {
        RegisterBoosterTemplates(catalog);
        env.catalog = &catalog;
        env.refund = &refund;
        fibers.deltaTime = 0.1f;
    }
    ~BoosterFixture() override { Fibers::FiberCtrl::TerminateAll(); }

    // Starts the coroutine on a fiber of the caller's own; Frame() advances it.
    void Begin(Fibers::Coroutine c) { caller.Start(std::move(c)); }
    // One frame: the caller's fiber, then the controller's update fibers and pool.
    void Frame() {
        fibers.NextFrame();
        caller.Step();
        Fibers::FiberCtrl::ForceUpdate();
    }
    // Frames until the caller's coroutine ends (at most `limit`); the number of frames taken.
    int RunToEnd(int limit = 500) {
        int frames = 0;
        while (!caller.IsTerminated() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Frames for about `seconds` of frame time.
    void Advance(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += fibers.deltaTime) Frame();
    }

    Fibers::testing::FakeEnvironment fibers;
    BoosterCatalog catalog;
    RecordingRefund refund;
    BoosterEnvironment env;
    RecordingGameView view;
    Fibers::Fiber caller{Fibers::FiberBucket::Manual};
};

}  // namespace powers::testing
