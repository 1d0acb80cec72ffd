// The configuration document under arbitrary bytes, read by the built-in document's loader into
// the game's own sections.
#include "tests/fuzz/FuzzChecks.h"

#include "core/game/RegisterCoreGameTypes.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/config/configuration/ConfigurationFactory.h"
#include "runtime/config/configuration/ConfigurationLocator.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/json/NumberFormat.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;
namespace Configuration = VantrelModules::Configuration;
namespace JSON = VantrelModules::JSON;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The game's sections, registered once for the whole run.
struct GameSections {
    GameSections() {
        game::RegisterCoreGameTypes(registry.Get());
        JsonSerializer::Reset();
        sections = collector.Collect();
    }
    core::reflection::ScopedRegistry registry;
    Configuration::ConfigurationTypesCollector collector;
    std::map<std::string, const core::reflection::TypeInfo*> sections;
};

GameSections& Sections() {
    static GameSections sections;
    return sections;
}

// What one document gave the game: whether it read as a table, its version, and each section as
// the serializer writes it.
struct Outcome {
    bool document = false;
    int version = 0;
    std::vector<std::string> sections;
    JSON::HashtablePtr table;
    std::string problem;

    bool SameAs(const Outcome& other) const {
        return document == other.document && version == other.version && sections == other.sections;
    }
};

Outcome Load(std::string_view text) {
    GameSections& game = Sections();
    const fs::path root = fs::temp_directory_path() / ("bubbles-fuzz-configuration-" + std::to_string(::getpid()));
    fs::create_directories(root / "Configuration");
    {
        std::ofstream file(root / "Configuration" / "configuration.json", std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    Outcome outcome;
    // An engine of its own, current while the document is read from its data folder.
    engine::Engine running;
    running.application().dataPath = root.string();
    Configuration::DefaultConfigurationRuntimeGetter getter;
    outcome.table = getter.Get();
    outcome.document = outcome.table != nullptr;
    Configuration::ConfigurationData data(outcome.table);
    outcome.version = data.GetConfigurationVersion().Version;
    Configuration::ConfigurationFactory factory(game.collector);
    const std::shared_ptr<Configuration::IConfigurationTypeMap> map = factory.GenerateInstances(data);
    for (const auto& [name, type] : game.sections) {
        const core::reflection::Value section = map->Get(type);
        if (!section.HasValue() || section.IsNull()) {
            outcome.problem = "section " + name + " has no object";
            break;
        }
        try {
            outcome.sections.push_back(JsonSerializer::Encode(section));
        } catch (const std::exception& e) {
            outcome.problem = "section " + name + " cannot be written: " + e.what();
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return outcome;
}

// True when every number of the tree keeps its value through the writer's 15 digits. Where one
// does not, the first write rounds it as the writer specifies, and a whole-number setting read
// from it may round the other way; only what the game wrote is then compared.
bool NumbersSurviveWriting(const JSON::JsonValue& value) {
    if (value.kind() == JSON::JsonValue::Kind::Double) {
        const double d = value.asDouble();
        return JSON::ParseDouble(JSON::FormatGeneral(d)) == d;
    }
    if (const JSON::ArrayListPtr list = value.tryArrayList()) {
        for (const JSON::JsonValue& element : *list)
            if (!NumbersSurviveWriting(element)) return false;
    }
    if (const JSON::HashtablePtr table = value.tryHashtable()) {
        for (const auto& [key, element] : *table)
            if (!NumbersSurviveWriting(element)) return false;
    }
    return true;
}

}  // namespace

Finding CheckConfiguration(std::string_view input) {
    const Outcome read = Load(input);
    if (!read.problem.empty()) return read.problem;

    // Only the first mark is skipped: a second is U+FEFF at the start of the text, not JSON.
    if (input.starts_with(kByteOrderMark) && input.substr(kByteOrderMark.size()).starts_with(kByteOrderMark)) {
        if (read.document) return std::string("a second byte-order mark was skipped too");
    } else if (input.starts_with(kByteOrderMark)) {
        const Outcome unmarked = Load(input.substr(kByteOrderMark.size()));
        if (!read.SameAs(unmarked))
            return std::string("a leading byte-order mark changes the document: ") +
                   (read.document ? "it reads" : "it is refused") + (unmarked.document ? ", and reads without" : ", and is refused without");
    }
    if (!read.document) return std::nullopt;

    const std::string written = JSON::MiniJSON::jsonEncode(JSON::JsonValue(read.table));
    const Outcome reread = Load(written);
    if (!reread.problem.empty()) return "the written document: " + reread.problem;
    if (!reread.document) return "the written document is refused: " + Printable(written);
    const Outcome pretty = Load(JSON::MiniJSON::jsonEncode(JSON::JsonValue(reread.table), true, 2));
    if (!pretty.SameAs(reread)) return "the written document reads differently when pretty: " + Printable(written);
    if (NumbersSurviveWriting(JSON::JsonValue(read.table)) && !reread.SameAs(read))
        return "the written document gives other sections: " + Printable(written);
    return std::nullopt;
}

}  // namespace fuzz
