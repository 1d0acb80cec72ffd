/*
 * Composes the main levels system and connects the progression's event decorator to analytics.
 * Build creates the progression manager from the injected services and places it in the system.
 * When the progression registers a decorator, it is wrapped twice: BasicEventDecorator receives
 * the analytics event, and BasicEventParameters presents that event as the narrow interface the
 * progression writes to. Describe makes the system and its builder known to reflection.
 */
#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventDecorators.h"

#include <stdexcept>

namespace VantrelModules::PuzzleGame::MainLevels {

namespace {

// An event's progression parameters as the progression's decorator sets them.
class BasicEventParameters final : public IProgressionParameters {
public:
    explicit BasicEventParameters(Analytics::BasicEvent& basicEvent) : basicEvent_(basicEvent) {}
    void SetProgressionParameters(int userProgression, double userProgressionWithGates) override {
        basicEvent_.SetProgressionParameters(userProgression, userProgressionWithGates);
    }

private:
    // A reference, not a copy, so the parameters land on the event being decorated; the adapter
    // must not outlive that event.
    Analytics::BasicEvent& basicEvent_;
};

class BasicEventDecorator final : public Analytics::IEventDecoratorOf<Analytics::BasicEvent> {
public:
    explicit BasicEventDecorator(std::shared_ptr<IBasicEventDecorator> decorator) : decorator_(std::move(decorator)) {}
    void Decorate(Analytics::BasicEvent& eventObject) override {
        // Lives on the stack for this one call, so the inner decorator must not keep a reference
        // to it.
        BasicEventParameters parameters(eventObject);
        // Needs no null check, because RegisterDecorator drops null decorators before wrapping.
        decorator_->Decorate(parameters);
    }

private:
    std::shared_ptr<IBasicEventDecorator> decorator_;
};

}  // namespace

AnalyticsEventDecoratorRegistry::AnalyticsEventDecoratorRegistry(std::shared_ptr<Analytics::IAnalytics> analytics)
    : analytics_(std::move(analytics)) {
    if (!analytics_) throw std::invalid_argument("AnalyticsEventDecoratorRegistry needs the analytics");
}

void AnalyticsEventDecoratorRegistry::RegisterDecorator(std::shared_ptr<IBasicEventDecorator> decorator) {
    if (!decorator) return;
    analytics_->RegisterDecorator(std::make_shared<BasicEventDecorator>(std::move(decorator)));
}

std::shared_ptr<VantrelModules::Foundation::ISystem> MainLevelsSystemBuilder::Build() {
    auto system = std::make_shared<MainLevelsSystem>();
    std::shared_ptr<IEventDecoratorRegistry> decorators;
    // The registry's constructor throws without analytics, so it is created only when there are
    // some; otherwise the progression is handed a null registry.
    if (analytics_) decorators = std::make_shared<AnalyticsEventDecoratorRegistry>(analytics_);
    system->mainProgression = MainProgressionManager::CreateInstance(gateManager_, dataProvider_, decorators, levelDatabaseCollection_,
                                                                     SafeMaxAvailableHumanNumber(), levelAmountProvider_,
                                                                     MainProgressionManager::DefaultProgressionGapThreshold);
    // The same name as MainLevelDatabase's map identifier. Without a collection this step is
    // skipped and the system is still returned.
    if (levelDatabaseCollection_) levelDatabaseCollection_->RegisterLevelDatabaseListener("Main");
    return system;
}

void MainLevelsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<MainLevelsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("mainProgression", &MainLevelsSystem::mainProgression);
    // These five interfaces are the dependencies that Build reads from the builder's members; a
    // change to the constructor's parameters has to be repeated here.
    VantrelModules::Foundation::RegisterSystemBuilder<MainLevelsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Gates::IGateManager>, std::shared_ptr<IMainProgressionDataProvider>,
                     std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<levels::ILevelDatabaseCollection>,
                     std::shared_ptr<ILevelAmountProvider>>();
}

}  // namespace VantrelModules::PuzzleGame::MainLevels
