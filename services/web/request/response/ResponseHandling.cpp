/*
 * Carries a finished web request to its lasting effects. ResponseFiller turns the transfer, or its
 * failure, into a JSON body and has the response decode it. CloudRequestResultHandler then passes
 * the decoded data to Nonce and ServerTime, which store their parts through the persisted state
 * handler, raises the metadata event and logs negative return codes with secrets masked. The codec
 * at the end converts the persisted state to and from text. A response must be filled before it is
 * handled, as the handler reads only decoded data.
 */
#include "services/web/request/response/ResponseHandling.h"

#include "core/logging/Log.h"
#include "runtime/json/JsonWriter.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

namespace {

const VantrelLogging::NamedLogCategory kLogCategory{CloudRequestResultHandler::LogCategoryName};

// Returns text.size() when nothing but blanks is left, so callers check the index before reading.
std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    return at;
}

}  // namespace

// Ticks count from year 1, hence the subtraction; the division drops part-seconds. One day after
// the epoch gives 86400.
std::int64_t SecondsSinceUnixEpoch(const runtime::util::DateTime& utc) {
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
    return (utc.Ticks() - kUnixEpochTicks) / runtime::util::TimeSpan::TicksPerSecond;
}

// Works on the raw text and not on parsed JSON, so a body that does not parse is masked too.
// {"authSecret":"ab"} becomes {"authSecret":"***"}; `copied` marks how much of the body has been
// dealt with.
std::string MaskSecrets(std::string_view body) {
    static constexpr std::string_view kKey = "\"authSecret\"";
    std::string out;
    out.reserve(body.size());
    std::size_t copied = 0;
    for (std::size_t found = body.find(kKey); found != std::string_view::npos; found = body.find(kKey, found + 1)) {
        std::size_t at = SkipSpace(body, found + kKey.size());
        // Without a colon the match is a value and not a key; it stays in the text that is copied
        // later.
        if (at >= body.size() || body[at] != ':') continue;
        at = SkipSpace(body, at + 1);
        if (at >= body.size() || body[at] != '"') continue;
        // The value runs to the first quote that no backslash escapes, or to the end of a cut text.
        std::size_t end = at + 1;
        while (end < body.size() && body[end] != '"') end += body[end] == '\\' ? 2 : 1;
        // Copies up to and including the opening quote. The closing quote stays in the body and
        // goes out with the next piece.
        out.append(body.substr(copied, at + 1 - copied)).append("***");
        // A backslash as the last character makes the loop step past the end, to size + 1; substr
        // would throw on that.
        copied = std::min(end, body.size());
        // The loop searches from found + 1, which is now `copied`, so the masked value itself is
        // not searched.
        found = copied > 0 ? copied - 1 : 0;
    }
    out.append(body.substr(std::min(copied, body.size())));
    return out;
}

// Gives local failures the shape of a server answer, so that SetBody decodes both the same way and
// the code and text come out through the usual getters.
std::string ResponseFiller::ErrorBody(ReturnCode code, std::string_view errorInfo) {
    JSON::Hashtable table;
    table.set("returnCode", static_cast<std::int32_t>(code));
    table.set("errorInfo", std::string(errorInfo));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(std::make_shared<JSON::Hashtable>(std::move(table))));
}

// The arguments are taken by value because the coroutine may run on after the call; its own
// pointer keeps the response alive until decoding ends.
Fibers::Coroutine ResponseFiller::FillResponse(std::shared_ptr<ICloudResponse> cloudResponse,
                                               std::shared_ptr<RequestWrapper::ICloudEngineWebRequest> webRequest,
                                               std::optional<std::string> additionalInfo) {
    std::string body;
    // No request means it was never answered: with additionalInfo it counts as a failed
    // authentication, without it as a client time-out.
    if (!webRequest) {
        body = additionalInfo ? ErrorBody(ReturnCode::AuthenticationFailed, *additionalInfo)
                              : ErrorBody(ReturnCode::ClientConnectionError, ClientTimeoutMessage);
    } else if (std::optional<std::string> error = webRequest->GetError()) {
        body = ErrorBody(ReturnCode::ClientConnectionError, *error);
    } else {
        body = webRequest->GetText();
        // An empty body would not decode, so it is replaced by one that names the error.
        if (body.empty()) body = ErrorBody(ReturnCode::UnexpectedError, UnexpectedErrorMessage);
    }
    Fibers::Coroutine setBody = cloudResponse->SetBody(std::move(body));
    co_yield std::move(setBody);
}

// The parameter has been moved from by the time Load runs, hence `this->`. This relies on
// localStorageObject being declared before persistedState.
PersistedStateHandler::PersistedStateHandler(
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedState>> localStorageObject)
    : localStorageObject(std::move(localStorageObject)), persistedState(this->localStorageObject->Load()) {}

void PersistedStateHandler::SetServerTime(std::int32_t time) {
    persistedState.ServerTime = time;
    localStorageObject->Save(persistedState);
}
void PersistedStateHandler::SetServerTimeReceived(std::int32_t time) {
    persistedState.ServerTimeReceived = time;
    localStorageObject->Save(persistedState);
}
void PersistedStateHandler::SetNonceValue(const std::string& nonceValue) {
    persistedState.NonceValue = nonceValue;
    localStorageObject->Save(persistedState);
}
void PersistedStateHandler::SetNonceSession(const std::string& nonceSession) {
    persistedState.NonceSession = nonceSession;
    localStorageObject->Save(persistedState);
}

Nonce::Nonce(std::shared_ptr<IPersistedStateHandler> persistedStateHandler)
    : persistedStateHandler(std::move(persistedStateHandler)) {}

// Session and value belong together: if either is empty, the stored pair stays as it was.
void Nonce::HandleNonceData(const CloudResponseObject& data) {
    if (!data.Nonce || data.Nonce->Session.empty() || data.Nonce->Value.empty()) return;
    persistedStateHandler->SetNonceSession(data.Nonce->Session);
    persistedStateHandler->SetNonceValue(data.Nonce->Value);
}

ServerTime::ServerTime(std::shared_ptr<IPersistedStateHandler> persistedStateHandler, std::shared_ptr<IDateTime> dateTime)
    : persistedStateHandler(std::move(persistedStateHandler)), dateTime(std::move(dateTime)) {}

void ServerTime::HandleServerTime(const CloudResponseObject& data) {
    // 0 stands for a missing time, so it neither overwrites the stored time nor raises the event.
    if (data.ServerTime == 0) return;
    persistedStateHandler->SetServerTime(data.ServerTime);
    // The receipt time comes from the local clock. Both times are stored before the event, so a
    // listener that reads them back gets the new ones.
    persistedStateHandler->SetServerTimeReceived(static_cast<std::int32_t>(SecondsSinceUnixEpoch(dateTime->UtcNow())));
    serverTimeUpdated.Invoke(data.ServerTime);
}

CloudRequestResultHandler::CloudRequestResultHandler(std::shared_ptr<IErrorMessages> errorMessages,
                                                     std::shared_ptr<INonce> nonce,
                                                     std::shared_ptr<IServerTime> serverTime)
    : errorMessages(std::move(errorMessages)), nonce(std::move(nonce)), serverTime(std::move(serverTime)) {
    // Passes the time event on to this object's own listeners. The lambda holds `this`, so the
    // subscription must not outlive the handler.
    serverTimeSubscription =
        this->serverTime->ServerTimeUpdated().Subscribe([this](std::int32_t time) { serverTimeUpdated.Invoke(time); });
}

void CloudRequestResultHandler::HandleResponse(const ICloudResponse& response, std::string_view endpoint) {
    if (const auto& data = response.GetDataAsObject()) {
        nonce->HandleNonceData(*data);
        HandleMetaData(*data, endpoint);
        serverTime->HandleServerTime(*data);
    }
    // Runs without decoded data as well: GetReturnCode then yields UnexpectedError, which is
    // negative and gets logged.
    LogErrorIfRelevant(response, endpoint);
}

void CloudRequestResultHandler::HandleMetaData(const CloudResponseObject& data, std::string_view endpoint) {
    if (data.MetaData && !data.MetaData->empty()) metaDataReceived.Invoke(data.MetaData, std::string(endpoint));
}

void CloudRequestResultHandler::LogErrorIfRelevant(const ICloudResponse& response, std::string_view endpoint) {
    const ReturnCode code = response.GetReturnCode();
    if (static_cast<std::int32_t>(code) >= 0) return;
    // Some answers carry a user's credential: it never reaches the log.
    auto message = [&] {
        return std::string(endpoint) + " - " + errorMessages->GetErrorMessage(code, MaskSecrets(response.Body()));
    };
    // A rejected nonce is logged as information; the other negative codes are logged as errors.
    if (code == ReturnCode::AuthenticationFailedInvalidNonce) {
        VantrelLogging::Log::Info(kLogCategory, message);
    } else {
        VantrelLogging::Log::Error(kLogCategory, message);
    }
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement

using VantrelModules::VantrelCloud::RequestManagement::PersistedState;

// Saved with each member a cloud answer sets, so written straight to text, byte for byte as
// jsonEncode writes the table of these members in this order, with no table built first.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedState>::Encode(const PersistedState& state) {
    std::string text;
    {
        JSON::JsonWriter out(text);
        out.BeginObject();
        // An unset optional is left out, not written as null, and Decode reads the missing key
        // back as unset.
        if (state.NonceSession) {
            out.Key("NonceSession");
            out.String(*state.NonceSession);
        }
        if (state.NonceValue) {
            out.Key("NonceValue");
            out.String(*state.NonceValue);
        }
        out.Key("ServerTime");
        out.Int(state.ServerTime);
        out.Key("ServerTimeReceived");
        out.Int(state.ServerTimeReceived);
        out.EndObject();
    }
    return text;
}

// Empty text, broken JSON or a member of the wrong kind gives nothing, never a half-read state.
// Missing or null members keep their defaults and unknown keys are ignored.
std::optional<PersistedState> VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedState>::Decode(
    const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> value = JSON::MiniJSON::jsonDecodeStrict(text);
    if (!value) return std::nullopt;
    const JSON::HashtablePtr table = value->tryHashtable();
    if (!table) return std::nullopt;
    PersistedState state;
    for (auto [key, field] : {std::pair{"NonceSession", &state.NonceSession}, std::pair{"NonceValue", &state.NonceValue}}) {
        const JSON::JsonValue* member = table->find(key);
        if (!member || member->isNull()) continue;
        const std::string* textValue = member->tryString();
        if (!textValue) return std::nullopt;
        *field = *textValue;
    }
    for (auto [key, field] : {std::pair{"ServerTime", &state.ServerTime}, std::pair{"ServerTimeReceived", &state.ServerTimeReceived}}) {
        const JSON::JsonValue* member = table->find(key);
        if (!member || member->isNull()) continue;
        auto number = member->tryInt();
        if (!number) return std::nullopt;
        *field = *number;
    }
    return state;
}
