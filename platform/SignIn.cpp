/*
 * Keeps one user for the whole process in a function-local static, made on first use, which the
 * public methods share.
 */
#include "platform/SignIn.h"

#include <utility>

namespace platform {

namespace {

SignedInUser& Stored() {
    static SignedInUser user;
    return user;
}

}  // namespace

void SignIn::Configure(SignedInUser user) { Stored() = std::move(user); }

const SignedInUser& SignIn::Configured() { return Stored(); }

void SignIn::ResetForNewRun() { Stored() = {}; }

}  // namespace platform
