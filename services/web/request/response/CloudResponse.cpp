/*
 * Decodes the JSON text of a cloud answer in two steps: DecodeBody parses it and keeps the
 * top-level table, then FromHashtable reads the shared members from that table. CloudResponse
 * calls DecodeBody inside its worker job, so these functions touch no shared state and hand
 * everything back by value. Input that does not fit shows up as an empty optional or pointer.
 */
#include "services/web/request/response/CloudResponse.h"

#include <limits>

#include "runtime/json/MiniJSON.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

// A missing or null member keeps its default, but one wrong kind rejects the whole answer. An
// empty table thus gives ServerTime 0 and UnexpectedError, while a text in "time" gives nothing.
std::optional<CloudResponseObject> CloudResponseObject::FromHashtable(const JSON::Hashtable& table) {
    CloudResponseObject data;
    if (const JSON::JsonValue* time = table.find("time"); time && !time->isNull()) {
        auto value = time->tryInt();
        if (!value) return std::nullopt;
        data.ServerTime = *value;
    }
    if (const JSON::JsonValue* meta = table.find("metaData"); meta && !meta->isNull()) {
        data.MetaData = meta->tryHashtable();
        if (!data.MetaData) return std::nullopt;
    }
    if (const JSON::JsonValue* nonce = table.find("nonce"); nonce && !nonce->isNull()) {
        const JSON::HashtablePtr nonceTable = nonce->tryHashtable();
        if (!nonceTable) return std::nullopt;
        NonceData nonceData;
        // An absent key leaves its text empty, so a nonce can be present yet incomplete.
        for (auto [key, field] : {std::pair{"session", &nonceData.Session}, std::pair{"value", &nonceData.Value}}) {
            const JSON::JsonValue* member = nonceTable->find(key);
            if (!member || member->isNull()) continue;
            const std::string* text = member->tryString();
            if (!text) return std::nullopt;
            *field = *text;
        }
        data.Nonce = std::move(nonceData);
    }
    if (const JSON::JsonValue* code = table.find("returnCode"); code && !code->isNull()) {
        auto value = code->tryInt();
        if (!value) return std::nullopt;
        // A number without an enumerator survives the cast; WasSuccessful looks only at the sign.
        data.ReturnCode = static_cast<RequestManagement::ReturnCode>(*value);
    }
    if (const JSON::JsonValue* info = table.find("errorInfo"); info && !info->isNull()) {
        const std::string* text = info->tryString();
        if (!text) return std::nullopt;
        data.ErrorInfo = *text;
    }
    return data;
}

namespace detail {

DecodedBody DecodeBody(const std::string& body) {
    DecodedBody decoded;
    // Strict: a truncated answer must not read as a success with part of its data.
    std::optional<JSON::JsonValue> value = JSON::MiniJSON::jsonDecodeStrict(body);
    if (!value) return decoded;
    decoded.table = value->tryHashtable();
    // From here on the table is set even if FromHashtable rejects it, so test `common`, not
    // `table`.
    if (!decoded.table) return decoded;
    decoded.common = CloudResponseObject::FromHashtable(*decoded.table);
    return decoded;
}

std::shared_ptr<RuntimeTools::IThreadEnumerator> DefaultThreadEnumerator() {
    return std::make_shared<RuntimeTools::ThreadEnumerator>();
}

}  // namespace detail

}  // namespace VantrelModules::VantrelCloud::RequestManagement
