/*
 * Receives a game's settings backup as a multipart upload, checks its signature and contents, and
 * keeps the latest copy for each installation in memory. The handler in Start sorts the parts into
 * text fields and the settings file, and Save does the rest under the mutex, which also guards the
 * forced answers and the counters. Refusals still answer HTTP 200 and carry their reason in the
 * JSON return code.
 */
#include "peers/BackupServicePeer.h"
#include "peers/Loopback.h"

#include <httplib.h>

#include <stdexcept>

#include "engine/encoding/Encoding.h"
#include "engine/encoding/Gzip.h"
#include "engine/encoding/Hashes.h"
#include "runtime/json/MiniJSON.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

std::string Reply(int returnCode) { return "{\"returnCode\":" + std::to_string(returnCode) + "}"; }

constexpr int kBadRequest = 10;
constexpr int kUnauthorized = -7;
// Settings bigger than this once unpacked are refused rather than held in memory.
constexpr std::size_t kMaxSettings = 16u << 20;

}  // namespace

BackupServicePeer::BackupServicePeer(std::string secret) : secret_(std::move(secret)) {}

// The handler captures this object, so the server must stop before the copies and the mutex go.
BackupServicePeer::~BackupServicePeer() { Stop(); }

int BackupServicePeer::Start(int port) {
    httplib::Server& server = loopback_.Open();
    server.Post("/save", [this](const httplib::Request& req, httplib::Response& res) {
        std::map<std::string, std::string> fields;
        std::optional<std::string> file;
        for (const auto& [name, part] : req.files) {
            // A part counts as a file only if it has a file name. "userSettings" sent as a plain
            // text field therefore leaves the file unset, and Save refuses the upload with 10.
            if (!part.filename.empty()) {
                if (name == "userSettings") file = part.content;
            } else {
                fields[name] = part.content;
            }
        }
        const Answer answer = Save(fields, file, req.get_header_value("x-vantrel-backup-signature"));
        res.status = answer.status;
        res.set_content(answer.body, answer.status == 200 ? "application/json" : "text/plain");
    });
    return loopback_.Listen(port);
}

void BackupServicePeer::Stop() { loopback_.Stop(); }

// No value ends the forcing, and 0 has the same effect, since Save acts only on a code other than
// 0.
void BackupServicePeer::ForceReturnCode(std::optional<int> code) {
    std::lock_guard lock(mutex_);
    forcedCode_ = code;
}

void BackupServicePeer::FailWithServerError(bool fail) {
    std::lock_guard lock(mutex_);
    serverError_ = fail;
}

std::optional<BackupCopy> BackupServicePeer::Copy(const std::string& idKey) const {
    std::lock_guard lock(mutex_);
    auto it = copies_.find(idKey);
    if (it == copies_.end()) return std::nullopt;
    return it->second;
}

int BackupServicePeer::SavesReceived() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int BackupServicePeer::SavesRefused() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

BackupServicePeer::Answer BackupServicePeer::Save(const std::map<std::string, std::string>& fields,
                                                  const std::optional<std::string>& file, const std::string& signature) {
    std::lock_guard lock(mutex_);
    ++received_;
    // An upload answered this way counts as received but not as refused, and nothing in it is
    // looked at.
    if (serverError_) return {500, "Internal Server Error"};
    auto refuse = [this](int code) {
        ++refused_;
        return Answer{200, Reply(code)};
    };

    // Exactly one of the two ids names the installation.
    const bool hasInstall = fields.count("installId") != 0;
    const bool hasDevice = fields.count("deviceUid") != 0;
    // The two flags are equal both when neither id was sent and when both were, so one comparison
    // refuses either case.
    if (hasInstall == hasDevice || !fields.count("game") || !file) return refuse(kBadRequest);
    const std::string idKey = hasInstall ? "installId" : "deviceUid";
    const std::string idValue = fields.at(idKey);

    // The message as the client signs it: the id, the game, then the file as padded Base64.
    auto message = JSON::Hashtable::Make();
    message->set(idKey, JSON::JsonValue(idValue));
    message->set("game", JSON::JsonValue(fields.at("game")));
    message->set("userSettings", JSON::JsonValue(engine::Encoding::Base64Encode(std::string_view(*file))));
    // The digest covers the encoded text, so the member names and their order in that text must
    // match what the client signed.
    const std::string expected = engine::Hashes::HmacSha256Hex(secret_, JSON::MiniJSON::jsonEncode(JSON::JsonValue(message)));
    // Checked before unpacking, so a file with a wrong signature is neither decompressed nor
    // parsed and answers -7.
    if (!ConstantTimeEquals(expected, signature)) return refuse(kUnauthorized);

    const auto unpacked = engine::Gzip::Decompress(engine::Encoding::ToBytes(*file), kMaxSettings);
    if (!unpacked) return refuse(kBadRequest);
    const auto document = JSON::MiniJSON::jsonDecodeStrict(engine::Encoding::ToString(*unpacked));
    if (!document || !document->isHashtable()) return refuse(kBadRequest);
    const JSON::JsonValue privateSettings = document->asHashtable()->get("privateSettings");
    const JSON::JsonValue publicSettings = document->asHashtable()->get("publicSettings");
    if (!privateSettings.isHashtable() || !publicSettings.isHashtable()) return refuse(kBadRequest);

    // Comes after the checks, so a bad upload still gets its own code. A forced code stores
    // nothing and does not count as refused.
    if (forcedCode_ && *forcedCode_ != 0) return {200, Reply(*forcedCode_)};
    // The key joins the kind of id and its value, as in "installId:42", so equal values of the two
    // kinds stay apart. Copy expects this joined form. A later save replaces the earlier one.
    copies_[idKey + ":" + idValue] = BackupCopy{privateSettings.asHashtable(), publicSettings.asHashtable()};
    return {200, Reply(0)};
}

}  // namespace peers
