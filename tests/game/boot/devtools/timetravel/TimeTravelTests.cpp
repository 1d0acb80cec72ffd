// The time-travel label: its text, where it sits, when the checker raises and how the controller
// switches the label, and what the composition's builders make.
#include <gtest/gtest.h>

#include "game/boot/devtools/timetravel/DebuggingToolsSystemBuilders.h"
#include "game/boot/devtools/timetravel/TimeTravel.h"

#include "core/reflection/Registry.h"
#include "engine/gui/GuiState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "runtime/util/time/DateTime.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/web/request/response/ResponseHandling.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace VantrelModules::DebuggingTools;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;
using runtime::util::TimeSpan;

// Drives the time-travel classes with a clock and a server time that the tests set by hand. A
// response goes from the scripted events to the checker, which subtracts the server time from the
// clock and raises a detection or a stop. The controller passes these on to the view, whose label
// turns up in the GUI's drawn list after an engine step. The fixture shares one clock and one
// event source among the checkers of a test, so a moved clock counts from the next response on.
class FixedClock final : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    DateTime now{2026, 3, 1, 12, 0, 0, DateTimeKind::Utc};
    DateTime UtcNow() const override { return now; }
};

// Answers with a server time the test raises.
class ScriptedResponseEvents final : public VantrelModules::VantrelCloud::RequestManagement::ICloudResponseEvents {
public:
    engine::EventView<VantrelModules::JSON::HashtablePtr, std::string> MetaDataReceived() override { return metaData; }
    engine::EventView<std::int32_t> ServerTimeUpdated() override { return serverTime; }
    // Subscribers run inside this call, so a test can check what was detected on the next line
    // without stepping the engine.
    void Respond(std::int32_t serverTick) { serverTime.Invoke(serverTick); }

private:
    engine::Event<VantrelModules::JSON::HashtablePtr, std::string> metaData;
    engine::Event<std::int32_t> serverTime;
};

// Gives the whole seconds since 1970, the unit the responses carry. The fixed clock's noon on 1
// March 2026 becomes 1772366400, which still fits the signed 32-bit result.
std::int32_t SecondsSinceEpoch(DateTime time) {
    const DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return static_cast<std::int32_t>((time - epoch).Ticks() / TimeSpan::TicksPerSecond);
}

TEST(FormatTimeTest, ShowsTheLargestWholeUnit) {
    // Units are cut toward zero, not rounded: 59999 ms stays at 59 s and -90000 ms, a minute and a
    // half, reads -1 m. The smallest 32-bit value has its own row because it has no positive
    // counterpart, so simply flipping the sign would overflow.
    const struct {
        std::int32_t milliseconds;
        const char* text;
    } cases[] = {
        {0, "0 ms"},          {999, "999 ms"},      {1000, "1 s"},         {1500, "1 s"},
        {59999, "59 s"},      {60000, "1 m"},       {3599999, "59 m"},     {3600000, "1 h"},
        {86399999, "23 h"},   {86400000, "1 d"},    {90000000, "1 d"},     {-90000, "-1 m"},
        {-999, "-999 ms"},    {std::numeric_limits<std::int32_t>::max(), "24 d"},
        {std::numeric_limits<std::int32_t>::min(), "-24 d"},
    };
    for (const auto& c : cases) EXPECT_EQ(SimpleTimeTravelView::FormatTime(c.milliseconds), c.text) << c.milliseconds;
}

class TimeTravelTest : public ::testing::Test {
protected:
    TimeTravelTest() {
        engine.screen().width = 1080;
        engine.screen().height = 1920;
    }
    // Steps first, so the list shows the state after the latest response. Finish reading it before
    // the next call, which draws another frame.
    const std::vector<engine::GuiDrawn>& Drawn() {
        engine.Step();
        return engine.gui().drawn();
    }

    engine::Engine engine;
    core::reflection::ScopedRegistry registry;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<ScriptedResponseEvents> responses = std::make_shared<ScriptedResponseEvents>();
};

TEST_F(TimeTravelTest, TheClientBuilderPutsAQuietLabelOnAWideScreen) {
    RegisterTimeTravelTypes(registry.Get());
    DebuggingToolsClientSystemBuilder builder;
    EXPECT_EQ(builder.GetSystemType(), core::reflection::TypeOf<DebuggingToolsClientSystem>());
    const auto system = std::dynamic_pointer_cast<DebuggingToolsClientSystem>(builder.Build());
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system->vantrelDateTime, nullptr);
    EXPECT_EQ(system->timeCheckingInitializationData.OffsetInMillisecondsToShowWarning, 60000);
    const auto view = std::dynamic_pointer_cast<SimpleTimeTravelView>(system->timeTravelView);
    ASSERT_NE(view, nullptr);
    // The rectangle is centred on its draw position: 645 + 150 / 2 = 720 and 12.5 + 25 / 2 = 25,
    // the same point the next test passes in by hand.
    const engine::Rect rect = view->LabelRect();
    EXPECT_FLOAT_EQ(rect.x, 645.0f);
    EXPECT_FLOAT_EQ(rect.y, 12.5f);
    EXPECT_FLOAT_EQ(rect.width, 150.0f);
    EXPECT_FLOAT_EQ(rect.height, 25.0f);

    engine::GameObject* callback = engine.Find("OnGuiCallback");
    ASSERT_NE(callback, nullptr);
    EXPECT_NE(callback->GetComponent<SimpleTimeTravelView::OnGuiCallback>(), nullptr);
    EXPECT_TRUE(Drawn().empty()) << "nothing switches drawing on";

    // The second builder takes what the first offers and makes nothing that would switch it on.
    DebuggingToolsSystemBuilder second(system->timeCheckingInitializationData, responses, system->vantrelDateTime, view);
    EXPECT_NE(std::dynamic_pointer_cast<DebuggingToolsSystemBuilder::EmptySystem>(second.Build()), nullptr);
    // Server time 0 against a clock in 2026 is far beyond the threshold, so the label would show
    // here if one of the builders had connected a checker and a controller.
    responses->Respond(0);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(TimeTravelTest, TheLabelShowsTheFirstOffsetBeyondTheThresholdAndGoesWhenTheClocksAgreeAgain) {
    SimpleTimeTravelViewInitializationData viewData;
    viewData.DrawPosition = engine::Vector2(720.0f, 25.0f);
    auto view = std::make_shared<SimpleTimeTravelView>(viewData);
    auto checker = std::make_shared<TimeChecker>(TimeCheckingInitializationData{60000}, responses, clock);
    TimeTravelViewController controller(view, checker);
    // The controller has to be listening before the first response, since the label follows the
    // events it receives.
    controller.Register();
    std::vector<std::int32_t> detected;
    int stopped = 0;
    // Declared after the list and the counter, so it is destroyed before the variables its lambdas
    // refer to.
    engine::Subscriptions watch;
    watch += checker->OffsetDetected().Subscribe([&](std::int32_t offset) { detected.push_back(offset); });
    watch += checker->OffsetStopped().Subscribe([&] { ++stopped; });
    const std::int32_t now = SecondsSinceEpoch(clock->now);

    responses->Respond(now - 60);  // exactly 60000 ms ahead
    // The threshold itself still counts as agreement: 60000 raises nothing, 60001 does.
    EXPECT_TRUE(detected.empty());
    EXPECT_TRUE(Drawn().empty());

    clock->now = clock->now.AddTicks(TimeSpan::TicksPerMillisecond);  // 60001 ms ahead
    responses->Respond(now - 60);
    EXPECT_EQ(detected, std::vector<std::int32_t>{60001});
    const std::vector<engine::GuiDrawn>& drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, engine::GuiElementKind::Box);
    EXPECT_EQ(drawn[0].text, "");
    EXPECT_EQ(drawn[1].kind, engine::GuiElementKind::Label);
    EXPECT_EQ(drawn[1].text, "Offset: 1 m");
    EXPECT_EQ(drawn[1].color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(drawn[1].alignment, engine::TextAnchor::MiddleCenter);
    for (const engine::GuiDrawn& each : drawn) EXPECT_EQ(each.screenRect, engine::Rect(645.0f, 12.5f, 150.0f, 25.0f));

    // A further detection while it shows keeps the first offset; the device behind counts too.
    responses->Respond(now + 7200);
    // The clock stands 1 ms past now and the server 7200000 ms past it, so the offset is 1 -
    // 7200000 = -7199999. Had the label taken it over, it would read -1 h.
    EXPECT_EQ(detected.back(), -(7200 * 1000 - 1));
    EXPECT_EQ(Drawn()[1].text, "Offset: 1 m");

    responses->Respond(now);  // within the threshold: stops once, and the label goes
    responses->Respond(now);
    // The second agreeing response finds nothing left to stop, so the event isn't raised again.
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(controller.IsDrawing());
    EXPECT_TRUE(Drawn().empty());
    // The offset stays readable after the stop. The 1 ms is what the clock was moved by above.
    EXPECT_EQ(checker->GetTimeOffsetInMilliseconds(), 1);
}

TEST_F(TimeTravelTest, AnOffsetBeyondThe32BitRangeIsHeldToIt) {
    TimeChecker checker(TimeCheckingInitializationData{60000}, responses, clock);
    std::vector<std::int32_t> detected;
    engine::Subscription watch = checker.OffsetDetected().Subscribe([&](std::int32_t offset) { detected.push_back(offset); });
    responses->Respond(0);  // 1970: the device is decades ahead
    responses->Respond(std::numeric_limits<std::int32_t>::max());  // 2038: decades behind
    // In milliseconds the offsets are about 1.77 trillion and -375 billion. Both are clamped to
    // the nearer 32-bit limit; a plain narrowing cast could give a small number or the wrong sign.
    // The second detection also comes without a stop in between.
    EXPECT_EQ(detected, (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}));
}

}  // namespace
