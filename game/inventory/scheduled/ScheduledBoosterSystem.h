// The scheduled booster system the game's start-up builds by hand: the handler it registers with
// the feature manager, the running boosters, and the game's view provider for the controls.
#pragma once

#include <memory>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "game/inventory/scheduled/ScheduledBoosterHandler.h"
#include "game/inventory/scheduled/ScheduledBoosters.h"

namespace OmbrelUI {
class UIView;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}

namespace VantrelModules::ScheduledBoosters {

// The coin flights and the shop that the controls use.
// Port: filled by game/boot/economy/ScheduledBoosterAdapters.h (ScheduledBoosterViewProvider); stand-in:
// tests/game/inventory/scheduled/ScheduledFakes.h (RecordingViewProvider).
class IScheduledBoosterViewProvider {
public:
    virtual ~IScheduledBoosterViewProvider() = default;
    // Coins fly from the counter to the button.
    [[nodiscard]] virtual Fibers::Coroutine AnimateCoins(OmbrelUI::UIView* view, engine::Vector3 buttonPosition) = 0;
    // Coins fly from the button back into the counter.
    [[nodiscard]] virtual Fibers::Coroutine AnimateCoinsBack(OmbrelUI::UIView* view, engine::Vector3 buttonPosition) = 0;
    // Opens the shop and ends on the next frame, without waiting for it.
    [[nodiscard]] virtual Fibers::Coroutine ShowShopView() = 0;
};

class IScheduledBoosterSystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ScheduledBoosters.IScheduledBoosterSystem";
    virtual ~IScheduledBoosterSystem() = default;
    virtual std::shared_ptr<ScheduledBoosterHandler> Handler() const = 0;
    virtual std::shared_ptr<ScheduledBoosterCollection> ScheduledBoosters() const = 0;
    virtual std::shared_ptr<IScheduledBoosterViewProvider> ViewProvider() const = 0;
};

class ScheduledBoosterSystem final : public IScheduledBoosterSystem {
public:
    ScheduledBoosterSystem(std::shared_ptr<ScheduledBoosterHandler> handler, std::shared_ptr<ScheduledBoosterCollection> boosters,
                           std::shared_ptr<IScheduledBoosterViewProvider> viewProvider)
        : handler_(std::move(handler)), boosters_(std::move(boosters)), viewProvider_(std::move(viewProvider)) {}
    std::shared_ptr<ScheduledBoosterHandler> Handler() const override { return handler_; }
    std::shared_ptr<ScheduledBoosterCollection> ScheduledBoosters() const override { return boosters_; }
    std::shared_ptr<IScheduledBoosterViewProvider> ViewProvider() const override { return viewProvider_; }

private:
    std::shared_ptr<ScheduledBoosterHandler> handler_;
    std::shared_ptr<ScheduledBoosterCollection> boosters_;
    std::shared_ptr<IScheduledBoosterViewProvider> viewProvider_;
};

struct ScheduledBoosterServices {
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<IScheduledBoosterProvider> provider;
    std::shared_ptr<IScheduledBoosterViewProvider> viewProvider;
    std::shared_ptr<IScheduledBoosterInventoryProvider> inventoryProvider;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // The definitions of the setup asset when none.
    std::optional<ScheduledBoosterDefinitions> definitions;
};

class ScheduledBoosterSystemBuilder {
public:
    // std::invalid_argument when the feature manager, the providers or the analytics are missing.
    static std::shared_ptr<ScheduledBoosterSystem> Build(ScheduledBoosterServices services);
};

// The data classes, the event and the handler.
void RegisterScheduledBoosterTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::ScheduledBoosters
