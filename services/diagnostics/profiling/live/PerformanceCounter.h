// PerformanceCounter and InfoDisplay: one bar chart of the performance overlay (the last 30 samples,
// coloured by two thresholds, under a caption with their average) and the overlay's line of free
// text. Both draw with the engine's immediate-mode GUI, so Draw belongs in a repaint pass.
#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class Texture2D;
}

namespace VantrelModules::LiveProfiling {

// `value` in a numeric format of '0' (a digit always shown), '#' (a digit shown when significant)
// and one '.', as the overlay's captions use ("0.000", "#.#", "00.0"); halves to even. Not a number
// reads "NaN", infinities "Infinity" and "-Infinity".
std::string FormatNumber(double value, std::string_view format);

class PerformanceCounter {
public:
    static constexpr int NUM_SAMPLES = 30;
    static constexpr engine::Color backgroundColor{0.2f, 0.2f, 0.2f, 0.5f};

    PerformanceCounter(std::string name, double medThresh, double highThresh, std::string displayFormatting);

    // Shifts the samples one place towards the start and keeps `value` last.
    void AddSample(double value);
    // The mean of the positive samples; not a number while there is none.
    double Average() const { return average; }
    // White when both thresholds are 0 or less; else red from the high one, yellow from the medium
    // one, green below.
    engine::Color GetColour(double value) const;
    // The background, the caption (prefix, name, average) and the 30 bars, bottom-aligned below it.
    void Draw(engine::Rect rect, std::string_view prefix);
    // The one 16 x 16 white texture the charts draw with, made on first use in each run.
    static std::shared_ptr<engine::Texture2D> BarTexture();

    std::array<double, NUM_SAMPLES> samples{};
    double average = std::numeric_limits<double>::quiet_NaN();
    std::string name;
    double medThresh;
    double highThresh;
    // The largest sample seen, from the high threshold up.
    double maxValue;
    std::string displayFormatting;
};

class InfoDisplay {
public:
    void SetInfoString(std::string text);
    // Nothing for an empty text; else the text in white on a dark box at (5 % of the screen, yPos),
    // measured again when it changed.
    void Draw(float yPos);

    std::string info;
    int fontSize = 16;
    engine::Rect infoRect;
    bool sizeDirty = false;
};

}  // namespace VantrelModules::LiveProfiling
