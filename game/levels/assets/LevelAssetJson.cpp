// Reading and writing level assets as JSON, refusing bad documents with a message.
#include "game/levels/assets/LevelAssetJson.h"

#include "runtime/json/MiniJSON.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace levels {

using VantrelModules::JSON::ArrayList;
using VantrelModules::JSON::ArrayListPtr;
using VantrelModules::JSON::Hashtable;
using VantrelModules::JSON::HashtablePtr;
using VantrelModules::JSON::JsonDecodeError;
using VantrelModules::JSON::JsonValue;
using VantrelModules::JSON::MiniJSON;

// Rows come in pairs of 12 and 11 tiles, so a count fits when it ends after a full pair or after
// the first row of one: 35 leaves 12 and passes, 24 leaves 1 and fails. Zero passes too, so a
// caller that needs tiles must test for an empty list itself.
bool IsWholeRowsTileCount(std::size_t count) {
    const std::size_t rest = count % PuzzleLevel::NumTilesInTwoRows;
    return count <= kMaxLevelTiles && (rest == 0 || rest == static_cast<std::size_t>(PuzzleLevel::NumTilesX));
}

namespace {

// Thrown inside the reader only; turned into the load's error at the top.
struct Refusal {
    // Starts with the path of the offending field when there is one; LevelAssetFromJson puts the
    // source name in front.
    std::string message;
};

// Never returns, which lets AsInt and Read end on it without a return value. An empty path, used
// for the document's top table, leaves the problem text alone.
[[noreturn]] void Refuse(const std::string& where, const std::string& problem) {
    throw Refusal{where.empty() ? problem : where + ": " + problem};
}

// Builds paths such as "spawnInfos[2].id"; at the top level the prefix is empty and no dot is
// added.
std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// Indexes count from zero, so the second tile is named "tiles[1]".
std::string At(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Whatever passes none of the tests is called a table, so a further kind of JSON value would need
// its own test before the last line.
const char* KindName(const JsonValue& v) {
    if (v.isNull()) return "null";
    if (v.isBool()) return "a boolean";
    if (v.isNumber()) return "a number";
    if (v.isString()) return "a text";
    if (v.isArrayList()) return "a list";
    return "a table";
}

// Reads of one table; each names the field in its complaint.
class Fields {
public:
    // Holds a reference to the table, not a copy, so the parsed document must outlive this object.
    Fields(const Hashtable& table, std::string where) : table_(table), where_(std::move(where)) {}

    // Treats an explicit null like an absent key: an optional field given as null keeps its
    // default, and a required one is refused as missing.
    const JsonValue* Find(std::string_view key) const {
        const JsonValue* v = table_.find(key);
        return v && !v->isNull() ? v : nullptr;
    }
    const JsonValue& Require(std::string_view key) const {
        const JsonValue* v = Find(key);
        if (!v) Refuse(where_, "missing field \"" + std::string(key) + "\"");
        return *v;
    }
    std::string Path(std::string_view key) const { return Join(where_, key); }

    // Leaves the target untouched when an optional key is absent, so the default set by the
    // asset's class survives. Bool, Double and Text do the same.
    void Int(std::string_view key, int& out, bool required = false) const {
        const JsonValue* v = required ? &Require(key) : Find(key);
        if (v) out = AsInt(*v, Path(key));
    }
    void Bool(std::string_view key, bool& out) const {
        if (const JsonValue* v = Find(key)) {
            if (!v->isBool()) Refuse(Path(key), std::string("expected true or false, found ") + KindName(*v));
            out = v->asBool();
        }
    }
    void Double(std::string_view key, double& out) const {
        if (const JsonValue* v = Find(key)) {
            // NaN has to be stopped here, because a later range test such as chance < 0 is false
            // for it and would let it through.
            if (!v->isNumber() || !std::isfinite(v->asDouble()))
                Refuse(Path(key), std::string("expected a number, found ") + KindName(*v));
            out = v->asDouble();
        }
    }
    void Text(std::string_view key, std::string& out) const {
        if (const JsonValue* v = Find(key)) out = AsText(*v, Path(key));
    }
    // Null means that an optional list is absent. With required set the call either returns a list
    // or throws, which is why callers dereference that result directly. The raw pointer is good
    // only while the document keeps the list.
    const ArrayList* List(std::string_view key, bool required = false) const {
        const JsonValue* v = required ? &Require(key) : Find(key);
        if (!v) return nullptr;
        if (!v->isArrayList()) Refuse(Path(key), std::string("expected a list, found ") + KindName(*v));
        return v->asArrayList().get();
    }
    const Hashtable* Table(std::string_view key, bool required = false) const {
        const JsonValue* v = required ? &Require(key) : Find(key);
        if (!v) return nullptr;
        return &AsTable(*v, Path(key));
    }

    static int AsInt(const JsonValue& v, const std::string& where) {
        if (v.isNumber()) {
            const double d = v.asDouble();
            // A whole value passes even when written with a fraction: 5.0 gives 5, while 5.5 is
            // refused. The range test must come before the cast, since converting a double that
            // does not fit the integer type is undefined; 2147483648 is refused, not wrapped.
            if (std::isfinite(d) && std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0)
                return static_cast<int>(v.isInteger() ? v.asInt64() : static_cast<std::int64_t>(d));
        }
        // A number is shown by its own text, because "found a number" would not tell what is wrong
        // with 5.5.
        Refuse(where, std::string("expected a whole number, found ") + (v.isNumber() ? v.toText() : KindName(v)));
    }
    static std::string AsText(const JsonValue& v, const std::string& where) {
        if (!v.isString()) Refuse(where, std::string("expected a text, found ") + KindName(v));
        return v.asString();
    }
    static const Hashtable& AsTable(const JsonValue& v, const std::string& where) {
        if (!v.isHashtable()) Refuse(where, std::string("expected a table, found ") + KindName(v));
        return *v.asHashtable();
    }

private:
    const Hashtable& table_;
    std::string where_;
};

// Null gets no special treatment inside a list, unlike in a table field: a null entry is refused
// with its index.
std::vector<std::string> TextList(const ArrayList& list, const std::string& where) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(Fields::AsText(list[i], At(where, i)));
    return out;
}

std::vector<int> IntList(const ArrayList& list, const std::string& where) {
    std::vector<int> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(Fields::AsInt(list[i], At(where, i)));
    return out;
}

// Each field is optional, so an empty table gives an element with its defaults. The direction is
// checked, not normalised: 359 passes and 360 is refused instead of becoming 0. Serves main pieces
// and attachments alike.
TileElementInfo ReadElement(const JsonValue& value, const std::string& where) {
    const Fields f(Fields::AsTable(value, where), where);
    TileElementInfo e;
    f.Text("id", e.id);
    f.Int("amount", e.amount);
    f.Int("direction", e.direction);
    // The board turns pieces only to whole-circle directions.
    if (e.direction < 0 || e.direction > 359)
        Refuse(f.Path("direction"), std::to_string(e.direction) + " is not between 0 and 359");
    return e;
}

// The count is tested before any tile is read, so an oversized list is refused before memory is
// reserved for it. Since zero counts as whole rows, allowEmpty decides whether an empty list
// passes.
std::vector<TileInfo> ReadTiles(const ArrayList& list, const std::string& where, bool allowEmpty) {
    if (!IsWholeRowsTileCount(list.size()) || (!allowEmpty && list.empty()))
        Refuse(where, std::to_string(list.size()) +
                          " tiles do not fill whole rows (12 on even rows, 11 on odd ones, at most " +
                          std::to_string(kMaxLevelTiles) + ")");
    std::vector<TileInfo> tiles;
    tiles.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string here = At(where, i);
        const Fields f(Fields::AsTable(list[i], here), here);
        TileInfo tile;
        // A tile without a piece keeps the default one and is still added, so the tiles after it
        // keep their index.
        if (const JsonValue* piece = f.Find("piece")) tile.piece = ReadElement(*piece, f.Path("piece"));
        if (const ArrayList* attachments = f.List("attachments"))
            for (std::size_t a = 0; a < attachments->size(); ++a)
                tile.attachments.push_back(ReadElement((*attachments)[a], At(f.Path("attachments"), a)));
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// The required flag does two jobs: it demands the key and, negated, becomes allowEmpty. An
// optional field may thus be absent, null or an empty list, each giving no tiles, while a required
// one needs at least one row.
std::vector<TileInfo> ReadTilesField(const Fields& f, std::string_view key, bool required) {
    const ArrayList* list = f.List(key, required);
    return list ? ReadTiles(*list, f.Path(key), !required) : std::vector<TileInfo>{};
}

// Lists longer than three are kept whole and checked to the end. Equal neighbours pass: {100, 100,
// 300} is accepted, while {100, 90, 300} is refused at index 1.
std::vector<int> ReadThresholds(const ArrayList& list, const std::string& where) {
    std::vector<int> t = IntList(list, where);
    // The rules read the first three entries.
    if (t.size() < 3) Refuse(where, "needs at least 3 thresholds, found " + std::to_string(t.size()));
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] < 0) Refuse(At(where, i), "a threshold cannot be negative");
        if (i > 0 && t[i] < t[i - 1]) Refuse(At(where, i), "thresholds must not decrease");
    }
    return t;
}

// Moves, star thresholds and spawn infos are required for boss and endless levels as well;
// tilesRequired relaxes the tile list alone.
void ReadPuzzle(const Fields& f, PuzzleLevel& level, bool tilesRequired) {
    level.tiles = ReadTilesField(f, "tiles", tilesRequired);
    f.Int("moves", level.moves, true);
    if (level.moves <= 0) Refuse(f.Path("moves"), "a level needs at least one move");
    level.starThresholds = ReadThresholds(*f.List("starThresholds", true), f.Path("starThresholds"));

    const ArrayList& spawns = *f.List("spawnInfos", true);
    if (spawns.empty()) Refuse(f.Path("spawnInfos"), "a level needs at least one piece to spawn");
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        const std::string here = At(f.Path("spawnInfos"), i);
        const Fields s(Fields::AsTable(spawns[i], here), here);
        SpawnInfo info;
        // Goes through Require instead of Text, because Text would accept a missing id and leave
        // the member as it was.
        info.id = Fields::AsText(s.Require("id"), s.Path("id"));
        if (info.id.empty()) Refuse(s.Path("id"), "empty piece id");
        s.Double("chance", info.chance);
        // Zero is allowed; an entry without a chance keeps the default of SpawnInfo.
        if (info.chance < 0) Refuse(s.Path("chance"), "a chance cannot be negative");
        s.Int("maxObjects", info.maxObjects);
        level.spawnInfos.push_back(std::move(info));
    }

    // Without this table the defaults stand. When it is present each field is still optional on
    // its own, and its thresholds pass the same checks as the level's main ones.
    if (const Hashtable* hard = f.Table("hardLevelParameters")) {
        const Fields h(*hard, f.Path("hardLevelParameters"));
        HardLevelParameters& p = level.hardLevelParameters;
        h.Int("moves", p.moves);
        h.Int("overrideCharge", p.overrideCharge);
        h.Int("hardBeehiveCharge", p.hardBeehiveCharge);
        if (const ArrayList* t = h.List("starThresholds")) p.starThresholds = ReadThresholds(*t, h.Path("starThresholds"));
        if (const ArrayList* c = h.List("enabledPowerupColors")) p.enabledPowerupColors = TextList(*c, h.Path("enabledPowerupColors"));
    }
}

// Reads what plain, boss and endless levels share; Read adds the stages or blocks afterwards.
// Optional fields left out keep the defaults of the class, so changing a default in LevelAsset
// also changes how documents that omit the field load.
void ReadLevelAsset(const Fields& f, LevelAsset& level, bool tilesRequired) {
    f.Text("contentHash", level.contentHash);
    ReadPuzzle(f, level, tilesRequired);
    // Makes a list object owned by the asset, so it lives on after the document is gone. The steps
    // themselves are not checked here.
    if (const ArrayList* steps = f.List("tutorialSteps")) level.tutorialSteps = std::make_shared<ArrayList>(*steps);
    // An absent key leaves the member unset, which differs from an empty list; LevelAssetToJson
    // keeps the difference by omitting unset members.
    if (const ArrayList* first = f.List("firstPieces")) level.firstPieces = TextList(*first, f.Path("firstPieces"));
    f.Bool("spawnExistingColorsOnly", level.spawnExistingColorsOnly);
    f.Int("amountOfOneTurnBoosters", level.amountOfOneTurnBoosters);
    f.Bool("enableOneTurnBoosterShield", level.enableOneTurnBoosterShield);
    f.Bool("enableOneTurnBoosterSuperaim", level.enableOneTurnBoosterSuperaim);
    f.Bool("enableOneTurnBoosterSuperqueue", level.enableOneTurnBoosterSuperqueue);
    if (const ArrayList* c = f.List("enabledPowerupColors")) level.enabledPowerupColors = TextList(*c, f.Path("enabledPowerupColors"));
    f.Int("overrideChargeAmount", level.overrideChargeAmount);
    f.Int("beehiveCharge", level.beehiveCharge);
    f.Bool("beehiveUseAllowed", level.beehiveUseAllowed);
    f.Bool("beehiveAbTest", level.beehiveAbTest);
}

// An absent group counts as empty, so an endless level may lack a difficulty, but each block that
// is listed must have tiles.
std::vector<EndlessLevelBlock> ReadBlocks(const Fields& f, std::string_view key) {
    std::vector<EndlessLevelBlock> blocks;
    const ArrayList* list = f.List(key);
    if (!list) return blocks;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string here = At(f.Path(key), i);
        const Fields b(Fields::AsTable((*list)[i], here), here);
        blocks.push_back(EndlessLevelBlock{ReadTilesField(b, "tiles", true)});
    }
    return blocks;
}

// The class name is settled before other fields are read, because it decides which of them are
// required. A refusal part-way throws, so a half-filled asset is released and never reaches the
// caller.
std::shared_ptr<LevelAssetBase> Read(const Hashtable& table) {
    const Fields f(table, "");
    std::string type = "LevelAsset";
    // "$type" wins when both keys are present, and a table with neither is read as a plain level.
    if (const JsonValue* t = f.Find("$type")) type = Fields::AsText(*t, "$type");
    else if (const JsonValue* t2 = f.Find("_type_")) type = Fields::AsText(*t2, "_type_");

    if (type == "LevelAsset") {
        auto level = std::make_shared<LevelAsset>();
        ReadLevelAsset(f, *level, true);
        return level;
    }
    if (type == "BossLevel") {
        auto level = std::make_shared<BossLevel>();
        // Passing false makes the level's own tile list optional; each stage below must bring its
        // tiles instead.
        ReadLevelAsset(f, *level, false);
        const ArrayList& stages = *f.List("bossLevelStages", true);
        if (stages.empty()) Refuse("bossLevelStages", "a boss level needs at least one stage");
        for (std::size_t i = 0; i < stages.size(); ++i) {
            const std::string here = At("bossLevelStages", i);
            const Fields s(Fields::AsTable(stages[i], here), here);
            BossLevelStage stage;
            stage.tiles = ReadTilesField(s, "tiles", true);
            // Starting at 0 gives a stage without the field the CIRCLE path. The test that follows
            // keeps numbers without an enumerator from being cast.
            int path = 0;
            s.Int("bossPathType", path);
            if (path != 0 && path != 1) Refuse(s.Path("bossPathType"), "expected 0 (CIRCLE) or 1 (BACK_AND_FORTH)");
            stage.bossPathType = static_cast<BossPathType>(path);
            level->bossLevelStages.push_back(std::move(stage));
        }
        return level;
    }
    if (type == "EndlessLevel") {
        auto level = std::make_shared<EndlessLevel>();
        // The tile list is optional here too, as the blocks supply the tiles.
        ReadLevelAsset(f, *level, false);
        level->endlessLevelBlocksEasy = ReadBlocks(f, "endlessLevelBlocksEasy");
        level->endlessLevelBlocksMedium = ReadBlocks(f, "endlessLevelBlocksMedium");
        level->endlessLevelBlocksHard = ReadBlocks(f, "endlessLevelBlocksHard");
        return level;
    }
    // The placeholder kinds take nothing from the table but its class name.
    if (type == "DummyLevelAsset") return std::make_shared<DummyLevelAsset>();
    if (type == "RewardLevelAsset") return std::make_shared<RewardLevelAsset>();
    Refuse("_type_", "unknown level class \"" + type + "\"");
}

}  // namespace

// Turns the reader's internal throw into a result: the asset is assigned only once Read has
// returned, so on a refusal just the error is filled. Exceptions of other types pass through to
// the caller.
LevelAssetLoad LevelAssetFromJson(const JsonValue& document, std::string_view sourceName) {
    LevelAssetLoad load;
    try {
        // The path "the document" appears only when the top value is no table, as in "the
        // document: expected a table, found a list"; field paths start from an empty prefix.
        load.asset = Read(Fields::AsTable(document, "the document"));
    } catch (const Refusal& refusal) {
        load.error = std::string(sourceName) + ": " + refusal.message;
    }
    return load;
}

// Broken syntax is reported here with the decoder's own error, while well-formed JSON with bad
// content gets its message from LevelAssetFromJson. The byte order mark is skipped first, as it is
// no part of the JSON text.
LevelAssetLoad LevelAssetFromJsonText(std::string_view text, std::string_view sourceName) {
    JsonDecodeError error;
    const std::optional<JsonValue> document = MiniJSON::jsonDecodeStrict(MiniJSON::skipByteOrderMark(text), &error);
    if (!document) {
        LevelAssetLoad load;
        load.error = std::string(sourceName) + ": not valid JSON (" + error.ToString() + ")";
        return load;
    }
    return LevelAssetFromJson(*document, sourceName);
}

LevelAssetLoad LoadLevelAssetFile(const std::string& path) {
    // Binary mode hands the bytes over as stored, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail state on the output stream, not on this one, so it goes on to
    // the decoder as an empty text instead of being reported as unreadable.
    if (!in) {
        LevelAssetLoad load;
        load.error = path + ": cannot be read";
        return load;
    }
    return LevelAssetFromJsonText(text.str(), path);
}

namespace {

// Writes the fields even at their default values, so a written element does not depend on the
// defaults in force when it is read back.
JsonValue ElementToJson(const TileElementInfo& e) {
    return JsonValue(Hashtable::Make({{"id", e.id}, {"amount", e.amount}, {"direction", e.direction}}));
}

// Keeps the tiles in order and writes one entry for each, pieceless ones included, so the count
// still fills whole rows on reading.
JsonValue TilesToJson(const std::vector<TileInfo>& tiles) {
    auto list = ArrayList::Make();
    for (const TileInfo& tile : tiles) {
        auto attachments = ArrayList::Make();
        for (const TileElementInfo& a : tile.attachments) attachments->push_back(ElementToJson(a));
        list->push_back(JsonValue(Hashtable::Make({{"piece", ElementToJson(tile.piece)}, {"attachments", JsonValue(attachments)}})));
    }
    return JsonValue(list);
}

// Used with whole numbers and texts; another element type must be one a JsonValue can be built
// from.
template <typename T>
JsonValue ListToJson(const std::vector<T>& values) {
    auto list = ArrayList::Make();
    for (const T& v : values) list->push_back(JsonValue(v));
    return JsonValue(list);
}

// Each block becomes a table with a "tiles" key, not a bare list, because ReadBlocks expects that
// shape.
JsonValue BlocksToJson(const std::vector<EndlessLevelBlock>& blocks) {
    auto list = ArrayList::Make();
    for (const EndlessLevelBlock& b : blocks) list->push_back(JsonValue(Hashtable::Make({{"tiles", TilesToJson(b.tiles)}})));
    return JsonValue(list);
}

}  // namespace

// The counterpart of Read, so the keys must match on both sides: the reader ignores keys it does
// not know, and an optional field written under another name would load as its default.
JsonValue LevelAssetToJson(const LevelAssetBase& asset) {
    // The name from LevelType must be one that Read compares against, or the written document is
    // refused as an unknown class.
    auto t = Hashtable::Make({{"_type_", std::string(asset.LevelType())}});
    if (!asset.contentHash.empty()) t->set("contentHash", asset.contentHash);
    // Placeholder assets do not derive from LevelAsset, so the cast gives null and they end here
    // with the class name and any content hash.
    const auto* level = dynamic_cast<const LevelAsset*>(&asset);
    if (!level) return JsonValue(t);

    // May be an empty list for boss and endless levels, which the reader accepts because their own
    // tiles are optional.
    t->set("tiles", TilesToJson(level->tiles));
    t->set("moves", level->moves);
    const HardLevelParameters& h = level->hardLevelParameters;
    t->set("hardLevelParameters",
           JsonValue(Hashtable::Make({{"moves", h.moves},
                                      {"overrideCharge", h.overrideCharge},
                                      {"hardBeehiveCharge", h.hardBeehiveCharge},
                                      {"starThresholds", ListToJson(h.starThresholds)},
                                      {"enabledPowerupColors", ListToJson(h.enabledPowerupColors)}})));
    t->set("starThresholds", ListToJson(level->starThresholds));
    auto spawns = ArrayList::Make();
    for (const SpawnInfo& s : level->spawnInfos)
        spawns->push_back(JsonValue(Hashtable::Make({{"id", s.id}, {"chance", s.chance}, {"maxObjects", s.maxObjects}})));
    t->set("spawnInfos", JsonValue(spawns));
    // Unset members are left out, not written as empty lists, so that reading gives them back
    // unset; the same holds for the first pieces and the enabled power-up colours.
    if (level->tutorialSteps) t->set("tutorialSteps", JsonValue(level->tutorialSteps));
    if (level->firstPieces) t->set("firstPieces", ListToJson(*level->firstPieces));
    t->set("spawnExistingColorsOnly", level->spawnExistingColorsOnly);
    t->set("amountOfOneTurnBoosters", level->amountOfOneTurnBoosters);
    t->set("enableOneTurnBoosterShield", level->enableOneTurnBoosterShield);
    t->set("enableOneTurnBoosterSuperaim", level->enableOneTurnBoosterSuperaim);
    t->set("enableOneTurnBoosterSuperqueue", level->enableOneTurnBoosterSuperqueue);
    if (level->enabledPowerupColors) t->set("enabledPowerupColors", ListToJson(*level->enabledPowerupColors));
    t->set("overrideChargeAmount", level->overrideChargeAmount);
    t->set("beehiveCharge", level->beehiveCharge);
    t->set("beehiveUseAllowed", level->beehiveUseAllowed);
    t->set("beehiveAbTest", level->beehiveAbTest);

    // Boss and endless levels get their extra lists on top of the shared fields. A new level kind
    // needs a branch here as well as in Read.
    if (const auto* boss = dynamic_cast<const BossLevel*>(level)) {
        auto stages = ArrayList::Make();
        for (const BossLevelStage& s : boss->bossLevelStages)
            stages->push_back(JsonValue(Hashtable::Make({{"tiles", TilesToJson(s.tiles)},
                                                         {"bossPathType", static_cast<int>(s.bossPathType)}})));
        t->set("bossLevelStages", JsonValue(stages));
    } else if (const auto* endless = dynamic_cast<const EndlessLevel*>(level)) {
        t->set("endlessLevelBlocksEasy", BlocksToJson(endless->endlessLevelBlocksEasy));
        t->set("endlessLevelBlocksMedium", BlocksToJson(endless->endlessLevelBlocksMedium));
        t->set("endlessLevelBlocksHard", BlocksToJson(endless->endlessLevelBlocksHard));
    }
    return JsonValue(t);
}

}  // namespace levels
