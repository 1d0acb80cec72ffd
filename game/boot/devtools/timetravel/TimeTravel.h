// Time travel: testers move the device clock to test timed features. The checker compares the
// device clock with the server time each game web service response carries, and the view shows
// the difference as a small red label on screen while the controller has switched it on.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}
namespace VantrelModules::VantrelCloud::RequestManagement {
class ICloudResponseEvents;
}

namespace VantrelModules::DebuggingTools {

struct TimeCheckingInitializationData {
    static constexpr std::string_view QualifiedName = "VantrelModules.DebuggingTools.TimeCheckingInitializationData";
    // An absolute offset above this many milliseconds counts as time travel.
    std::int32_t OffsetInMillisecondsToShowWarning = 0;
};

struct SimpleTimeTravelViewInitializationData {
    // The label's centre, in GUI pixels from the screen's top-left corner.
    engine::Vector2 DrawPosition;
};

class ITimeTravelView {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DebuggingTools.ITimeTravelView";
    virtual ~ITimeTravelView() = default;
    virtual void SetDrawing(bool draw) = 0;
    virtual void SetOffset(std::int32_t offsetInMilliseconds) = 0;
};

class ITimeChecker {
public:
    virtual ~ITimeChecker() = default;
    // The signed offset in milliseconds; positive when the device clock is ahead of the server.
    virtual engine::EventView<std::int32_t> OffsetDetected() = 0;
    virtual engine::EventView<> OffsetStopped() = 0;
};

class SimpleTimeTravelView final : public ITimeTravelView {
public:
    static constexpr std::int32_t LabelWidth = 150;
    static constexpr std::int32_t LabelHeight = 25;
    static constexpr std::string_view CallbackObjectName = "OnGuiCallback";

    // The engine calls it on every pass of its immediate-mode GUI while it is wanted; each call
    // raises OnGui. Unwanted, it rests from the GUI's passes, so a view that draws nothing costs
    // the frames nothing.
    class OnGuiCallback final : public engine::Behaviour {
    public:
        static constexpr std::string_view ClassName = "SimpleTimeTravelView+OnGuiCallback";
        engine::EventView<> OnGui() { return onGui; }
        void SetWanted(bool value) {
            wanted = value;
            if (wanted) Wake();
        }

    protected:
        void OnGUI() override {
            if (!wanted) {
                Rest(kOnGUI);
                return;
            }
            onGui.Invoke();
        }

    private:
        engine::Event<> onGui;
        bool wanted = true;
    };

    // Makes the "OnGuiCallback" object in the current scene; needs a current engine. The object
    // stays in the scene; once the view is gone its passes draw nothing.
    explicit SimpleTimeTravelView(SimpleTimeTravelViewInitializationData simpleTimeTravelViewInitializationData);

    void SetDrawing(bool draw) override;
    void SetOffset(std::int32_t offset) override { offsetInMilliseconds = offset; }
    // Called from a GUI pass: a box and the centred red "Offset: ..." label, while drawing is on.
    void Draw();
    // The label's rectangle: LabelWidth x LabelHeight centred on DrawPosition.
    engine::Rect LabelRect() const;
    // The magnitude in its largest whole unit (ms, s, m, h, d), "-" in front when negative.
    static std::string FormatTime(std::int32_t milliseconds);

    bool ShouldDraw() const { return shouldDraw; }
    std::int32_t OffsetInMilliseconds() const { return offsetInMilliseconds; }

private:
    void SetupGuiCallback();

    SimpleTimeTravelViewInitializationData simpleTimeTravelViewInitializationData;
    bool shouldDraw = false;
    std::int32_t offsetInMilliseconds = 0;
    engine::Subscription drawSubscription;
    engine::Ref<OnGuiCallback> callback;
};

// Listens to every response's server time and tells when the device clock starts and stops being
// off by more than the threshold. The response events must outlive it.
class TimeChecker final : public ITimeChecker {
public:
    TimeChecker(TimeCheckingInitializationData timeCheckingInitializationData,
                std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
                std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime);

    engine::EventView<std::int32_t> OffsetDetected() override { return offsetDetected; }
    engine::EventView<> OffsetStopped() override { return offsetStopped; }
    std::int32_t GetTimeOffsetInMilliseconds() const { return timeOffsetMilliseconds; }

private:
    // The server time as whole seconds since 1970-01-01 00:00 UTC.
    void OnServerTimeUpdated(std::int32_t serverTick);

    TimeCheckingInitializationData timeCheckingInitializationData;
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime;
    std::int32_t timeOffsetMilliseconds = 0;
    engine::Event<std::int32_t> offsetDetected;
    engine::Event<> offsetStopped;
    engine::Subscription serverTimeSubscription;
};

// Shows the label at the first detection (keeping that offset while it shows) and hides it when
// the offset stops. Both objects must outlive it.
class TimeTravelViewController {
public:
    TimeTravelViewController(std::shared_ptr<ITimeTravelView> timeTravelView, std::shared_ptr<ITimeChecker> timeChecker);
    void Register();
    bool IsDrawing() const { return isDrawing; }

private:
    std::shared_ptr<ITimeTravelView> timeTravelView;
    std::shared_ptr<ITimeChecker> timeChecker;
    bool isDrawing = false;
    engine::Subscriptions subscriptions;
};

}  // namespace VantrelModules::DebuggingTools
