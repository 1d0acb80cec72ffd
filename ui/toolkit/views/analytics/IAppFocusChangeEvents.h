// IAppFocusChangeEvents: the application window's focus losses and gains, and a stand-in that raises the engine's.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string_view>

namespace VantrelModules::OmbrelUi::Analytics {

// Port: filled by AppFocusChangeEvents (game/boot/glue/ModuleProviders.h);
// stand-in: EngineAppFocusChangeEvents below.
class IAppFocusChangeEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.Analytics.IAppFocusChangeEvents";
    virtual ~IAppFocusChangeEvents() = default;
    virtual engine::EventView<> ApplicationLostFocus() = 0;
    virtual engine::EventView<> ApplicationGainedFocus() = 0;
};

// Raises the focus changes that the engine delivers to behaviours. Lives on its own object
// "_AppFocusChangeEvents", which survives scene loads; the handle Create returns keeps the
// component's memory, and the events fall silent once the engine destroys the object.
class EngineAppFocusChangeEvents : public engine::Behaviour, public IAppFocusChangeEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.Analytics.EngineAppFocusChangeEvents";
    static std::shared_ptr<EngineAppFocusChangeEvents> Create();

    engine::EventView<> ApplicationLostFocus() override { return lostFocus; }
    engine::EventView<> ApplicationGainedFocus() override { return gainedFocus; }

protected:
    void OnApplicationFocus(bool focused) override;

private:
    engine::Event<> lostFocus;
    engine::Event<> gainedFocus;
};

}  // namespace VantrelModules::OmbrelUi::Analytics
