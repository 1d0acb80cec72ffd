// Stand-ins for what the diagnostics modules read and call: tables held in memory, a stored tier
// that counts its writes, a quit that is only recorded, a request queue that raises its four
// events on demand, and a life cycle that returns to the foreground on demand.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "services/web/request/queue/VantrelRequest.h"

namespace diagnostics_test {

namespace TP = VantrelModules::TieredPerformance;
namespace VR = VantrelModules::VantrelRequest;

// Text resources by name; a name not listed is a missing resource.
struct MemoryResources {
    std::map<std::string, std::string> texts;
    TP::TextResourceLoader Loader() const {
        // The loader takes its own copy of the map. It can outlive this struct, and texts added
        // afterwards don't reach a loader already handed out.
        return [texts = texts](const std::string& name) -> std::optional<std::string> {
            const auto found = texts.find(name);
            // Keeps a missing resource apart from one that is listed with an empty text.
            if (found == texts.end()) return std::nullopt;
            return found->second;
        };
    }
};

// Holds at most one tier. Both saves and stored are public, so a test can put a tier in place
// beforehand without raising the count.
class MemoryTierStorage : public VantrelModules::VantrelPrefs::ILocalStorageObject<TP::PersistableTier> {
public:
    void Save(const TP::PersistableTier& data) override {
        stored = data;
        // Counts each call, also when the same tier is written again.
        ++saves;
    }
    bool Exists() override { return stored.has_value(); }
    // With nothing stored this gives a default tier, so Exists() is what tells an empty storage
    // from a stored default.
    TP::PersistableTier Load() override { return stored.value_or(TP::PersistableTier{}); }
    // Removes the tier but leaves the count of saves as it is.
    void Delete() override { stored.reset(); }

    std::optional<TP::PersistableTier> stored;
    int saves = 0;
};

class RecordingApplication : public VantrelModules::RuntimeTools::Wrappers::IEngineApplication {
public:
    // Only counts, so the test process goes on running and can check how often a quit was asked
    // for.
    void Quit() override { ++quits; }
    std::string GetEngineVersion() override { return "test"; }
    engine::NetworkReachability GetInternetReachability() override { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; }
    int quits = 0;
};

// A request that has already finished without an error. Tests fill in url, headers and body
// directly.
class FakeWebRequest : public VR::IWebRequest {
public:
    std::string url;
    VR::Headers headers;
    std::string body;

    std::string Error() override { return {}; }
    std::string Text() override { return body; }
    std::string Url() override { return url; }
    bool IsDone() override { return true; }
    // The same body as Text(), byte for byte, so the two sizes agree: "four" gives 4 bytes.
    std::vector<std::uint8_t> Bytes() override { return {body.begin(), body.end()}; }
    VR::Headers ResponseHeaders() override { return headers; }
    void Dispose() override {}
    // Finishes on its first resume without yielding, so a waiting fiber isn't held up by a frame.
    Fibers::Coroutine WaitForCompletion() override { co_return; }
};

// Hands out views for subscribing and keeps the events themselves public. A test raises one with
// Invoke, or checks with empty() whether a listener is attached.
class FakeRequestEvents : public VR::IRequestEvents {
public:
    engine::EventView<std::string> RequestEnteredQueue() override { return entered; }
    engine::EventView<std::string> RequestStarted() override { return started; }
    engine::EventView<std::string, std::shared_ptr<VR::IWebRequest>> RequestCompleted() override { return completed; }
    engine::EventView<std::string, std::shared_ptr<VR::IWebRequest>> RequestTimedOut() override { return timedOut; }

    engine::Event<std::string> entered;
    engine::Event<std::string> started;
    engine::Event<std::string, std::shared_ptr<VR::IWebRequest>> completed;
    engine::Event<std::string, std::shared_ptr<VR::IWebRequest>> timedOut;
};

class FakeLifeCycle : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return boot; }
    // Raises the event on each call; nothing remembers that the boot was already completed.
    void BootWasCompleted() override { boot.Invoke(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }

    // Invoked by a test to play the return to the foreground.
    engine::Event<> foreground;
    engine::Event<> boot;
};

}  // namespace diagnostics_test
