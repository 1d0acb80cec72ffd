// The map popup manager's run: refresh, the three locations around the progress animation, the
// default order, the clamp of the session-start popups and the configuration look-up.
#include "game/screens/placements/MapPopupManager.h"

#include "game/screens/placements/MapPopupsSystemBuilder.h"

#include "core/fibers/Fiber.h"
#include "core/game/GameSessionManager.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "core/reflection/TypeInfo.h"
#include "engine/console/StackTrace.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

namespace placements {

namespace {

// Plays the map's popups in sequence: those of the session start, those before the progress
// animation, the animation itself, then those after it. On each run the registered popups that
// have a configuration entry fill a fresh PopupFlow; a location then filters, sorts and clamps its
// flows and plays them one by one. The type of a shown popup can block later popups, end the
// sequence or mark the start view as blocked. The coroutines share the run state kept in the
// manager, so one run must end before the next begins, and its outcome is copied to `result` on
// exit.
std::shared_ptr<MapPopupManager>& InstanceSlot() {
    static std::shared_ptr<MapPopupManager> instance;
    return instance;
}

// A name that cannot be demangled comes back in its raw form. __cxa_demangle allocates with
// malloc, so the buffer is released with free, which also accepts the null of a failure.
std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name();
    std::free(name);
    return text;
}

// "a::b::C<d::E>" -> "C<d::E>": the namespace goes, template arguments stay.
std::string WithoutNamespace(const std::string& qualified) {
    // In "a::b::C<d::E>" the first "::" moves `start` to 3 and the second to 6; the one between
    // the angle brackets is met at depth 1 and ignored, so the text from 6 on is returned. A name
    // without a namespace keeps `start` at 0 and comes back whole.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
    }
    return qualified.substr(start);
}

// typeid on the reference gives the popup's own class, not IMapPopup. A type the registry knows
// but does not mark as registered counts as unknown.
const core::reflection::TypeInfo* RegisteredClass(const IMapPopup& popup) {
    const core::reflection::TypeInfo* info = core::reflection::Registry::Current().Find(std::type_index(typeid(popup)));
    return info && info->registered ? info : nullptr;
}

std::string TextForm(const IMapPopup& popup) {
    if (const core::reflection::TypeInfo* info = RegisteredClass(popup)) return info->fullName;
    return Demangled(typeid(popup));
}

// The identifier of the class's MapPopupIdentifierAttribute when it carries exactly one.
std::optional<std::string> SingleIdentifier(const IMapPopup& popup) {
    const core::reflection::TypeInfo* info = RegisteredClass(popup);
    if (!info) return std::nullopt;
    std::optional<std::string> found;
    int count = 0;
    for (const core::reflection::Value& attribute : info->attributes) {
        if (const auto* identifier = attribute.TryGet<MapPopupIdentifierAttribute>()) {
            ++count;
            found = identifier->Identifier;
        }
    }
    // With two identifiers `found` holds the later one, so it is the count that turns an ambiguous
    // class into none.
    return count == 1 ? found : std::nullopt;
}

}  // namespace

// Removes from the front, so the last popups stay: 2 out of 5 leaves the last 3, and 9 out of 5
// leaves none. The test for zero or less must come first, because a negative number cast to size_t
// would be huge and empty the list.
void PopupFlow::RemovePopups(int number) {
    if (number <= 0) return;
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(number), popupFlows.size());
    popupFlows.erase(popupFlows.begin(), popupFlows.begin() + static_cast<std::ptrdiff_t>(count));
}

MapPopupManager::MapPopupManager(PopupSorter popupSorter, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : popupSorter(std::move(popupSorter)), analytics(std::move(analytics)) {}

std::shared_ptr<MapPopupManager> MapPopupManager::CreateInstance(std::shared_ptr<game::IGameSessionManager> gameSessionManager,
                                                                 PopupSorter popupSorter,
                                                                 std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) {
    if (InstanceSlot()) throw std::logic_error("Instance of PopupManager already created!");
    auto manager = std::make_shared<MapPopupManager>(std::move(popupSorter), std::move(analytics));
    if (gameSessionManager) {
        // The raw pointer is deliberate in effect: a shared one inside the handler would keep the
        // manager alive after ResetInstance.
        MapPopupManager* raw = manager.get();
        // The subscription is the manager's, so the handler never outlives it.
        manager->newSessionSubscription = gameSessionManager->NewSessionStarted().Subscribe([raw] { raw->isNewSession = true; });
    }
    InstanceSlot() = manager;
    return manager;
}

std::shared_ptr<MapPopupManager> MapPopupManager::Instance() {
    if (!InstanceSlot())
        throw std::logic_error("PopupManager not intialized yet! Please call CreateInstance before accessing");
    return InstanceSlot();
}

// Gives up only the slot's reference. A run in progress holds its own and can finish, while
// CreateInstance may already make a new manager.
void MapPopupManager::ResetInstance() { InstanceSlot().reset(); }

// This name is what a configuration entry's PopupClassName is compared with, so renaming a popup
// class also changes which entry it finds.
std::string MapPopupManager::PopupClassNameOf(const IMapPopup& mapPopup) {
    if (const core::reflection::TypeInfo* info = RegisteredClass(mapPopup)) return info->name;
    return WithoutNamespace(Demangled(typeid(mapPopup)));
}

void MapPopupManager::RegisterPopupObject(std::shared_ptr<IMapPopup> popup) {
    if (!popup) throw std::invalid_argument("RegisterPopupObject needs a popup");
    const IMapPopup& object = *popup;
    // One object per concrete class is allowed, since configuration is looked up by class name.
    // The type is taken here because `popup` is empty once it has been moved into the list.
    const std::type_index type(typeid(object));
    if (std::find(registeredTypes.begin(), registeredTypes.end(), type) != registeredTypes.end())
        throw std::logic_error("Popup is already registered: " + TextForm(*popup));
    popupObjects.push_back(std::move(popup));
    registeredTypes.push_back(type);
}

// Looks in the entries found earlier, then for the class name, then for the identifier; the first
// matching entry wins. Found entries outlast the run, so a later provider is not asked again about
// the same popup. A miss is not remembered: it is looked up, and logged if there is analytics,
// each time.
const PopupConfigData* MapPopupManager::TryGetConfigData(const IMapPopup& mapPopup) {
    if (auto known = foundConfigs.find(&mapPopup); known != foundConfigs.end()) return &known->second;
    std::shared_ptr<PopupConfig> config = currentProvider ? currentProvider->GetPopupConfig() : nullptr;
    const std::string className = PopupClassNameOf(mapPopup);
    const PopupConfigData* match = nullptr;
    if (config) {
        for (const PopupConfigData& data : config->PopupConfigDatas)
            if (data.PopupClassName == className) {
                match = &data;
                break;
            }
        if (!match) {
            if (std::optional<std::string> identifier = SingleIdentifier(mapPopup))
                for (const PopupConfigData& data : config->PopupConfigDatas)
                    if (data.PopupClassName == *identifier) {
                        match = &data;
                        break;
                    }
        }
    }
    if (!match) {
        // A popup without an entry is passed over, so the other popups and the map's sequence go on.
        if (analytics) {
            VantrelModules::Analytics::ClientErrorEvent event(
                "MapPopupManager", engine::CaptureStackTrace(1), std::nullopt,
                "No popup config object found for popup data with object type name: " + className);
            analytics->LogEvent(event, VantrelModules::Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
        }
        return nullptr;
    }
    // The entry is copied, because `match` points into a configuration that this function may be
    // the last to hold.
    return &foundConfigs.emplace(&mapPopup, *match).first->second;
}

const PopupConfigData& MapPopupManager::GetConfigData(const IMapPopup& mapPopup) {
    if (const PopupConfigData* data = TryGetConfigData(mapPopup)) return *data;
    throw std::runtime_error("No popup config object found for popup data with object type name: " + PopupClassNameOf(mapPopup));
}

// Flows are matched by address. A custom sorter must therefore hand back the very flows it was
// given, not copies, or this throws. The reference lasts only until the entries are cleared.
const PopupConfigData& MapPopupManager::ConfigOf(const PopupFlow& flow) const {
    for (const Entry& entry : allCurrentPopupFlows)
        if (entry.flow.get() == &flow) return entry.config;
    throw std::logic_error("MapPopupManager: a flow of another run");
}

// Leaves isNewSession, the found configurations and `result` alone; these must outlast a run.
void MapPopupManager::ResetRunState() {
    flowBroken = false;
    popupsBlocked = false;
    startViewBlocked = false;
    numberOfPopupsShown = 0;
    currentProvider.reset();
    allCurrentPopupFlows.clear();
}

void MapPopupManager::WriteResult() {
    result.numPopupsShowed = numberOfPopupsShown;
    result.startViewBlocked = startViewBlocked;
    result.popupsBlocked = popupsBlocked;
    result.flowBroken = flowBroken;
}

void MapPopupManager::RefreshPopupFlows(int levelUnlockedIndex, bool newSession) {
    allCurrentPopupFlows.clear();
    // A copy: a popup may register another while it fills its flow.
    const std::vector<std::shared_ptr<IMapPopup>> popups = popupObjects;
    for (const std::shared_ptr<IMapPopup>& popup : popups) {
        const PopupConfigData* config = TryGetConfigData(*popup);
        if (!config) continue;
        // Outside a new session these popups are not even asked, so their TryShowPopup has no
        // effect on the run.
        if (!newSession && config->PopupLocation == PopupLocation::SessionStart) continue;
        auto flow = std::make_shared<PopupFlow>(popup);
        popup->TryShowPopup(levelUnlockedIndex, *flow);
        // Stored even if the popup added nothing; NeedsToRun sorts such flows out later.
        allCurrentPopupFlows.push_back(Entry{flow, *config});
    }
}

// When the level start view is about to show, only urgent flows are let through. The result keeps
// the order of registration and points into allCurrentPopupFlows, so it must be used before that
// list changes.
std::vector<const MapPopupManager::Entry*> MapPopupManager::FlowsAt(PopupLocation location, bool willShowLevelStartView) const {
    std::vector<const Entry*> entries;
    for (const Entry& entry : allCurrentPopupFlows)
        if (entry.config.PopupLocation == location && (!willShowLevelStartView || entry.config.IsUrgent)) entries.push_back(&entry);
    return entries;
}

// Blocking flows go last because nothing after them in the location runs once they have shown. An
// urgent flow of priority 1 comes before a plain one of priority 50, but an urgent BlockFlow comes
// after both, as its first key is true. Equal keys keep their order through the stable sort.
std::vector<std::shared_ptr<PopupFlow>>& MapPopupManager::DefaultSorter(std::vector<std::shared_ptr<PopupFlow>>& flows) {
    // Each key sorts later when true; priority sorts higher first.
    auto keys = [this](const std::shared_ptr<PopupFlow>& flow) {
        const PopupConfigData& config = ConfigOf(*flow);
        return std::make_tuple(config.PopupType == PopupType::BlockFlow, config.PopupType == PopupType::BlockOtherPopups,
                               !config.IsUrgent, -static_cast<long long>(config.Priority));
    };
    std::stable_sort(flows.begin(), flows.end(),
                     [&keys](const std::shared_ptr<PopupFlow>& a, const std::shared_ptr<PopupFlow>& b) { return keys(a) < keys(b); });
    return flows;
}

std::vector<std::shared_ptr<PopupFlow>> MapPopupManager::Clamp(PopupLocation location,
                                                               const std::vector<std::shared_ptr<PopupFlow>>& ordered,
                                                               bool willShowLevelStartView) const {
    // Only the session start is limited; the other locations play everything the sorter returned.
    if (location != PopupLocation::SessionStart) return ordered;
    auto popupsAt = [&](PopupLocation at) {
        int count = 0;
        for (const Entry* entry : FlowsAt(at, willShowLevelStartView)) count += entry->flow->NumberOfPopups();
        return count;
    };
    const int waiting = popupsAt(PopupLocation::PreProgress) + popupsAt(PopupLocation::PostProgress);
    // Stays 0 without a provider or a configuration, and then no flow but the urgent ones is
    // admitted below.
    int maxPopups = 0;
    if (currentProvider)
        if (std::shared_ptr<PopupConfig> config = currentProvider->GetPopupConfig()) maxPopups = config->MaxPopupSequence;

    // A blocking popup at the session start would keep the later locations from running, so it is
    // held back while an urgent flow still waits in one of them.
    bool urgentWaitsAround = false;
    for (const Entry& entry : allCurrentPopupFlows)
        if (entry.config.IsUrgent && entry.flow->NeedsToRun() &&
            (entry.config.PopupLocation == PopupLocation::PreProgress || entry.config.PopupLocation == PopupLocation::PostProgress))
            urgentWaitsAround = true;

    std::vector<std::shared_ptr<PopupFlow>> clamped;
    int shown = 0;
    // Urgent flows enter first and without regard to the limit, yet what they show uses up room
    // for the rest.
    for (const std::shared_ptr<PopupFlow>& flow : ordered) {
        if (ConfigOf(*flow).IsUrgent && flow->NeedsToRun()) {
            clamped.push_back(flow);
            shown += flow->NumberOfPopups();
        }
    }
    // With a limit of 3, one popup waiting and one urgent shown, 1 + 1 is below 3, so a plain flow
    // of 4 popups is admitted. `shown` becomes 5 and the trim removes 2 of the 4. `shown` stays at
    // 5, which keeps out every flow after it.
    for (const std::shared_ptr<PopupFlow>& flow : ordered) {
        const PopupConfigData& config = ConfigOf(*flow);
        if (waiting + shown >= maxPopups || config.IsUrgent) continue;
        if (config.PopupType == PopupType::BlockFlow || config.PopupType == PopupType::BlockOtherPopups) {
            if (urgentWaitsAround || !flow->NeedsToRun()) continue;
        } else if (std::find(clamped.begin(), clamped.end(), flow) != clamped.end() || !flow->NeedsToRun()) {
            continue;
        }
        clamped.push_back(flow);
        shown += flow->NumberOfPopups();
        // The trim counts the session-start popups alone; admission counted the waiting ones too.
        if (shown > maxPopups) flow->RemovePopups(shown - maxPopups);
    }
    return clamped;
}

Fibers::Coroutine MapPopupManager::ShowFlow(MapPopupManager* self, std::shared_ptr<PopupFlow> flow, PopupConfigData config,
                                            Fibers::EnumeratorResult<bool> shown) {
    // Set before the first exit, so a disabled popup reports that nothing was shown. `self` is a
    // plain pointer: the coroutine that started the run holds the manager while this one waits.
    shown.Set(false);
    if (!config.Enabled) co_return;
    // Silent actions run ahead of the popups and are not counted. A flow that has nothing else
    // reports false, and its type then blocks nothing.
    for (const std::function<void()>& action : flow->GetSilentActions())
        if (action) action();
    int ran = 0;
    // By index, and each coroutine moved out before it runs: the list may be reset meanwhile.
    for (std::size_t i = 0; i < flow->GetPopups().size(); ++i) {
        Fibers::Coroutine popup = std::move(flow->GetPopups()[i]);
        if (!popup) continue;
        co_yield std::move(popup);
        // Counted once the popup has ended; empty slots were passed over. The manager's own count
        // goes on across flows and locations and ends up in the result.
        ++ran;
        ++self->numberOfPopupsShown;
    }
    shown.Set(ran > 0);
}

Fibers::Coroutine MapPopupManager::RunLocation(MapPopupManager* self, PopupLocation location, bool willShowLevelStartView) {
    std::vector<std::shared_ptr<PopupFlow>> flows;
    for (const Entry* entry : self->FlowsAt(location, willShowLevelStartView)) flows.push_back(entry->flow);
    // A given sorter replaces the default order altogether.
    if (self->popupSorter) flows = self->popupSorter(location, std::move(flows));
    else self->DefaultSorter(flows);
    const std::vector<std::shared_ptr<PopupFlow>> clamped = self->Clamp(location, flows, willShowLevelStartView);
    for (const std::shared_ptr<PopupFlow>& flow : clamped) {
        // Needed here as well, since Clamp returns the flows of the other locations unfiltered.
        if (!flow->NeedsToRun()) continue;
        // A copy, as a reference would dangle if the entries were cleared while the popup is on
        // screen.
        const PopupConfigData config = self->ConfigOf(*flow);
        Fibers::EnumeratorResult<bool> shown;
        co_yield ShowFlow(self, flow, config, shown);
        // A block takes effect only if a popup was really shown. BlockStartView is merely noted
        // for the result, while the other two also end this location.
        if (shown.value()) {
            if (config.PopupType == PopupType::BlockStartView) self->startViewBlocked = true;
            if (config.PopupType == PopupType::BlockFlow) self->flowBroken = true;
            if (config.PopupType == PopupType::BlockOtherPopups) self->popupsBlocked = true;
        }
        if (self->popupsBlocked || self->flowBroken) co_return;
    }
}

// After a shown BlockFlow the sequence ends at once, without the animation. After BlockOtherPopups
// the remaining popups are skipped but the animation still plays. A negative levelUnlockedIndex
// means no animation, and popups run regardless.
Fibers::Coroutine MapPopupManager::RunSequence(MapPopupManager* self, bool willShowLevelStartView, int levelUnlockedIndex) {
    self->RefreshPopupFlows(levelUnlockedIndex, self->isNewSession);
    if (self->isNewSession) {
        co_yield RunLocation(self, PopupLocation::SessionStart, willShowLevelStartView);
        // Cleared only after the session-start popups are through, so a run cut short among them
        // leaves the flag set and the next run offers them again.
        self->isNewSession = false;
    }
    if (self->flowBroken) co_return;
    if (!self->popupsBlocked) co_yield RunLocation(self, PopupLocation::PreProgress, willShowLevelStartView);
    if (self->flowBroken) co_return;
    if (levelUnlockedIndex >= 0 && self->currentProvider) co_yield self->currentProvider->AnimateProgress();
    if (self->popupsBlocked) co_return;
    co_yield RunLocation(self, PopupLocation::PostProgress, willShowLevelStartView);
}

Fibers::Coroutine MapPopupManager::Run(std::shared_ptr<IPopupManagerProvider> provider, bool willShowLevelStartView,
                                       int levelUnlockedIndex) {
    // Kept for the run: the steps below reach the manager through `this`.
    std::shared_ptr<MapPopupManager> keepAlive = weak_from_this().lock();
    isPopupFlowRunning = true;
    ResetRunState();
    // Must follow ResetRunState, which drops the current provider.
    currentProvider = std::move(provider);
    result = PopupResult{};
    // Weak: the instance may be reset while a run waits on a fiber.
    std::weak_ptr<MapPopupManager> weak = weak_from_this();
    Fibers::OnExitHandler onExit = [weak] {
        if (std::shared_ptr<MapPopupManager> self = weak.lock()) {
            // The result is written first, because the reset clears the values it copies.
            self->WriteResult();
            self->ResetRunState();
            // Also when the run is cut short, so a later run is not taken for a running one.
            self->isPopupFlowRunning = false;
        }
    };
    // Registered before the sequence starts, so the clean-up also covers a run that is stopped at
    // its first popup.
    co_yield Fibers::OnExit(std::move(onExit));
    co_yield RunSequence(this, willShowLevelStartView, levelUnlockedIndex);
    isPopupFlowRunning = false;
}

Fibers::Coroutine MapPopupManager::RunCustomLocation(std::shared_ptr<IPopupManagerProvider> provider, bool willShowLevelStartView,
                                                     int /*levelUnlockedIndex*/, PopupLocation location) {
    std::shared_ptr<MapPopupManager> keepAlive = weak_from_this().lock();
    ResetRunState();
    currentProvider = std::move(provider);
    co_yield RunLocation(this, location, willShowLevelStartView);
    currentProvider.reset();
}

// A popup class that is not registered still finds its entry by its demangled name, but its
// identifier attribute cannot be read.
void RegisterMapPopupTypes(core::reflection::Registry& registry) {
    PopupConfig::Describe(registry);
    registry.Interface<IMapPopup>();
    registry.Interface<IPopupManagerProvider>();
    registry.Interface<IMapPopupManager>();
    registry.Class<MapPopupIdentifierAttribute>("MapPopups.MapPopupIdentifierAttribute");
    MapPopupsSystemBuilder::Describe(registry);
}

}  // namespace placements
