// Tests of the boot-session record across simulated process starts, clean quits and kills.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/lifecycle/ApplicationLifeCycleSystemBuilder.h"
#include "core/lifecycle/RegisterCoreLifecycleTypes.h"
#include "core/lifecycle/SessionDtoJson.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/support/UniqueTestFolder.h"

namespace fs = std::filesystem;
using namespace VantrelModules;
using ApplicationLifeCycle::ApplicationLifeCycleSystemBuilder;

namespace {

constexpr const char* kRecordName = "ApplicationLifeCycleBootSession";

// Each start is a new engine over the same persistent folder, like a new process on the device.
class BootSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test_support::UniqueTestFolder("boot-session").string();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        Kill();
        VantrelPrefsExtensions::SetGameSecretSource({});
        fs::remove_all(folder);
    }

    // Starts a process and builds the life cycle, as composition does; returns what the start reports.
    bool Start() {
        Kill();
        VantrelPrefStore::ResetForNewRun();
        DeviceUtils::ActivityManager::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        engine = std::make_unique<engine::Engine>();
        engine->application().persistentDataPath = folder;
        auto system = std::static_pointer_cast<ApplicationLifeCycleSystemBuilder::System>(
            ApplicationLifeCycleSystemBuilder().Build());
        events = system->applicationLifeCycleEvents;
        engine->Step();
        return events->DidCompleteBootstrappingPreviousSession();
    }
    void CompleteBoot() {
        events->BootWasCompleted();
        engine->Step();
    }
    void QuitCleanly() {
        engine->RequestQuit();
        engine->Step();
        Kill();
    }
    // Drops the process without a quit: nothing more is written.
    void Kill() {
        events.reset();
        engine.reset();
    }
    // The record as a new process would read it from the file.
    std::string StoredRecordText() {
        engine::PlayerPrefsStore file(folder + "/" + engine::Engine::kPlayerPrefsFileName);
        return file.GetString(VantrelPrefStore::HashName(kRecordName), "<missing>");
    }

    std::string folder;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> events;
};

TEST_F(BootSessionTest, EachStartReportsWhetherThePreviousOneCompletedItsBoot) {
    EXPECT_FALSE(Start()) << "fresh install";
    CompleteBoot();
    QuitCleanly();

    EXPECT_TRUE(Start()) << "after a clean start";
    CompleteBoot();
    QuitCleanly();

    EXPECT_TRUE(Start()) << "after a second clean start";
    Kill();  // killed while booting

    EXPECT_FALSE(Start()) << "after a start killed during boot";
    CompleteBoot();
    QuitCleanly();

    EXPECT_TRUE(Start()) << "after a clean start again";
}

// The record reaches the file when it is saved, not at some later flush: a start that dies during boot
// must not leave the previous run's "completed" behind.
TEST_F(BootSessionTest, AStartKilledRightAfterItsRecordWasSavedIsSeenAsIncomplete) {
    Start();
    CompleteBoot();
    Kill();  // booted, but never quit cleanly: the completion was already written
    EXPECT_TRUE(Start());

    EXPECT_EQ(StoredRecordText().substr(0, StoredRecordText().size() - 64),
              R"({"LastSessionCompletedBoot":true,"CurrentSessionCompletedBoot":false})");
    Kill();  // no step, no quit: only what Build wrote survives
    EXPECT_FALSE(Start());
}

TEST_F(BootSessionTest, TheRecordIsSignedUnderTheJoinedName) {
    Start();
    const std::string stored = StoredRecordText();
    ASSERT_GT(stored.size(), 64u);
    EXPECT_EQ(stored.substr(0, stored.size() - 64),
              R"({"LastSessionCompletedBoot":false,"CurrentSessionCompletedBoot":false})");
    EXPECT_EQ(stored.find_first_not_of("0123456789abcdef", stored.size() - 64), std::string::npos);
    EXPECT_TRUE(VantrelPrefStore::HasKey(kRecordName));
    EXPECT_FALSE(VantrelPrefStore::HasKey("ApplicationLifeCycle.BootSession"));
    EXPECT_EQ(VantrelPrefStore::HashName(kRecordName).size(), 32u);
}

TEST_F(BootSessionTest, ATamperedRecordReadsAsAFreshOne) {
    Start();
    CompleteBoot();
    // Edited outside the game: "completed" flipped without a valid signature.
    std::string stored = VantrelPrefStore::GetString(kRecordName);
    stored.replace(stored.find("true"), 4, "fals");
    VantrelPrefStore::SetString(kRecordName, stored);
    VantrelPrefStore::SaveNow();
    Kill();

    EXPECT_FALSE(Start());
    EXPECT_EQ(VantrelPrefStore::GetSecuredString(kRecordName, ""),
              R"({"LastSessionCompletedBoot":false,"CurrentSessionCompletedBoot":false})");
}

TEST_F(BootSessionTest, OtherPreferencesAreBatchedAndWrittenOnPause) {
    Start();
    EXPECT_TRUE(VantrelPrefStore::IsConfigured());
    VantrelPrefStore::SetInt("Counter", 1);
    VantrelPrefStore::Save();
    engine->Step();  // the first deferred flush may run at once
    VantrelPrefStore::SetInt("Counter", 2);
    VantrelPrefStore::Save();
    engine->Step(1.0f);
    EXPECT_TRUE(engine->prefs().dirty()) << "held back by the interval";
    engine->SetApplicationPause(true);
    engine->Step();
    EXPECT_FALSE(engine->prefs().dirty());
}

TEST_F(BootSessionTest, TheBootstrapperOffersTheEventsUnderBothInterfaceNames) {
    core::reflection::ScopedRegistry registry;
    core::reflection::RegisterCoreReflectionTypes(registry.Get());
    ApplicationLifeCycle::RegisterCoreLifecycleTypes(registry.Get());
    Start();
    Kill();

    engine = std::make_unique<engine::Engine>();
    engine->application().persistentDataPath = folder;
    auto objects = Bootstrapping::AutomaticBootstrapperFactory::Create();
    const core::reflection::TypeInfo* composers[] = {core::reflection::TypeOf<ApplicationLifeCycleSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);
    auto results = objects.automaticBootstrapper->Boot();

    const auto* foundation = results->Find(core::reflection::TypeOf<Foundation::IApplicationLifeCycleEvents>());
    const auto* plain = results->Find(core::reflection::TypeOf<ApplicationLifeCycle::IApplicationLifeCycleEvents>());
    ASSERT_NE(foundation, nullptr);
    ASSERT_NE(plain, nullptr);
    auto a = foundation->As<std::shared_ptr<Foundation::IApplicationLifeCycleEvents>>();
    auto b = plain->As<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>();
    EXPECT_EQ(static_cast<ApplicationLifeCycle::IApplicationLifeCycleEvents*>(a.get()), b.get());
    EXPECT_FALSE(b->DidCompleteBootstrappingPreviousSession());

    // The registered record and the hand-written form agree.
    JsonSerializer::Reset();
    Configuration::Recovery::SessionDto record{true, false};
    EXPECT_EQ(JsonSerializer::Encode(record), VantrelPrefs::JsonObjectCodec<Configuration::Recovery::SessionDto>::Encode(record));
    JsonSerializer::Reset();
}

}  // namespace
