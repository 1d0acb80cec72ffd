// The repository of authentication providers: one per mode, errors that name the mode.
#include <gtest/gtest.h>

#include "tests/services/web/request/RequestFakes.h"

using namespace webrequest_test;
using VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository;

// The mode alone is the key: it decides which provider is found, what counts as a duplicate, and
// which name the error text carries.
TEST(AuthenticationProviderRepository, GivesTheProviderOfItsModeAndRefusesASecondOrAMissingOne) {
    AuthenticationProviderRepository repository;
    auto device = std::make_shared<FixedProvider>(RM::AuthenticationMode::Device, "d");
    auto user = std::make_shared<FixedProvider>(RM::AuthenticationMode::User, "u");
    repository.Register(device);
    repository.Register(user);
    // Shared pointers compare by address, so this asks for the very instance that was registered.
    EXPECT_EQ(repository.GetAuthenticationProvider(RM::AuthenticationMode::User), user);
    EXPECT_EQ(repository.GetAuthenticationProvider(RM::AuthenticationMode::Device), device);

    try {
        // The differing secret does not help; a second provider for Device is refused whatever it
        // holds.
        repository.Register(std::make_shared<FixedProvider>(RM::AuthenticationMode::Device, "other"));
        // Reached only if Register returned. FAIL ends the test function here, so the handler
        // below sees nothing but the repository's own exception.
        FAIL() << "a second Device provider was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Authentication provider for Device is already registered!");
    }
    try {
        (void)repository.GetAuthenticationProvider(RM::AuthenticationMode::DeviceRegistration);
        FAIL() << "a missing provider was answered";
    } catch (const std::logic_error& e) {
        // The mode in the text is the one asked for, although two other modes are registered.
        EXPECT_STREQ(e.what(), "No authentication provider for DeviceRegistration is registered!");
    }
}
