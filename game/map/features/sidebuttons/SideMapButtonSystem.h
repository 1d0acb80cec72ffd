// The side-map-button module: feature modules register providers of button controllers at
// composition; whenever a side buttons area starts, every provider's controllers put their
// buttons into it, and listeners hear of each controller that joined.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

#include <any>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::SideMapButtons {

class ISideMapButtonController {
public:
    virtual ~ISideMapButtonController() = default;
    virtual bool VisibilityChecker(const std::any& data) = 0;
    // Always a SideMapButton, owned by the controller's scene object.
    virtual ISideMapButton* GetSideMapButtonInstance() = 0;
};

class ISideMapButtonControllerProvider {
public:
    virtual ~ISideMapButtonControllerProvider() = default;
    virtual std::vector<std::shared_ptr<ISideMapButtonController>> CreateButtonControllers() = 0;
};

class ISideMapButtonControllerProviderRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SideMapButtons.ISideMapButtonControllerProviderRegistry";
    virtual ~ISideMapButtonControllerProviderRegistry() = default;
    virtual const std::vector<std::shared_ptr<ISideMapButtonControllerProvider>>& Providers() const = 0;
    virtual void Register(std::shared_ptr<ISideMapButtonControllerProvider> provider) = 0;
};

class ISideButtonsAreaLifecycleHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SideMapButtons.ISideButtonsAreaLifecycleHandler";
    virtual ~ISideButtonsAreaLifecycleHandler() = default;
    virtual engine::EventView<std::shared_ptr<ISideMapButtonController>> SideMapButtonControllerCreated() = 0;
};

// Registration order, duplicates kept.
class SideMapButtonControllerProviderRegistry final : public ISideMapButtonControllerProviderRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SideMapButtons.SideMapButtonControllerProviderRegistry";
    const std::vector<std::shared_ptr<ISideMapButtonControllerProvider>>& Providers() const override { return providers; }
    void Register(std::shared_ptr<ISideMapButtonControllerProvider> provider) override { providers.push_back(std::move(provider)); }

private:
    std::vector<std::shared_ptr<ISideMapButtonControllerProvider>> providers;
};

class SideButtonsAreaController {
public:
    engine::EventView<std::shared_ptr<ISideMapButtonController>> SideMapButtonControllerCreated() { return created; }
    // Every provider's controllers in order; each button joins the area with its element's size,
    // no data and the controller's checker. The controllers are kept with this controller.
    void CreateSideMapButtonControllers(const ISideMapButtonControllerProviderRegistry& registry, SideButtonsArea& area);
    void Teardown() {}
    const std::vector<std::shared_ptr<ISideMapButtonController>>& Controllers() const { return controllers; }

private:
    engine::Event<std::shared_ptr<ISideMapButtonController>> created;
    std::vector<std::shared_ptr<ISideMapButtonController>> controllers;
};

// Lifetime: subscribes to the current engine's life-cycle events while it lives.
class SideButtonsAreaLifecycleHandler final : public widgets::ComponentLifecycleHandler<SideButtonsArea>,
                                              public ISideButtonsAreaLifecycleHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SideMapButtons.SideButtonsAreaLifecycleHandler";
    explicit SideButtonsAreaLifecycleHandler(std::shared_ptr<ISideMapButtonControllerProviderRegistry> registry)
        : ComponentLifecycleHandler(widgets::InitializationTiming::Started), registry(std::move(registry)) {}
    engine::EventView<std::shared_ptr<ISideMapButtonController>> SideMapButtonControllerCreated() override { return created; }
    std::size_t AreaCount() const { return controllers.size(); }

protected:
    void InitializeComponent(SideButtonsArea* area) override;
    void TeardownComponent(SideButtonsArea* area) override;

private:
    struct Entry {
        std::unique_ptr<SideButtonsAreaController> controller;
        engine::Subscription forwarded;
    };
    engine::Event<std::shared_ptr<ISideMapButtonController>> created;
    std::map<const SideButtonsArea*, Entry> controllers;
    std::shared_ptr<ISideMapButtonControllerProviderRegistry> registry;
};

// Both fields are build results: the registry for the features that add buttons, the handler
// (offered as ISideButtonsAreaLifecycleHandler) for those that listen to the buttons joining.
struct SideMapButtonSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.SideMapButtons.SideMapButtonSystem";
    std::shared_ptr<ISideMapButtonControllerProviderRegistry> Registry;
    std::shared_ptr<SideButtonsAreaLifecycleHandler> LifecycleHandler;
};

class SideMapButtonsSystemBuilder : public Foundation::SystemBuilderFor<SideMapButtonSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SideMapButtons.SideMapButtonsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    SideMapButtonsSystemBuilder() = default;
    // A SideMapButtonSystem; the handler serves the areas that start while it lives.
    std::shared_ptr<Foundation::ISystem> Build() override;
};

// The module's interfaces, its registry and handler classes, the system and its builder.
void RegisterSideMapButtonsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::SideMapButtons
