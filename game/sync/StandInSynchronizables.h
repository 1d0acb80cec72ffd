// Recording stand-ins for the synchronizables of subsystems that do not register their own yet:
// the user registration, the support conversations, the profile, the A/B tests, the cloud-user
// check and the Google sign-in refresh, each with the mode, frequency and priority its subsystem
// will register it with. Each run writes "synchronize NAME" and hands back NAME, which is written
// "deliver NAME" when it is delivered; nothing else is touched.
// Port: filled by the accounts (UserRegistrator and CloudUserCheckerSynchronizer: built in
// services/accounts/user/, registered by UserSynchronizationSystemBuilder once the boot composes it;
// ProfileSynchronizer: services/accounts/profile/, registered by ProfileSynchronizationSystemBuilder,
// which the boot composes; GoogleRefreshCloudSynchronizable: services/accounts/google/, registered by
// GoogleSynchronizationSystemBuilder, which the boot composes), support
// (UserSupportSynchronizer: built in game/support/sync/, registered by UserSupportSystemBuilder, which
// the boot composes) and A/B test (AbTestCloudSynchronizable) modules; each registers its own in
// place of these, which stay for this folder's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"

namespace VantrelModules::CloudSynchronization::StandIns {

// The lines of every stand-in of a run of the app, oldest first.
struct SynchronizationJournal {
    std::vector<std::string> lines;
};

// One class per synchronizable (the synchronizer delivers by class): Traits names it and gives
// its place in a run.
template <class Traits>
class RecordingSynchronizable final : public CloudSynchronizable<std::shared_ptr<std::string>> {
public:
    explicit RecordingSynchronizable(std::shared_ptr<SynchronizationJournal> journal) : journal(std::move(journal)) {}
    using CloudSynchronizable<std::shared_ptr<std::string>>::Synchronize;
    using CloudSynchronizable<std::shared_ptr<std::string>>::OnNewData;

    AuthenticationMode GetAuthenticationMode() override { return Traits::Mode; }
    SynchronizationFrequency GetSynchronizationFrequency() override { return Traits::Frequency; }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<std::string>> result) override {
        journal->lines.push_back(std::string("synchronize ") + Traits::Name);
        for (int frame = 0; frame < framesToWait; ++frame) co_yield nullptr;
        result.Set(std::make_shared<std::string>(Traits::Name));
    }
    void OnNewData(std::shared_ptr<std::string> data) override { journal->lines.push_back("deliver " + *data); }

    // Frames a run spends in it before it hands back its result, as a request would.
    int framesToWait = 0;

private:
    std::shared_ptr<SynchronizationJournal> journal;
};

#define BUBBLES_SYNC_STAND_IN(TRAITS, NAME, MODE, FREQUENCY, PRIORITY)               \
    struct TRAITS {                                                                  \
        static constexpr const char* Name = NAME;                                    \
        static constexpr ::VantrelModules::CloudSynchronization::AuthenticationMode Mode =                        \
            ::VantrelModules::CloudSynchronization::AuthenticationMode::MODE;                                     \
        static constexpr ::VantrelModules::CloudSynchronization::SynchronizationFrequency Frequency =             \
            ::VantrelModules::CloudSynchronization::SynchronizationFrequency::FREQUENCY;                          \
        static constexpr std::int32_t Priority = PRIORITY;                           \
    }

BUBBLES_SYNC_STAND_IN(UserRegistratorTraits, "UserRegistrator", Device, NewSession, 0);
BUBBLES_SYNC_STAND_IN(UserSupportSynchronizerTraits, "UserSupportSynchronizer", Device, NewSession, 0);
BUBBLES_SYNC_STAND_IN(ProfileSynchronizerTraits, "ProfileSynchronizer", Device, NewSession, 0);
BUBBLES_SYNC_STAND_IN(AbTestCloudSynchronizableTraits, "AbTestCloudSynchronizable", Device, NewSession, 0);
BUBBLES_SYNC_STAND_IN(CloudUserCheckerSynchronizerTraits, "CloudUserCheckerSynchronizer", User, Resume, 0);
BUBBLES_SYNC_STAND_IN(GoogleRefreshCloudSynchronizableTraits, "GoogleRefreshCloudSynchronizable", User, NewSession, 0);

// Registers one stand-in with the priority its subsystem uses.
template <class Traits>
std::shared_ptr<RecordingSynchronizable<Traits>> RegisterStandIn(ICloudSynchronizer& synchronizer,
                                                                 std::shared_ptr<SynchronizationJournal> journal) {
    auto entry = std::make_shared<RecordingSynchronizable<Traits>>(std::move(journal));
    synchronizer.RegisterCloudSynchronizable(entry, Traits::Priority);
    return entry;
}

// All six, in the order start-up composes their modules: the device-signed ones, then the
// user-signed ones.
void RegisterStandInSynchronizables(ICloudSynchronizer& synchronizer, std::shared_ptr<SynchronizationJournal> journal);

}  // namespace VantrelModules::CloudSynchronization::StandIns
