// DucklingGrooveScaler: waits a random part of one beat on its own fiber when it starts, so that
// dancers that start together fall out of step.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace audio {

class DucklingGrooveScaler : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "DucklingGrooveScaler";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    float bpm = 100.0f;
    // The wait drawn at the start, in seconds (0 before).
    float offset() const { return offset_; }
    bool Waiting() const { return !fiber.IsTerminated(); }

protected:
    void Start() override;
    void Update() override;

private:
    // Runs on `fiber`, which the behaviour owns and steps.
    [[nodiscard]] Fibers::Coroutine Groove();

    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    float offset_ = 0.0f;
};

}  // namespace audio
