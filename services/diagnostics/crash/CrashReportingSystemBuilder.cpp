// The crash-reporting module's two build steps and its registrations.
#include "services/diagnostics/crash/CrashReportingSystemBuilder.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/FileSystem.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::CrashReporting {

// Wires up crash reporting over one set of slots that belongs to the current run. PreBootBuild
// creates the SDK wrapper, the crash flags, the exception observer, the attachment service and the
// controller, and leaves them in the slots. Build picks them up there, because PreBootBuild is
// static and hands nothing to a builder object, and then adds the user, the uploading and the
// finished system. The slots also enforce the order: a repeated step, or Build without
// PreBootBuild, throws std::logic_error.
CrashReportingSlots::~CrashReportingSlots() {
    // crashedLastSession shares ownership of the observer, so it has to let go before the
    // observer's own reset can destroy it. Members not named here are destroyed after this body,
    // in reverse order of declaration.
    unhandledExceptionController.reset();
    crashedLastSession.reset();
    scriptExceptionObserver.reset();
    uploading.reset();
}

CrashReportingSlots& CrashReportingSlots::Current() { return engine::Engine::Current().RunState<CrashReportingSlots>(); }

// Each argument may be null: Build skips Configure unless the first two are both present, and
// takes the constants when there is no initialization data.
CrashReportingSystemBuilder::CrashReportingSystemBuilder(
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<CrashReportingInitializationData> initializationData)
    : systemInfo(std::move(systemInfo)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      initializationData(std::move(initializationData)) {}

std::shared_ptr<ICrashReporter> CrashReportingSystemBuilder::PreBootBuild(PlatformAlertViewText platformAlertViewText, std::string gameId,
                                                                          PreBootOptions options) {
    CrashReportingSlots& slots = CrashReportingSlots::Current();
    // The reporter's slot doubles as the mark that this step has run; Build tests the same slot.
    if (slots.crashReporter) throw std::logic_error("Crash reporting was already started in this run");

    slots.sdk = std::make_shared<CrashSdkWrapper>(options.sdk);
    slots.repository = std::make_shared<CrashRepository>(CrashFlagsStorage());
    // Has to run before anything can record a crash of this run. Run later, it would move the
    // fresh flag to the last session and clear the current one.
    slots.repository->Initialize();
    slots.crashReporter = std::make_shared<CrashReporter>(slots.sdk, slots.repository);
    slots.crashReporter->InitializeSDK();

    // The observer listens to the engine from its constructor on and reports only the first
    // failure, so its subscribers are attached right after it.
    slots.scriptExceptionObserver = std::make_shared<ScriptExceptionObserver>(std::make_shared<EngineExceptions>());
    // Subscribed before the controller, so the crash is recorded before the procedure starts.
    slots.crashedLastSession = std::make_shared<CrashedLastSession>(slots.scriptExceptionObserver, slots.repository);
    slots.crashedLastSession->Initialize();
    slots.quitFiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);

    slots.registry = std::make_shared<CrashAttachmentDataProviderRegistry>();
    // The generator shares the registry that Build later hands out, so providers added through the
    // system land in the same object.
    auto generator = std::make_shared<CrashAttachmentsGenerator>(slots.registry);
    slots.applicationShutdown = std::make_shared<ApplicationShutdown>();
    slots.registry->Register(std::make_shared<IsShuttingDownAttachmentDataProvider>(slots.applicationShutdown));
    slots.registry->Register(std::make_shared<PrefsAttachmentDataProvider>(NativeBridgeFactory::CreateNativeBridge()));

    std::shared_ptr<RuntimeTools::IFileSystem> files = options.files ? options.files : std::make_shared<RuntimeTools::FileSystem>();
    auto folder = std::make_shared<LocalStorageObjectFactory>(files);
    try {
        folder->Initialize();
    } catch (const std::exception&) {
        // A folder that cannot be made now fails each store, which the crash procedure drops.
    }
    // Made even when the folder failed above, because both the service and the uploading in Build
    // are constructed with it.
    slots.storage = std::make_shared<CrashAttachmentsStorage>(folder);

    auto application = std::make_shared<EngineApplication>(std::move(platformAlertViewText));
    auto urlFactory = std::make_shared<CrashAttachmentUrlFactory>(std::move(gameId), options.fileHostBaseUrl);
    // Starts with a null uploader, since the real one needs settings that only a builder object
    // carries; Build replaces it through SetCrashAttachmentsUploader.
    slots.attachmentsService = std::make_shared<CrashAttachmentsService>(generator, slots.storage, urlFactory, slots.sdk,
                                                                         std::make_shared<CrashAttachmentsUploadingNullImplementation>(),
                                                                         std::move(options.newId));
    slots.unhandledExceptionController =
        std::make_shared<UnhandledExceptionController>(slots.scriptExceptionObserver, slots.quitFiber, application, slots.attachmentsService);
    slots.unhandledExceptionController->Initialize();
    return slots.crashReporter;
}

std::shared_ptr<Foundation::ISystem> CrashReportingSystemBuilder::Build() {
    CrashReportingSlots& slots = CrashReportingSlots::Current();
    if (!slots.crashReporter) throw std::logic_error("CrashReportingSystemBuilder.Build needs PreBootBuild first in the same run");
    if (slots.built) throw std::logic_error("CrashReportingSystemBuilder.Build runs once per run");
    // Set before the work, so a Build that throws further down still counts as done and cannot
    // configure or upload a second time.
    slots.built = true;

    // If either one is missing, the SDK gets neither the user id nor the signal that boot
    // completed.
    if (systemInfo && applicationLifeCycleEvents) slots.crashReporter->Configure(*systemInfo, *applicationLifeCycleEvents);
    const CrashReportingInitializationData settings =
        initializationData ? *initializationData : CrashReportingInitializationData::FromConstants();
    auto factory = std::make_shared<HttpClientUploaderCommandFactory>(settings);
    slots.uploading = std::make_shared<CrashAttachmentsUploading>(slots.storage, std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update),
                                                                  factory);
    // The slots share ownership of the uploading, so it lives on after this function returns and
    // until the slots are torn down.
    slots.uploading->UploadAttachments();
    slots.attachmentsService->SetCrashAttachmentsUploader(slots.uploading);

    auto system = std::make_shared<CrashReportingSystem>();
    system->crashReporter = slots.crashReporter;
    system->crashAttachmentDataProviderRegistry = slots.registry;
    return system;
}

void CrashReportingSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<CrashReportingSystem>()
        .Implements<Foundation::ISystem>()
        .Field("crashReporter", &CrashReportingSystem::crashReporter)
        .Field("crashAttachmentDataProviderRegistry", &CrashReportingSystem::crashAttachmentDataProviderRegistry);
    // The list repeats the constructor's parameter types in their order; change the two together.
    Foundation::RegisterSystemBuilder<CrashReportingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<CrashReportingInitializationData>>();
}

void RegisterCrashReportingTypes(core::reflection::Registry& registry) {
    registry.Interface<ICrashReporter>();
    // CrashReporter declares no QualifiedName and would inherit the interface's, so its own name
    // is passed here.
    registry.Class<CrashReporter>("VantrelModules.CrashReporting.CrashReporter").Implements<ICrashReporter>();
    registry.Interface<ICrashAttachmentDataProviderRegistry>();
    registry.Class<CrashAttachmentDataProviderRegistry>().Implements<ICrashAttachmentDataProviderRegistry>();
    registry.Class<CrashReportingInitializationData>().Constructor<>();
    // Comes last, after the two interfaces that the system's fields point to.
    CrashReportingSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::CrashReporting
