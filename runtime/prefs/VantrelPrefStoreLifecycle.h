// The persistent behaviour that writes the stored preferences: deferred after each frame's updates,
// at once on pause and on quit.
#pragma once

#include "engine/scene/Behaviour.h"

class VantrelPrefStoreLifecycle : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "VantrelPrefStoreLifecycle";

    // After every other behaviour's late update, so writes requested during the frame go out with it.
    int ExecutionOrder() const override { return 1'000'000; }
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
