/*
 * Answers sign-in and credential-state requests from scripted queues and holds each result as a
 * closure until the next pump. A request is recorded, takes the front answer of its queue, and
 * leaves in arrived_ a closure that calls the matching callback. Update() alone runs those
 * closures, so a caller never gets its callback from inside its own request.
 */
#include "platform/apple/AppleSignin.h"

#include "engine/device/Application.h"

namespace platform::apple {

std::optional<std::string> FormatName(const PersonName& name, PersonNameStyle style) {
    // Presence is tested, not content: an empty given name still counts, so "" with "Lee" gives "
    // Lee" in the long style. With one part missing, both styles give the other.
    if (!name.givenName && !name.familyName) return std::nullopt;
    if (style == PersonNameStyle::Short) return name.givenName ? name.givenName : name.familyName;
    if (name.givenName && name.familyName) return *name.givenName + " " + *name.familyName;
    return name.givenName ? name.givenName : name.familyName;
}

AppleAuthManager::AppleAuthManager()
    : platformSupported(engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ||
                        engine::Application::platform() == engine::RuntimePlatform::OSXPlayer) {
    credential.user = "001234.apple-user.0001";
    credential.email = "ann@privaterelay.example.com";
    credential.fullName = PersonName{"Ann", "Lee"};
    credential.identityToken = "apple.identity.token";
}

void AppleAuthManager::Update() {
    ++pumps;
    std::vector<std::function<void()>> due;
    // The list is swapped out before anything runs. A callback that makes a new request appends to
    // the emptied arrived_ and is answered at the next pump, and the loop's iterators stay valid.
    due.swap(arrived_);
    for (const auto& deliver : due) deliver();
}

void AppleAuthManager::LoginWithAppleId(int options, std::optional<std::string> nonce,
                                        std::function<void(std::shared_ptr<const AppleIdCredential>)> success,
                                        std::function<void(const AppleError&)> error) {
    calls.push_back("login options=" + std::to_string(options) + (nonce ? " nonce" : ""));
    // A default-built answer has the kind Credential, so an empty queue means success.
    LoginAnswer answer;
    if (!loginAnswers.empty()) {
        answer = loginAnswers.front();
        loginAnswers.pop_front();
    }
    switch (answer.kind) {
        case LoginAnswer::Kind::Credential: {
            // The credential is copied at the request, so a change made to it before the pump does
            // not reach this answer.
            auto given = std::make_shared<const AppleIdCredential>(credential);
            arrived_.push_back([success, given] { success(given); });
            break;
        }
        case LoginAnswer::Kind::NoCredential: arrived_.push_back([success] { success(nullptr); }); break;
        case LoginAnswer::Kind::Error: arrived_.push_back([error, e = answer.error] { error(e); }); break;
        case LoginAnswer::Kind::Silent: break;
    }
}

void AppleAuthManager::GetCredentialState(std::string userId, std::function<void(CredentialState)> success,
                                          std::function<void(const AppleError&)> error) {
    calls.push_back("credentialState " + userId);
    StateAnswer answer;
    if (!stateAnswers.empty()) {
        answer = stateAnswers.front();
        stateAnswers.pop_front();
    }
    switch (answer.kind) {
        case StateAnswer::Kind::State: arrived_.push_back([success, state = answer.state] { success(state); }); break;
        case StateAnswer::Kind::Error: arrived_.push_back([error, e = answer.error] { error(e); }); break;
        case StateAnswer::Kind::Silent: break;
    }
}

void AppleAuthManager::Revoke(std::string message) {
    // The callback is looked up at the pump, not here: one set after Revoke() still hears of it,
    // and one removed in between does not.
    arrived_.push_back([this, message = std::move(message)] {
        if (revoked_) revoked_(message);
    });
}

}  // namespace platform::apple
