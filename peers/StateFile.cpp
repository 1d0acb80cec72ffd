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
