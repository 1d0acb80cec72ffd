// `bubbles match3`: plays moves of the demonstration match-3 game, the first swap that lines up
// three each time, and prints what each did and the state record at the end; with --show, plays
// them through the presentation frame by frame.
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "apps/Commands.h"
#include "apps/FrameCapture.h"
#include "apps/match3/DemoPresentation.h"
#include "apps/match3/DemoRun.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/match3/visuals/RenderSystem.h"
#include "ui/toolkit/elements/UIElement.h"
#include "game/board/headless/ShotScript.h"

namespace apps {

namespace {

struct Match3Options {
    std::string level = "small";
    std::optional<std::int32_t> seed;
    int moves = 5;
    bool json = false;
    bool show = false;
    int frames = 300;
    // Tells a typed --frames 300 from the default of 300, as the option is refused without --show.
    bool framesGiven = false;
    std::string png;
};

// Accepts a decimal number only if the whole text is used and it lies in the range, ends included.
// "12x" stops before the x and fails, as do an empty text, a leading '+' and a number too large
// for 64 bits; `out` then keeps its value.
bool ParseInt(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool ParseMatch3Options(const Arguments& args, Match3Options& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            out.json = true;
            continue;
        }
        if (a == "--show") {
            out.show = true;
            continue;
        }
        // An option with a value must be listed here and have its own branch below, since the last
        // branch treats whatever is left as --moves.
        if (a != "--level" && a != "--seed" && a != "--moves" && a != "--frames" && a != "--png") {
            std::fprintf(stderr, "match3: unknown argument %s (bubbles help match3 lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        }
        // An empty value is refused like a missing one, so an empty level or picture name does not
        // get past this point.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            std::fprintf(stderr, "match3: %s needs a value\n", a.c_str());
            return false;
        }
        // The next argument is taken whatever it begins with, which lets --seed -5 through. The
        // increment keeps the loop from reading it again as an option, and a repeated option keeps
        // its last value.
        const std::string& value = args[++i];
        std::int64_t number = 0;
        if (a == "--level") {
            out.level = value;
        } else if (a == "--png") {
            out.png = value;
        } else if (a == "--frames") {
            if (!ParseInt(value, 1, 100000, number)) {
                std::fprintf(stderr, "match3: --frames wants 1 to 100000, not %s\n", board::QuoteForMessage(value).c_str());
                return false;
            }
            out.frames = static_cast<int>(number);
            out.framesGiven = true;
        } else if (a == "--seed") {
            // These bounds make the narrowing to 32 bits below lossless.
            if (!ParseInt(value, INT32_MIN, INT32_MAX, number)) {
                std::fprintf(stderr, "match3: --seed wants a whole number, not %s\n", board::QuoteForMessage(value).c_str());
                return false;
            }
            out.seed = static_cast<std::int32_t>(number);
        } else {
            if (!ParseInt(value, 0, 100000, number)) {
                std::fprintf(stderr, "match3: --moves wants 0 to 100000, not %s\n", board::QuoteForMessage(value).c_str());
                return false;
            }
            out.moves = static_cast<int>(number);
        }
    }
    // Checked after the loop, so --show may come before or after the options that need it.
    if ((!out.png.empty() || out.framesGiven) && !out.show) {
        std::fprintf(stderr, "match3: --frames and --png go with --show\n");
        return false;
    }
    return true;
}

std::string Hex(const match3::ByteArray& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first, then low: byte 165 is 10 * 16 + 5 and gives "a5".
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// The moves played through the presentation: a move starts once the last one's animations have
// ended, and every frame with a change prints what appeared and died with the two clocks.
int ShowMatch3(const Match3Options& options) {
    constexpr float kFrameTime = 1.0f / 60.0f;
    engine::Engine engine;
    engine.application().dataPath = ShippedDataDir();
    engine.screen().width = 270;
    engine.screen().height = 540;
    // The pools outlive a single show, so they are emptied before the first object is made and
    // again at the end.
    Match3::Visuals::RenderSystem::ResetPools();
    match3::DemoPresentation::RegisterSceneClasses();

    engine::GameObject* host = engine.CreateGameObject("Match3");
    auto* presentation = host->AddComponent<match3::DemoPresentation>();
    host->AddComponent<match3::DemoActionPacing>();
    engine::GameObject* root = engine.CreateGameObject("Board");
    engine::GameObject* areaObject = engine.CreateGameObject("BoardArea");
    auto* area = areaObject->AddComponent<OmbrelUI::UIElement>();
    // The area has the same 1 to 2 shape as the 270 by 540 screen.
    area->SetSize({450.0f, 900.0f});
    engine::GameObject* cameraObject = engine.CreateGameObject("Camera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 450.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.08f, 0.08f, 0.12f, 1.0f};

    // Declared after the engine, so it is destroyed before it.
    match3::DemoRun run(ShippedDataDir());
    // Must be set before Load, which runs it from Start. The lambda refers to locals of this
    // function and is called only during the load.
    run.SetBeforeLoad([&](match3::DemoSimulation& simulation) {
        presentation->Initialize(simulation, false, "demo");
        presentation->GetCameraSystem().SetRoot(root->transform());
        presentation->GetCameraSystem().SetBoardArea(area);
    });
    if (const std::string error = run.Load(options.level, options.seed); !error.empty()) {
        std::fprintf(stderr, "match3: %s\n", error.c_str());
        return 2;
    }
    int movesPlayed = 0;
    bool over = false;
    for (int frame = 1; frame <= options.frames; ++frame) {
        // Frames keep running after the last move, up to the frame count, so its animations can
        // play out. If the frames run out first, fewer moves are played than were asked for.
        if (!over && movesPlayed < options.moves && !presentation->AreAnimationsRunning()) {
            const auto played = run.PlayFirstSwap();
            // Counted before the result is known, so the printed numbers start at 1.
            ++movesPlayed;
            if (!played) {
                over = true;
            } else {
                std::printf("frame %d  move %d  hit (%d, %d) %s\n", frame, movesPlayed, played->swap.at.X, played->swap.at.Y,
                            played->swap.direction.X == 1 ? "right" : "down");
                // Running out of moves is tested by itself, because GetResult has no value for it.
                over = played->outcome.result != match3::DemoSimulation::SimulationResult::Running || played->movesLeft == 0;
            }
        }
        // A step of zero time runs the systems without advancing the clock. It comes before the
        // engine's step, and the presentation's step follows both and gathers what changed in this
        // frame.
        run.Simulation().Step(0.0f);  // the camera's fit runs in the logic world
        engine.Step(kFrameTime);
        const auto changes = presentation->StepFrame(kFrameTime);
        // Quiet frames print nothing, so the frame numbers in the output have gaps.
        if (changes.Empty()) continue;
        const auto& runner = presentation->GetEventRunner();
        std::printf("frame %d  play %.3f  logic %.3f", frame, runner.Time, runner.LogicTime);
        if (!changes.appeared.empty()) std::printf("  appeared %s", Joined(changes.appeared).c_str());
        if (!changes.died.empty()) std::printf("  died %s", Joined(changes.died).c_str());
        std::printf("\n");
    }
    // Read while the simulation and the presentation are both still up.
    const std::string state = Hex(run.StateRecord());
    std::printf("state %s\n", state.c_str());
    int status = 0;
    if (!options.png.empty()) {
        if (WriteFramePicture(engine, options.png)) {
            std::printf("picture %s\n", options.png.c_str());
        } else {
            std::fprintf(stderr, "match3: the picture could not be written to %s\n", board::QuoteForMessage(options.png).c_str());
            // The moves and the state are printed by now; only the exit status tells that the
            // picture failed.
            status = 2;
        }
    }
    // The presentation was initialized with the simulation, so it is taken down here, while `run`
    // still holds it.
    presentation->Destroy();
    Match3::Visuals::RenderSystem::ResetPools();
    return status;
}

} // namespace

// Returns 2 for bad options, a level that does not load or a picture that cannot be written, and 0
// otherwise, including when no swap was left. Without --show there is no engine and no
// presentation; the same game runs straight through.
int RunMatch3(const Arguments& args) {
    Match3Options options;
    if (!ParseMatch3Options(args, options)) return 2;
    if (options.show) {
        if (options.json) {
            std::fprintf(stderr, "match3: --show prints text only\n");
            return 2;
        }
        return ShowMatch3(options);
    }
    match3::DemoRun run(ShippedDataDir());
    if (const std::string error = run.Load(options.level, options.seed); !error.empty()) {
        std::fprintf(stderr, "match3: %s\n", error.c_str());
        return 2;
    }
    // With --moves 0 the loop is passed over and the state printed is that of the level as loaded.
    for (int move = 1; move <= options.moves; ++move) {
        const auto played = run.PlayFirstSwap();
        if (!played) {
            // Both formats take the same single number. Having no swap is an ordinary end: it
            // prints a line for the move, then the state still follows.
            std::printf(options.json ? "{\"move\":%d,\"swap\":null}\n" : "move %d  no swap lines up three\n", move);
            break;
        }
        // FindFirstSwap gives only (1, 0) or (0, 1), so X alone tells the two apart.
        const char* direction = played->swap.direction.X == 1 ? "right" : "down";
        if (options.json) {
            // Each move is one JSON object on a line of its own, and the state is a last object,
            // so the output is read line by line and not as one document. The strings put in are
            // fixed words or hex digits, which need no escaping.
            std::printf("{\"move\":%d,\"hit\":{\"x\":%d,\"y\":%d},\"swap\":\"%s\",\"removed\":%d,\"spawned\":%d,\"updates\":%d,"
                        "\"updateLimitReached\":%s,\"movesLeft\":%d,\"result\":\"%s\"}\n",
                        move, played->swap.at.X, played->swap.at.Y, direction, played->counts.removed, played->counts.spawned,
                        played->outcome.worldUpdates, played->outcome.updateLimitReached ? "true" : "false", played->movesLeft,
                        match3::ResultName(played->outcome.result));
        } else {
            std::printf("move %d  hit (%d, %d) %s  removed %d  spawned %d  updates %d%s  moves left %d  result %s\n", move,
                        played->swap.at.X, played->swap.at.Y, direction, played->counts.removed, played->counts.spawned,
                        played->outcome.worldUpdates, played->outcome.updateLimitReached ? " (stopped at the update limit)" : "",
                        played->movesLeft, match3::ResultName(played->outcome.result));
        }
        // The move that ends the game has been printed by now, so its result is the last one shown
        // before the state.
        if (played->outcome.result != match3::DemoSimulation::SimulationResult::Running || played->movesLeft == 0) break;
    }
    const std::string state = Hex(run.StateRecord());
    std::printf(options.json ? "{\"state\":\"%s\"}\n" : "state %s\n", state.c_str());
    return 0;
}

} // namespace apps
