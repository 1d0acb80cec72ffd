// The performance overlay: bar colours and heights, the caption numbers, memory sampling, hiding,
// the single instance, and one visible frame's draw commands against a golden file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/device/RuntimeStatistics.h"
#include "engine/gui/GUI.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "services/diagnostics/profiling/live/FPSOverlay.h"

namespace {

namespace LP = VantrelModules::LiveProfiling;
using engine::GuiDrawn;
using engine::GuiElementKind;

// A "0" in the format always yields a digit, while a "#" yields one only where it is significant.
// So 0.5 as "#.#" loses its leading zero and 0.0 vanishes altogether. 0.016666 becomes 0.017, so
// values are rounded, not cut, yet the exact tie 7.25 goes to 07.2.
TEST(FormatNumberTest, TheCaptionFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    for (const Case& c : {Case{0.016666, "0.000", "0.017"}, Case{0.0, "0.000", "0.000"}, Case{12.34, "#.#", "12.3"}, Case{12.0, "#.#", "12"},
                          Case{0.5, "#.#", ".5"}, Case{0.0, "#.#", ""}, Case{60.0, "00.0", "60.0"}, Case{7.25, "00.0", "07.2"},
                          Case{-3.5, "#.#", "-3.5"}, Case{std::nan(""), "#.#", "NaN"}, Case{std::numeric_limits<double>::infinity(), "00.0", "Infinity"}})
        EXPECT_EQ(LP::FormatNumber(c.value, c.format), c.text) << c.value << " as " << c.format;
}

// Draws one counter in a repaint pass of its own and keeps what it drew.
class CounterDraw : public engine::Behaviour {
public:
    void OnGUI() override {
        // The null check matters because the component stays in the scene after its counter has
        // been taken away, and later frames call it again.
        if (counter) counter->Draw(engine::Rect(10, 20, 300, 116), "");
    }
    LP::PerformanceCounter* counter = nullptr;
};

std::vector<GuiDrawn> DrawnBars(engine::Engine& eng, LP::PerformanceCounter& counter) {
    auto* drawer = eng.CreateGameObject("drawer")->AddComponent<CounterDraw>();
    drawer->counter = &counter;
    eng.Step();
    // The counter belongs to the calling test and is destroyed before the engine, so the drawer
    // must not keep pointing at it.
    drawer->counter = nullptr;
    std::vector<GuiDrawn> bars;
    const auto& drawn = eng.gui().drawn();
    // The background, the caption, then one bar a sample.
    EXPECT_EQ(drawn.size(), 2u + LP::PerformanceCounter::NUM_SAMPLES);
    // The bars are copied out of the engine's list, so the result does not depend on what later
    // frames draw. Indexes 0 and 1 are skipped, which makes bars[0] the oldest slot.
    for (std::size_t i = 2; i < drawn.size(); ++i) bars.push_back(drawn[i]);
    return bars;
}

// The comparison is exact, with no tolerance, so the expected colours have to be written as the
// same float values that the counter uses.
bool SameColour(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(PerformanceCounterTest, FrameTimesAreColouredByThresholdAndReachFullHeightAtATenthOfASecond) {
    engine::Engine eng;
    // The limits are about 0.033 s and 0.067 s. 0.02 lies below both and is green, 0.05 lies
    // between them and is yellow, and 0.07 and above are red.
    LP::PerformanceCounter counter("Frame Time", 1.0 / 30.0, 1.0 / 15.0, "0.000");
    // New samples enter at the right-hand end, so these five fill bars 25 to 29 in the order
    // given. Bars 0 to 24 still hold zero, which draws as a green bar of no height.
    for (double seconds : {0.05, 0.07, 0.02, 0.1, 0.4}) counter.AddSample(seconds);
    const auto bars = DrawnBars(eng, counter);
    ASSERT_EQ(bars.size(), 30u);
    // The caption takes one label line from the 116 high rectangle, and the bars share what is
    // left.
    const float areaHeight = 116.0f - engine::GUI::skin().label.CalcSize("x").y;
    struct Case {
        std::size_t bar;
        engine::Color colour;
        float height;
    };
    const engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // Heights are the sample divided by 0.1 s: 0.05 gives half the area and 0.02 a fifth. 0.4
    // would be four times the area but is capped at the full height.
    for (const Case& c : {Case{25, yellow, areaHeight * 0.5f}, Case{26, red, areaHeight * 0.7f}, Case{27, green, areaHeight * 0.2f},
                          Case{28, red, areaHeight}, Case{29, red, areaHeight}, Case{0, green, 0.0f}}) {
        EXPECT_TRUE(SameColour(bars[c.bar].color, c.colour)) << "bar " << c.bar;
        EXPECT_NEAR(bars[c.bar].rect.height, c.height, 1e-3) << "bar " << c.bar;
        // All bars stand on the bottom edge of the rectangle, at 20 + 116 = 136. Each is 300 / 30
        // = 10 wide, so bar 27 starts at 10 + 270 = 280.
        EXPECT_NEAR(bars[c.bar].rect.y + bars[c.bar].rect.height, 136.0f, 1e-3) << "bottom-aligned, bar " << c.bar;
        EXPECT_NEAR(bars[c.bar].rect.x, 10.0f + c.bar * 10.0f, 1e-3);
        EXPECT_EQ(bars[c.bar].texture.get(), LP::PerformanceCounter::BarTexture().get());
    }
    // The sum 0.64 is divided by the 5 samples taken, giving 0.128. Counting the 25 empty slots as
    // well would give about 0.021.
    EXPECT_NEAR(counter.Average(), (0.05 + 0.07 + 0.02 + 0.1 + 0.4) / 5, 1e-12) << "the mean of the positive samples";
}

TEST(PerformanceCounterTest, WithoutThresholdsBarsAreWhiteAndScaledToTheLargestSample) {
    engine::Engine eng;
    LP::PerformanceCounter counter("Managed Memory (MB)", 0.0, 0.0, "#.#");
    for (double mb : {40.0, 20.0, 10.0}) counter.AddSample(mb);
    const auto bars = DrawnBars(eng, counter);
    ASSERT_EQ(bars.size(), 30u);
    // The largest sample, 40, fills the whole area, so its bar serves as the measure for the
    // others: 20 reaches half of it and 10 a quarter.
    const float areaHeight = bars[27].rect.height;
    EXPECT_NEAR(bars[28].rect.height, areaHeight / 2, 1e-3);
    EXPECT_NEAR(bars[29].rect.height, areaHeight / 4, 1e-3);
    for (std::size_t i : {27u, 28u, 29u}) EXPECT_TRUE(SameColour(bars[i].color, engine::Color::white())) << i;
    // Entry 1 of the drawn list is the caption. Its number is the mean, 70 / 3 = 23.33, cut to one
    // decimal by the "#.#" format.
    EXPECT_EQ(eng.gui().drawn()[1].text, "Managed Memory (MB) 23.3");
}

class FPSOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.screen().SetResolution(1000, 2000);
        engine::SystemInfo::state().graphicsMemorySize = 1000;
        engine::SystemInfo::state().systemMemorySize = 4000;
        // These figures are in bytes: 120 << 20 is 120 MB. The counters hold megabytes, so the
        // tests read back averages of 120 and 250.
        auto& stats = engine::RuntimeStatistics::state();
        stats.currentTextureMemory = 120LL << 20;
        stats.managedHeapSize = 30LL << 20;
        stats.totalAllocatedMemory = 250LL << 20;
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (const auto& drawn : eng.gui().drawn())
            if (drawn.kind == GuiElementKind::Label) out.push_back(drawn.text);
        return out;
    }
    // Slots not yet filled hold zero, so the count of positive values is the number of samples
    // taken, as long as the samples themselves are positive and the history has not wrapped round.
    static int Positive(const LP::PerformanceCounter& counter) {
        int n = 0;
        for (double s : counter.samples) n += s > 0 ? 1 : 0;
        return n;
    }
    engine::Engine eng;
};

TEST_F(FPSOverlayTest, WhileHiddenTheOverlayNeitherSamplesNorDraws) {
    LP::FPSOverlay& overlay = LP::FPSOverlay::Instance();
    eng.StepFrames(30);
    EXPECT_TRUE(eng.gui().drawn().empty());
    EXPECT_EQ(Positive(*overlay.frametimeCounter), 0);
    EXPECT_EQ(Positive(*overlay.textureMemoryCounter), 0);
    EXPECT_EQ(&LP::FPSOverlay::Instance(), &overlay) << "one overlay";
}

TEST_F(FPSOverlayTest, BeforeTheFirstMemorySampleTheMemoryCaptionsShowNotANumber) {
    LP::FPSOverlay::Instance().Toggle();
    eng.Step(0.02f);
    // One frame of 0.02 s gives 1 / 0.02 = 50.0 FPS. The memory counters have no samples yet, so
    // their mean is not a number and is shown as such. The managed memory chart is not shown and
    // has no caption.
    EXPECT_EQ(Labels(), (std::vector<std::string>{" FPS:50.0 Frame Time 0.020", "Texture Memory (MB) NaN", "App Memory (MB) NaN"}));
}

TEST_F(FPSOverlayTest, MemoryIsSampledOnceMoreThanThreeTenthsOfASecondHavePassed) {
    LP::FPSOverlay& overlay = LP::FPSOverlay::Instance();
    overlay.Toggle();
    eng.Step(0.25f);
    EXPECT_EQ(Positive(*overlay.textureMemoryCounter), 0);
    // The timer now stands at 0.5 s, past the 0.3 s limit, so a sample is taken and the timer
    // returns to zero. The extra 0.2 s is not carried over, otherwise the third frame would
    // already bring the next sample at 0.45 s.
    eng.Step(0.25f);
    EXPECT_EQ(Positive(*overlay.textureMemoryCounter), 1);
    EXPECT_FLOAT_EQ(overlay.memoryUpdateTimer, 0.0f);
    eng.Step(0.25f);
    eng.Step(0.25f);
    EXPECT_EQ(Positive(*overlay.textureMemoryCounter), 2);
    EXPECT_EQ(Positive(*overlay.managedMemoryCounter), 2) << "sampled even while its chart is not shown";
    // Frame time has no such timer: it is sampled on each of the four visible frames.
    EXPECT_EQ(Positive(*overlay.frametimeCounter), 4);
    EXPECT_DOUBLE_EQ(overlay.textureMemoryCounter->Average(), 120.0);
    EXPECT_DOUBLE_EQ(overlay.applicationMemoryCounter->Average(), 250.0);

    // No allocated memory reported: the application chart takes no sample.
    engine::RuntimeStatistics::state().profilerSupported = false;
    // A single frame of 0.5 s passes the limit by itself, so a memory sample falls due here. The
    // texture counter rising to 3 proves that it ran while the application counter was left out.
    eng.Step(0.5f);
    EXPECT_EQ(Positive(*overlay.applicationMemoryCounter), 2);
    EXPECT_EQ(Positive(*overlay.textureMemoryCounter), 3);
}

TEST_F(FPSOverlayTest, ADestroyedOverlayIsMadeAgainOnNextUse) {
    LP::FPSOverlay* first = &LP::FPSOverlay::Instance();
    eng.Destroy(first->gameObject());
    // The step lets the destruction take effect before the instance is asked for again. After it
    // the first pointer is stale and is not used, not even for a comparison, since the new overlay
    // might be given the same address.
    eng.Step();
    LP::FPSOverlay* second = &LP::FPSOverlay::Instance();
    EXPECT_FALSE(second->visible);
    EXPECT_EQ(eng.Find("FPSOverlay"), second->gameObject());
}

std::string Describe(const std::vector<GuiDrawn>& drawn) {
    // The names are indexed by the numeric value of GuiElementKind, so they must stay in the order
    // of that enum. A kind added there without a name here would read past the end of the array.
    static const char* kKinds[] = {"window", "box", "label", "button", "texture"};
    std::ostringstream out;
    // Six significant digits keep tiny float differences out of the golden text: 0.92156863 is
    // written as 0.921569.
    out.precision(6);
    for (const auto& d : drawn) {
        out << kKinds[static_cast<int>(d.kind)] << " [" << d.rect.x << ", " << d.rect.y << ", " << d.rect.width << ", " << d.rect.height << "]";
        out << " rgba(" << d.color.r << ", " << d.color.g << ", " << d.color.b << ", " << d.color.a << ")";
        if (d.kind == GuiElementKind::Label) out << " size " << d.fontSize << (d.fontStyle == engine::FontStyle::Bold ? " bold" : "") << " \"" << d.text << "\"";
        if (d.kind == GuiElementKind::Texture && d.texture) out << " " << d.texture->width() << "x" << d.texture->height();
        out << "\n";
    }
    return out.str();
}

TEST_F(FPSOverlayTest, OneVisibleFrameDrawsWhatTheGoldenFileHolds) {
    // The managed memory chart has to be asked for, so it is switched on here to bring it into the
    // golden frame too.
    LP::FPSOverlay::ShownCharts().showManagedMemory = true;
    LP::FPSOverlay& overlay = LP::FPSOverlay::Instance();
    overlay.Toggle();
    overlay.SetInfoText("build 5.1.3 (412)");
    // The first six frames add up to 0.36 s, which passes the 0.3 s limit for memory sampling at
    // the 0.2 s frame. The memory captions in the final frame therefore hold numbers, not NaN.
    for (float seconds : {0.016f, 0.018f, 0.04f, 0.07f, 0.016f, 0.2f, 0.016f, 0.05f}) eng.Step(seconds);
    const std::string actual = Describe(eng.gui().drawn());

    const std::string path = std::string(BUBBLES_FIXTURES_DIR) + "/live_profiler/overlay-frame.txt";
    // The variable only has to exist, whatever its value. The file is then rewritten and the test
    // reports itself as skipped, so an updating run never counts as a pass. The temporary stream
    // closes at the end of its statement, so the file is complete by then.
    if (std::getenv("BUBBLES_UPDATE_GOLDENS")) {
        std::ofstream(path) << actual;
        GTEST_SKIP() << "rewrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str());
}

}  // namespace
