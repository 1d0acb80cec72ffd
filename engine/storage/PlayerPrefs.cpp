// The preferences file: a length-prefixed record list closed by a digest, written through a rename.
#include "engine/storage/PlayerPrefs.h"

#include "engine/encoding/Hashes.h"
#include "engine/scene/Engine.h"
#include "engine/storage/SetAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {
// Keeps typed values in a map guarded by one mutex and moves them to and from disk. Load() turns
// file text into the map through ReadFileText() and Parse(), falling back to the backup copy, and
// Save() goes the other way through Serialize() and WriteFiles(). Once WriteInBackground() has
// started a thread, setters and deletes also record what they change, Save() only hands those
// changes over through pending_, and WriteLoop() applies them to written_ and writes with the
// mutex released. wake_ tells the thread there is work; idle_ tells Flush() and Reload() that a
// write has ended. The static calls at the end forward to the current engine's store.
constexpr std::string_view kMagic = "BUBBLES-PREFS 1\n";
constexpr std::string_view kEndTag = "END ";

// A number's text in `buffer`: the shortest text that reads back as the same value.
template <typename Number>
std::string_view NumberText(char (&buffer)[32], Number value) {
    // The view points into the caller's buffer, so it is good only until that buffer is used
    // again. 32 characters hold the longest int (11), the longest 64-bit size (20) and the
    // shortest form of a float, which is why the error code is not looked at.
    return std::string_view(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Takes one number and its terminator off the front of `text`: "12 5\n" with ' ' gives 12 and
// leaves "5\n". On failure `text` is not advanced.
bool ReadNumber(std::string_view& text, std::size_t& out, char terminator) {
    auto end = text.find(terminator);
    if (end == std::string_view::npos || end == 0) return false;
    auto result = std::from_chars(text.data(), text.data() + end, out);
    // The number must reach right up to the terminator, so "1x " fails, as does a sign or a value
    // too large for size_t.
    if (result.ec != std::errc() || result.ptr != text.data() + end) return false;
    text.remove_prefix(end + 1);
    return true;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// A file's text, or why there is none. Text that fails its check, or something other than a file
// in its place, is damage; a failure to read is not, as the file itself may be intact.
struct FileText {
    // For a status other than Read, `text` is empty and `error` holds the reason.
    enum class Status { Read, Missing, NotAFile, Unreadable } status = Status::Read;
    std::string text;
    std::string error;
};

FileText ReadFileText(const std::string& path) {
    FileText out;
    // Non-blocking, so a pipe put in the file's place cannot hang start-up; plain files ignore it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only ENOENT counts as missing. A refused open must stay apart from it, because Load()
        // treats a missing file as free to be written and an unreadable one as not.
        out.status = errno == ENOENT ? FileText::Status::Missing : FileText::Status::Unreadable;
        out.error = ErrnoText(errno);
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.status = FileText::Status::Unreadable;
        out.error = ErrnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        // Opening a folder read-only succeeds, so it is found here by its mode and not by a failed
        // open.
        out.status = FileText::Status::NotAFile;
        out.error = S_ISDIR(info.st_mode) ? "a folder is in its place" : "it is not a regular file";
    } else {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                out.text.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0) {
                // End of file. An empty file also ends here, as Read with no text, and is then
                // refused by Parse().
                break;
            } else if (errno != EINTR) {
                out.status = FileText::Status::Unreadable;
                out.error = ErrnoText(errno);
                // Part of a file would fail the digest and pass for damage, so what was read
                // before the error is dropped.
                out.text.clear();
                break;
            }
        }
    }
    ::close(fd);
    return out;
}

// Writes `text` to `path` and syncs it to the device, so a rename that follows never exposes an
// empty or partial file after a power loss.
bool WriteSynced(const std::string& path, std::string_view text, std::string& error) {
    // O_TRUNC clears a temporary file that an interrupted save may have left behind.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "Cannot write " + path + ": " + ErrnoText(errno);
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n >= 0) {
            // write() may take fewer bytes than asked, so the next round goes on from where this
            // one stopped. EINTR simply repeats the round.
            written += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            ok = false;
        }
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    // Kept before close(), which may change errno; it is read only when a step has failed.
    int failure = errno;
    // Some file systems report a failed write only at close, so this too fails the save. An
    // earlier failure keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = "Cannot write " + path + ": " + ErrnoText(failure);
        ::unlink(path.c_str());
    }
    return ok;
}

bool ReplaceWith(const std::string& temp, const std::string& target, std::string& error) {
    // rename() swaps the name in one step, so a reader finds either the old file or the new one,
    // provided both names are on the same file system; here they share a folder.
    if (std::rename(temp.c_str(), target.c_str()) == 0) return true;
    error = "Cannot replace " + target + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
}

// Exactly what would be written: -0.0 and 0.0 are stored apart, so floats compare by their bits.
bool SameStoredValue(const PlayerPrefsStore::Value& a, const PlayerPrefsStore::Value& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    // Comparing bits also makes a NaN equal to itself; with == it would look changed each time it
    // was stored.
    if (x && y) return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
    // Variants of different types are unequal, so storing 1.0f over the int 1 counts as a change.
    return a == b;
}

// Makes the renames themselves durable. File systems that cannot sync a folder say so with EINVAL.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    // A path without a folder part, such as "prefs", lives in the working directory, which needs a
    // name to be opened.
    std::string name = folder.empty() ? std::string(".") : folder.string();
    int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "Cannot sync " + name + ": " + ErrnoText(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    if (!ok) error = "Cannot sync " + name + ": " + ErrnoText(errno);
    ::close(fd);
    return ok;
}
}  // namespace

// Each record is "<type> <key length> <value length>\n<key><value>\n", type i, f or s; the last line
// is "END <md5 of everything before it>\n", so a truncated or altered file is recognised.
std::string PlayerPrefsStore::Serialize(const std::map<std::string, Value, std::less<>>& values) {
    // Appended in place: the writer makes this text for every save, and a string made for each
    // record's numbers and value was only copied into it.
    std::string body(kMagic);
    // Two buffers, because `text` may still point into the value's buffer while the lengths are
    // being formatted in the other.
    char valueBuffer[32];
    char lengthBuffer[32];
    for (auto& [key, value] : values) {
        char type;
        std::string_view text;
        if (auto* i = std::get_if<int>(&value)) {
            type = 'i';
            text = NumberText(valueBuffer, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            type = 'f';
            text = NumberText(valueBuffer, *f);
        } else {
            type = 's';
            text = std::get<std::string>(value);
        }
        // The int 3 under "lives" becomes "i 5 1\nlives3\n". Lengths count bytes, so keys and
        // strings may hold spaces, newlines or even "END " without escaping.
        body += type;
        body += ' ';
        body += NumberText(lengthBuffer, key.size());
        body += ' ';
        body += NumberText(lengthBuffer, text.size());
        body += '\n';
        body += key;
        body += text;
        body += '\n';
    }
    // The digest covers the magic line as well, and is taken before the end tag is added; Parse()
    // cuts the text at the same place.
    std::string digest = Hashes::Md5Hex(body);
    body += kEndTag;
    body += digest;
    body += '\n';
    return body;
}

// Checks the frame and the digest first and reads records after that. One bad record rejects the
// whole text, so a caller gets the full set of values or nothing.
std::optional<std::map<std::string, PlayerPrefsStore::Value, std::less<>>> PlayerPrefsStore::Parse(std::string_view text) {
    if (!text.starts_with(kMagic)) return std::nullopt;
    // Searched from the back, since a stored string may itself contain "END "; the digest that
    // follows the real tag is hex and cannot.
    auto endAt = text.rfind(kEndTag);
    // An empty store is valid: its tag starts exactly where the 16-byte magic ends.
    if (endAt == std::string_view::npos || endAt < kMagic.size()) return std::nullopt;
    std::string_view body = text.substr(0, endAt);
    std::string_view tail = text.substr(endAt + kEndTag.size());
    // Comparing the whole tail also refuses text after the digest or a missing final newline.
    if (tail != Hashes::Md5Hex(body) + "\n") return std::nullopt;

    std::map<std::string, Value, std::less<>> values;
    body.remove_prefix(kMagic.size());
    while (!body.empty()) {
        if (body.size() < 2 || body[1] != ' ') return std::nullopt;
        char type = body[0];
        body.remove_prefix(2);
        std::size_t keyLength = 0, valueLength = 0;
        if (!ReadNumber(body, keyLength, ' ') || !ReadNumber(body, valueLength, '\n')) return std::nullopt;
        if (body.size() < keyLength + valueLength + 1 || body[keyLength + valueLength] != '\n') return std::nullopt;
        std::string key(body.substr(0, keyLength));
        std::string_view valueText = body.substr(keyLength, valueLength);
        // Steps past key, value and newline, so `body` starts at the next record or is empty.
        // `valueText` stays usable, as it views the caller's text and not `body`.
        body.remove_prefix(keyLength + valueLength + 1);
        if (type == 'i') {
            int v = 0;
            auto r = std::from_chars(valueText.data(), valueText.data() + valueText.size(), v);
            // The value has to be used up entirely: "12a" and an int out of range both fail.
            if (r.ec != std::errc() || r.ptr != valueText.data() + valueText.size()) return std::nullopt;
            // A repeated key would keep its last value; Serialize() writes from a map and so makes
            // no repeats.
            values[key] = v;
        } else if (type == 'f') {
            float v = 0;
            auto r = std::from_chars(valueText.data(), valueText.data() + valueText.size(), v);
            if (r.ec != std::errc() || r.ptr != valueText.data() + valueText.size()) return std::nullopt;
            values[key] = v;
        } else if (type == 's') {
            values[key] = std::string(valueText);
        } else {
            return std::nullopt;
        }
    }
    return values;
}

PlayerPrefsStore::PlayerPrefsStore(std::string filePath) : path_(std::move(filePath)) {
    std::lock_guard lock(mutex_);
    Load();
}

// Runs with mutex_ held, from the constructor or Reload(). It tries the file, then the backup,
// builds `report` along the way and stores it in lastError_ last. saveBlocked_ ends up non-empty
// when a save would write over something that was neither read nor moved.
void PlayerPrefsStore::Load() {
    values_.clear();
    dirty_ = false;
    lastError_.clear();
    loadedFrom_.clear();
    saveBlocked_.clear();
    if (path_.empty()) return;
    using Status = FileText::Status;
    const std::string backup = path_ + std::string(kBackupSuffix);

    FileText current = ReadFileText(path_);
    FileText last;
    std::string report;
    if (current.status == Status::Read) {
        // Text that fails to parse falls through to the switch with status Read, which there means
        // damaged.
        if (auto parsed = Parse(current.text)) {
            values_ = std::move(*parsed);
            loadedFrom_ = path_;
            return;
        }
    }
    switch (current.status) {
        case Status::Missing:
            // A first start, unless a last good copy shows that a file was here.
            last = ReadFileText(backup);
            // Neither file exists: start empty with no error and with saves allowed.
            if (last.status == Status::Missing) return;
            report = "Stored preferences at " + path_ + " are missing";
            break;
        case Status::Unreadable:
            // Not damage: the file may be intact, so it is neither moved nor written over.
            report = "Stored preferences at " + path_ + " cannot be read (" + current.error + "); left in place";
            saveBlocked_ = path_ + " could not be read";
            break;
        case Status::Read:
        case Status::NotAFile: {
            report = "Stored preferences at " + path_ + " are damaged";
            if (current.status == Status::NotAFile) report += " (" + current.error + ")";
            std::string error;
            if (auto kept = SetAside(path_, error)) {
                report += "; kept as " + *kept;
            } else {
                report += "; could not set them aside (" + error + "), so they stay in place";
                // The damaged file still has its name, and a save would rename over it, so saves
                // stop.
                saveBlocked_ = "the damaged " + path_ + " could not be set aside";
            }
            break;
        }
    }

    // The Missing case has read the backup already.
    if (current.status != Status::Missing) last = ReadFileText(backup);
    std::optional<std::map<std::string, Value, std::less<>>> parsed;
    if (last.status == Status::Read) parsed = Parse(last.text);
    if (parsed) {
        values_ = std::move(*parsed);
        loadedFrom_ = backup;
        report += "; read the last good copy " + backup;
        // Without this, Save() would see nothing to do and the main file would stay missing or
        // damaged until some value changed.
        dirty_ = true;  // the next save puts the file back
    } else if (last.status == Status::Missing) {
        report += "; no last good copy, starting empty";
    } else if (last.status == Status::Unreadable) {
        report += "; the last good copy " + backup + " cannot be read (" + last.error + "), starting empty";
        // A save replaces the backup too, so an unreadable one blocks it even when the main file
        // is merely missing. A reason already set for the main file is kept.
        if (saveBlocked_.empty()) saveBlocked_ = backup + " could not be read";
    } else {
        // Reached for a copy that was read but did not parse, and for something other than a file
        // in its place.
        report += "; the last good copy " + backup + " is damaged too";
        std::string error;
        if (auto kept = SetAside(backup, error)) {
            report += "; kept as " + *kept;
        } else {
            report += "; could not set it aside (" + error + ")";
            if (saveBlocked_.empty()) saveBlocked_ = "the damaged " + backup + " could not be set aside";
        }
        report += "; starting empty";
    }
    if (!saveBlocked_.empty()) report += "; saves are held back until a reload reads it";
    lastError_ = std::move(report);
}

// Only text already handed over by Save() is waited for. Changes made since the last Save() are
// not written, with or without a writer.
PlayerPrefsStore::~PlayerPrefsStore() {
    if (!writer_.joinable()) return;
    {
        // Set under the mutex so that the writer cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
}

void PlayerPrefsStore::Reload() {
    std::unique_lock lock(mutex_);
    // The writer uses written_ without the lock while writing_ is set, and a write still queued
    // would replace the file just read. Waiting for both to end makes the lines below sound.
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
    Load();
    changes_.clear();
    // The writer's copy must match the values just read, as later saves send it differences only.
    if (writer_.joinable()) written_ = values_;
}

// Uses no state but path_, which does not change after construction, so the writer can call it
// without the lock. && stops at the first failure; if only the main file fails, the backup already
// holds the newer text while the main file keeps the older.
bool PlayerPrefsStore::WriteFiles(const std::string& text, std::string& error) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path_);
    // The error code is not examined: if the folder could not be made, opening the temporary file
    // fails and reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string backup = path_ + std::string(kBackupSuffix);
    // The last good copy goes first: whichever rename a crash interrupts, one intact file remains.
    return WriteSynced(backup + ".tmp", text, error) && ReplaceWith(backup + ".tmp", backup, error) &&
           WriteSynced(path_ + ".tmp", text, error) && ReplaceWith(path_ + ".tmp", path_, error) &&
           SyncFolder(target.parent_path(), error);
}

bool PlayerPrefsStore::Save() {
    std::lock_guard lock(mutex_);
    // Nothing changed counts as success and leaves lastError_ alone.
    if (path_.empty() || !dirty_) return true;
    if (!saveBlocked_.empty()) {
        // dirty_ stays set, so the values can still be saved once the block is gone; only Load()
        // clears it.
        lastError_ = "Not saving stored preferences: " + saveBlocked_;
        return false;
    }
    if (writer_.joinable()) {
        // The changes since the last save; the writer applies them to its copy and makes the text,
        // and saves made while a write is under way are turned into text once.
        if (!pending_) {
            // changes_ may be empty here, for instance after values came from the backup. An empty
            // set still counts as pending, and the writer then writes its whole copy.
            pending_ = std::move(changes_);
        } else {
            // The newer change wins: "a" = 1 still waiting and "a" = 2 saved now leaves 2. A
            // deletion replaces a value in the same way, and the reverse.
            for (auto& [key, value] : changes_) pending_->insert_or_assign(key, std::move(value));
        }
        // Needed after the move as well, since a moved-from map has no promised content.
        changes_.clear();
        // Cleared when the change is handed over, not when it reaches the disk; WriteLoop() sets
        // it again if the write fails.
        dirty_ = false;
        wake_.notify_one();
        // Speaks of the last finished write, not the one just queued. Flush() gives the result of
        // this one.
        return !lastWriteFailed_;
    }
    std::string error;
    // With no writer the lock is held through the disk syncs, so other calls on this store wait
    // for them.
    if (!WriteFiles(Serialize(values_), error)) {
        lastError_ = error;
        return false;
    }
    dirty_ = false;
    return true;
}

void PlayerPrefsStore::WriteInBackground() {
    std::lock_guard lock(mutex_);
    // A second call changes nothing, as the thread is already there.
    if (path_.empty() || writer_.joinable()) return;
    // Unsaved changes are part of this copy, so the list of them can be emptied. dirty_ is left as
    // it was, and the next Save() still causes a write.
    written_ = values_;
    changes_.clear();
    // The lock is still held, so the new thread waits in WriteLoop() until writer_ has been
    // assigned.
    writer_ = std::thread([this] { WriteLoop(); });
}

void PlayerPrefsStore::WriteLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        // Testing the condition under the lock covers a wake-up sent before the wait began as well
        // as a spurious one.
        wake_.wait(lock, [this] { return pending_.has_value() || stopping_; });
        // Stopping writes what is still pending first.
        if (!pending_) return;
        auto changes = std::move(*pending_);
        pending_.reset();
        // Set before the lock is released, so that Flush() and Reload() never find both pending_
        // and writing_ clear while this batch is unwritten.
        writing_ = true;
        lock.unlock();
        std::string error;
        bool ok = false;
        // An exception leaving a thread's function ends the program, so running out of memory,
        // say, becomes a failed write instead.
        try {
            for (auto& [key, value] : changes) {
                if (!value) {
                    // The key may be absent, when it was set and deleted between two saves;
                    // erase() then does nothing.
                    written_.erase(key);
                } else if (auto found = written_.find(key); found != written_.end()) {
                    found->second = std::move(*value);
                } else {
                    written_.emplace(key, std::move(*value));
                }
            }
            // Written from the complete copy, so changes from a write that failed go out again
            // with the next one.
            ok = WriteFiles(Serialize(written_), error);
        } catch (const std::exception& e) {
            error = std::string("Cannot save stored preferences: ") + e.what();
        }
        lock.lock();
        writing_ = false;
        lastWriteFailed_ = !ok;
        if (!ok) {
            lastError_ = error;
            // Unless a newer text is on its way, the values are still to be written.
            if (!pending_) dirty_ = true;
        }
        idle_.notify_all();
    }
}

bool PlayerPrefsStore::Flush() {
    std::unique_lock lock(mutex_);
    if (!writer_.joinable()) return true;
    // Waits for what Save() has queued; values set since then are neither waited for nor written.
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
    return !lastWriteFailed_;
}

void PlayerPrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PlayerPrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

// A string_view does not convert to the variant by itself, so the text is copied into a string
// here.
void PlayerPrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Keeps one entry per key, the latest; nullopt stands for a deletion. Called with mutex_ held.
void PlayerPrefsStore::NoteChange(std::string_view key, std::optional<Value> value) {
    // Without a writer Save() writes values_ itself.
    if (!writer_.joinable()) return;
    if (auto found = changes_.find(key); found != changes_.end()) {
        found->second = std::move(value);
    } else {
        changes_.emplace(std::string(key), std::move(value));
    }
}

void PlayerPrefsStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    // The same value again changes nothing to write: many callers store on every event.
    if (const auto found = values_.find(key); found != values_.end()) {
        // Returning early leaves dirty_ alone, so a Save() after it may have nothing to write.
        if (SameStoredValue(found->second, value)) return;
        // Takes a copy, and must come before the move on the next line, which gives the value
        // away.
        NoteChange(key, value);
        found->second = std::move(value);
    } else {
        NoteChange(key, value);
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

template <class T>
T PlayerPrefsStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types: after SetInt("x", 3), Get<float>("x", 1) gives 1.
    auto* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

int PlayerPrefsStore::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }
float PlayerPrefsStore::GetFloat(std::string_view key, float defaultValue) const { return Get<float>(key, defaultValue); }
std::string PlayerPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PlayerPrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // Recorded only for a key that exists, so deleting an unknown one leaves the store unchanged.
    NoteChange(key, std::nullopt);
    values_.erase(it);
    dirty_ = true;
}

void PlayerPrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    // The writer sees nothing but differences, so each key needs its own deletion entry.
    for (const auto& [key, value] : values_) NoteChange(key, std::nullopt);
    values_.clear();
    dirty_ = true;
}

bool PlayerPrefsStore::dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

std::string PlayerPrefsStore::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

std::string PlayerPrefsStore::loadedFrom() const {
    std::lock_guard lock(mutex_);
    return loadedFrom_;
}

std::string PlayerPrefsStore::saveBlocked() const {
    std::lock_guard lock(mutex_);
    return saveBlocked_;
}

std::vector<std::string> PlayerPrefsStore::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // A copy, in the map's sorted order; later changes to the store do not show in it.
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

namespace {
// Looked up again for each call, so the static functions follow whichever engine is current.
PlayerPrefsStore& Store() { return Engine::Current().prefs(); }
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
