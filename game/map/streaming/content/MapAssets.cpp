/*
 * Turns the JSON text of placement and settings assets into filled structures, and picks the map
 * images that lie within a settings' index range. Both FromText functions parse the text, then let
 * a FieldReader lay each field over the structure's defaults. The reader keeps going after a bad
 * field and remembers the first error, which is checked once at the end. One error refuses the
 * whole asset, so a caller gets either a complete structure or null.
 */
#include "game/map/streaming/content/MapAssets.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/map/streaming/bundles/MapAssetBundles.h"

#include <regex>

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {

// Reads the fields of one object; the first field of the wrong kind is remembered as the error.
class FieldReader {
public:
    // The reader keeps a reference, not a copy, so the parsed value has to outlive it.
    explicit FieldReader(const engine::AssetValue& object) : object_(object) {}

    template <class T>
    void Read(std::string_view key, T& target) {
        const engine::AssetValue* value = object_.Find(key);
        // An absent or null field is no error: the target keeps the value it had, which for the
        // structures read here is their default.
        if (!value || value->isNull()) return;
        auto converted = engine::FieldValueAs<T>(*value);
        if (!converted) return Fail(key);
        target = std::move(*converted);
    }
    void Read(std::string_view key, levels::MapIdentifier& target) {
        // Starts from the target's own text, so an absent field turns the present identifier to
        // text and back instead of clearing it. The inner call picks the template, as the key's
        // value is read as a string.
        std::string text = target.ToString();
        Read(key, text);
        target = levels::MapIdentifier(text);
    }
    void Read(std::string_view key, engine::Quaternion& target) {
        // Read as a four-part vector in the order x, y, z, w. Seeding it with the present rotation
        // keeps that rotation when the field is absent.
        engine::Vector4 v(target.x, target.y, target.z, target.w);
        Read(key, v);
        target = engine::Quaternion(v.x, v.y, v.z, v.w);
    }
    template <class T>
    void ReadList(std::string_view key, std::vector<T>& target) {
        const engine::AssetValue* value = object_.Find(key);
        if (!value || value->isNull()) return;
        const auto* list = value->AsArray();
        if (!list) return Fail(key);
        // Cleared only once the value is known to be a list, so defaults survive an absent field.
        // A bad item further on leaves the items before it in the target; that partial list goes
        // no further, because the recorded error makes FromText refuse the asset.
        target.clear();
        for (const engine::AssetValue& item : *list) {
            auto converted = engine::FieldValueAs<T>(item);
            if (!converted) return Fail(key);
            target.push_back(std::move(*converted));
        }
    }
    const std::string& error() const { return error_; }

private:
    void Fail(std::string_view key) {
        // Later failures don't overwrite the first. An empty text also stands for success, which
        // is what the callers test.
        if (error_.empty()) error_ = "\"" + std::string(key) + "\" has the wrong kind of value";
    }
    const engine::AssetValue& object_;
    std::string error_;
};

// Gives every refusal the same shape, a null result plus a message. The message is dropped when
// the caller passed no place for it.
template <class T>
std::shared_ptr<T> Refuse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
}

// Every field is read before the error is looked at. As prefabName comes first, the message can
// name the element even when a later field is the bad one; if prefabName itself is wrong, the
// message shows its default.
std::optional<MapElementData> ReadElement(const engine::AssetValue& item, std::string& error) {
    if (!item.isObject()) {
        error = "an element that is not an object";
        return std::nullopt;
    }
    MapElementData element;
    FieldReader reader(item);
    reader.Read("prefabName", element.prefabName);
    reader.Read("position", element.position);
    reader.Read("topEdge", element.topEdge);
    reader.Read("bottomEdge", element.bottomEdge);
    reader.Read("scale", element.scale);
    reader.Read("rotation", element.rotation);
    reader.Read("instantiatorDataAsJSON", element.instantiatorDataAsJSON);
    reader.Read("usingAssetBundle", element.usingAssetBundle);
    if (!reader.error().empty()) {
        error = "element " + element.prefabName + ": " + reader.error();
        return std::nullopt;
    }
    return element;
}

}  // namespace

std::shared_ptr<MapViewSetup> MapViewSetup::FromText(std::string_view text, std::string* error) {
    std::string parseError;
    const auto document = engine::AssetValue::Parse(text, &parseError);
    if (!document) return Refuse<MapViewSetup>(error, parseError);
    if (!document->isObject()) return Refuse<MapViewSetup>(error, "a placement asset is an object");
    auto setup = std::make_shared<MapViewSetup>();
    FieldReader reader(*document);
    // The elements are read by hand rather than with ReadList because each is an object with its
    // own fields and its own error text. An absent or null list leaves the setup without elements,
    // whereas a single bad element refuses the whole placement.
    if (const engine::AssetValue* elements = document->Find("mapElementData"); elements && !elements->isNull()) {
        if (!elements->isArray()) return Refuse<MapViewSetup>(error, "\"mapElementData\" is not a list");
        for (const engine::AssetValue& item : *elements->AsArray()) {
            std::string elementError;
            auto element = ReadElement(item, elementError);
            if (!element) return Refuse<MapViewSetup>(error, elementError);
            setup->mapElementData.push_back(std::move(*element));
        }
    }
    reader.ReadList("dotPositions", setup->dotPositions);
    reader.Read("totalContentSize", setup->totalContentSize);
    reader.Read("mapIdentifier", setup->mapIdentifier);
    reader.Read("dotsLoopVerticalOffset", setup->dotsLoopVerticalOffset);
    reader.Read("dotsLoopStart", setup->dotsLoopStart);
    reader.Read("dotsLoopEnd", setup->dotsLoopEnd);
    reader.Read("levelDots", setup->levelDots);
    reader.ReadList("optionalLowResSegmentsPaths", setup->optionalLowResSegmentsPaths);
    if (!reader.error().empty()) return Refuse<MapViewSetup>(error, reader.error());
    return setup;
}

std::shared_ptr<MapSettings> MapSettings::FromText(std::string_view text, std::string* error) {
    std::string parseError;
    const auto document = engine::AssetValue::Parse(text, &parseError);
    if (!document) return Refuse<MapSettings>(error, parseError);
    if (!document->isObject()) return Refuse<MapSettings>(error, "a settings asset is an object");
    auto settings = std::make_shared<MapSettings>();
    FieldReader reader(*document);
    reader.Read("identifier", settings->identifier);
    reader.Read("editingSceneName", settings->editingSceneName);
    reader.Read("mapTileSourceFolder", settings->mapTileSourceFolder);
    reader.Read("autogeneratedImageFolder", settings->autogeneratedImageFolder);
    reader.Read("autogeneratedMapPrefabPath", settings->autogeneratedMapPrefabPath);
    reader.Read("imageFileBaseName", settings->imageFileBaseName);
    reader.Read("mapSegmentsLoopStart", settings->mapSegmentsLoopStart);
    reader.Read("mapSegmentsLoopEnd", settings->mapSegmentsLoopEnd);
    reader.Read("endPiecePrefabPath", settings->endPiecePrefabPath);
    reader.Read("endPieceVisibleHeight", settings->endPieceVisibleHeight);
    reader.Read("mapDotMaxZDepth", settings->mapDotMaxZDepth);
    reader.Read("allowUpdatingOfResourceMapSegments", settings->allowUpdatingOfResourceMapSegments);
    reader.Read("hasSideTiles", settings->hasSideTiles);
    reader.Read("autogenerateMapsegments", settings->autogenerateMapsegments);
    reader.Read("startAtMapIndex", settings->startAtMapIndex);
    reader.Read("endAtMapIndex", settings->endAtMapIndex);
    reader.Read("isDefaultMap", settings->isDefaultMap);
    reader.Read("validateHardLevelData", settings->validateHardLevelData);
    reader.Read("startIndexForHardLevelDataValidation", settings->startIndexForHardLevelDataValidation);
    reader.Read("numBigMapTilesInBuild", settings->numBigMapTilesInBuild);
    reader.Read("optionalSmallSegmentsStartIndex", settings->optionalSmallSegmentsStartIndex);
    // The JSON holds only the name of the placement asset. MapStreamerCollection later looks that
    // name up beside the settings, in the resources or in the same bundle, and fills mapSetupAsset
    // from it.
    reader.Read("mapSetupAsset", settings->mapSetupAssetName);
    reader.Read("mapSegmentCopyFrom", settings->mapSegmentCopyFrom);
    reader.Read("mapSegmentCopyTo", settings->mapSegmentCopyTo);
    if (!reader.error().empty()) return Refuse<MapSettings>(error, reader.error());
    return settings;
}

std::string MapSettings::GetAssetName(const levels::MapIdentifier& map) { return map.ToString() + std::string(MAP_SETTINGS_POST_ASSETNAME); }

// The number is taken from the text after the base name and an underscore. Images without such a
// number are out of range whatever the bounds are.
bool MapSettings::IsImageWithinRange(std::string_view image, int startIndex, int endIndex) const {
    if (!hasSideTiles && MapAssetBundles::GetMapImageQuadrant(image) != 0) return false;
    // The base name is authored text: match it literally.
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // Each special character gets a backslash, so the base name "map.tile" gives the pattern
    // "map\.tile_(\d+).*". A search, not a full match, is made: "folder/map.tile_012.png" matches
    // too and yields 12.
    const std::regex pattern(std::regex_replace(imageFileBaseName, special, R"(\$&)") + R"(_(\d+).*)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(image.begin(), image.end(), match, pattern)) return false;
    long long number = 0;
    for (char c : match[1].str()) {
        number = number * 10 + (c - '0');
        if (number > 1'000'000'000) break;  // far beyond any index; stops the sum overflowing
    }
    // Both ends are inclusive: with 5 and 10 the images 5 to 10 stay, 4 and 11 go. A settings
    // field of -1 lifts its bound, and it is the field that decides, even if the caller passes a
    // different index.
    return (number >= startIndex || startAtMapIndex == -1) && (number <= endIndex || endAtMapIndex == -1);
}

// Keeps the order of the names and any duplicates, and uses the settings' own two indexes as the
// bounds.
std::vector<std::string> MapSettings::TrimImageListWithinRange(const std::vector<std::string>& names) const {
    std::vector<std::string> kept;
    for (const std::string& name : names)
        if (IsImageWithinRange(name, startAtMapIndex, endAtMapIndex)) kept.push_back(name);
    return kept;
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
