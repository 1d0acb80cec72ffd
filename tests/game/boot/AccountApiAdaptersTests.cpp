// Tests of the account interface over the signed-in user and the registered device, and of the
// map's account port over that interface.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/accounts/StandInAccount.h"
#include "game/boot/AccountApiAdapters.h"
#include "services/sync/cloud/device/DeviceRegistration.h"

namespace account_api_adapters_test {

namespace DS = VantrelModules::DeviceSynchronization;

// A device cache whose content the test sets directly. A device counts as valid only with a
// CloudId that is present and not empty. GetDevice returns a reference to the field, so it is good
// only while this object lives.
class FixedDevices final : public DS::IDeviceCache {
public:
    std::optional<DS::CloudDevice> device;
    bool HasValidDevice() override { return device && device->CloudId && !device->CloudId->empty(); }
    const std::optional<DS::CloudDevice>& GetDevice() override { return device; }
};

TEST(AccountApiAdaptersTest, TheMapReadsTheSignedInUserAndTheDeviceThroughTheAccountInterface) {
    struct Case {
        const char* what;
        Fablewick::Accounts::StandInSignIn signIn;
        std::optional<std::string> deviceId;
        bool loggedIn;
    };
    // The two rows are opposites: everything present, then nothing. In the second there is no
    // device at all, so the map must answer with an empty id instead of reading a missing one.
    for (const Case& c : {Case{"signed in on a registered device", {"user-1", "secret"}, "device-1", true},
                          Case{"signed out on a new device", {}, std::nullopt, false}}) {
        auto devices = std::make_shared<FixedDevices>();
        // The optional must hold a device before its CloudId can be set on the next line.
        if (c.deviceId) devices->device = DS::CloudDevice{};
        if (c.deviceId) devices->device->CloudId = c.deviceId;
        auto account = std::make_shared<Fablewick::AccountOverSignedInUserAndDevice>(
            std::make_shared<Fablewick::Accounts::StandInAccount>(c.signIn), devices);
        Fablewick::MapAccountOverAccount map(account);

        EXPECT_EQ(map.IsLoggedIn(), c.loggedIn) << c.what;
        EXPECT_EQ(map.GetCloudUser().has_value(), c.loggedIn) << c.what;
        if (c.loggedIn) {
            EXPECT_EQ(map.GetCloudUser()->CloudId, c.signIn.cloudId) << c.what;
            // The first row signs in with a secret, so an empty AuthSecret here means it was held
            // back and not that there was none.
            EXPECT_EQ(map.GetCloudUser()->AuthSecret, std::nullopt) << c.what << ": the secret stays with the account";
        }
        EXPECT_EQ(map.HasValidCloudDevice(), c.deviceId.has_value()) << c.what;
        EXPECT_EQ(map.GetCloudDeviceId(), c.deviceId.value_or("")) << c.what;
        // The stand-in signs nobody in externally.
        EXPECT_EQ(account->GetExternalUser(), std::nullopt) << c.what;
        // False even in the first row, where map.IsLoggedIn() is true: the two calls answer
        // different questions.
        EXPECT_FALSE(account->IsUserLoggedIn()) << c.what;
        EXPECT_EQ(account->GetProfile(), nullptr) << c.what;
    }
}

}  // namespace account_api_adapters_test
