// The OAuth plug-in stand-in.
#include "platform/android/OAuthPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/encoding/Encoding.h"
#include "engine/scene/Engine.h"
#include "platform/android/JavaRunnable.h"
#include "platform/android/PluginManager.h"

namespace platform::android {

namespace {

using engine::AssetValue;

void WriteText(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void Write(std::string& out, const AssetValue& value) {
    if (value.isNull()) {
        out += "null";
    } else if (value.isBool()) {
        out += *value.AsBool() ? "true" : "false";
    } else if (value.isNumber()) {
        const double number = *value.AsNumber();
        char text[32];
        if (std::floor(number) == number && std::fabs(number) < 1e15) std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
        else std::snprintf(text, sizeof text, "%.17g", number);
        out += text;
    } else if (const std::string* text = value.AsString()) {
        WriteText(out, *text);
    } else if (const AssetValue::Array* array = value.AsArray()) {
        out += '[';
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i) out += ',';
            Write(out, (*array)[i]);
        }
        out += ']';
    } else if (const AssetValue::Object* object = value.AsObject()) {
        out += '{';
        for (std::size_t i = 0; i < object->size(); ++i) {
            if (i) out += ',';
            WriteText(out, (*object)[i].first);
            out += ':';
            Write(out, (*object)[i].second);
        }
        out += '}';
    }
}

std::string ToJson(const AssetValue& value) {
    std::string out;
    Write(out, value);
    return out;
}

std::string Base64Url(std::string_view bytes) {
    std::string text = engine::Encoding::Base64Encode(bytes);
    for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
    text.erase(std::remove(text.begin(), text.end(), '='), text.end());
    return text;
}

AssetValue Object(std::initializer_list<std::pair<std::string, AssetValue>> members) {
    return AssetValue(AssetValue::Object(members.begin(), members.end()));
}

constexpr const char* kIssuer = "https://accounts.example.com";

AssetValue Configuration() {
    return Object({{"authorizationEndpoint", std::string(kIssuer) + "/o/oauth2/v2/auth"},
                   {"tokenEndpoint", std::string(kIssuer) + "/token"},
                   {"discoveryDoc", Object({{"issuer", std::string(kIssuer)},
                                            {"token_endpoint", std::string(kIssuer) + "/token"},
                                            {"scopes_supported", AssetValue(AssetValue::Array{std::string("openid"), std::string("email")})}})}});
}

}  // namespace

std::string OAuthPlugin::Account::IdToken() const {
    const std::string header = ToJson(Object({{"alg", std::string("RS256")}, {"typ", std::string("JWT")}}));
    const std::string payload = ToJson(Object({{"iss", std::string(kIssuer)},
                                               {"sub", subject},
                                               {"email", email},
                                               {"name", name},
                                               {"given_name", givenName},
                                               {"family_name", familyName},
                                               {"picture", picture}}));
    return Base64Url(header) + "." + Base64Url(payload) + "." + Base64Url("signature");
}

OAuthPlugin& OAuthPlugin::Current() { return engine::Engine::Current().RunState<OAuthPlugin>(); }

OAuthPlugin::~OAuthPlugin() { AwaitCallbacks(); }

void OAuthPlugin::AwaitCallbacks() {
    if (!anyThreads_.load(std::memory_order_acquire)) return;
    std::vector<std::thread> running;
    {
        std::lock_guard lock(threadsMutex_);
        running.swap(threads_);
        anyThreads_.store(false, std::memory_order_relaxed);
    }
    for (std::thread& thread : running) thread.join();
}

int OAuthPlugin::Count(std::string_view method) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
}

std::string OAuthPlugin::StateText() const { return state_ ? ToJson(AssetValue(*state_)) : "null"; }

OAuthPlugin::Step OAuthPlugin::Next(const std::string& method) {
    auto found = scripts_.find(method);
    if (found == scripts_.end() || found->second.empty()) return {};
    const Step step = found->second.front();
    found->second.pop_front();
    return step;
}

void OAuthPlugin::Callback(const JavaArgs& args, std::size_t index, const char* method) {
    const auto runnable = std::dynamic_pointer_cast<JavaRunnable>(JavaArg<JavaObjectPtr>(args, index, method));
    if (!runnable) throw JavaException(std::string(method) + " takes a runnable callback");
    std::lock_guard lock(threadsMutex_);
    if (holding_) {
        held_.push_back(runnable);
        anyHeld_.store(true, std::memory_order_release);
    } else {
        threads_.emplace_back([runnable] { runnable->Run(); });
        anyThreads_.store(true, std::memory_order_release);
    }
}

void OAuthPlugin::HoldCallbacks(bool hold) {
    std::lock_guard lock(threadsMutex_);
    holding_ = hold;
}

void OAuthPlugin::ReleaseCallbacks() {
    if (!anyHeld_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(threadsMutex_);
    for (std::shared_ptr<JavaRunnable>& runnable : held_) threads_.emplace_back([runnable = std::move(runnable)] { runnable->Run(); });
    if (!held_.empty()) anyThreads_.store(true, std::memory_order_release);
    held_.clear();
    anyHeld_.store(false, std::memory_order_relaxed);
}

void OAuthPlugin::SetMember(std::string_view key, AssetValue value) {
    if (!state_) state_.emplace();
    for (auto& [name, member] : *state_) {
        if (name == key) {
            member = std::move(value);
            return;
        }
    }
    state_->emplace_back(std::string(key), std::move(value));
}

void OAuthPlugin::RemoveMember(std::string_view key) {
    if (!state_) return;
    state_->erase(std::remove_if(state_->begin(), state_->end(), [key](const auto& member) { return member.first == key; }),
                  state_->end());
}

void OAuthPlugin::Fail(int code, std::string error) {
    SetMember("mAuthorizationException", Object({{"type", 0.0},
                                                 {"code", static_cast<double>(code)},
                                                 {"error", std::move(error)},
                                                 {"errorDescription", std::string("scripted failure")}}));
}

AssetValue OAuthPlugin::TokenResponse() {
    ++tokens_;
    return Object({{"request", Object({{"clientId", std::string("client")}, {"grantType", std::string("authorization_code")},
                                       {"configuration", Configuration()}})},
                   {"token_type", std::string("Bearer")},
                   {"access_token", "access-token-" + std::to_string(tokens_)},
                   {"expires_at", 1704070800000.0 + tokens_},
                   {"id_token", account.IdToken()},
                   {"refresh_token", std::string("refresh-token-1")},
                   {"additionalParameters", Object({{"x-provider", std::string("kept by the plug-in")}})}});
}

JavaValue OAuthPlugin::Handle(std::string_view method, const JavaArgs& args) {
    calls.emplace_back(method);
    if (method == "InitializeSDK") {
        std::vector<std::string> strings;
        for (std::size_t i = 0; i < 4; ++i) strings.push_back(JavaArg<std::string>(args, i, "InitializeSDK"));
        initializations.push_back(strings);
        const Step step = Next("InitializeSDK");
        if (step.outcome == Outcome::Silent) return {};
        if (step.outcome == Outcome::Success) {
            initialized_ = true;
            SetMember("config", Configuration());
            SetMember("lastRegistrationResponse", Object({{"client_id", std::string("registered")}}));
        }
        Callback(args, 4, "InitializeSDK");
        return {};
    }
    if (method == "IsInitialized") return initialized_;
    if (method == "PerformAuthentication" || method == "PerformTokenExchange" || method == "PerformTokenRefresh") {
        const Step step = Next(std::string(method));
        if (step.outcome == Outcome::Silent) return {};
        const bool authenticating = method == "PerformAuthentication";
        if (step.outcome == Outcome::Success) {
            RemoveMember("mAuthorizationException");
            if (authenticating) {
                SetMember("lastAuthorizationResponse",
                          Object({{"request", Object({{"clientId", std::string("client")}, {"codeVerifier", std::string("verifier")},
                                                      {"additionalParameters", Object({{"prompt", std::string("consent")}})}})},
                                  {"state", std::string("state-1")},
                                  {"code", std::string("authorization-code")},
                                  {"scope", std::string("openid email profile")},
                                  {"additional_parameters", Object({{"authuser", std::string("0")}})}}));
            } else {
                SetMember("mLastTokenResponse", TokenResponse());
                SetMember("refreshToken", std::string("refresh-token-1"));
            }
        } else {
            if (step.outcome == Outcome::Cancelled) Fail(kUserCanceled, "User cancelled flow");
            else Fail(step.code, "error " + std::to_string(step.code));
            // A new authorisation that did not succeed leaves no response of an earlier one.
            if (authenticating) RemoveMember("lastAuthorizationResponse");
            else if (!step.keepTokenResponse) RemoveMember("mLastTokenResponse");
        }
        Callback(args, 0, std::string(method).c_str());
        return {};
    }
    if (method == "GetAuthorizationObject") {
        if (authorizationObjectText) return *authorizationObjectText;
        return state_ ? JavaValue(StateText()) : JavaValue{};
    }
    if (method == "SetAuthorizationObject") {
        const JavaValue& given = args.empty() ? JavaValue{} : args[0];
        if (const std::string* text = std::get_if<std::string>(&given)) {
            pushedStates.emplace_back(*text);
            const std::optional<AssetValue> parsed = AssetValue::Parse(*text);
            if (parsed && parsed->AsObject()) state_ = *parsed->AsObject();
            else state_.reset();
        } else {
            pushedStates.emplace_back(std::nullopt);
            state_.reset();
        }
        return {};
    }
    if (method == "GetUserInformation") {
        if (userInformationText) return *userInformationText;
        const bool signedIn = state_ && std::any_of(state_->begin(), state_->end(), [](const auto& member) {
            return member.first == "lastAuthorizationResponse" || member.first == "mLastTokenResponse";
        });
        if (withholdUser || !signedIn) return {};
        return ToJson(Object({{"email", account.email},
                              {"subject", account.subject},
                              {"id_token", account.IdToken()},
                              {"name", account.name},
                              {"given_name", account.givenName},
                              {"family_name", account.familyName}}));
    }
    throw JavaException("java.lang.NoSuchMethodError: no method " + std::string(method) + " in " + ClassName);
}

void OAuthPlugin::DefineClasses(JavaRuntime& runtime) {
    JavaClassDefinition& plugin = runtime.Define(ClassName);
    for (const char* method : {"InitializeSDK", "IsInitialized", "PerformAuthentication", "PerformTokenExchange", "PerformTokenRefresh",
                               "GetAuthorizationObject", "SetAuthorizationObject", "GetUserInformation"}) {
        plugin.methods[method] = [name = std::string(method)](JavaObject&, const JavaArgs& args) { return Current().Handle(name, args); };
    }
    PluginManager::Current().Register(ClassName, runtime.Make(ClassName));
}

}  // namespace platform::android
