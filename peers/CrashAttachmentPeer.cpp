/*
 * Takes signed crash files by POST and hands them back by GET, with both handlers turning an
 * Answer into the HTTP response through one shared lambda. Post applies the steer first, then
 * checks the body, then the signature, and only then calls Keep; Get and File read through Find.
 * Keep and Find choose between the map and the folder by the same test, so they agree on where a
 * file lives. One mutex covers the steer, the counters and the storage.
 */
#include "peers/CrashAttachmentPeer.h"
#include "peers/Loopback.h"

#include <httplib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/encoding/Hashes.h"
#include "runtime/json/MiniJSON.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

// A name the service keeps a file under: letters, digits, '.', '-' and '_', not "." or "..", so
// neither the game nor the file name can reach outside the peer's folder.
bool PlainName(const std::string& name) {
    // The limit of 200 leaves room for the ".tmp" that Keep appends, within the usual 255-byte
    // limit on file names.
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    // The cast matters because isalnum is undefined for a negative char.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

// 8 MiB. The server itself turns away a larger body, so Post does not run and the counters stay as
// they are.
constexpr std::size_t kMaxBody = 8u << 20;

}  // namespace

CrashAttachmentPeer::CrashAttachmentPeer(std::string secret, std::string folder) : secret_(std::move(secret)), folder_(std::move(folder)) {}

CrashAttachmentPeer::~CrashAttachmentPeer() { Stop(); }

std::string CrashAttachmentPeer::ExpectedSignature(const std::string& secret, const std::string& game, const std::string& fileName) {
    return engine::Hashes::HmacSha256Hex(secret, game + "_" + fileName);
}

int CrashAttachmentPeer::Start(int port) {
    httplib::Server& server = loopback_.Open();
    server.set_payload_max_length(kMaxBody);
    // Captures nothing and is copied into both handlers, which outlive this call.
    auto reply = [](const Answer& answer, httplib::Response& res) {
        res.status = answer.status;
        if (answer.reset) {
            // A chunked body whose provider gives up: the server drops the connection mid-answer.
            res.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(answer.body, answer.status == 200 ? "application/json" : "text/plain");
    };
    server.Post(".*", [this, reply](const httplib::Request& req, httplib::Response& res) {
        reply(Post(req.body, req.get_header_value("x-vantrel-crash-signature")), res);
    });
    server.Get(R"(/([^/]+)/crash-attachments/production/([^/]+))", [this, reply](const httplib::Request& req, httplib::Response& res) {
        reply(Get(req.matches[1].str(), req.matches[2].str()), res);
    });
    return loopback_.Listen(port);
}

void CrashAttachmentPeer::Stop() { stalls_.Stop(loopback_); }

void CrashAttachmentPeer::SetSteer(Steer steer) {
    std::lock_guard lock(mutex_);
    steer_ = steer;
}

void CrashAttachmentPeer::ReleaseStalled() { stalls_.Release(); }

int CrashAttachmentPeer::PostsReceived() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int CrashAttachmentPeer::PostsRefused() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

std::optional<std::string> CrashAttachmentPeer::File(const std::string& game, const std::string& fileName) const {
    std::lock_guard lock(mutex_);
    return Find(game, fileName);
}

CrashAttachmentPeer::Answer CrashAttachmentPeer::Post(const std::string& body, const std::string& signature) {
    // A unique_lock rather than a lock_guard, because the stall branch hands it to the gate.
    std::unique_lock lock(mutex_);
    ++received_;
    // Steered answers come before any parsing, so even a malformed post gets them. Such a post
    // counts as received but not as refused.
    switch (steer_) {
        case Steer::Accept: break;
        case Steer::ServerError: return {500, "scripted failure"};
        case Steer::Reset: return {200, {}, true};
        case Steer::Stall: {
            stalls_.Wait(lock);
            return {503, "stalled"};
        }
    }
    // A failed step yields an empty value instead of returning, so a body that does not decode
    // ends at the same 400 as one with a missing key.
    const std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(body);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    const JSON::JsonValue game = table ? table->get("game") : JSON::JsonValue();
    const JSON::JsonValue fileName = table ? table->get("fileName") : JSON::JsonValue();
    const JSON::JsonValue content = table ? table->get("content") : JSON::JsonValue();
    if (!game.isString() || !fileName.isString() || !content.isString() || !PlainName(game.asString()) ||
        !PlainName(fileName.asString())) {
        ++refused_;
        return {400, "bad request"};
    }
    // Comes after the body check because the signature is computed from the two names. A malformed
    // post with a bad signature therefore gets 400, not 401.
    if (!ConstantTimeEquals(ExpectedSignature(secret_, game.asString(), fileName.asString()), signature)) {
        ++refused_;
        return {401, "unauthorized"};
    }
    Keep(game.asString(), fileName.asString(), content.asString());
    return {200, "{}"};
}

CrashAttachmentPeer::Answer CrashAttachmentPeer::Get(const std::string& game, const std::string& fileName) const {
    std::lock_guard lock(mutex_);
    // The route's pattern also matches "..", so the names are checked before Find builds a path
    // from them.
    if (!PlainName(game) || !PlainName(fileName)) return {404, "not found"};
    const std::optional<std::string> content = Find(game, fileName);
    if (!content) return {404, "not found"};
    return {200, *content};
}

// Called with the lock held.
void CrashAttachmentPeer::Keep(const std::string& game, const std::string& fileName, const std::string& content) {
    if (folder_.empty()) {
        // A plain name holds no '/', so two different pairs cannot share a key.
        files_[game + "/" + fileName] = content;
        return;
    }
    const std::filesystem::path folder = std::filesystem::path(folder_) / game;
    std::filesystem::create_directories(folder);
    // Lies in the target's own folder, so the rename stays on one file system and a reader does
    // not see a half-written file under the final name.
    const std::filesystem::path temporary = folder / (fileName + ".tmp");
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
    }
    std::filesystem::rename(temporary, folder / fileName);
}

// Called with the lock held.
std::optional<std::string> CrashAttachmentPeer::Find(const std::string& game, const std::string& fileName) const {
    if (folder_.empty()) {
        auto it = files_.find(game + "/" + fileName);
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }
    std::ifstream in(std::filesystem::path(folder_) / game / fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, but str() still returns "", so it counts as found.
    text << in.rdbuf();
    return text.str();
}

}  // namespace peers
