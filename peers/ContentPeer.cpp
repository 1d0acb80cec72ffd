/*
 * Answers GETs for files held in memory, under a lock that also covers the scripts and hit counts.
 * Each request is counted, then its path's script is looked up and used up, and then a failure, a
 * cut body, a stalled body or the plain file is chosen. The two misbehaving bodies are sent by
 * providers that run after the handler has returned, so they work on their own copy of the
 * content.
 */
#include "peers/ContentPeer.h"
#include "peers/Loopback.h"

#include <httplib.h>

#include <algorithm>
#include <stdexcept>

namespace peers {

ContentPeer::ContentPeer() = default;
// The handler and its providers use this object's members, so the server is stopped before those
// are destroyed.
ContentPeer::~ContentPeer() { Stop(); }

int ContentPeer::Start(int port) {
    httplib::Server& server = loopback_.Open();
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        ++hits_[req.path];
        std::optional<ContentScript> script;
        if (auto found = scripts_.find(req.path); found != scripts_.end()) {
            script = found->second;
            // The script was copied above because this may erase it. With times = 2 the first
            // request leaves 1, the second erases the entry and still misbehaves, and the third
            // gets the plain file.
            if (found->second.times > 0 && --found->second.times == 0) scripts_.erase(found);
        }
        const auto file = files_.find(req.path);
        if (script && script->httpStatus) {
            res.status = *script->httpStatus;
            res.set_content("scripted failure", "text/plain");
            return;
        }
        if (file == files_.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        const std::string content = file->second;
        if (script && script->resetAfter) {
            // A cut at or past the end drops nothing. With 10 bytes and a cut of 4, the first call
            // writes 4 and the next, at offset 4, returns false.
            const std::size_t cut = std::min(*script->resetAfter, content.size());
            res.set_content_provider(content.size(), "application/octet-stream",
                                     [content, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset >= cut) return false;  // drops the connection mid-body
                                         sink.write(content.data() + offset, cut - offset);
                                         return true;
                                     });
            return;
        }
        if (script && script->stall) {
            const std::uint64_t mark = stalls_.Mark();
            res.set_content_provider(content.size(), "application/octet-stream",
                                     [this, content, mark](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The handler's lock is gone by the time the provider
                                         // runs, so it takes its own.
                                         std::unique_lock wait(mutex_);
                                         if (stalls_.WaitPast(wait, mark)) return false;
                                         sink.write(content.data() + offset, content.size() - offset);
                                         return true;
                                     });
            return;
        }
        res.set_content(content, "application/octet-stream");
    });
    return loopback_.Listen(port);
}

void ContentPeer::Stop() { stalls_.Stop(loopback_); }

void ContentPeer::Serve(const std::string& path, std::string content) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(content);
}
void ContentPeer::Script(const std::string& path, ContentScript script) {
    std::lock_guard lock(mutex_);
    scripts_[path] = script;
}
void ContentPeer::ClearScript(const std::string& path) {
    std::lock_guard lock(mutex_);
    scripts_.erase(path);
}
void ContentPeer::ReleaseStalled() { stalls_.Release(); }
int ContentPeer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
}

}  // namespace peers
