// The road of the stars: a collector per level attempt measures what a win added above the level's
// best, the unsubmitted stars keep that count signed on the device until the service has it, the
// submitter sends it, and the synchronizer joins the offered instance and fetches results at every
// change to the main map.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "game/levels/LevelCollection.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/tournaments/star/cloud/StarTournamentCloudRequests.h"
#include "runtime/prefs/ILocalStorageObject.h"

namespace VantrelModules::StarTournament {

class IActivation;
class IFiberRunner;
class IResults;

// The stored record, domain "StarTournament", key "UnsubmittedStars".
struct UnsubmittedStarsData {
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.UnsubmittedStarsData";
    static constexpr const char* kDomain = "StarTournament";
    static constexpr const char* kKey = "UnsubmittedStars";
    static void Describe(core::reflection::Registry& registry);
    std::optional<std::string> FeatureId;  // "FeatureId": the instance the stars belong to
    std::int32_t UnsubmittedStars = 0;     // "UnsubmittedStars": not yet acknowledged
};

class IUnsubmittedStars {
public:
    virtual ~IUnsubmittedStars() = default;
    virtual std::int32_t StarsToSubmit() = 0;
    virtual void AddStars(std::int32_t stars) = 0;
    virtual void RemoveSubmittedStars(std::int32_t stars) = 0;
};

// Stars of an instance that is no longer the current one are dropped at the first read or add.
class UnsubmittedStars final : public IUnsubmittedStars {
public:
    // Loads the stored record at once.
    UnsubmittedStars(std::shared_ptr<VantrelPrefs::ILocalStorageObject<UnsubmittedStarsData>> store, std::shared_ptr<IActivation> activation);
    std::int32_t StarsToSubmit() override;
    void AddStars(std::int32_t stars) override;
    // Never below 0; does not check the instance.
    void RemoveSubmittedStars(std::int32_t stars) override;

private:
    void CheckInstance();
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<UnsubmittedStarsData>> store;
    std::shared_ptr<IActivation> activation;
    UnsubmittedStarsData cached;
};

class IStarSubmitter {
public:
    virtual ~IStarSubmitter() = default;
    virtual engine::EventView<> SubmittingDone() = 0;
    // Nothing while a submission runs: it raises SubmittingDone when it ends.
    virtual void SubmitStars(bool interactive) = 0;
};

// Sends the queued count; exactly the stars sent leave the queue on success, so stars added while
// the request is under way wait for the next trigger. A failure keeps them and retries nothing.
class StarSubmitter final : public IStarSubmitter {
public:
    StarSubmitter(std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory, std::shared_ptr<IFiberRunner> fiberRunner,
                  std::shared_ptr<IUnsubmittedStars> unsubmittedStars);
    // Ends a running submission first: its exit handler reaches this object.
    ~StarSubmitter() override;
    engine::EventView<> SubmittingDone() override { return submittingDone; }
    void SubmitStars(bool interactive) override;
    bool IsSubmitting() const { return isSubmitting; }

private:
    Fibers::Coroutine Submission(bool interactive);
    std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IFiberRunner> fiberRunner;
    std::shared_ptr<IUnsubmittedStars> unsubmittedStars;
    bool isSubmitting = false;
    engine::Event<> submittingDone;
};

class IStarCollector {
public:
    virtual ~IStarCollector() = default;
    virtual int LevelIndex() const = 0;
    virtual levels::LevelDifficulty LevelDifficulty() const = 0;
    // For a completed attempt only.
    virtual void SetStarsAtLevelEnded(int stars, levels::LevelDifficulty levelDifficulty) = 0;
    virtual int GetStarsEarned() const = 0;
};

// Only stars above the level's best at the attempt's start count.
class StarCollector final : public IStarCollector {
public:
    StarCollector(std::shared_ptr<IUnsubmittedStars> unsubmittedStars, std::shared_ptr<IStarSubmitter> starSubmitter, int levelIndex,
                  int starsAtLevelStart)
        : unsubmittedStars(std::move(unsubmittedStars)), starSubmitter(std::move(starSubmitter)), levelIndex(levelIndex), starsAtLevelStart(starsAtLevelStart) {}
    int LevelIndex() const override { return levelIndex; }
    levels::LevelDifficulty LevelDifficulty() const override { return levelDifficulty; }
    void SetStarsAtLevelEnded(int stars, levels::LevelDifficulty levelDifficulty) override;
    int GetStarsEarned() const override { return starsEarned; }

private:
    std::shared_ptr<IUnsubmittedStars> unsubmittedStars;
    std::shared_ptr<IStarSubmitter> starSubmitter;
    int levelIndex;
    levels::LevelDifficulty levelDifficulty = levels::LevelDifficulty::Unspecified;
    int starsAtLevelStart;
    int starsEarned = 0;
};

class IStarCollectorFactory {
public:
    virtual ~IStarCollectorFactory() = default;
    // Reads the level's stored stars now.
    virtual std::shared_ptr<IStarCollector> CreateStarCollector(int levelIndex) = 0;
};

class StarCollectorFactory final : public IStarCollectorFactory {
public:
    StarCollectorFactory(std::shared_ptr<MainProgression> mainProgression, std::shared_ptr<IUnsubmittedStars> unsubmittedStars,
                         std::shared_ptr<IStarSubmitter> starSubmitter);
    std::shared_ptr<IStarCollector> CreateStarCollector(int levelIndex) override;

private:
    std::shared_ptr<MainProgression> mainProgression;
    std::shared_ptr<IUnsubmittedStars> unsubmittedStars;
    std::shared_ptr<IStarSubmitter> starSubmitter;
};

class ISynchronizer {
public:
    virtual ~ISynchronizer() = default;
    // Raised with the status request that was run (nothing in the module listens).
    virtual engine::EventView<const std::shared_ptr<IStarTournamentCloudRequest>&> OnUpdateRequestExecuted() = 0;
    virtual engine::EventView<> SynchronizationDone() = 0;
    // Interactive: replaces a running synchronisation and always fetches results.
    virtual void Synchronize(bool interactive) = 0;
};

// Joins the offered instance when due, then checks for results; every failure is silent and
// leaves the shared results as they were.
class Synchronizer final : public ISynchronizer {
public:
    // Hooks its screen-change handler into the full-screen manager's mid-change list.
    Synchronizer(std::shared_ptr<IActivation> activation, std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                 std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory, std::shared_ptr<IResults> results,
                 std::shared_ptr<IFiberRunner> fiberRunner);
    // Takes the hook out and ends a running synchronisation (its exit handler reaches this object).
    ~Synchronizer() override;
    engine::EventView<const std::shared_ptr<IStarTournamentCloudRequest>&> OnUpdateRequestExecuted() override { return onUpdateRequestExecuted; }
    engine::EventView<> SynchronizationDone() override { return synchronizationDone; }
    void Synchronize(bool interactive) override;
    bool IsSynchronizing() const { return isSynchronizing; }

private:
    // Towards the main map: a synchronisation starts; the change does not wait for it.
    Fibers::Coroutine OnScreenChange(std::shared_ptr<screens::ChangeInfo> change);
    Fibers::Coroutine Synchronization(bool interactive);
    Fibers::Coroutine Join();
    Fibers::Coroutine CheckForResults(bool interactive);

    std::shared_ptr<IActivation> activation;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IResults> results;
    std::shared_ptr<IFiberRunner> fiberRunner;
    bool isSynchronizing = false;
    engine::Event<const std::shared_ptr<IStarTournamentCloudRequest>&> onUpdateRequestExecuted;
    engine::Event<> synchronizationDone;
};

// Registers the stored record's class.
void RegisterStarTournamentStarsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::StarTournament
