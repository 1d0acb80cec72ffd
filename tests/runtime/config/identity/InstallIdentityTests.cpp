// Tests of the first-install time and the install id across restarts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "tests/runtime/config/TestSupport.h"

using namespace VantrelModules;
using InstallIdentification::IInstallId;
using InstallIdentification::InstallIdSystem;
using InstallIdentification::InstallIdSystemBuilder;
using InstallTimeTracking::IInstallTime;
using InstallTimeTracking::InstallTimeTrackingSystem;
using InstallTimeTracking::InstallTimeTrackingSystemBuilder;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;

namespace {

// Each test plays one or more process starts on a single simulated device: a helper restarts the
// device, builds the system afresh and hands out its service. The preference store and the clock
// belong to the device and carry over, so a value seen after a second start has come through the
// store. Tests therefore write or damage entries between two starts and then check what the new
// service makes of them.
class InstallIdentityTest : public ::testing::Test {
protected:
    std::shared_ptr<IInstallTime> StartInstallTime() {
        device.Start();
        // Only the service pointer is copied out; the cast system pointer is a temporary that ends
        // with this statement.
        return std::static_pointer_cast<InstallTimeTrackingSystem>(InstallTimeTrackingSystemBuilder().Build())->installTime;
    }
    std::shared_ptr<IInstallId> StartInstallId() {
        device.Start();
        return std::static_pointer_cast<InstallIdSystem>(InstallIdSystemBuilder().Build())->installId;
    }
    // The fallback is no date, so an absent entry cannot pass for one of the expected times.
    std::string StoredInstallTime() { return VantrelPrefStore::GetSignedString("InstallTimeTrackingFirstInstallTime", "<missing>"); }

    config_test::Device device;  // the clock stands at 2024-01-01 00:00:00 UTC
};

TEST_F(InstallIdentityTest, FirstStartTakesTheEarliestOfTheOlderRecordsAndThePresent) {
    struct Case {
        const char* featureManager;
        const char* adProvider;
        const char* expected;
    };
    // Traced for the third case: of 2023-05-01, 2022-12-24 and the present 2024-01-01, the second
    // is the earliest. A record in the future loses to the present, and one that does not parse is
    // passed over without spoiling the other.
    for (Case c : {Case{"", "", "2024-01-01 00:00:00"}, Case{"2022-01-01 08:30:00", "", "2022-01-01 08:30:00"},
                   Case{"2023-05-01 00:00:00", "2022-12-24 10:00:00", "2022-12-24 10:00:00"},
                   Case{"2025-01-01 00:00:00", "", "2024-01-01 00:00:00"},
                   Case{"not a date", "2023-01-01 00:00:00", "2023-01-01 00:00:00"}}) {
        // Without this the time stored by the previous case would stand, since a stored install
        // time is not worked out again.
        device.prefs->DeleteAll();
        device.Start();
        // An empty string in the table means that no record is written at all, not that an empty
        // one is.
        if (*c.featureManager) VantrelPrefStore::SetSignedString("FeatureManagerFirstInstallTime", c.featureManager);
        if (*c.adProvider) VantrelPrefStore::SetSignedString("AdProviderManagerFirstInstallTime", c.adProvider);
        auto installTime = StartInstallTime();
        EXPECT_EQ(StoredInstallTime(), c.expected) << c.featureManager << " / " << c.adProvider;
    }
}

TEST_F(InstallIdentityTest, SecondsCountFromTheStoredTimeWhichLaterStartsNeverChange) {
    auto installTime = StartInstallTime();
    EXPECT_EQ(installTime->GetSecondsSinceFirstInstall(), 0);
    // 90.9 seconds count as 90: the fraction is dropped, not rounded.
    device.clock->AdvanceSeconds(90.9);
    EXPECT_EQ(installTime->GetSecondsSinceFirstInstall(), 90);

    // This record would win on a first start; here it comes too late, because an install time is
    // already stored.
    VantrelPrefStore::SetSignedString("FeatureManagerFirstInstallTime", "2020-01-01 00:00:00");
    installTime = StartInstallTime();
    EXPECT_EQ(StoredInstallTime(), "2024-01-01 00:00:00");
    // 23:00 on the last day of 2023 is one hour before the stored time, hence -3600; the count is
    // not held at zero.
    device.SetUtc(DateTime(2023, 12, 31, 23, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(installTime->GetSecondsSinceFirstInstall(), -3600) << "a clock set back gives a negative count";
}

TEST_F(InstallIdentityTest, TamperedInstallTimeIsSetAgain) {
    StartInstallTime();
    // The date itself is well formed, so only the 64 characters in the signature's place can cause
    // its rejection.
    device.Tamper("InstallTimeTrackingFirstInstallTime", "1999-01-01 00:00:00" + std::string(64, 'f'));
    // Moving the clock on tells a newly set time, 00:01:00, from the original 00:00:00.
    device.clock->AdvanceSeconds(60);
    auto installTime = StartInstallTime();
    EXPECT_EQ(StoredInstallTime(), "2024-01-01 00:01:00");
    EXPECT_EQ(installTime->GetSecondsSinceFirstInstall(), 0);
}

TEST_F(InstallIdentityTest, InstallIdIsSetAnnouncedStoredAndDeleted) {
    auto installId = StartInstallId();
    int announced = 0;
    const engine::Subscription onValueSet = installId->ValueSet().Subscribe([&] { ++announced; });
    EXPECT_EQ(installId->Get(), std::nullopt);
    EXPECT_FALSE(installId->IsSet());

    installId->Set("abc-123");
    installId->Set("abc-123");
    EXPECT_EQ(announced, 2) << "every Set is announced, also the same value again";
    EXPECT_EQ(VantrelPrefStore::GetSignedString("installIdpersistedInstallId", ""), R"({"installId":"abc-123"})");

    installId = StartInstallId();
    EXPECT_EQ(installId->Get(), "abc-123");
    EXPECT_TRUE(installId->IsSet());

    // Subscribes on the object built by the restart, so the count staying at 2 shows that Delete
    // is not announced.
    const engine::Subscription onValueSet2 = installId->ValueSet().Subscribe([&] { ++announced; });
    installId->Delete();
    EXPECT_EQ(installId->Get(), std::nullopt);
    EXPECT_FALSE(installId->IsSet());
    EXPECT_EQ(announced, 2);
    // One more start shows that the deletion reached the store and not just the object in memory.
    EXPECT_EQ(StartInstallId()->Get(), std::nullopt);
}

TEST_F(InstallIdentityTest, EmptyOrForgedInstallIdReadsAsUnset) {
    auto installId = StartInstallId();
    installId->Set("");
    // An empty id is still returned as a value, unlike nullopt after Delete, yet IsSet treats both
    // as unset.
    EXPECT_EQ(installId->Get(), "");
    EXPECT_FALSE(installId->IsSet());

    device.Tamper("installIdpersistedInstallId", R"({"installId":"forged"})" + std::string(64, '1'));
    EXPECT_FALSE(StartInstallId()->IsSet());
}

}  // namespace
