// The records that describe source texts for the authoring tools. The game does not read them at
// run time; they are kept so the tools' files have their classes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VantrelModules::Localization {

struct SourceInfo {
    std::string Text;
    std::string Context;
    std::string SortingValue;
    // Where the text is used, as the tools name the places.
    std::vector<std::string> Sources;
    std::map<std::string, std::string> Tags;
};

// Source records by key, in the order they were first added.
class SourceInfoStore {
public:
    // Stores the record under its key and returns the key. A record whose key is held already is
    // merged into the held one: its places are appended and its tags copied over equal names; the
    // held text, context and sorting value stay.
    std::string AddSourceInfo(const SourceInfo& info);
    const SourceInfo* GetSourceInfo(const std::string& key) const;
    bool HasSourceInfo(const std::string& key) const { return GetSourceInfo(key) != nullptr; }
    void RemoveEntry(const std::string& key);
    std::vector<std::string> GetAllKeys() const;

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<std::pair<std::string, SourceInfo>> entries;
};

struct ManualInfo {
    std::string Description;
};

class ManualInfoStore {
public:
    void SetManualInfo(const std::string& key, ManualInfo info) { infos.insert_or_assign(key, std::move(info)); }
    // An empty record when the key has none.
    ManualInfo GetManualInfo(const std::string& key) const;
    bool HasManualInfo(const std::string& key) const { return infos.contains(key); }
    void RemoveManualInfo(const std::string& key) { infos.erase(key); }

    auto begin() const { return infos.begin(); }
    auto end() const { return infos.end(); }

private:
    std::map<std::string, ManualInfo> infos;
};

}  // namespace VantrelModules::Localization
