/*
 * Wires the play-flow objects into one LevelPlayingSystem and registers the module's types for
 * reflection. Build first rejects missing dependencies, then makes a single PlayFlowEvents object
 * and gives it to the play-flow factory, the attempt record, the context getter and the system, so
 * they all deal with the same flows. Some collaborators take references instead of shared
 * pointers, so small holder structs and capturing deleters tie the lifetime of the referenced
 * object to that of its user. The level analytics are built by a separate static call, which takes
 * everything it needs as arguments.
 */
#include "game/flow/core/LevelPlayingSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "game/flow/core/AssetFactory.h"
#include "game/flow/core/ControllerFactory.h"
#include "game/flow/core/PlayFlowFactory.h"
#include "services/diagnostics/crash/CrashRepository.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {
// The events and the record live as long as the system holds the events: the record's
// subscriptions point at them.
struct RecordWithEvents final : IUncompletedLevelAttempts {
    // In the initialisers the plain names mean the parameters, so both pointers are moved out of
    // the arguments. The record must already have been built on the same events object that is
    // passed beside it; nothing here checks that the two belong together.
    RecordWithEvents(std::shared_ptr<PlayFlowEvents> events, std::unique_ptr<UncompletedLevelAttempts> record)
        : events(std::move(events)), record(std::move(record)) {}
    void Register(std::shared_ptr<IUncompletedLevelAttemptsObserver> observer) override { record->Register(std::move(observer)); }
    engine::EventView<std::int32_t> LevelAttemptEnded() override { return record->LevelAttemptEnded(); }
    const UncompletedLevelAttemptData& Data() const override { return record->Data(); }

    // The order of these two members matters. Members are destroyed in reverse order of
    // declaration, so the record goes first, while the events its subscriptions point at still
    // exist. Swapping them would let the last share of the events go before the record.
    std::shared_ptr<PlayFlowEvents> events;
    std::unique_ptr<UncompletedLevelAttempts> record;
};

// Pairs a context getter with a share of the events it was built on, so that handing out the
// getter alone is enough to keep both alive.
struct ContextGetterWithEvents final : IPlayFlowContextGetter {
    // The pointer is copied, not moved: inside the initialisers "events" is the parameter, and
    // moving from it would leave the getter's initialiser dereferencing null. The member order
    // also makes the getter go before the events on destruction.
    explicit ContextGetterWithEvents(std::shared_ptr<PlayFlowEvents> events) : events(events), getter(*events) {}
    bool HasContext() const override { return getter.HasContext(); }
    std::shared_ptr<IPlayFlowContext> GetContext() const override { return getter.GetContext(); }

    std::shared_ptr<PlayFlowEvents> events;
    PlayFlowContextGetter getter;
};
}  // namespace

// Stores the dependencies without looking at them, so a builder can be constructed with null
// pointers and the refusal comes later, from Build.
LevelPlayingSystemBuilder::LevelPlayingSystemBuilder(std::shared_ptr<ILivesManager> livesManager,
                                                     std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                                                     std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory,
                                                     std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                                     std::shared_ptr<CrashReporting::ICrashReporter> crashReporter,
                                                     std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier, std::shared_ptr<ILivesChecker> livesChecker)
    : livesManager_(std::move(livesManager)),
      fullScreenManager_(std::move(fullScreenManager)),
      playLevelImplementationFactory_(std::move(playLevelImplementationFactory)),
      viewPresenter_(std::move(viewPresenter)),
      applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
      crashReporter_(std::move(crashReporter)),
      deviceTier_(std::move(deviceTier)),
      livesChecker_(std::move(livesChecker)) {}

// Dereferences the view presenter, so it must run after Build's check for null. The lives manager,
// device tier and lives checker are passed on as they are.
std::shared_ptr<ControllerFactory> LevelPlayingSystemBuilder::MakeControllerFactory(std::shared_ptr<IAssetFactory> assetFactory) const {
    // The controller factory reaches the view presenter by reference: it keeps the presenter
    // alive beside itself.
    std::shared_ptr<OmbrelUI::IViewPresenter> presenter = viewPresenter_;
    auto* controllers = new ControllerFactory(std::move(assetFactory), livesManager_, *presenter, deviceTier_, livesChecker_);
    // The deleter's captured copy of the presenter is what does the keeping: the deleter still
    // holds it while it deletes the factory, so the reference inside the factory is valid through
    // its destructor. Using make_shared here would lose that capture.
    return std::shared_ptr<ControllerFactory>(controllers, [presenter](ControllerFactory* made) { delete made; });
}

// The checks come before anything is created, so a refused build leaves no half-made objects and
// no subscriptions. Dependencies are copied from the builder's fields and not moved, which leaves
// the builder's own pointers set afterwards.
std::shared_ptr<VantrelModules::Foundation::ISystem> LevelPlayingSystemBuilder::Build() {
    if (!fullScreenManager_) throw std::invalid_argument("LevelPlayingSystemBuilder needs the full-screen manager");
    if (!playLevelImplementationFactory_) throw std::invalid_argument("LevelPlayingSystemBuilder needs the play-level implementation factory");
    if (!viewPresenter_) throw std::invalid_argument("LevelPlayingSystemBuilder needs the view presenter");
    if (!applicationLifeCycleEvents_) throw std::invalid_argument("LevelPlayingSystemBuilder needs the application life-cycle events");

    std::shared_ptr<IAssetFactory> assetFactory = std::make_shared<AssetFactory>();
    std::shared_ptr<ControllerFactory> controllerFactory = MakeControllerFactory(std::move(assetFactory));
    // This one instance has to be shared by everything below. A second instance for the record or
    // the getter would cut it off from the flows that the factory reports.
    auto events = std::make_shared<PlayFlowEvents>();
    auto factory = std::make_shared<PlayFlowFactory>(fullScreenManager_, controllerFactory, playLevelImplementationFactory_, events);

    // The record's stored entry must survive a kill: every save is written at once.
    auto prefString = std::make_shared<VantrelPrefs::SignedPrefString>(std::string(UncompletedLevelAttempts::Section),
                                                                       std::string(UncompletedLevelAttempts::Key),
                                                                       VantrelPrefs::FlushPolicy::Immediate);
    auto storage = std::make_shared<VantrelPrefs::LocalStorageJSONObject<UncompletedLevelAttemptData>>(std::move(prefString));
    // The events and the life-cycle events go in by reference, which gives the record no share in
    // them. The two owners are attached below, by the holder and its deleter.
    auto record = std::make_unique<UncompletedLevelAttempts>(std::move(storage), *events, *applicationLifeCycleEvents_, crashReporter_);
    // Runs while the record is still held by the unique_ptr. Moving that pointer into the holder
    // afterwards does not move the record itself, so its address stays the same.
    record->Initialize();
    // The life-cycle events outlive the record: the record's owner keeps them.
    auto recordHolder = std::shared_ptr<RecordWithEvents>(new RecordWithEvents(events, std::move(record)),
                                                          [lifeCycle = applicationLifeCycleEvents_](RecordWithEvents* made) { delete made; });
    auto contextGetter = std::make_shared<ContextGetterWithEvents>(events);

    auto system = std::make_shared<LevelPlayingSystem>();
    system->playFlowFactory = std::move(factory);
    system->playFlowEvents = events;
    system->uncompletedLevelAttempts = std::move(recordHolder);
    system->playFlowContextGetter = std::move(contextGetter);
    return system;
}

// Static because it uses no builder state. The play-flow events are passed on by reference, so
// this call adds no ownership of them, while the shared pointers are moved through.
std::shared_ptr<LevelAnalytics> LevelPlayingSystemBuilder::BuildAnalytics(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                                                          std::shared_ptr<IMainProgressionForAnalytics> mainProgression,
                                                                          IPlayFlowEvents& playFlowEvents,
                                                                          std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics,
                                                                          std::shared_ptr<economy::IInventoryManager> inventoryManager) {
    return BuildLevelAnalytics(std::move(analytics), std::move(mainProgression), playFlowEvents, std::move(externalAnalytics),
                               std::move(inventoryManager));
}

void LevelPlayingSystemBuilder::Describe(core::reflection::Registry& registry) {
    using System = LevelPlayingSystem;
    // The field names are given as strings beside the member pointers, so renaming a member of
    // LevelPlayingSystem means changing both.
    registry.Class<System>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("playFlowFactory", &System::playFlowFactory)
        .Field("playFlowEvents", &System::playFlowEvents)
        .Field("uncompletedLevelAttempts", &System::uncompletedLevelAttempts)
        .Field("playFlowContextGetter", &System::playFlowContextGetter);
    // The template list repeats the eight constructor parameter types in their declared order. A
    // parameter added, removed or moved in the constructor needs the same change here.
    VantrelModules::Foundation::RegisterSystemBuilder<LevelPlayingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<ILivesManager>, std::shared_ptr<screens::IFullScreenManager>,
                     std::shared_ptr<IPlayLevelImplementationFactory>, std::shared_ptr<OmbrelUI::IViewPresenter>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>, std::shared_ptr<CrashReporting::ICrashReporter>,
                     std::shared_ptr<TieredPerformance::IDeviceTier>, std::shared_ptr<ILivesChecker>>();
}

void RegisterGameFlowCoreTypes(core::reflection::Registry& registry) {
    constexpr std::string_view ns = "VantrelModules.PuzzleCore.LevelPlaying.";
    // Joins the prefix, which already ends in a dot, to a type name: "ILivesManager" becomes
    // "VantrelModules.PuzzleCore.LevelPlaying.ILivesManager". It returns an owning string because
    // the joined text exists nowhere else.
    const auto name = [ns](std::string_view type) { return std::string(ns) + std::string(type); };
    registry.Interface<IPlayFlowFactory>(name("IPlayFlowFactory"));
    registry.Interface<IPlayFlowEvents>(name("IPlayFlowEvents"));
    registry.Interface<IPlayFlowContextGetter>(name("IPlayFlowContextGetter"));
    registry.Interface<ILivesManager>(name("ILivesManager"));
    registry.Interface<ILivesChecker>(name("ILivesChecker"));
    LevelPlayingSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
