/*
 * Keeps one performance overlay per engine, feeds its counters each frame and draws them as a
 * column of charts. The overlay registers itself in a slot of the engine's run state when it
 * awakes, and Instance reads that slot or creates the object. Update only collects samples and
 * OnGUI only draws them, and both do nothing while the overlay is hidden, so the counters gain no
 * samples in that time.
 */
#include "services/diagnostics/profiling/live/FPSOverlay.h"

#include "engine/device/RuntimeStatistics.h"
#include "engine/device/Screen.h"
#include "engine/device/Time.h"
#include "engine/gui/GUI.h"
#include "engine/scene/Engine.h"
#include "services/diagnostics/profiling/live/LiveProfilerUtils.h"

namespace VantrelModules::LiveProfiling {

namespace {
// The engine's overlay; cleared when its object goes.
struct OverlaySlot {
    FPSOverlay* overlay = nullptr;
};
OverlaySlot& Slot() { return engine::Engine::Current().RunState<OverlaySlot>(); }
}  // namespace

FPSOverlay::Charts& FPSOverlay::ShownCharts() { return engine::Engine::Current().RunState<Charts>(); }

FPSOverlay& FPSOverlay::Instance() {
    OverlaySlot& slot = Slot();
    // Awake fills the same slot, so an overlay that other code added to an object is returned here
    // instead of a second one being made.
    if (!slot.overlay) {
        engine::GameObject* go = engine::Engine::Current().CreateGameObject("FPSOverlay");
        slot.overlay = go->AddComponent<FPSOverlay>();
    }
    return *slot.overlay;
}

void FPSOverlay::Awake() {
    Slot().overlay = this;
    const double graphicsMemory = engine::SystemInfo::graphicsMemorySize();
    const double systemMemory = engine::SystemInfo::systemMemorySize();
    // The limits are durations in seconds: 1/30 is about 0.033 and 1/15 about 0.067, that is 30
    // and 15 frames per second. The memory limits are shares of what the device reports; graphics
    // memory of 4096 gives 2048 and 3072.
    frametimeCounter = std::make_unique<PerformanceCounter>("Frame Time", 1.0 / 30.0, 1.0 / 15.0, "0.000");
    textureMemoryCounter = std::make_unique<PerformanceCounter>("Texture Memory (MB)", graphicsMemory * 0.5, graphicsMemory * 0.75, "#.#");
    managedMemoryCounter = std::make_unique<PerformanceCounter>("Managed Memory (MB)", 0.0, 0.0, "#.#");
    applicationMemoryCounter = std::make_unique<PerformanceCounter>("App Memory (MB)", systemMemory * 0.4, systemMemory * 0.6, "#.#");
}

void FPSOverlay::OnDestroy() {
    OverlaySlot& slot = Slot();
    // The newest overlay owns the slot, so an older one destroyed later must not clear it.
    if (slot.overlay == this) slot.overlay = nullptr;
}

void FPSOverlay::SetInfoText(std::string info) {
    infoString = std::move(info);
    if (!infoDisplay) infoDisplay = std::make_unique<InfoDisplay>();
    infoDisplay->SetInfoString(infoString);
}

void FPSOverlay::Update() {
    if (!visible) return;
    // The frame's real duration, as the frame rate a player sees.
    const float frameSeconds = engine::Time::unscaledDeltaTime();
    memoryUpdateTimer += frameSeconds;
    // With the default 0.3 and frames of 0.125 s, the timer reads 0.125, 0.25 and 0.375, so the
    // third frame takes the sample. The surplus is dropped by the reset, so samples are never
    // closer together than the interval.
    if (memoryUpdateTimer > memoryFrquency) {
        memoryUpdateTimer = 0.0f;
        textureMemoryCounter->AddSample(static_cast<double>(engine::RuntimeStatistics::currentTextureMemory()) / 1024.0 / 1024.0);
        managedMemoryCounter->AddSample(LiveProfilerUtils::GetManagedMemoryUsageKB() / 1024.0);
        const std::int64_t applicationKB = engine::RuntimeStatistics::totalAllocatedMemory() / 1024;
        // The whole division above turns anything under 1024 bytes into 0, and such a reading is
        // skipped so that it does not enter the chart.
        if (applicationKB > 0) applicationMemoryCounter->AddSample(static_cast<double>(applicationKB) / 1024.0);
    }
    frametimeCounter->AddSample(frameSeconds);
}

void FPSOverlay::OnGUI() {
    const engine::GuiEvent* current = engine::CurrentGuiEvent();
    // The GUI handler also runs for input and layout events, and drawing belongs to the repaint
    // pass alone.
    if (!visible || !current || current->type != engine::GuiEventType::Repaint) return;
    const float x = engine::Screen::width() * 0.05f;
    const float width = engine::Screen::width() * 0.16f;
    const float height = engine::Screen::height() * 0.06f;
    const float rowStep = height * 1.1f;
    const Charts& charts = ShownCharts();
    float y = 10.0f;
    if (charts.showFPS) {
        // The rate is the inverse of the average duration, not an average of rates: 0.02 s gives
        // 50.
        const float fps = 1.0f / static_cast<float>(frametimeCounter->Average());
        frametimeCounter->Draw(engine::Rect(x, 10.0f, width, height), " FPS:" + FormatNumber(fps, "00.0") + " ");
        y = 10.0f + rowStep;
    }
    for (auto [shown, counter] : {std::pair{charts.showTextureMemory, textureMemoryCounter.get()},
                                  std::pair{charts.showManagedMemory, managedMemoryCounter.get()},
                                  std::pair{charts.showAppMemory, applicationMemoryCounter.get()}}) {
        if (!shown) continue;
        counter->Draw(engine::Rect(x, y, width, height), "");
        // Only a drawn chart moves the position on, so hidden ones leave no gap. On a screen 1000
        // high a row is 60 and the step 66, which puts the rows at 10, 76 and 142.
        y += rowStep;
    }
    if (infoDisplay) infoDisplay->Draw(y);
}

}  // namespace VantrelModules::LiveProfiling
