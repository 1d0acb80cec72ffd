// FPSOverlay: the developer's performance overlay: up to four small bar charts in the top-left
// corner (frame time with the frame rate, texture, managed and application memory) and a line of
// free text beneath them, drawn with the engine's immediate-mode GUI. Nothing in the game shows
// it: it is made on first use of Instance() and stays hidden until toggled.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "services/diagnostics/profiling/live/PerformanceCounter.h"

namespace VantrelModules::LiveProfiling {

class FPSOverlay final : public engine::Behaviour {
public:
    // The overlay of the current engine, first made on a new scene object "FPSOverlay" when there
    // is none (or the last one was destroyed).
    static FPSOverlay& Instance();
    void Toggle() { visible = !visible; }
    // Keeps the text and hands it to the info line, made on first use.
    void SetInfoText(std::string info);

    // Which charts are drawn: a developer's choice for the run, shared by every overlay of it.
    struct Charts {
        bool showFPS = true;
        bool showTextureMemory = true;
        bool showManagedMemory = false;
        bool showAppMemory = true;
    };
    // The current engine's choice.
    static Charts& ShownCharts();

    bool visible = false;
    // Seconds between memory samples, and since the last one.
    float memoryFrquency = 0.3f;
    float memoryUpdateTimer = 0.0f;
    std::string infoString;
    std::unique_ptr<PerformanceCounter> frametimeCounter;
    std::unique_ptr<PerformanceCounter> textureMemoryCounter;
    std::unique_ptr<PerformanceCounter> managedMemoryCounter;
    std::unique_ptr<PerformanceCounter> applicationMemoryCounter;
    std::unique_ptr<InfoDisplay> infoDisplay;

    // The counters, with thresholds from the device's graphics and system memory.
    void Awake() override;
    // While visible: the frame's duration, and the memory every memoryFrquency seconds.
    void Update() override;
    // While visible, on repaint passes only.
    void OnGUI() override;
    void OnDestroy() override;
};

}  // namespace VantrelModules::LiveProfiling
