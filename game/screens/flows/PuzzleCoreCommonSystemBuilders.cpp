/*
 * Builds the flow stack and the full-screen manager for the start-up composition, and makes
 * analytics events carry the flow path, the configuration version and a context string. The first
 * builder creates the two objects; the second takes a flow stack and registers a decorator over
 * it. For each event it decorates, the decorator walks the stack afresh and joins the flows'
 * names, caching per class only what cannot change. The registration functions at the end of the
 * first part tell the registry which interfaces, classes and constructors take part.
 */
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"

#include "core/reflection/ClassBuilder.h"
#include "game/screens/flows/DipToBlackFullScreenTransition.h"
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace screens {

PuzzleCoreCommonSystemBuilder::PuzzleCoreCommonSystemBuilder(std::shared_ptr<IFullScreenTransition> fullScreenTransition)
    : fullScreenTransition_(std::move(fullScreenTransition)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> PuzzleCoreCommonSystemBuilder::Build() {
    auto system = std::make_shared<PuzzleCoreCommonSystem>();
    system->flowStack = std::make_shared<FlowStack>();
    // Must come before the manager is made, which throws on a null transition. The default is
    // stored in the member, so a second Build would use the same one. It is made without a view
    // manager and looks one up at each step, so none has to exist yet.
    if (!fullScreenTransition_) fullScreenTransition_ = std::make_shared<DipToBlackFullScreenTransition>();
    system->fullScreenManager = std::make_shared<FullScreenManager>(fullScreenTransition_);
    return system;
}

void PuzzleCoreCommonSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<PuzzleCoreCommonSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("flowStack", &PuzzleCoreCommonSystem::flowStack)
        .Field("fullScreenManager", &PuzzleCoreCommonSystem::fullScreenManager);
    // The parameter types listed here have to match a constructor of the builder.
    VantrelModules::Foundation::RegisterSystemBuilder<PuzzleCoreCommonSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IFullScreenTransition>>();
}

PuzzleCoreCommonAnalyticsSystemBuilder::PuzzleCoreCommonAnalyticsSystemBuilder(
    std::shared_ptr<IFlowStack> flowStack, std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager,
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<VantrelModules::Analytics::IAnalyticsContextProvider> contextProvider)
    : flowStack_(std::move(flowStack)),
      configurationManager_(std::move(configurationManager)),
      analytics_(std::move(analytics)),
      contextProvider_(std::move(contextProvider)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> PuzzleCoreCommonAnalyticsSystemBuilder::Build() {
    // The context provider is left out of the check because it is optional: without it the
    // decorator sends an empty context string.
    if (!flowStack_ || !configurationManager_ || !analytics_)
        throw std::invalid_argument("PuzzleCoreCommonAnalyticsSystemBuilder needs the flow stack, the configuration manager and the analytics");
    // The decorator shares ownership of the stack and the configuration manager, so both live at
    // least as long as it does.
    analytics_->RegisterDecorator(std::make_shared<VantrelModules::PuzzleGames::GameCore::Analytics::BasicEventDecorator>(
        flowStack_, configurationManager_, contextProvider_));
    return std::make_shared<PuzzleCoreCommonAnalyticsSystem>();
}

void PuzzleCoreCommonAnalyticsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<PuzzleCoreCommonAnalyticsSystem>().Implements<VantrelModules::Foundation::ISystem>();
    VantrelModules::Foundation::RegisterSystemBuilder<PuzzleCoreCommonAnalyticsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IFlowStack>, std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalyticsContextProvider>>();
}

void RegisterPuzzleCoreCommonTypes(core::reflection::Registry& registry) {
    registry.Interface<IFlowStack>("Glents.IFlowStack");
    // The boot registers the stack under its class too.
    registry.Class<FlowStack>("Glents.FlowStack").Implements<IFlowStack>();
    registry.Interface<IFullScreenTransition>("Glents.IFullScreenTransition");
    // The boot hands the composition a ready-made one, which stands for the interface.
    registry.Class<DipToBlackFullScreenTransition>("Glents.DipToBlackFullScreenTransition").Implements<IFullScreenTransition>();
    PuzzleCoreCommonSystemBuilder::Describe(registry);
    PuzzleCoreCommonAnalyticsSystemBuilder::Describe(registry);
}

}  // namespace screens

namespace VantrelModules::PuzzleGames::GameCore::Analytics {

// Turns the type's mangled name into the bare class name: for FlowStack, "N7screens9FlowStackE" is
// demangled to "screens::FlowStack" and cut to "FlowStack".
std::string ShortClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) throw std::runtime_error("The flow's class name cannot be read");
    std::string name(demangled.get());
    // "ns::Outer<ns::T>" reads "Outer": drop the template arguments, then the namespaces.
    if (const auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    // The search runs from the right, so only the innermost name is left. Were the template
    // arguments still there, "ns::Outer<ns::T>" would end as "T>". The 2 skips the colons
    // themselves.
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

BasicEventDecorator::BasicEventDecorator(std::shared_ptr<screens::IFlowStack> flowStack,
                                         std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository> configurationManager,
                                         std::shared_ptr<VantrelModules::Analytics::IAnalyticsContextProvider> contextProvider)
    : flowStack_(std::move(flowStack)), configurationManager_(std::move(configurationManager)), contextProvider_(std::move(contextProvider)) {}

// typeid on the reference gives the flow's dynamic class, so each concrete class is examined once
// and later flows of it reuse the entry.
const BasicEventDecorator::FlowClass& BasicEventDecorator::ClassOf(const screens::IFlow& flow) {
    const std::type_index type(typeid(flow));
    auto found = flowClasses_.find(type);
    if (found == flowClasses_.end()) {
        FlowClass flowClass;
        // Only the fact that the class names its flows is cached. The name itself is asked of each
        // flow every time, as two flows of one class may answer differently.
        flowClass.named = dynamic_cast<const screens::INamedFlow*>(&flow) != nullptr;
        if (!flowClass.named) flowClass.className = ShortClassName(typeid(flow));
        found = flowClasses_.emplace(type, std::move(flowClass)).first;
    }
    return found->second;
}

// Lists the flows from the bottom of the stack to the top: a MapFlow that has no name of its own,
// under a flow named "Shop", gives "MapFlow/Shop".
std::string BasicEventDecorator::FlowPath() {
    if (!flowStack_) return {};
    // Both a class name that cannot be read and a FlowName that throws end up in the handler
    // below, so the event still goes out, only without a path.
    try {
        std::string path;
        // Room for a few flows at once: the path is built for every event.
        path.reserve(64);
        for (const std::shared_ptr<screens::IFlow>& flow : flowStack_->TraverseStack()) {
            // Skipped before the separator is added, so an empty entry leaves no doubled slash.
            if (!flow) continue;
            if (!path.empty()) path += '/';
            const FlowClass& flowClass = ClassOf(*flow);
            if (flowClass.named)
                path += dynamic_cast<const screens::INamedFlow&>(*flow).FlowName();
            else
                path += flowClass.className;
        }
        return path;
    } catch (...) {
        // A partial path would mislead: none at all.
        return {};
    }
}

void BasicEventDecorator::Decorate(VantrelModules::Analytics::BasicEvent& basicEvent) {
    // Each source may be absent and has a neutral value: version 0, an empty context, an empty
    // path.
    const int version = configurationManager_ ? configurationManager_->GetVersion() : 0;
    std::string context = contextProvider_ ? contextProvider_->CreateContextString() : std::string();
    basicEvent.SetPuzzleCoreCommonProperties(FlowPath(), version, std::move(context));
}

}  // namespace VantrelModules::PuzzleGames::GameCore::Analytics
