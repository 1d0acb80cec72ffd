// The published Sign in with Apple package, as a stand-in a test steers: the manager object the
// game pumps once per frame, which delivers every callback inside that pump on the main thread.
// It signs in with an Apple ID, answers the credential state of a user id, and calls the
// credentials-revoked callback when Apple revokes a credential. The platform check is true only
// on Apple's platforms (false on the engine's Android) unless a test sets it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::apple {

struct PersonName {
    std::optional<std::string> givenName;
    std::optional<std::string> familyName;
};

enum class PersonNameStyle { Short, Long };
// Long: the given and family names; short: the given name. None without any part.
std::optional<std::string> FormatName(const PersonName& name, PersonNameStyle style);

struct AppleIdCredential {
    std::string user;
    std::optional<std::string> email;
    std::optional<PersonName> fullName;
    std::optional<std::string> identityToken;
};

struct AppleError {
    int code = 0;
    std::string localizedDescription;
};

// The package's credential states; only Authorized is a valid credential.
enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };

// Login options are bits.
inline constexpr int kLoginIncludeFullName = 1;
inline constexpr int kLoginIncludeEmail = 2;

class IAppleAuthManager {
public:
    virtual ~IAppleAuthManager() = default;
    // Delivers what has arrived since the last pump.
    virtual void Update() = 0;
    virtual bool IsCurrentPlatformSupported() = 0;
    // Exactly one of the two is called, from a later pump. A success may carry no credential.
    virtual void LoginWithAppleId(int options, std::optional<std::string> nonce,
                                  std::function<void(std::shared_ptr<const AppleIdCredential>)> success,
                                  std::function<void(const AppleError&)> error) = 0;
    virtual void GetCredentialState(std::string userId, std::function<void(CredentialState)> success,
                                    std::function<void(const AppleError&)> error) = 0;
    // An empty function removes the callback.
    virtual void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) = 0;
};

class AppleAuthManager final : public IAppleAuthManager {
public:
    // What the next sign-in or state query gives; queued, and nothing queued is a success
    // (the scripted credential, or Authorized).
    struct LoginAnswer {
        enum class Kind { Credential, NoCredential, Error, Silent } kind = Kind::Credential;
        AppleError error;
    };
    struct StateAnswer {
        enum class Kind { State, Error, Silent } kind = Kind::State;
        CredentialState state = CredentialState::Authorized;
        AppleError error;
    };

    AppleAuthManager();

    void Update() override;
    bool IsCurrentPlatformSupported() override { return platformSupported; }
    void LoginWithAppleId(int options, std::optional<std::string> nonce, std::function<void(std::shared_ptr<const AppleIdCredential>)> success,
                          std::function<void(const AppleError&)> error) override;
    void GetCredentialState(std::string userId, std::function<void(CredentialState)> success,
                            std::function<void(const AppleError&)> error) override;
    void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) override { revoked_ = std::move(callback); }

    // Apple revokes the credential: the revoked callback (if one is set then) runs at the next pump.
    void Revoke(std::string message);
    bool HasRevokedCallback() const { return static_cast<bool>(revoked_); }

    bool platformSupported;
    AppleIdCredential credential;
    std::deque<LoginAnswer> loginAnswers;
    std::deque<StateAnswer> stateAnswers;
    // Recorded: each sign-in ("login options=3") and each state query ("credentialState USER").
    std::vector<std::string> calls;
    int pumps = 0;

private:
    std::vector<std::function<void()>> arrived_;
    std::function<void(const std::string&)> revoked_;
};

}  // namespace platform::apple
