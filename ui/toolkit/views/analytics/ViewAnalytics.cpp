// View analytics: a "viewShown" event when a view starts to appear, a "viewClosed" event with its button and open seconds when it starts to disappear.
#include "ui/toolkit/views/analytics/ViewAnalytics.h"

#include "engine/device/Time.h"
#include "ui/toolkit/elements/AnyText.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/analytics/ViewAnalyticsEvents.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "runtime/util/text/StringExtensions.h"

#include <algorithm>
#include <cmath>

namespace VantrelModules::OmbrelUi::Analytics {

// ---- Time ----

Time::Time() : startTime(engine::Time::UtcNowTicks()) {}

// The difference is taken in whole ticks and divided as double; narrowing to float comes last, so
// the large absolute tick counts never lose precision.
float Time::GetSecondsSinceAppStart() const {
    return static_cast<float>(static_cast<double>(engine::Time::UtcNowTicks() - startTime) / static_cast<double>(engine::kTicksPerSecond));
}

// ---- TimeTracker ----

TimeTracker::TimeTracker(std::shared_ptr<IAppFocusChangeEvents> focusEvents, std::shared_ptr<ITime> clock)
    : appFocusChangeEvents(std::move(focusEvents)), time(std::move(clock)) {}

// The background total is not cleared here: a tracker measures one span, and the factory makes a
// new one for each reporter.
void TimeTracker::StartTracking() {
    tracking = true;
    trackingStartTimestamp = time->GetSecondsSinceAppStart();
    // Without a focus source the tracker still works, but no background time is deducted.
    if (appFocusChangeEvents) {
        lostSubscription = appFocusChangeEvents->ApplicationLostFocus().Subscribe([this] { OnFocusLost(); });
        gainedSubscription = appFocusChangeEvents->ApplicationGainedFocus().Subscribe([this] { OnFocusGained(); });
    }
}

// Unsubscribing here means focus changes after the stop can no longer alter the background total.
void TimeTracker::StopTracking() {
    tracking = false;
    lostSubscription.Unsubscribe();
    gainedSubscription.Unsubscribe();
    trackingEndTimestamp = time->GetSecondsSinceAppStart();
}

void TimeTracker::OnFocusLost() {
    lastFocusLossTimestamp = time->GetSecondsSinceAppStart();
    inBackground = true;
}

void TimeTracker::OnFocusGained() {
    // A gain without a loss seen since the start would count the time from the clock's start.
    if (!inBackground) return;
    inBackground = false;
    // A loss at 10 s and a gain at 25 s add 15 s. The clamp keeps a clock that moved backwards
    // from reducing the total.
    totalSecondsInBackground += std::max(0.0f, time->GetSecondsSinceAppStart() - lastFocusLossTimestamp);
}

// While tracking runs, the result grows with the clock; after the stop it stays fixed at the end
// timestamp.
float TimeTracker::GetTotalTrackedSeconds() const {
    return (tracking ? time->GetSecondsSinceAppStart() : trackingEndTimestamp) - trackingStartTimestamp;
}

// Started at 5 s and stopped at 65 s with 15 s in the background, this gives 60 - 15 = 45.
float TimeTracker::GetTrackedSeconds() const { return std::max(0.0f, GetTotalTrackedSeconds() - totalSecondsInBackground); }

// ---- ViewReporter ----

ViewReporter::ViewReporter(OmbrelUI::IUIView& view, std::unique_ptr<ITimeTracker> tracker,
                           std::shared_ptr<VantrelModules::Analytics::IAnalytics> analyticsService)
    : uiView(&view), viewObject(view.gameObject()), timeTracker(std::move(tracker)), analytics(std::move(analyticsService)) {}

// The raw view pointer cannot tell whether the view still exists, so the reference to its game
// object decides. Code that needs the view should go through this method, not through uiView.
OmbrelUI::IUIView* ViewReporter::UIView() const { return viewObject ? uiView : nullptr; }

// A parameter without text still adds an entry, so the later ones keep their positions in the
// joined string.
std::string ViewReporter::ViewParams(const OmbrelUI::IUIView& view) {
    std::vector<std::optional<std::string>> texts;
    for (const std::any& parameter : view.Parameters()) texts.push_back(OmbrelUI::AnyText(parameter));
    return runtime::util::StringExtensions::ToConcatenatedString(texts);
}

void ViewReporter::ReportViewShown() {
    if (OmbrelUI::IUIView* view = UIView(); view && analytics)
        analytics->LogEvent(ViewShownEvent(view->name(), ViewParams(*view)), VantrelModules::Analytics::IAnalytics::kNoTimestampOverride,
                            std::nullopt);
    // Tracking starts even when nothing was logged, and only after the logging call, so the time
    // spent there is not counted as open time.
    timeTracker->StartTracking();
}

void ViewReporter::ReportViewClosed() {
    // Stopping comes before the early return, so the focus subscriptions end even if the view is
    // gone or there is no analytics service.
    timeTracker->StopTracking();
    OmbrelUI::IUIView* view = UIView();
    if (!view || !analytics) return;
    OmbrelUI::UIButton* button = OmbrelUI::UIButton::LastActivatedButton();
    const std::string viewButton = button ? button->methodName : kNoButton;
    // In the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    const int secondsOpen = static_cast<int>(std::nearbyint(timeTracker->GetTrackedSeconds()));
    analytics->LogEvent(ViewClosedEvent(view->name(), viewButton, ViewParams(*view), secondsOpen),
                        VantrelModules::Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
}

// ---- ViewReporterFactory ----

ViewReporterFactory::ViewReporterFactory(std::shared_ptr<IAppFocusChangeEvents> focusEvents, std::shared_ptr<ITime> clock,
                                         std::shared_ptr<VantrelModules::Analytics::IAnalytics> analyticsService)
    : appFocusChangeEvents(std::move(focusEvents)), time(std::move(clock)), analytics(std::move(analyticsService)) {}

// All trackers share one clock and one focus source, but each keeps its own timestamps and totals.
std::unique_ptr<ITimeTracker> ViewReporterFactory::CreateTimeTracker() const {
    return std::make_unique<TimeTracker>(appFocusChangeEvents, time);
}

std::unique_ptr<IViewReporter> ViewReporterFactory::CreateViewReporter(OmbrelUI::IUIView& view) {
    return std::make_unique<ViewReporter>(view, CreateTimeTracker(), analytics);
}

// ---- ViewReporterRepository ----

ViewReporterRepository::ViewReporterRepository(OmbrelUI::IUIViewManager& manager, std::shared_ptr<IViewReporterFactory> factory)
    : uiViewManager(manager), viewReporterFactory(std::move(factory)) {}

// Views that began to appear before this call have no reporter, so their closing is not reported
// either.
void ViewReporterRepository::SetEventHandlers() {
    willAppearSubscription = uiViewManager.ViewWillAppear().Subscribe([this](OmbrelUI::IUIView* view) { OnViewWillAppear(view); });
    willDisappearSubscription = uiViewManager.ViewWillDisappear().Subscribe([this](OmbrelUI::IUIView* view) { OnViewWillDisappear(view); });
}

// A view with analytics disabled gets no reporter and therefore no tracker.
void ViewReporterRepository::OnViewWillAppear(OmbrelUI::IUIView* view) {
    if (!view || view->DisableViewAnalytics()) return;
    viewReporters.push_back(viewReporterFactory->CreateViewReporter(*view));
    viewReporters.back()->ReportViewShown();
}

void ViewReporterRepository::OnViewWillDisappear(OmbrelUI::IUIView* view) {
    if (!view || view->DisableViewAnalytics()) return;
    // Reporters whose views are gone can never close: they leave the list here.
    std::erase_if(viewReporters, [](const std::unique_ptr<IViewReporter>& r) { return !r->UIView(); });
    // The purge above must come first: it leaves only reporters with a live view, so a match
    // cannot come from a stale one. If a view has several reporters, the oldest is taken.
    auto found = std::find_if(viewReporters.begin(), viewReporters.end(),
                              [view](const std::unique_ptr<IViewReporter>& r) { return r->UIView() == view; });
    if (found == viewReporters.end()) return;
    // Ownership moves out before the erase, which would otherwise destroy the reporter. It is off
    // the list before it logs, so a list change during the report cannot invalidate it, and it is
    // destroyed with its tracker on return.
    std::unique_ptr<IViewReporter> reporter = std::move(*found);
    viewReporters.erase(found);
    reporter->ReportViewClosed();
}

}  // namespace VantrelModules::OmbrelUi::Analytics
