/*
 * Loads the bundles for which handlers are registered and gives each registration the loaded
 * bundle. A registration, a new offered list or a forced reload starts a pass, which marks each
 * registered name and queues those whose offered URL is not loaded yet. One run at a time drains
 * the queue, and LoadOne unloads the old bundle, downloads the new one and informs the
 * registrations. Passes can overlap while they wait, so the queue, the loading slot, the record of
 * loaded URLs and the running flag together prevent double loads. Managers come from Make, because
 * passes need shared ownership.
 */
#include "services/content/bundles/ManagedAssetBundleManager.h"

#include "core/fibers/FiberCtrl.h"
#include "core/logging/Category.h"
#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::Content {

namespace {

const VantrelLogging::NamedLogCategory kLog{"ManagedAssetBundles"};
using State = ManagedAssetbundle::State;

// Keeps the manager alive for the pass it runs on the pool.
Fibers::Coroutine PassKeepingAlive(std::shared_ptr<ManagedAssetBundleManager> manager) { co_yield manager->LoadManagedAssetBundles(); }

}  // namespace

// Only stores its parts and does not subscribe. An object made without a shared_ptr cannot start a
// pass, because shared_from_this throws std::bad_weak_ptr for it.
ManagedAssetBundleManager::ManagedAssetBundleManager(PauseLoadingCheck pause, std::shared_ptr<IAssetBundleDownloader> downloader,
                                                     std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundles)
    : pauseLoadingCheck(std::move(pause)), assetBundleDownloader(std::move(downloader)),
      availableAssetBundleHandler(std::move(availableAssetBundles)) {}

std::shared_ptr<ManagedAssetBundleManager> ManagedAssetBundleManager::Make(PauseLoadingCheck pause,
                                                                         std::shared_ptr<IAssetBundleDownloader> downloader,
                                                                         std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundles) {
    // The list handler is copied here and not moved, because the subscription below still needs
    // it.
    auto manager = std::make_shared<ManagedAssetBundleManager>(std::move(pause), std::move(downloader), availableAssetBundles);
    std::weak_ptr<ManagedAssetBundleManager> weak = manager;
    // Captures a weak pointer, so the subscription does not keep the manager alive; an update that
    // arrives after its end does nothing. Subscribing happens here because the constructor has no
    // shared owner yet from which to take a weak pointer.
    manager->listUpdated = availableAssetBundles->AvailableAssetBundlesUpdated().Subscribe([weak](const AssetBundleList&) {
        if (const auto alive = weak.lock()) alive->StartLoadPass();
    });
    return manager;
}

// Returns a copy, empty for an unknown name. Callers loop over it while calling into
// registrations, and a change to the stored list during such a call cannot invalidate their loop.
ManagedAssetBundleManager::Registrations ManagedAssetBundleManager::RegistrationsOf(const std::string& name) const {
    const auto found = managedAssetBundles.find(name);
    return found == managedAssetBundles.end() ? Registrations{} : found->second;
}

void ManagedAssetBundleManager::SetState(const std::string& name, State state) {
    for (const auto& registration : RegistrationsOf(name)) {
        // UNAVAILABLE and UNLOADED go through methods of their own, while the remaining states are
        // simply set. A new state that needs clean-up needs its own case here, or it falls into
        // the default.
        switch (state) {
            case State::UNAVAILABLE: registration->MarkUnavailable(); break;
            case State::UNLOADED: registration->CleanupAfterUnload(); break;
            default: registration->SetCurrentState(state); break;
        }
    }
}

// May be called while earlier passes are still waiting. Each call starts a further pass, and the
// checks in the pass and in the queue run keep it from loading anything twice.
void ManagedAssetBundleManager::StartLoadPass() { Fibers::FiberCtrl::Pool().Run(PassKeepingAlive(shared_from_this())); }

std::shared_ptr<ManagedAssetbundle> ManagedAssetBundleManager::RegisterManagedAssetBundleHandler(const std::string& assetBundleName,
                                                                                               std::weak_ptr<IManagedAssetBundleHandler> handler) {
    // The registration gets only a weak pointer back to the manager. The manager's map owns the
    // registrations, so a shared one would form a cycle and neither would be freed.
    auto registration = std::make_shared<ManagedAssetbundle>(assetBundleName, std::move(handler), weak_from_this());
    managedAssetBundles[assetBundleName].push_back(registration);
    // A registration that comes after its name's offered version was loaded is given that version:
    // the pass queues the name again and the cache serves it.
    loadedManagedAssetBundles.erase(assetBundleName);
    // Comes after the push and the erase, so the pass finds the new registration and no longer
    // takes its name for loaded. Earlier registrations of the same name go through the reload as
    // well.
    StartLoadPass();
    return registration;
}

void ManagedAssetBundleManager::UnregisterAssetBundleHandler(const std::string& assetBundleName, const IManagedAssetBundleHandler* handler) {
    const auto found = managedAssetBundles.find(assetBundleName);
    if (found == managedAssetBundles.end()) return;
    Registrations& list = found->second;
    // Runs from the back, so erasing at i does not move the entries still to be looked at, and a
    // handler registered twice for the name loses both registrations.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i]->Handler().get() != handler) continue;
        // Holds its own reference, since erasing from the list may drop the last other one and the
        // registration is still used below.
        const std::shared_ptr<ManagedAssetbundle> removed = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (list.empty()) {
            // Ends the life of the list that the loop refers to, hence the return after it. The
            // bundle is unloaded only with the last registration, because the registrations of a
            // name share one bundle.
            managedAssetBundles.erase(found);
            removed->UnloadBundle();
            removed->MarkDisposed();
            return;
        }
    }
}

// Forgets which URLs are loaded, so the pass queues the offered names again. A name whose same URL
// is being loaded right now is still skipped.
void ManagedAssetBundleManager::FoceReloadAllManagedAssetBundles() {
    loadedManagedAssetBundles.clear();
    StartLoadPass();
}

void ManagedAssetBundleManager::TryAndUnloadManagedAssetBundle(ManagedAssetbundle& managedAssetbundle, bool forceUnload) {
    const Registrations registrations = RegistrationsOf(managedAssetbundle.AssetBundleName());
    // Without force, a single registration that has not asked keeps the bundle: states UNLOAD and
    // LOADING leave it loaded, UNLOAD and UNLOAD release it. With no registrations left, all_of is
    // true and the bundle is released.
    const bool allAsked = std::all_of(registrations.begin(), registrations.end(),
                                      [](const auto& registration) { return registration->CurrentState() == State::UNLOAD; });
    if (!allAsked && !forceUnload) return;
    if (managedAssetbundle.assetBundle) managedAssetbundle.assetBundle->Unload(false);
    // Applies to all registrations of the name, not just the one passed in, since they lose the
    // same bundle.
    SetState(managedAssetbundle.AssetBundleName(), State::UNLOADED);
}

Fibers::Coroutine ManagedAssetBundleManager::LoadManagedAssetBundles() {
    // Registrations whose handler went away are dropped: a handler unregisters by going away.
    for (auto it = managedAssetBundles.begin(); it != managedAssetBundles.end();) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& registration) { return registration->handler.expired(); }),
                   list.end());
        it = list.empty() ? managedAssetBundles.erase(it) : std::next(it);
    }
    const AssetBundleList offered = availableAssetBundleHandler->AvailableAssetBundles();
    // The names are collected first so that the loop below does not walk the map itself; the calls
    // in SetState cannot disturb it even if registrations change.
    std::vector<std::string> names;
    for (const auto& [name, registrations] : managedAssetBundles) names.push_back(name);
    for (const std::string& name : names) {
        const auto entry = offered.find(name);
        if (entry == offered.end()) {
            SetState(name, State::UNAVAILABLE);
            continue;
        }
        const std::string url = entry->second.Url.value_or(std::string());
        // Compares URLs, not just names: a name loaded from one URL and now offered under another
        // goes on to be queued, while an unchanged one is left alone and keeps its state.
        if (const auto loaded = loadedManagedAssetBundles.find(name); loaded != loadedManagedAssetBundles.end() && loaded->second == url)
            continue;
        // The same version already on its way counts as queued: a pass that runs while it loads
        // would otherwise turn its LOADING registrations back to AVAILABLE and load it twice.
        if (loading && loading->first == name && loading->second == url) continue;
        SetState(name, State::AVAILABLE);
        // The queue holds names without URLs. A name that is already waiting needs no second
        // entry, because LoadOne looks up the URL when its turn comes and so takes the newest
        // version.
        if (std::find(queue.begin(), queue.end(), name) != queue.end()) continue;
        // Cached bundles go to the front, so they do not wait behind downloads. With A waiting for
        // the network, a cached B and then a cached C give the order C, B, A.
        if (assetBundleDownloader->IsAssetBundleCached(url))
            queue.push_front(name);
        else
            queue.push_back(name);
    }
    // Makes the pass last until the queue is drained, even if another run does the draining.
    co_yield ProcessAssetbundleQueue();
}

Fibers::Coroutine ManagedAssetBundleManager::ProcessAssetbundleQueue() {
    if (isLoadingBundlesInQueue) {
        // The active run takes up the names added meanwhile.
        while (isLoadingBundlesInQueue) co_yield nullptr;
        co_return;
    }
    isLoadingBundlesInQueue = true;
    VantrelLogging::Log::Info(kLog, [&] { return "[AssetBundleManager](ProcessAssetbundleQueue) " + std::to_string(queue.size()) + " in queue"; });
    while (!queue.empty()) {
        while (pauseLoadingCheck && pauseLoadingCheck()) co_yield nullptr;
        // The wait above gives control away, and the queue may have changed before it returns;
        // calling front on an empty queue would be undefined.
        if (queue.empty()) break;
        // A copy, since pop_front destroys the element.
        const std::string name = queue.front();
        queue.pop_front();
        co_yield LoadOne(name);
    }
    isLoadingBundlesInQueue = false;
}

// Marks the name as loading, releases the old bundle, downloads, and only then hands out the new
// one. The name is taken by value so that it lives in the coroutine's frame across the waits.
Fibers::Coroutine ManagedAssetBundleManager::LoadOne(std::string name) {
    const AssetBundleList& offered = availableAssetBundleHandler->AvailableAssetBundles();
    const auto entry = offered.find(name);
    if (entry == offered.end()) {
        VantrelLogging::Log::Error(kLog, [&] {
            return "AssetBundleManager/ProcessAssetbundleQueue - asset bundle did not exist in available asset bundles - should never happen. "
                   "assetBundleToLoad=" + name;
        });
        co_return;
    }
    // Copied before the first yield: the list behind the iterator can be replaced during the
    // download, and the registrations must get the info that belongs to the URL being loaded.
    const AssetBundleInfo info = entry->second;
    const std::string url = info.Url.value_or(std::string());
    loading.emplace(name, url);
    // Empties the loading slot on each way out, including the early returns and the destruction of
    // a suspended coroutine. A slot left filled would make later passes skip this name and URL for
    // good.
    struct ClearLoading {
        std::optional<std::pair<std::string, std::string>>& slot;
        ~ClearLoading() { slot.reset(); }
    } clearLoading{loading};
    // Any registration will do, since they share the bundle. Force is needed because the
    // registrations were marked AVAILABLE and not UNLOAD, so the unanimous request would not be
    // met.
    if (const Registrations registrations = RegistrationsOf(name); !registrations.empty())
        TryAndUnloadManagedAssetBundle(*registrations.front(), true);
    SetState(name, State::LOADING);

    // Passed by value below and read here afterwards: copies of an EnumeratorResult share one
    // slot.
    Fibers::EnumeratorResult<DownloadResult> result;
    co_yield assetBundleDownloader->DownloadAssetBundle(url, result, nullptr);
    if (!result.value().Success()) {
        VantrelLogging::Log::Error(kLog, [&] {
            return "AssetBundleManager/LoadAssetBundles - failed to load asset bundle - AssetBundle=" + result.value().error.value_or(std::string());
        });
        co_return;
    }
    while (pauseLoadingCheck && pauseLoadingCheck()) co_yield nullptr;
    const std::shared_ptr<engine::AssetBundle> bundle = result.value().assetBundle;
    // Checked after the pause, not before it, since the bundle may have been unloaded during that
    // wait.
    if (!bundle || bundle->IsUnloaded()) {
        VantrelLogging::Log::Error(kLog, [&] {
            return "AssetBundleManager/LoadAssetBundles - download completed without error but returned no asset bundle - AssetBundle=" + name +
                   ", URL=" + url;
        });
        co_return;
    }
    VantrelLogging::Log::Info(kLog, [&] { return "AssetBundleManager/LoadAssetBundles - asset bundle loaded - AssetBundle= " + name + ", URL=" + url; });
    // Written only once a usable bundle is in hand, so a failed download is not recorded as loaded
    // and a later pass can queue the name again.
    loadedManagedAssetBundles[name] = url;
    // Read anew after the download, so a handler that registered meanwhile gets this bundle too;
    // its own pass skipped the name because it was already loading.
    const Registrations registrations = RegistrationsOf(name);
    // Goes from the newest registration to the oldest, over a copy, so that listeners may register
    // or unregister during the calls.
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) {
        (*it)->UpdateAssetBundle(bundle, info);
        // Raised after this registration has its bundle, though older ones in the list may not
        // have theirs yet.
        updated.Invoke(*it);
    }
}

void ManagedAssetBundleSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<ManagedAssetBundleSystem>()
        .Implements<Foundation::ISystem>()
        .Field("managedAssetBundleManager", &ManagedAssetBundleSystem::managedAssetBundleManager);
}

ManagedAssetBundleSystemBuilder::ManagedAssetBundleSystemBuilder(PauseLoadingCheck pause, std::shared_ptr<IAssetBundleDownloader> assetBundleDownloader,
                                                                 std::shared_ptr<IAvailableAssetBundleHandler> availableAssetBundleHandler)
    : pauseLoadingCheck(std::move(pause)), downloader(std::move(assetBundleDownloader)),
      availableAssetBundles(std::move(availableAssetBundleHandler)) {
    // Tests the members, because the parameters have been moved from. The pause check may be
    // empty: its callers test it first, and loading then never pauses.
    if (!downloader || !availableAssetBundles)
        throw std::invalid_argument("ManagedAssetBundleSystemBuilder needs the asset bundle downloader and the offered bundles");
}

void ManagedAssetBundleSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<ManagedAssetBundleSystemBuilder>(registry)
        .Constructor<PauseLoadingCheck, std::shared_ptr<IAssetBundleDownloader>, std::shared_ptr<IAvailableAssetBundleHandler>>();
}

std::shared_ptr<ManagedAssetBundleSystem> ManagedAssetBundleSystemBuilder::BuildSystem() {
    auto system = std::make_shared<ManagedAssetBundleSystem>();
    // Copies the parts, so the builder stays usable and each call makes a separate manager.
    // Nothing is loaded yet: the first pass starts with a registration or a list update.
    system->managedAssetBundleManager = ManagedAssetBundleManager::Make(pauseLoadingCheck, downloader, availableAssetBundles);
    return system;
}

}  // namespace VantrelModules::Content
