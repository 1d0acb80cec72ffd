#include "services/diagnostics/profiling/live/PerformanceCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"

namespace VantrelModules::LiveProfiling {

namespace {

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

struct BarTextureSlot {
    std::shared_ptr<engine::Texture2D> texture;
};

engine::GUIStyle CaptionStyle(int fontSize) {
    engine::GUIStyle style = engine::GUI::skin().label;
    style.fontSize = fontSize;
    style.fontStyle = engine::FontStyle::Bold;
    style.textColor = engine::Color::white();
    return style;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const std::size_t point = format.find('.');
    const std::string_view integerPart = format.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
    const int minInteger = static_cast<int>(std::count(integerPart.begin(), integerPart.end(), '0'));
    const int maxFraction = static_cast<int>(fractionPart.size());
    const int minFraction = static_cast<int>(fractionPart.find_last_of('0') == std::string_view::npos ? 0 : fractionPart.find_last_of('0') + 1);

    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, maxFraction);
    std::string digits(buffer, result.ptr);
    std::string whole = digits.substr(0, digits.find('.'));
    std::string fraction = digits.find('.') == std::string::npos ? std::string() : digits.substr(digits.find('.') + 1);
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();
    if (whole == "0") whole.clear();
    if (static_cast<int>(whole.size()) < minInteger) whole.insert(0, static_cast<std::size_t>(minInteger) - whole.size(), '0');
    std::string text = whole;
    if (!fraction.empty()) text += "." + fraction;
    const bool allZero = std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.'; });
    if (value < 0 && !allZero) text.insert(0, "-");
    return text;
}

PerformanceCounter::PerformanceCounter(std::string name_, double medThresh_, double highThresh_, std::string displayFormatting_)
    : name(std::move(name_)), medThresh(medThresh_), highThresh(highThresh_), maxValue(highThresh_),
      displayFormatting(std::move(displayFormatting_)) {}

void PerformanceCounter::AddSample(double value) {
    maxValue = std::max(value, maxValue);
    std::move(samples.begin() + 1, samples.end(), samples.begin());
    samples.back() = value;
    double sum = 0.0;
    int positive = 0;
    for (double sample : samples) {
        if (sample <= 0.0) continue;
        sum += sample;
        ++positive;
    }
    average = positive > 0 ? sum / positive : std::numeric_limits<double>::quiet_NaN();
}

engine::Color PerformanceCounter::GetColour(double value) const {
    if (medThresh <= 0.0 && highThresh <= 0.0) return engine::Color::white();
    if (value >= highThresh) return kRed;
    if (value >= medThresh) return kYellow;
    return kGreen;
}

std::shared_ptr<engine::Texture2D> PerformanceCounter::BarTexture() {
    BarTextureSlot& slot = engine::Engine::Current().RunState<BarTextureSlot>();
    if (!slot.texture) {
        slot.texture = std::make_shared<engine::Texture2D>(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) slot.texture->SetPixel(x, y, engine::Color32{255, 255, 255, 255});
    }
    return slot.texture;
}

void PerformanceCounter::Draw(engine::Rect rect, std::string_view prefix) {
    const std::shared_ptr<engine::Texture2D> bar = BarTexture();
    engine::GUI::DrawTexture(rect, bar, backgroundColor);
    const engine::GUIStyle style = CaptionStyle(16);
    const std::string caption = std::string(prefix) + name + " " + FormatNumber(average, displayFormatting);
    const engine::Vector2 captionSize = style.CalcSize(caption);
    engine::GUI::Label(engine::Rect(rect.x, rect.y, captionSize.x, captionSize.y), caption, style);

    const engine::Rect area(rect.x, rect.y + captionSize.y, rect.width, rect.height - captionSize.y);
    const double scale = highThresh * 1.5 <= 0.0 ? maxValue : highThresh * 1.5;
    const float barWidth = area.width / NUM_SAMPLES;
    for (int i = 0; i < NUM_SAMPLES; ++i) {
        const float height = std::min(area.height, static_cast<float>(samples[i] / scale * area.height));
        engine::GUI::DrawTexture(engine::Rect(area.x + i * barWidth, area.y + area.height - height, barWidth, height), bar, GetColour(samples[i]));
    }
}

void InfoDisplay::SetInfoString(std::string text) {
    if (text != info) sizeDirty = true;
    info = std::move(text);
}

void InfoDisplay::Draw(float yPos) {
    if (info.empty()) return;
    engine::GUIStyle style = CaptionStyle(fontSize);
    if (sizeDirty) {
        const engine::Vector2 size = style.CalcSize(info);
        infoRect = engine::Rect(engine::Screen::width() * 0.05f, yPos, size.x, size.y);
        sizeDirty = false;
    }
    infoRect.y = yPos;
    engine::GUI::DrawTexture(infoRect, engine::Texture2D::whiteTexture(), PerformanceCounter::backgroundColor);
    engine::GUI::Label(infoRect, info, style);
}

}  // namespace VantrelModules::LiveProfiling
