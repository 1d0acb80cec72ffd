// View analytics: the clock, the focus-aware time tracker, a reporter per shown view, its factory and the repository that listens to the view manager.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "services/analytics/events/IAnalytics.h"
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace OmbrelUI {
class IUIView;
class IUIViewManager;
}  // namespace OmbrelUI

namespace VantrelModules::OmbrelUi::Analytics {

class ITime {
public:
    virtual ~ITime() = default;
    virtual float GetSecondsSinceAppStart() const = 0;
};

// Seconds on the engine's device clock (UTC) since this object was made.
class Time : public ITime {
public:
    Time();
    float GetSecondsSinceAppStart() const override;

private:
    std::int64_t startTime;
};

class ITimeTracker {
public:
    virtual ~ITimeTracker() = default;
    virtual void StartTracking() = 0;
    virtual void StopTracking() = 0;
    virtual float GetTrackedSeconds() const = 0;
};

// Time from start to stop less the time spent without focus in between. Only focus losses seen
// while tracking count, so a gain without a loss before it adds nothing; the result is never
// below 0. Both referents are shared: the tracker may outlive its creator.
class TimeTracker : public ITimeTracker {
public:
    TimeTracker(std::shared_ptr<IAppFocusChangeEvents> appFocusChangeEvents, std::shared_ptr<ITime> time);
    void StartTracking() override;
    void StopTracking() override;
    float GetTotalTrackedSeconds() const;
    float GetTrackedSeconds() const override;

private:
    void OnFocusLost();
    void OnFocusGained();

    std::shared_ptr<IAppFocusChangeEvents> appFocusChangeEvents;
    std::shared_ptr<ITime> time;
    bool tracking = false;
    float trackingStartTimestamp = 0.0f;
    float trackingEndTimestamp = 0.0f;
    float lastFocusLossTimestamp = 0.0f;
    bool inBackground = false;
    float totalSecondsInBackground = 0.0f;
    engine::Subscription lostSubscription;
    engine::Subscription gainedSubscription;
};

class IViewReporter {
public:
    virtual ~IViewReporter() = default;
    // None once the view's object is gone.
    virtual OmbrelUI::IUIView* UIView() const = 0;
    virtual void ReportViewShown() = 0;
    virtual void ReportViewClosed() = 0;
};

class ViewReporter : public IViewReporter {
public:
    static constexpr const char* kNoButton = "Close";

    ViewReporter(OmbrelUI::IUIView& uiView, std::unique_ptr<ITimeTracker> timeTracker,
                 std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);
    OmbrelUI::IUIView* UIView() const override;
    void ReportViewShown() override;
    void ReportViewClosed() override;

    // The view's parameters, each as text (empty for a missing one), joined by commas.
    static std::string ViewParams(const OmbrelUI::IUIView& view);

private:
    OmbrelUI::IUIView* uiView;
    engine::Ref<engine::GameObject> viewObject;
    std::unique_ptr<ITimeTracker> timeTracker;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

class IViewReporterFactory {
public:
    virtual ~IViewReporterFactory() = default;
    virtual std::unique_ptr<IViewReporter> CreateViewReporter(OmbrelUI::IUIView& view) = 0;
};

class ViewReporterFactory : public IViewReporterFactory {
public:
    ViewReporterFactory(std::shared_ptr<IAppFocusChangeEvents> appFocusChangeEvents, std::shared_ptr<ITime> time,
                        std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);
    std::unique_ptr<IViewReporter> CreateViewReporter(OmbrelUI::IUIView& view) override;
    std::unique_ptr<ITimeTracker> CreateTimeTracker() const;

private:
    std::shared_ptr<IAppFocusChangeEvents> appFocusChangeEvents;
    std::shared_ptr<ITime> time;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

// One for the run: a reporter per view from its will-appear to its will-disappear. The manager is
// used only by SetEventHandlers; the subscriptions are safe whichever of the two goes first.
class ViewReporterRepository {
public:
    ViewReporterRepository(OmbrelUI::IUIViewManager& uiViewManager, std::shared_ptr<IViewReporterFactory> viewReporterFactory);
    void SetEventHandlers();
    void Setup() { SetEventHandlers(); }
    std::size_t ReporterCount() const { return viewReporters.size(); }

private:
    void OnViewWillAppear(OmbrelUI::IUIView* view);
    void OnViewWillDisappear(OmbrelUI::IUIView* view);

    OmbrelUI::IUIViewManager& uiViewManager;
    std::shared_ptr<IViewReporterFactory> viewReporterFactory;
    std::vector<std::unique_ptr<IViewReporter>> viewReporters;
    engine::Subscription willAppearSubscription;
    engine::Subscription willDisappearSubscription;
};

}  // namespace VantrelModules::OmbrelUi::Analytics
