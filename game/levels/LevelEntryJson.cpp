/*
 * Turns JSON text into level databases and level entries. ReadDocument checks the outer shape,
 * "_type_" picks the class, and the small field readers then fill the new object. The first
 * problem ends the decode: the caller gets no object, only a message that starts with the source
 * name. Databases and group assets share ReadLevelStubs, so their stubs obey the same rules.
 */
#include "game/levels/LevelEntryJson.h"

#include "game/levels/LevelGroupAsset.h"
#include "game/levels/assets/LevelAssetJson.h"
#include "runtime/json/MiniJSON.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace levels {

using VantrelModules::JSON::Hashtable;
using VantrelModules::JSON::JsonDecodeError;
using VantrelModules::JSON::JsonValue;
using VantrelModules::JSON::MiniJSON;

namespace {

std::optional<JsonValue> ReadDocument(std::string_view text, std::string_view sourceName, std::string& error) {
    JsonDecodeError decodeError;
    auto document = MiniJSON::jsonDecodeStrict(MiniJSON::skipByteOrderMark(text), &decodeError);
    // A valid JSON list or bare value is refused just like broken text, so callers may use
    // asHashtable on the result unchecked.
    if (!document || !document->isHashtable()) {
        error = std::string(sourceName) + ": not a JSON object";
        return std::nullopt;
    }
    return document;
}

// The reader gives numbers as doubles: a whole number is one without a fraction, in range.
std::optional<int> WholeNumber(const JsonValue& value) {
    if (value.isInteger()) return value.tryInt();
    const auto number = value.isNumber() ? value.tryDouble() : std::nullopt;
    // The range test must come before the cast, because converting an out-of-range double to int
    // is undefined. 3.0 gives 3, 3.5 fails the trunc test, and 3000000000 is above INT32_MAX and
    // is refused.
    if (!number || *number != std::trunc(*number) || *number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
    return static_cast<int>(*number);
}

// An optional whole number; false when present with another kind.
bool ReadInt(const Hashtable& table, std::string_view key, int& out) {
    const JsonValue* value = table.find(key);
    // An absent key and a null both count as success and leave `out` alone, so the default already
    // in the object stands.
    if (!value || value->isNull()) return true;
    const auto number = WholeNumber(*value);
    if (!number) return false;
    out = *number;
    return true;
}

bool ReadText(const Hashtable& table, std::string_view key, std::string& out) {
    const JsonValue* value = table.find(key);
    if (!value || value->isNull()) return true;
    const std::string* text = value->tryString();
    if (!text) return false;
    out = *text;
    return true;
}

bool ReadBool(const Hashtable& table, std::string_view key, bool& out) {
    const JsonValue* value = table.find(key);
    if (!value || value->isNull()) return true;
    const auto flag = value->tryBool();
    if (!flag) return false;
    out = *flag;
    return true;
}

}  // namespace

// Stubs read before a bad one stay in `stubs`; both decoders drop the whole object on an error
// text, so no half-filled list gets out through them. A missing or null list is no error and adds
// nothing.
std::string ReadLevelStubs(const Hashtable& document, std::vector<LevelStub>& stubs) {
    const JsonValue* list = document.find("levelStubs");
    if (!list || list->isNull()) return {};
    if (!list->isArrayList()) return "levelStubs: not a list";
    int position = 0;
    for (const JsonValue& item : *list->asArrayList()) {
        // Names the element in messages, counted from 0: a bad number in the third stub reads
        // "levelStubs[2].humanNumber: not a whole number".
        const std::string where = "levelStubs[" + std::to_string(position) + "]";
        if (!item.isHashtable()) return where + ": not an object";
        const Hashtable& table = *item.asHashtable();
        LevelStub stub;
        if (!ReadText(table, "metaClassType", stub.metaClassType)) return where + ".metaClassType: not a text";
        if (!ReadText(table, "metaDataAsJson", stub.metaDataAsJson)) return where + ".metaDataAsJson: not a text";
        if (!ReadText(table, "assetResourcePath", stub.assetResourcePath)) return where + ".assetResourcePath: not a text";
        if (!ReadInt(table, "humanNumber", stub.humanNumber)) return where + ".humanNumber: not a whole number";
        if (!ReadInt(table, "index", stub.index)) return where + ".index: not a whole number";
        // When given, the list must fill all three places of the stub's array: [100, 200] is
        // refused, while a missing or null list keeps the stub's defaults.
        if (const JsonValue* thresholds = table.find("starThresholds"); thresholds && !thresholds->isNull()) {
            if (!thresholds->isArrayList() || thresholds->asArrayList()->size() != 3)
                return where + ".starThresholds: not a list of three whole numbers";
            for (std::size_t i = 0; i < 3; ++i) {
                const JsonValue& value = (*thresholds->asArrayList())[i];
                const auto number = WholeNumber(value);
                if (!number) return where + ".starThresholds: not a list of three whole numbers";
                stub.starThresholds[i] = *number;
            }
        }
        // An unknown metadata class is refused while loading, because
        // LevelMetaDataRegistry::Decode would later answer it with a null object and no message.
        // An empty name passes, for a stub that names no class.
        if (!stub.metaClassType.empty() && !LevelMetaDataRegistry::Current().Contains(stub.metaClassType))
            return where + ".metaClassType: unknown class " + stub.metaClassType;
        stubs.push_back(std::move(stub));
        ++position;
    }
    return {};
}

LevelEntryLoad DecodeLevelEntry(std::string_view text, std::string_view sourceName) {
    std::string error;
    const auto document = ReadDocument(text, sourceName, error);
    if (!document) return {nullptr, error};
    const Hashtable& table = *document->asHashtable();
    const std::string type = table.getString("_type_");
    std::shared_ptr<LevelGroupAsset> group;
    if (type == GateAsset::ClassName) group = std::make_shared<GateAsset>();
    else if (type == LevelSequenceAsset::ClassName) group = std::make_shared<LevelSequenceAsset>();
    // Any other "_type_" is left to the level asset reader, whose asset and error are passed on as
    // they are.
    if (!group) {
        auto level = LevelAssetFromJson(*document, sourceName);
        return {level.asset, level.error};
    }
    const std::string where(sourceName);
    if (!ReadText(table, "contentHash", group->contentHash)) return {nullptr, where + ": contentHash: not a text"};
    if (!ReadInt(table, "numberOfEntries", group->numberOfEntriesValue)) return {nullptr, where + ": numberOfEntries: not a whole number"};
    if (std::string problem = ReadLevelStubs(table, group->levelStubs); !problem.empty()) return {nullptr, where + ": " + problem};
    return {group, {}};
}

void LevelDatabaseClassRegistry::Register(std::string typeName, Factory factory) {
    // Checked first because emplace on a taken name would silently keep the old factory.
    if (factories_.contains(typeName)) throw std::logic_error("Level database class registered twice: " + typeName);
    factories_.emplace(std::move(typeName), std::move(factory));
}

std::shared_ptr<LevelDatabase> LevelDatabaseClassRegistry::Create(std::string_view typeName) const {
    // The map's std::less<> comparator lets find take the string_view without building a string.
    const auto found = factories_.find(typeName);
    return found == factories_.end() ? nullptr : found->second();
}

LevelDatabaseLoad DecodeLevelDatabase(std::string_view text, std::string_view sourceName, const LevelDatabaseClassRegistry& classes) {
    std::string error;
    const auto document = ReadDocument(text, sourceName, error);
    if (!document) return {nullptr, error};
    const Hashtable& table = *document->asHashtable();
    const std::string where(sourceName);
    const std::string type = table.getString("_type_");
    auto database = classes.Create(type);
    if (!database) return {nullptr, where + ": _type_: unknown level database class \"" + type + "\""};
    // The chain stops at the first value of a wrong kind. Fields set before that do not matter, as
    // the database is dropped with the return.
    if (!ReadBool(table, "validateHardLevelData", database->validateHardLevelData) ||
        !ReadInt(table, "startIndexForHardLevelDataValidation", database->startIndexForHardLevelDataValidation) ||
        !ReadText(table, "contentHash", database->contentHash) || !ReadInt(table, "loopingStartIndex", database->loopingStartIndex) ||
        !ReadInt(table, "loopingEndIndex", database->loopingEndIndex) || !ReadInt(table, "gatesQuant", database->gatesQuant) ||
        !ReadInt(table, "numberOfEntriesValue", database->numberOfEntriesValue))
        return {nullptr, where + ": a field has the wrong kind of value"};
    if (std::string problem = ReadLevelStubs(table, database->levelStubs); !problem.empty()) return {nullptr, where + ": " + problem};
    if (const JsonValue* list = table.find("levelDifficultyList"); list && !list->isNull()) {
        if (!list->isArrayList()) return {nullptr, where + ": levelDifficultyList: not a list"};
        for (const JsonValue& value : *list->asArrayList()) {
            const auto number = WholeNumber(value);
            // The cast to the enum would take any int, so the range is checked first: 2 passes,
            // while 3 or 1.5 refuses the whole document.
            if (!number || *number < 0 || *number > 2)
                return {nullptr, where + ": levelDifficultyList: each entry is 0, 1 or 2"};
            database->levelDifficultyList.push_back(static_cast<LevelDifficulty>(*number));
        }
    }
    // Runs last, so a database class finds the shared fields, the stubs and the difficulty list
    // already filled when it reads its own keys.
    if (std::string problem = database->ReadOwnFields(table); !problem.empty()) return {nullptr, where + ": " + problem};
    return {database, {}};
}

}  // namespace levels
