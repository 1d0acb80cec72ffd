// PlayerPrefs: stored preferences (int, float and text under text keys) kept in one file, written atomically.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One store of preferences. With a file path, the values are read from that file when the store
// is made and written whole by Save(): to "<path>.tmp" first, then renamed over the file, so a crash
// mid-write leaves the last saved file as it was. With no path the store lives in memory only.
// A file that cannot be read is set aside as "<path>.corrupt" (never overwritten by the next
// save), reported through lastError(), and the store starts empty.
// Reading a value under a key that holds another type gives the default, as the engine does.
class PlayerPrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    PlayerPrefsStore() = default;
    explicit PlayerPrefsStore(std::string filePath);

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
    // leaving the previous file in place. Always true for a store without a file.
    bool Save();
    // Drops unsaved changes and reads the file again.
    void Reload();

    bool dirty() const;
    const std::string& path() const { return path_; }
    std::string lastError() const;
    std::vector<std::string> keys() const;

    // The file's text form, for tools and tests.
    static std::string Serialize(const std::map<std::string, Value, std::less<>>& values);
    // Nothing when the text is not a complete, intact file.
    static std::optional<std::map<std::string, Value, std::less<>>> Parse(std::string_view text);

private:
    void Load();
    void Set(std::string_view key, Value value);
    template <class T> T Get(std::string_view key, T defaultValue) const;

    mutable std::mutex mutex_;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::string lastError_;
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
