// The platform's account sign-in, as a stand-in a program or test configures: who the device's
// sign-in hands the game at start-up, a cloud user of the game web service with the secret that
// service issued. Nobody is signed in until one is configured, and again after a new run's reset.
#pragma once

#include <string>

namespace platform {

struct SignedInUser {
    std::string cloudId;
    std::string authSecret;
};

class SignIn {
public:
    // The user the next start finds signed in; an empty one: nobody.
    static void Configure(SignedInUser user);
    static const SignedInUser& Configured();
    static void ResetForNewRun();
};

}  // namespace platform
