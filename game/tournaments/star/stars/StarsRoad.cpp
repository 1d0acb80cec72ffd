/*
 * Carries earned stars from a finished level to the service, and brings joins and results back. A
 * collector works out the gain of one level and books it in the locally stored record; the
 * submitter sends the booked amount and deducts it only after success. The synchronizer runs when
 * the main map comes up or on request, joins if an instance should start, then refreshes the
 * shared results. Submitter and synchronizer each run on a fiber runner, let one run through at a
 * time by means of a flag, and raise a done event that says nothing about success.
 */
#include "game/tournaments/star/stars/StarsRoad.h"

#include <algorithm>
#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/feature/FiberRunner.h"
#include "game/tournaments/star/results/Results.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::StarTournament {

namespace {

RequestPriority PriorityOf(bool interactive) { return interactive ? RequestPriority::Interactive : RequestPriority::Default; }

}  // namespace

void UnsubmittedStarsData::Describe(core::reflection::Registry& registry) {
    registry.Class<UnsubmittedStarsData>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(UnsubmittedStarsData, FeatureId)
        .BUBBLES_JSON_PROPERTY(UnsubmittedStarsData, UnsubmittedStars);
}

void RegisterStarTournamentStarsTypes(core::reflection::Registry& registry) { UnsubmittedStarsData::Describe(registry); }

UnsubmittedStars::UnsubmittedStars(std::shared_ptr<VantrelPrefs::ILocalStorageObject<UnsubmittedStarsData>> store, std::shared_ptr<IActivation> activation)
    : store(std::move(store)), activation(std::move(activation)) {
    if (!this->store) throw std::invalid_argument("store");
    if (!this->activation) throw std::invalid_argument("activation");
    // The store is read only here; afterwards cached is the working copy, and changes to the star
    // count are saved from it.
    cached = this->store->Load();
}

// Stars belong to one instance and are not carried over. If 5 stars are booked under A and the
// current id is B, the stored record is deleted and the count restarts at 0 under B. The new
// record is not saved until stars are added or removed.
void UnsubmittedStars::CheckInstance() {
    const std::string current = activation->GetFeatureInstanceId();
    if (cached.FeatureId == current) return;
    store->Delete();
    cached = UnsubmittedStarsData{current, 0};
}

std::int32_t UnsubmittedStars::StarsToSubmit() {
    CheckInstance();
    return cached.UnsubmittedStars;
}

void UnsubmittedStars::AddStars(std::int32_t stars) {
    CheckInstance();
    cached.UnsubmittedStars += stars;
    store->Save(cached);
}

// Subtracts what was sent instead of clearing, because levels may end while the request runs: with
// 3 sent and 2 added meanwhile, 5 - 3 leaves 2 for the next submission.
void UnsubmittedStars::RemoveSubmittedStars(std::int32_t stars) {
    cached.UnsubmittedStars = std::max(0, cached.UnsubmittedStars - stars);
    store->Save(cached);
}

StarSubmitter::StarSubmitter(std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory, std::shared_ptr<IFiberRunner> fiberRunner,
                             std::shared_ptr<IUnsubmittedStars> unsubmittedStars)
    : cloudRequestFactory(std::move(cloudRequestFactory)), fiberRunner(std::move(fiberRunner)), unsubmittedStars(std::move(unsubmittedStars)) {
    if (!this->cloudRequestFactory) throw std::invalid_argument("cloudRequestFactory");
    if (!this->fiberRunner) throw std::invalid_argument("fiberRunner");
    if (!this->unsubmittedStars) throw std::invalid_argument("unsubmittedStars");
}

// The running coroutine uses this object through this, so it has to end before the members go.
StarSubmitter::~StarSubmitter() { fiberRunner->Terminate(); }

void StarSubmitter::SubmitStars(bool interactive) {
    // Stars booked during a running submission are not lost: they stay in the record until a later
    // call sends them.
    if (isSubmitting) return;
    fiberRunner->Run(Submission(interactive));
}

Fibers::Coroutine StarSubmitter::Submission(bool interactive) {
    const std::int32_t stars = unsubmittedStars->StarsToSubmit();
    if (stars <= 0) {
        // Raised with nothing to send too, since the leaderboard tap waits for this event before
        // it asks for results.
        submittingDone.Invoke();
        co_return;
    }
    // Also when the fiber is terminated mid-request, so a later submission may start.
    Fibers::OnExitHandler clear = [this] { isSubmitting = false; };
    co_yield Fibers::OnExit(std::move(clear));
    // Set only once the exit handler is in place; otherwise a termination in between would leave
    // the flag up and block later submissions.
    isSubmitting = true;
    const auto request = cloudRequestFactory->CreateSubmitStarsRequest(stars, PriorityOf(interactive));
    co_yield request->Execute();
    // After a failure the stars stay booked and go out with the next submission.
    if (request->IsSuccessful()) unsubmittedStars->RemoveSubmittedStars(stars);
    // The flag is still up here, so a SubmitStars call made from a listener is ignored.
    submittingDone.Invoke();
}

void StarCollector::SetStarsAtLevelEnded(int stars, levels::LevelDifficulty difficulty) {
    levelDifficulty = difficulty;
    // Only an improvement counts: a level that had 2 stars and ends with 3 earns 1, while ending
    // with 2 or fewer earns 0 and sends nothing.
    const int earned = stars - starsAtLevelStart;
    if (earned <= 0) {
        starsEarned = 0;
        return;
    }
    starsEarned = earned;
    // Booked before submitting, because the submission reads its amount from the record.
    unsubmittedStars->AddStars(earned);
    starSubmitter->SubmitStars(false);
}

StarCollectorFactory::StarCollectorFactory(std::shared_ptr<MainProgression> mainProgression, std::shared_ptr<IUnsubmittedStars> unsubmittedStars,
                                           std::shared_ptr<IStarSubmitter> starSubmitter)
    : mainProgression(std::move(mainProgression)), unsubmittedStars(std::move(unsubmittedStars)), starSubmitter(std::move(starSubmitter)) {
    if (!this->mainProgression) throw std::invalid_argument("mainProgression");
    if (!this->unsubmittedStars) throw std::invalid_argument("unsubmittedStars");
    if (!this->starSubmitter) throw std::invalid_argument("starSubmitter");
}

std::shared_ptr<IStarCollector> StarCollectorFactory::CreateStarCollector(int levelIndex) {
    // The level's star count is taken at this moment as the baseline, so the collector must be
    // created before the level's new result is recorded, or the gain would come out as 0.
    return std::make_shared<StarCollector>(unsubmittedStars, starSubmitter, levelIndex, mainProgression->GetNumberOfStarsInLevel(levelIndex));
}

Synchronizer::Synchronizer(std::shared_ptr<IActivation> activation, std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                           std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory, std::shared_ptr<IResults> results,
                           std::shared_ptr<IFiberRunner> fiberRunner)
    : activation(std::move(activation)),
      fullScreenManager(std::move(fullScreenManager)),
      cloudRequestFactory(std::move(cloudRequestFactory)),
      results(std::move(results)),
      fiberRunner(std::move(fiberRunner)) {
    if (!this->activation) throw std::invalid_argument("activation");
    if (!this->fullScreenManager) throw std::invalid_argument("fullScreenManager");
    if (!this->cloudRequestFactory) throw std::invalid_argument("cloudRequestFactory");
    if (!this->results) throw std::invalid_argument("results");
    if (!this->fiberRunner) throw std::invalid_argument("fiberRunner");
    // Registered last: if a check above throws, the destructor does not run and could not remove
    // the registration.
    this->fullScreenManager->MidChange().Register(this, &Synchronizer::OnScreenChange);
}

Synchronizer::~Synchronizer() {
    // Unregistered before the runner is terminated, so that no screen change can start another run
    // afterwards.
    fullScreenManager->MidChange().Unregister(this, &Synchronizer::OnScreenChange);
    fiberRunner->Terminate();
}

Fibers::Coroutine Synchronizer::OnScreenChange(std::shared_ptr<screens::ChangeInfo> change) {
    // The run is started on the synchronizer's own runner and not yielded here, so the screen
    // change does not wait for its requests.
    if (change && dynamic_cast<const map::IMainMapFlow*>(change->NextOwner.get())) Synchronize(false);
    co_return;
}

void Synchronizer::Synchronize(bool interactive) {
    if (!activation->IsFeatureEnabled() || (isSynchronizing && !interactive)) return;
    // Ending the old run fires its exit handler, which lowers isSynchronizing; with the flag still
    // up, the new coroutine would return at its first line.
    if (interactive) fiberRunner->Terminate();
    fiberRunner->Run(Synchronization(interactive));
}

Fibers::Coroutine Synchronizer::Synchronization(bool interactive) {
    if (isSynchronizing) co_return;
    Fibers::OnExitHandler clear = [this] { isSynchronizing = false; };
    co_yield Fibers::OnExit(std::move(clear));
    isSynchronizing = true;
    co_yield Join();
    co_yield CheckForResults(interactive);
    // Reached after failed or skipped requests as well, but not when the run is terminated, so
    // listeners must look at the results themselves.
    synchronizationDone.Invoke();
}

Fibers::Coroutine Synchronizer::Join() {
    if (!activation->ShouldActivate()) co_return;
    const auto request = cloudRequestFactory->CreateJoinRequest();
    co_yield request->Execute();
    // Active on the device only once the service has taken the player in.
    if (request->IsSuccessful()) activation->Activate();
}

Fibers::Coroutine Synchronizer::CheckForResults(bool interactive) {
    // A background run leaves rows that are already held alone, whichever instance they belong to;
    // an interactive one asks again.
    if (!interactive && results->ResultsAvailable()) co_return;
    const auto unclaimed = cloudRequestFactory->CreateGetUnclaimedInstancesRequest(PriorityOf(interactive));
    co_yield unclaimed->Execute();
    if (!unclaimed->IsSuccessful()) co_return;
    std::shared_ptr<const StarTournamentResponse> candidate = unclaimed->GetResponse();
    // For an interactive run or an instance due to end, the current instance's own results replace
    // the unclaimed answer. If that second request fails, the shared results stay as they were,
    // even though the first one succeeded.
    if (interactive || (activation->HasActiveFeature() && activation->ShouldDeactivate())) {
        const auto update = cloudRequestFactory->CreateUpdateResultsRequest(activation->GetFeatureInstanceId());
        co_yield update->Execute();
        // Raised before the success check, so listeners also receive failed requests.
        onUpdateRequestExecuted.Invoke(update);
        if (!update->IsSuccessful()) co_return;
        candidate = update->GetResponse();
    }
    // The id comes from the answer and not from the activation, since an unclaimed instance need
    // not be the current one.
    results->SetResults(*candidate, candidate->FeatureId.value_or(""));
}

}  // namespace VantrelModules::StarTournament
