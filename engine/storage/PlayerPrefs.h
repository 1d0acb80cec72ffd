// PlayerPrefs: stored preferences (int, float and text under text keys) kept in one file, written atomically.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace engine {

// One store of preferences. With a file path, the values are read from that file when the store
// is made and written whole by Save(). With no path the store lives in memory only.
//
// Saving writes the same text twice, each through a temporary file that is synced before it is
// renamed into place: first the last good copy "<path>.bak", then "<path>" itself; the folder is
// synced after. A crash or power loss mid-save leaves the last saved file as it was.
//
// Reading (each case but the first is reported through lastError(); loadedFrom() names the file
// the values came from):
// - no file and no last good copy: the store starts empty;
// - a file that fails its check (cut short, altered, emptied, a folder in its place) is damaged.
//   It is set aside under a name of its own ("<path>.corrupt", then "<path>.corrupt-2", ...), and
//   the values come from "<path>.bak" when that passes its check (a damaged copy is set aside too);
//   a missing file with a last good copy beside it reads the copy as well. The next save writes
//   the file again;
// - a file that cannot be read (no permission, an I/O error) is not damage: it stays where it is,
//   the values come from "<path>.bak" when that can be read, and Save() refuses to write over it
//   until a Reload() reads it. A damaged file that cannot be set aside, or a last good copy that
//   cannot be read, blocks saves the same way, so nothing is ever written over unread data.
// Files written before the last good copy existed read as they always did.
// Reading a value under a key that holds another type gives the default, as the engine does.
class PlayerPrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    PlayerPrefsStore() = default;
    explicit PlayerPrefsStore(std::string filePath);
    // Writes what a background writer still holds, then stops it.
    ~PlayerPrefsStore();
    PlayerPrefsStore(const PlayerPrefsStore&) = delete;
    PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file when anything changed since the last save; false (with lastError) on failure,
    // leaving the previous file in place, and while saves are blocked (see above). Always true for
    // a store without a file.
    bool Save();
    // From now on Save() hands a copy of the values to a writer thread of the store's own and returns
    // at once, so the frame that saves waits on no disk sync and makes no text; the files are written
    // as by Save(). Values saved while a write is under way are written once, the latest. A write
    // that fails leaves the store dirty (the values are written again at the next save) and is told
    // by the next Save() and by Flush(). For a store without a file it does nothing.
    void WriteInBackground();
    // Waits until the writer has written every text saved so far; false (with lastError) when the
    // last write failed. At once true without a writer.
    bool Flush();
    // Drops unsaved changes and reads the file again, as at start-up (after the writer is done).
    void Reload();

    bool dirty() const;
    const std::string& path() const { return path_; }
    std::string lastError() const;
    // The file the values were read from: path(), its last good copy, or empty (nothing read).
    std::string loadedFrom() const;
    // Why Save() refuses to write, or empty.
    std::string saveBlocked() const;
    std::vector<std::string> keys() const;

    // The file's text form, for tools and tests.
    static std::string Serialize(const std::map<std::string, Value, std::less<>>& values);
    // Nothing when the text is not a complete, intact file.
    static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text);
    static constexpr std::string_view kBackupSuffix = ".bak";

private:
    void Load();
    void Set(std::string_view key, Value value);
    // The two copies and the folder, as Save() writes them; false with `error` on failure.
    bool WriteFiles(const std::string& text, std::string& error) const;
    void WriteLoop();
    template <class T> T Get(std::string_view key, T defaultValue) const;

    mutable std::mutex mutex_;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::string lastError_;
    std::string loadedFrom_;
    std::string saveBlocked_;
    // The background writer: the values it is to write next, whether a write is under way, and
    // whether the last one failed.
    std::thread writer_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // The writer keeps its own copy of the values and is handed only what changed (a key with
    // nothing is one deleted), so a save costs the frame the changed keys, not the whole store.
    // changes_ gathers the changes since the last save; written_ belongs to the writer, and is
    // seeded under the lock only while the writer is idle.
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;
    void NoteChange(std::string_view key, std::optional<Value> value);
    Changes changes_;
    std::map<std::string, Value, std::less<>> written_;
    std::optional<Changes> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool lastWriteFailed_ = false;
};

// Reads the current engine's store.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
