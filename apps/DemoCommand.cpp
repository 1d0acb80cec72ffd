// `bubbles demo`: a headless engine running the fiber controller and a small scene for N frames.
#include "apps/Commands.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace apps {

namespace {

// Moves a cannon's aim back and forth, as a stand-in for game logic stepped every frame.
class Sweeper : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "Sweeper";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
        registry.RegisterField<Sweeper>(className, "degreesPerSecond", &Sweeper::degreesPerSecond);
    }

    float degreesPerSecond = 90.0f;
    int sweeps = 0;

protected:
    // Advances the aim by one frame's share of the speed and turns it round at 60 degrees either
    // side of zero.
    void Update() override {
        auto* t = transform();
        float z = t->localEulerAngles().z;
        // Angles above 180 are read as negative ones, 330 as -30. Without this an aim just left of
        // zero would look far past the upper limit and reverse at once.
        if (z > 180.0f) z -= 360.0f;
        z += degreesPerSecond * engine::Time::deltaTime();
        if (z > 60.0f || z < -60.0f) {
            // With 90 degrees per second and a step of 1/60 s the aim moves 1.5 degrees, so 60
            // becomes 61.5 and the speed changes sign. The clamp below puts it back on 60, so that
            // the next step starts inside the range and does not reverse again.
            degreesPerSecond = -degreesPerSecond;
            ++sweeps;
        }
        t->SetLocalEulerAngles({0.0f, 0.0f, engine::Mathf::Clamp(z, -60.0f, 60.0f)});
    }
};

// A fiber that waits on engine time and reports each tick.
Fibers::Coroutine Ticker(int* ticks) {
    // The loop has no end of its own: the fiber counts for as long as something resumes it, and
    // `ticks` must stay valid all that time.
    for (;;) {
        co_yield Fibers::Fiber::Wait{0.5f};
        ++*ticks;
        std::printf("  fiber tick %d at t=%.2fs (frame %d)\n", *ticks, engine::Time::time(), engine::Time::frameCount());
    }
}

// Leaves `frames` at the caller's default when the option is absent; when it is repeated, the last
// value wins.
bool ParseFrames(const Arguments& args, int& frames) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--frames") {
            std::fprintf(stderr, "demo: unknown option '%s'\n", args[i].c_str());
            return false;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "demo: --frames needs a number\n");
            return false;
        }
        const std::string& text = args[++i];
        auto result = std::from_chars(text.data(), text.data() + text.size(), frames);
        // The end pointer is compared as well, because from_chars accepts "12x" as 12 and stops at
        // the x.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || frames < 0 || frames > 1'000'000) {
            std::fprintf(stderr, "demo: --frames wants a whole number from 0 to 1000000, not '%s'\n", text.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int RunDemo(const Arguments& args) {
    int frames = 120;
    if (!ParseFrames(args, frames)) return 2;

    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    engine.application().targetFrameRate = 60;
    engine.console().SetEcho(true);
    std::printf("bubbles demo: headless engine, %d frames at %.4f s\n", frames, engine.time().defaultDeltaTime);

    // The class is described before the cannon is made, since nothing here adds a Sweeper: the new
    // object is expected to carry one already.
    engine.registry().Describe<Sweeper>();
    engine::GameObject* cannon = engine.Instantiate("DemoCannon");
    if (!cannon) return 1;
    auto* sweeper = cannon->GetComponent<Sweeper>();
    engine::Transform* muzzle = cannon->transform()->Find("Muzzle");
    int ticks = 0;
    Fibers::FiberCtrl::Pool().Run(Ticker(&ticks));

    // Counting starts at 1 so that the report falls after 30, 60 and 90 completed steps.
    for (int frame = 1; frame <= frames && !engine.quitRequested(); ++frame) {
        engine.Step();
        if (frame % 30 == 0) {
            float aim = cannon->transform()->localEulerAngles().z;
            engine::Vector3 tip = muzzle->position();
            std::printf("frame %4d: t=%.2fs cannon aim %.1f deg, muzzle at (%.2f, %.2f)\n", frame, engine::Time::time(),
                        aim > 180.0f ? aim - 360.0f : aim, tip.x, tip.y);
        }
    }
    std::printf("done: %d frames, %.2f s of game time, %d fiber ticks, %d sweeps, %zu objects, %zu log errors\n",
                engine::Time::frameCount(), engine::Time::time(), ticks, sweeper->sweeps, engine.allObjects().size(),
                engine.console().count(engine::LogType::Error) + engine.console().count(engine::LogType::Exception));
    return 0;
}

}  // namespace apps
