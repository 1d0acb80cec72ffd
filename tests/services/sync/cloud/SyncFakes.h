// Steerable neighbours of the synchronizer: the application's reachability, switchable
// authentication providers, and test synchronizables that write what they do into one journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"

namespace synccloud_test {

namespace CS = VantrelModules::CloudSynchronization;
namespace AP = VantrelModules::VantrelCloud::AuthenticationProviding;
using CS::AuthenticationMode;
using CS::SynchronizationFrequency;

class FakeApplication : public VantrelModules::RuntimeTools::Wrappers::IEngineApplication {
public:
    engine::NetworkReachability reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    void Quit() override {}
    std::string GetEngineVersion() override { return "test"; }
    engine::NetworkReachability GetInternetReachability() override { return reachability; }
};

class SwitchableProvider : public AP::IAuthenticationProvider {
public:
    SwitchableProvider(AuthenticationMode mode, std::string secret) : mode(mode), secret(std::move(secret)) {}
    AuthenticationMode GetAuthorizationMode() override { return mode; }
    bool IsAvailable() override { return available; }
    std::string GetSecretPart() override { return secret; }
    bool available = true;

private:
    AuthenticationMode mode;
    std::string secret;
};

struct Journal {
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// One class per N, since the synchronizer tells synchronizables apart by their class. Each run
// writes "sync TAG"; a result "TAG#RUN" is applied as "apply TAG#RUN".
template <int N>
class Entry : public CS::CloudSynchronizable<std::shared_ptr<std::string>> {
public:
    Entry(AuthenticationMode mode, SynchronizationFrequency frequency, std::shared_ptr<Journal> journal, std::string tag)
        : mode(mode), frequency(frequency), journal(std::move(journal)), tag(std::move(tag)) {}

    using CS::CloudSynchronizable<std::shared_ptr<std::string>>::OnNewData;
    using CS::CloudSynchronizable<std::shared_ptr<std::string>>::Synchronize;

    AuthenticationMode GetAuthenticationMode() override { return mode; }
    SynchronizationFrequency GetSynchronizationFrequency() override { return frequency; }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<std::string>> result) override {
        journal->lines.push_back("sync " + tag);
        for (int i = 0; i < framesToWait; ++i) co_yield nullptr;
        ++runs;
        if (produce) result.Set(std::make_shared<std::string>(tag + "#" + std::to_string(runs)));
    }
    void OnNewData(std::shared_ptr<std::string> data) override { journal->lines.push_back("apply " + *data); }

    int framesToWait = 0;
    bool produce = true;
    int runs = 0;

private:
    AuthenticationMode mode;
    SynchronizationFrequency frequency;
    std::shared_ptr<Journal> journal;
    std::string tag;
};

// A value-type result: there is always one, a default 0 when the fetch set nothing.
class CountingEntry : public CS::CloudSynchronizable<int> {
public:
    explicit CountingEntry(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    using CS::CloudSynchronizable<int>::OnNewData;
    using CS::CloudSynchronizable<int>::Synchronize;

    AuthenticationMode GetAuthenticationMode() override { return AuthenticationMode::Device; }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<int>) override {
        journal->lines.push_back("sync count");
        co_return;
    }
    void OnNewData(int data) override { journal->lines.push_back("apply count " + std::to_string(data)); }

private:
    std::shared_ptr<Journal> journal;
};

// Stored preferences start empty and signed with a test secret.
struct PrefsScope {
    PrefsScope() {
        ::VantrelPrefStore::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("test-secret"); });
    }
    ~PrefsScope() {
        ::VantrelPrefsExtensions::SetGameSecretSource({});
        ::VantrelPrefStore::ResetForNewRun();
    }
};

// Runs `code` on a fiber of its own to its end, a frame at a time.
inline void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 1000 && !fiber.IsTerminated(); ++i) fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
}

}  // namespace synccloud_test
