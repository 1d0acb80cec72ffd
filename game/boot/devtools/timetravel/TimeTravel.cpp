/*
 * Turns every server time that arrives with a response into a signed clock offset and shows that
 * offset as a label while it is too large. The checker reports each response above the threshold,
 * but reports the return below it only once. The controller reduces those reports to one switch-on
 * and one switch-off of the view. The view only stores the offset and the flag; the drawing
 * happens later, in the GUI passes its callback object forwards. Nothing reaches the view until
 * the controller's Register has run.
 */
#include "game/boot/devtools/timetravel/TimeTravel.h"

#include "engine/gui/GUI.h"
#include "engine/scene/GameObject.h"
#include "runtime/util/time/DateTime.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/web/request/response/ResponseHandling.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace VantrelModules::DebuggingTools {

SimpleTimeTravelView::SimpleTimeTravelView(SimpleTimeTravelViewInitializationData data)
    : simpleTimeTravelViewInitializationData(data) {
    SetupGuiCallback();
}

// The callback starts out wanted, so it is given shouldDraw (false at this point) at once and
// rests until SetDrawing(true) wakes it. The handler captures this, which is why the subscription
// is a member and ends with the view.
void SimpleTimeTravelView::SetupGuiCallback() {
    engine::GameObject* callbackObject = engine::GameObject::Create(std::string(CallbackObjectName));
    callback = callbackObject->AddComponent<OnGuiCallback>();
    callback->SetWanted(shouldDraw);
    drawSubscription = callback->OnGui().Subscribe([this] { Draw(); });
}

void SimpleTimeTravelView::SetDrawing(bool draw) {
    shouldDraw = draw;
    if (callback) callback->SetWanted(draw);
}

engine::Rect SimpleTimeTravelView::LabelRect() const {
    const engine::Vector2 size(static_cast<float>(LabelWidth), static_cast<float>(LabelHeight));
    const engine::Vector2 centre = simpleTimeTravelViewInitializationData.DrawPosition;
    // DrawPosition is a centre while the rectangle starts at its top-left corner, hence the half
    // sizes: a centre of (640, 25) gives a corner of (565, 12.5).
    return engine::Rect(engine::Vector2(centre.x - size.x / 2.0f, centre.y - size.y / 2.0f), size);
}

void SimpleTimeTravelView::Draw() {
    if (!shouldDraw) return;
    const engine::Rect rect = LabelRect();
    engine::GUI::Box(rect, "");
    // A copy, so the red colour and the centring stay out of the label style the skin shares with
    // other GUI code.
    engine::GUIStyle style = engine::GUI::skin().label;
    style.alignment = engine::TextAnchor::MiddleCenter;
    style.textColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    engine::GUI::Label(rect, "Offset: " + FormatTime(offsetInMilliseconds), style);
}

std::string SimpleTimeTravelView::FormatTime(std::int32_t milliseconds) {
    // Widened first: the absolute value of the smallest 32-bit value does not fit in 32 bits.
    const std::int64_t m = std::llabs(static_cast<std::int64_t>(milliseconds));
    // Each division drops the remainder, so the text never rounds up: 59999 gives "59 s", 60000
    // gives "1 m" and -5400000 gives "-1 h".
    std::string text;
    if (m <= 999) text = std::to_string(m) + " ms";
    else if (m < 60000) text = std::to_string(m / 1000) + " s";
    else if (m < 3600000) text = std::to_string(m / 60000) + " m";
    else if (m <= 86399999) text = std::to_string(m / 3600000) + " h";
    else text = std::to_string(m / 86400000) + " d";
    return milliseconds < 0 ? "-" + text : text;
}

TimeChecker::TimeChecker(TimeCheckingInitializationData data,
                         std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents_,
                         std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime_)
    : timeCheckingInitializationData(data),
      cloudResponseEvents(std::move(cloudResponseEvents_)),
      vantrelDateTime(std::move(vantrelDateTime_)) {
    // Checked once here because OnServerTimeUpdated uses the clock without testing it.
    if (!cloudResponseEvents || !vantrelDateTime) throw std::invalid_argument("TimeChecker needs the response events and the clock");
    serverTimeSubscription = cloudResponseEvents->ServerTimeUpdated().Subscribe([this](std::int32_t tick) { OnServerTimeUpdated(tick); });
}

void TimeChecker::OnServerTimeUpdated(std::int32_t serverTick) {
    using runtime::util::DateTime;
    using runtime::util::TimeSpan;
    static const DateTime epoch(1970, 1, 1, 0, 0, 0, runtime::util::DateTimeKind::Utc);
    // The seconds are widened before the multiplication, since a present-day time in ticks is far
    // beyond 32 bits.
    const DateTime serverTime = epoch.AddTicks(static_cast<std::int64_t>(serverTick) * TimeSpan::TicksPerSecond);
    // Integer division truncates toward zero, as the offset is meant to.
    const std::int64_t wide = (vantrelDateTime->UtcNow() - serverTime).Ticks() / TimeSpan::TicksPerMillisecond;
    // 32 bits of milliseconds cover a little under 25 days. A clock 30 days ahead (2592000000 ms)
    // is held at 2147483647 instead of wrapping round to a negative offset.
    const std::int32_t offset = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        wide, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    const std::int64_t threshold = timeCheckingInitializationData.OffsetInMillisecondsToShowWarning;
    // The comparison is strict: with a threshold of 60000, an offset of 60000 passes and 60001 is
    // detected. Offsets of 70000, 80000, 500 and 0 in turn raise detected twice, then stopped
    // once, then nothing, because the second branch looks at the previous offset.
    if (std::llabs(offset) > threshold) offsetDetected.Invoke(offset);
    else if (std::llabs(timeOffsetMilliseconds) > threshold) offsetStopped.Invoke();
    // Stored last, as the stop test above needs the previous value. A handler that calls
    // GetTimeOffsetInMilliseconds during either event therefore still reads the old offset.
    timeOffsetMilliseconds = offset;
}

TimeTravelViewController::TimeTravelViewController(std::shared_ptr<ITimeTravelView> timeTravelView_,
                                                   std::shared_ptr<ITimeChecker> timeChecker_)
    : timeTravelView(std::move(timeTravelView_)), timeChecker(std::move(timeChecker_)) {}

void TimeTravelViewController::Register() {
    subscriptions += timeChecker->OffsetDetected().Subscribe([this](std::int32_t offset) {
        // Detection repeats with every response while the clock is off, so the later ones are
        // dropped here.
        if (isDrawing) return;
        // The offset goes in before drawing is switched on, so the first pass cannot show an old
        // one.
        timeTravelView->SetOffset(offset);
        timeTravelView->SetDrawing(true);
        isDrawing = true;
    });
    subscriptions += timeChecker->OffsetStopped().Subscribe([this] {
        if (!isDrawing) return;
        timeTravelView->SetDrawing(false);
        isDrawing = false;
    });
}

}  // namespace VantrelModules::DebuggingTools
