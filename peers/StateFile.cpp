#include "peers/StateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/storage/SetAside.h"
#include "runtime/json/MiniJSON.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Writes `text` to `path` and syncs it; false with `reason` (the temporary removed) on failure.
bool WriteSynced(const std::filesystem::path& path, const std::string& text, std::string& reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = ErrnoText(errno);
        return false;
    }
    bool ok = true;
    for (std::size_t written = 0; ok && written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n >= 0)
            written += static_cast<std::size_t>(n);
        else if (errno != EINTR)
            ok = false;
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        reason = ErrnoText(failure);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return ok;
}

// Makes the rename durable; file systems that cannot sync a folder say so with EINVAL.
bool SyncFolder(const std::filesystem::path& folder, std::string& reason) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason = ErrnoText(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    if (!ok) reason = ErrnoText(errno);
    ::close(fd);
    return ok;
}

bool WriteText(const std::string& folder, const std::string& name, const std::string& text, std::string& reason) {
    const std::filesystem::path directory(folder);
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path temporary = directory / (name + ".tmp");
    if (!WriteSynced(temporary, text, reason)) return false;
    std::filesystem::rename(temporary, directory / name, error);
    if (error) {
        reason = error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return SyncFolder(directory, reason);
}

// The peers' one writer thread, started by the first save; it writes what is still waiting
// before the program ends.
class StateWriter {
public:
    static StateWriter& Instance() {
        static StateWriter writer;
        return writer;
    }

    ~StateWriter() {
        // A save that raced the stop was handed to a new thread, which ends too.
        for (bool running = true; running;) {
            Stop();
            std::lock_guard lock(mutex_);
            running = thread_.joinable();
        }
    }

    // Writes what waits and ends the thread. What is saved meanwhile is written by the ending
    // thread, or else by one started once it has ended.
    void Stop() {
        std::lock_guard one(stops_);
        std::thread ending;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            ending = std::move(thread_);
        }
        wake_.notify_all();
        if (ending.joinable()) ending.join();
        std::lock_guard lock(mutex_);
        stopping_ = false;
        if (!waiting_.empty()) thread_ = std::thread([this] { Loop(); });
    }

    void Save(std::string folder, std::string name, std::string text) {
        std::lock_guard lock(mutex_);
        const std::string file = (std::filesystem::path(folder) / name).string();
        waiting_[file] = Job{std::move(folder), std::move(name), std::move(text)};
        if (!thread_.joinable() && !stopping_) thread_ = std::thread([this] { Loop(); });
        wake_.notify_one();
    }

    // Until `file` (or, when empty, every file) has nothing waiting and nothing under way.
    void WaitWritten(const std::string& file) {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [&] {
            if (file.empty()) return waiting_.empty() && writing_.empty();
            return !waiting_.count(file) && writing_ != file;
        });
    }

    std::vector<StateFileFailure> TakeFailures() {
        std::lock_guard lock(mutex_);
        std::vector<StateFileFailure> out;
        for (auto& [file, reason] : failures_) out.push_back({file, std::move(reason)});
        failures_.clear();
        return out;
    }

private:
    struct Job {
        std::string folder, name, text;
    };

    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
            // Stopping writes what is still waiting first.
            if (waiting_.empty()) return;
            auto next = waiting_.begin();
            writing_ = next->first;
            Job job = std::move(next->second);
            waiting_.erase(next);
            lock.unlock();
            std::string reason;
            const bool ok = WriteText(job.folder, job.name, job.text, reason);
            lock.lock();
            if (ok)
                failures_.erase(writing_);
            else
                failures_[writing_] = reason;
            writing_.clear();
            written_.notify_all();
        }
    }

    std::mutex stops_;  // one Stop at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::map<std::string, Job> waiting_;  // by file, the latest text saved
    std::string writing_;                 // the file under way, or empty
    std::map<std::string, std::string> failures_;
    bool stopping_ = false;
    std::thread thread_;
};

void WaitWritten(const std::string& folder, const std::string& name) {
    StateWriter::Instance().WaitWritten((std::filesystem::path(folder) / name).string());
}

}  // namespace

namespace {

struct StateFileReports {
    std::mutex mutex;
    std::vector<std::string> lines;

    static StateFileReports& Instance() {
        static StateFileReports reports;
        return reports;
    }
};

}  // namespace

JSON::HashtablePtr ReadStateFile(const std::string& folder, const std::string& name) {
    std::string report;
    bool writable = true;
    JSON::HashtablePtr state = ReadStateFileOrSetAside(folder, name, report, writable);
    // These callers write the file again whatever they read.
    if (!writable) report = name + " could not be read; starting without it, and the next write replaces it";
    if (!report.empty()) {
        StateFileReports& reports = StateFileReports::Instance();
        std::lock_guard lock(reports.mutex);
        reports.lines.push_back(std::move(report));
    }
    return state;
}

std::vector<std::string> TakeStateFileReports() {
    StateFileReports& reports = StateFileReports::Instance();
    std::lock_guard lock(reports.mutex);
    return std::exchange(reports.lines, {});
}

JSON::HashtablePtr ReadStateFileOrSetAside(const std::string& folder, const std::string& name, std::string& report, bool& writable) {
    report.clear();
    writable = true;
    WaitWritten(folder, name);
    namespace fs = std::filesystem;
    const fs::path path = fs::path(folder) / name;
    std::error_code error;
    if (!fs::exists(path, error)) return nullptr;
    std::string why;
    if (fs::is_regular_file(path, error)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // Not damage: unread, it stays where it is, and the next write would replace it.
            report = name + " could not be read; starting without it, and it is kept as it is";
            writable = false;
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text.str());
        if (parsed && parsed->isHashtable()) return parsed->tryHashtable();
        why = parsed ? "not a table" : "not JSON";
    } else {
        why = "not a file";
    }
    std::string failure;
    const std::optional<std::string> kept = engine::SetAside(path.string(), failure);
    report = name + " was damaged (" + why + "); " +
             (kept ? "kept as " + fs::path(*kept).filename().string() : "could not be set aside (" + failure + ")") + "; starting without it";
    return nullptr;
}

bool WriteStateFile(const std::string& folder, const std::string& name, const JSON::HashtablePtr& state) {
    // A text saved to the same file earlier must not land over this one.
    WaitWritten(folder, name);
    std::string reason;
    return WriteText(folder, name, JSON::MiniJSON::jsonEncode(JSON::JsonValue(state)), reason);
}

void SaveStateFile(const std::string& folder, const std::string& name, const JSON::HashtablePtr& state) {
    StateWriter::Instance().Save(folder, name, JSON::MiniJSON::jsonEncode(JSON::JsonValue(state)));
}

void AwaitStateFiles() { StateWriter::Instance().WaitWritten({}); }

void StopStateWriter() { StateWriter::Instance().Stop(); }

bool WriteStateText(const std::string& folder, const std::string& name, const std::string& text, std::string& reason) {
    WaitWritten(folder, name);
    return WriteText(folder, name, text, reason);
}

std::vector<StateFileFailure> FlushStateFiles() {
    StateWriter::Instance().WaitWritten({});
    return StateWriter::Instance().TakeFailures();
}

}  // namespace peers
