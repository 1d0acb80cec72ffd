// The map popup manager: features register popups that greet the player on the saga map; each time
// the map runs its post-play sequence the manager runs them at session start, before and after the
// avatar's progress animation, in configured order and under a cap, and reports what they blocked.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/screens/placements/PopupConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace core::reflection {
class Registry;
}
namespace game {
class IGameSessionManager;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace placements {

class PopupFlow;

// A feature's popup; registered once per class.
class IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "MapPopups.IMapPopup";
    virtual ~IMapPopup() = default;
    // Decides from the popup's own state whether it has anything to show, and adds its popup
    // coroutines and silent actions to the flow. `unlockedLevelIndex` is -1 when no avatar moves.
    virtual void TryShowPopup(int unlockedLevelIndex, PopupFlow& popupFlow) = 0;
};

// A class attribute whose identifier may stand in the configuration instead of the class name
// (attach it to the popup class's registration).
struct MapPopupIdentifierAttribute {
    std::string Identifier;
};

// The map flow that runs the manager.
// Port: filled by game/map's main map flow (game/map/core/MainMapFlow.h); stand-in: tests/game/screens/placements/MapPopupFakes.h (RecordingProvider).
class IPopupManagerProvider {
public:
    static constexpr std::string_view QualifiedName = "MapPopups.IPopupManagerProvider";
    virtual ~IPopupManagerProvider() = default;
    // Animates the avatars' progress; run only when a level was unlocked.
    virtual Fibers::Coroutine AnimateProgress() = 0;
    // The current "PopupConfig" section; none reads as an empty one.
    virtual std::shared_ptr<PopupConfig> GetPopupConfig() = 0;
};

// What one popup offers in one run: popup coroutines (each showing one view) and silent actions.
class PopupFlow {
public:
    explicit PopupFlow(std::shared_ptr<IMapPopup> mapPopup) : MapPopup(std::move(mapPopup)) {}

    void AddPopup(Fibers::Coroutine popup) { popupFlows.push_back(std::move(popup)); }
    void AddSilentAction(std::function<void()> action) { silentActions.push_back(std::move(action)); }
    std::vector<Fibers::Coroutine>& GetPopups() { return popupFlows; }
    const std::vector<std::function<void()>>& GetSilentActions() const { return silentActions; }
    // Drops the first `number` popup coroutines (all of them when there are fewer).
    void RemovePopups(int number);

    bool NeedsToRun() const { return !popupFlows.empty() || !silentActions.empty(); }
    int NumberOfPopups() const { return static_cast<int>(popupFlows.size()); }
    bool AnythingToShow() const { return !popupFlows.empty(); }

    std::shared_ptr<IMapPopup> MapPopup;

private:
    std::vector<Fibers::Coroutine> popupFlows;
    std::vector<std::function<void()>> silentActions;
};

// The outcome of a run, which the map reads to end its sequence or open the next level.
struct PopupResult {
    int numPopupsShowed = 0;
    bool startViewBlocked = false;
    bool popupsBlocked = false;
    bool flowBroken = false;

    bool shouldShowLevelStartView() const { return !startViewBlocked && !popupsBlocked && !flowBroken; }
    bool AnyPopupsShowed() const { return numPopupsShowed > 0; }
};

class IMapPopupManager {
public:
    static constexpr std::string_view QualifiedName = "MapPopups.IMapPopupManager";
    virtual ~IMapPopupManager() = default;
    virtual bool IsPopupFlowRunning() const = 0;
    // None outside a run.
    virtual std::shared_ptr<IPopupManagerProvider> popupManagerProvider() const = 0;
    virtual const PopupResult& popupResult() const = 0;
    virtual void ConsumeNewSession() = 0;
    // std::logic_error "Popup is already registered: <text form>" for a second popup of one class.
    virtual void RegisterPopupObject(std::shared_ptr<IMapPopup> popup) = 0;
    // The whole run. The manager must outlive the returned coroutine (the instance lives for the
    // game's run); a run left early still writes its result.
    virtual Fibers::Coroutine Run(std::shared_ptr<IPopupManagerProvider> provider, bool willShowLevelStartView,
                                  int levelUnlockedIndex) = 0;
    // Resets the run state and runs one location over the (then empty) list of flows: it shows
    // nothing and writes no result. Nothing in the game calls it.
    virtual Fibers::Coroutine RunCustomLocation(std::shared_ptr<IPopupManagerProvider> provider, bool willShowLevelStartView,
                                                int levelUnlockedIndex, PopupLocation location) = 0;
};

// Orders the flows of one location; the game gives none, so DefaultSorter applies.
using PopupSorter = std::function<std::vector<std::shared_ptr<PopupFlow>>(PopupLocation, std::vector<std::shared_ptr<PopupFlow>>)>;

// One instance per run of the game (CreateInstance, Instance, ResetInstance). Main thread only;
// one run at a time, on the map flow's fiber.
class MapPopupManager final : public IMapPopupManager, public std::enable_shared_from_this<MapPopupManager> {
public:
    static constexpr std::string_view QualifiedName = "MapPopups.MapPopupManager";
    using IMapPopup = placements::IMapPopup;

    // Subscribes to the session manager's new sessions. `analytics` takes the client error of a
    // popup without configuration entry; none drops it. std::logic_error "Instance of
    // PopupManager already created!" when an instance exists.
    static std::shared_ptr<MapPopupManager> CreateInstance(std::shared_ptr<game::IGameSessionManager> gameSessionManager,
                                                           PopupSorter popupSorter,
                                                           std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics = nullptr);
    // std::logic_error "PopupManager not intialized yet! Please call CreateInstance before accessing".
    static std::shared_ptr<MapPopupManager> Instance();
    // Forgets the instance (a test, or a new run in one process); a run still suspended on a
    // fiber keeps the old one alive until it ends.
    static void ResetInstance();

    // BlockFlow last, then BlockOtherPopups, then urgent first, then higher priority first; a
    // stable sort, so equal flows keep registration order. Sorts in place and returns the list.
    // Reads each flow's entry, so only inside a run and only over flows of the run.
    std::vector<std::shared_ptr<PopupFlow>>& DefaultSorter(std::vector<std::shared_ptr<PopupFlow>>& flows);

    // The popup's entry: the one found before for this popup, else the first whose class name is
    // the popup's class name without namespace, else the first that equals the class's single
    // MapPopupIdentifierAttribute. std::runtime_error "No popup config object found for popup data
    // with object type name: <class name>" when none matches. Needs the provider of a running run.
    const PopupConfigData& GetConfigData(const IMapPopup& mapPopup);

    // The popup's class name without namespace: its registered name in the current type registry,
    // else the C++ class name.
    static std::string PopupClassNameOf(const IMapPopup& mapPopup);

    bool IsPopupFlowRunning() const override { return isPopupFlowRunning; }
    std::shared_ptr<IPopupManagerProvider> popupManagerProvider() const override { return currentProvider; }
    const PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override { isNewSession = false; }
    void RegisterPopupObject(std::shared_ptr<IMapPopup> popup) override;
    Fibers::Coroutine Run(std::shared_ptr<IPopupManagerProvider> provider, bool willShowLevelStartView,
                          int levelUnlockedIndex) override;
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<IPopupManagerProvider> provider, bool willShowLevelStartView,
                                        int levelUnlockedIndex, PopupLocation location) override;

    // Whether a new game session waits for its session-start popups.
    bool IsNewSession() const { return isNewSession; }

    // Use CreateInstance; public for make_shared.
    MapPopupManager(PopupSorter popupSorter, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);

private:
    // A current flow with the entry of its popup.
    struct Entry {
        std::shared_ptr<PopupFlow> flow;
        PopupConfigData config;
    };

    static Fibers::Coroutine RunSequence(MapPopupManager* self, bool willShowLevelStartView, int levelUnlockedIndex);
    static Fibers::Coroutine RunLocation(MapPopupManager* self, PopupLocation location, bool willShowLevelStartView);
    // Reports in `shown` whether a popup coroutine ran.
    static Fibers::Coroutine ShowFlow(MapPopupManager* self, std::shared_ptr<PopupFlow> flow, PopupConfigData config,
                                      Fibers::EnumeratorResult<bool> shown);
    void RefreshPopupFlows(int levelUnlockedIndex, bool newSession);
    // The entries at a location, in registration order; urgent ones only when the start view shows.
    std::vector<const Entry*> FlowsAt(PopupLocation location, bool willShowLevelStartView) const;
    std::vector<std::shared_ptr<PopupFlow>> Clamp(PopupLocation location, const std::vector<std::shared_ptr<PopupFlow>>& ordered,
                                                  bool willShowLevelStartView) const;
    const PopupConfigData& ConfigOf(const PopupFlow& flow) const;
    // The entry, or none after reporting the client error.
    const PopupConfigData* TryGetConfigData(const IMapPopup& mapPopup);
    void ResetRunState();
    void WriteResult();

    PopupResult result;
    std::vector<std::shared_ptr<IMapPopup>> popupObjects;
    std::vector<std::type_index> registeredTypes;
    PopupSorter popupSorter;
    std::vector<Entry> allCurrentPopupFlows;
    std::shared_ptr<IPopupManagerProvider> currentProvider;
    bool isPopupFlowRunning = false;
    bool flowBroken = false;
    bool popupsBlocked = false;
    bool startViewBlocked = false;
    bool isNewSession = false;
    int numberOfPopupsShown = 0;
    // Entries found, kept for the game's run: a later configuration does not reach them.
    std::map<const IMapPopup*, PopupConfigData> foundConfigs;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    engine::Subscription newSessionSubscription;
};

// The registry entries of the map popups: the section, the manager's interface and the attribute.
void RegisterMapPopupTypes(core::reflection::Registry& registry);

}  // namespace placements
