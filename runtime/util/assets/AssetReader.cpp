// Reading a JSON resource asset as an object of a registered class.
#include "runtime/util/assets/AssetReader.h"

#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/tools/EngineLog.h"

#include <exception>
#include <string>

namespace runtime::util {

// Decodes a resource's text strictly into a value of the requested class, and turns both a thrown
// exception and a result of the wrong kind into one console error and an empty value.
core::reflection::Value ReadAsset(const core::reflection::TypeInfo* type, std::string_view resourcePath, std::string_view text) {
    const std::string failure = "Asset '" + std::string(resourcePath) + "' does not read as " + (type ? type->fullName : std::string("nothing"));
    try {
        core::reflection::Value value = JsonSerializer::DecodeStrict(type, VantrelModules::JSON::MiniJSON::skipByteOrderMark(text));
        // Decoding without an exception is not enough: an empty or null value, or one that RawAs
        // cannot give as the type, falls through to the error.
        if (value.HasValue() && !value.IsNull() && value.RawAs(type)) return value;
        EngineLog::Error(failure);
    } catch (const std::exception& error) {
        EngineLog::Error(failure + ": " + error.what());
    }
    return {};
}

}  // namespace runtime::util
