#include "peers/StateFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "runtime/json/MiniJSON.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

JSON::HashtablePtr ReadStateFile(const std::string& folder, const std::string& name) {
    std::ifstream in(std::filesystem::path(folder) / name, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text.str());
    return parsed ? parsed->tryHashtable() : nullptr;
}

JSON::HashtablePtr ReadStateFileOrSetAside(const std::string& folder, const std::string& name, std::string& report, bool& writable) {
    report.clear();
    writable = true;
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
    fs::path kept;
    for (int n = 1;; ++n) {
        kept = fs::path(folder) / (name + ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n)));
        if (!fs::exists(kept, error)) break;
    }
    fs::rename(path, kept, error);
    report = name + " was damaged (" + why + "); " + (error ? "could not be set aside (" + error.message() + ")" : "kept as " + kept.filename().string()) +
             "; starting without it";
    return nullptr;
}

bool WriteStateFile(const std::string& folder, const std::string& name, const JSON::HashtablePtr& state) {
    const std::filesystem::path directory(folder);
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path temporary = directory / (name + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << JSON::MiniJSON::jsonEncode(JSON::JsonValue(state));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, directory / name, error);
    return !error;
}

}  // namespace peers
