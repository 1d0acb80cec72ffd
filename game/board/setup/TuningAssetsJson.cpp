// JSON readers of the tuning assets: every field overlays the record's default only when present and well-typed.
#include "game/board/setup/TuningAssetsJson.h"

#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"

#include <fstream>
#include <sstream>

namespace board {

using powers::BossLevelDatabase;

namespace {

using VantrelModules::JSON::ArrayListPtr;
using VantrelModules::JSON::HashtablePtr;
using VantrelModules::JSON::JsonValue;

// Turns JSON text into tuning records that already hold their defaults, so a text only has to name
// what it changes. Each FromJsonText function hands Parse a fill function, and Parse decodes the
// text and passes that function a Reader over the root object. The Reader looks up one key at a
// time, checks its kind, writes the field or adds a line to the shared problem list, and makes
// child Readers for nested objects. LoadTuningAsset puts file reading in front and picks the right
// function by type through FromText. Wrong content ends up in the problem list beside a usable
// asset.
class Reader {
public:
    // The table is held by shared pointer, but the problem list is only referenced, so it must
    // outlive the Reader and every child made from it. The where text is the dotted path that
    // opens each problem line.
    Reader(HashtablePtr table, std::string where, std::vector<std::string>& problems)
        : table_(std::move(table)), where_(std::move(where)), problems_(problems) {}

    bool Has(const char* key) const { return table_ && table_->find(key) && !table_->find(key)->isNull(); }

    void Float(const char* key, float& out) const {
        if (const JsonValue* v = Find(key)) {
            if (v->isNumber()) out = v->asFloat();
            else Wrong(key, "a number");
        }
    }
    // A number that asInt refuses by throwing is reported the same way as a text or a list, and
    // the field keeps its value.
    void Int(const char* key, int& out) const {
        if (const JsonValue* v = Find(key)) {
            if (auto i = v->isNumber() ? SafeInt(*v) : std::nullopt) out = *i;
            else Wrong(key, "an integer");
        }
    }
    void Bool(const char* key, bool& out) const {
        if (const JsonValue* v = Find(key)) {
            if (v->isBool()) out = v->asBool();
            else Wrong(key, "true or false");
        }
    }
    void Text(const char* key, std::string& out) const {
        if (const JsonValue* v = Find(key)) {
            if (const std::string* s = v->tryString()) out = *s;
            else Wrong(key, "a text");
        }
    }
    void Texts(const char* key, std::vector<std::string>& out) const {
        if (const JsonValue* v = Find(key)) {
            const ArrayListPtr list = v->tryArrayList();
            if (!list) return Wrong(key, "a list of texts");
            // Cleared only once the value is known to be a list, so a wrong kind leaves the
            // default texts alone, while an empty list really does empty them.
            out.clear();
            // Items are judged one by one: ["a", 3, "b"] gives the two texts a and b and one
            // problem line.
            for (const JsonValue& item : *list)
                if (const std::string* s = item.tryString()) out.push_back(*s);
                else Wrong(key, "a list of texts");
        }
    }
    void Color(const char* key, engine::Color& out) const {
        if (const JsonValue* v = Find(key)) {
            const std::string* s = v->tryString();
            // A value that is no text and a text that does not parse both end as nullopt, so one
            // check below covers both cases.
            const auto parsed = s ? engine::ColorUtility::ParseHtmlString(*s) : std::nullopt;
            if (parsed) out = *parsed;
            else Wrong(key, "an \"RRGGBBAA\" colour");
        }
    }
    // All or nothing, unlike the lists of texts and objects: one bad key rejects the whole curve,
    // since a curve with a key missing would have another shape.
    void Curve(const char* key, engine::AnimationCurve& out) const {
        const JsonValue* v = Find(key);
        if (!v) return;
        const ArrayListPtr list = v->tryArrayList();
        if (!list) return Wrong(key, "a list of keys");
        // Keys are gathered aside and reach the field only after the last one has passed. With
        // [[0, 0], [1]] the second key has one number, so the function returns early and the
        // default curve is untouched.
        std::vector<engine::Keyframe> keys;
        for (const JsonValue& item : *list) {
            const ArrayListPtr k = item.tryArrayList();
            // The order of the tests matters: the null test guards the size test, and AllNumbers
            // must pass before the asFloat calls below. [0, 1] and [0, 1, 2, 2] are accepted, [0,
            // 1, 2] is not.
            if (!k || (k->size() != 2 && k->size() != 4) || !AllNumbers(*k)) return Wrong(key, "keys of 2 or 4 numbers");
            engine::Keyframe frame((*k)[0].asFloat(), (*k)[1].asFloat());
            // Tangents are set only by the long form; a key of two numbers keeps those the
            // Keyframe constructor gave it.
            if (k->size() == 4) {
                frame.inTangent = (*k)[2].asFloat();
                frame.outTangent = (*k)[3].asFloat();
            }
            keys.push_back(frame);
        }
        out = engine::AnimationCurve(std::move(keys));
    }
    // Calls read(reader) for each object of the list under key, replacing out's content.
    template <class Item, class Read>
    void Objects(const char* key, std::vector<Item>& out, Read read) const {
        const JsonValue* v = Find(key);
        if (!v) return;
        const ArrayListPtr list = v->tryArrayList();
        if (!list) return Wrong(key, "a list of objects");
        // The list replaces the default entries and does not merge with them, so a text that wants
        // to keep a default entry has to repeat it.
        out.clear();
        for (const JsonValue& item : *list) {
            const HashtablePtr entry = item.tryHashtable();
            if (!entry) {
                Wrong(key, "a list of objects");
                // A bad entry is left out instead of standing as a default one, so the entries
                // after it move up: an object, a 5 and another object give two items.
                continue;
            }
            // Each item starts from its own type's defaults, not from the entry that stood at this
            // place before. A victory track without a probability therefore gets 1.0.
            Item value;
            // The child path carries the key but no index, so a problem in any entry of
            // victoryMultiTracks reads "MultiTrackDatabase.victoryMultiTracks.probability is not a
            // number".
            read(Reader(entry, where_ + "." + key, problems_), value);
            out.push_back(std::move(value));
        }
    }
    // Calls read with a Reader over the nested object. The callback writes into the existing
    // member, so nested fields that the text leaves out keep their values, where Objects would
    // start afresh.
    template <class Read>
    void Object(const char* key, Read read) const {
        const JsonValue* v = Find(key);
        if (!v) return;
        const HashtablePtr entry = v->tryHashtable();
        if (!entry) return Wrong(key, "an object");
        read(Reader(entry, where_ + "." + key, problems_));
    }

private:
    // The common gate of the field readers: a missing key, an explicit null and a Reader without a
    // table all give nullptr, which callers take as "leave the default" without reporting it. The
    // pointer refers into the table, so it is good only while the table lives unchanged.
    const JsonValue* Find(const char* key) const {
        const JsonValue* v = table_ ? table_->find(key) : nullptr;
        return v && !v->isNull() ? v : nullptr;
    }
    // Builds lines such as "ExperienceSettings.slow.kittenFlyToHudDuration is not a number; the
    // default stays". It only records; reading goes on with the next field.
    void Wrong(const char* key, const char* expected) const {
        problems_.push_back(where_ + "." + key + " is not " + expected + "; the default stays");
    }
    // Turns the exception of asInt into an empty result, so one number that does not convert
    // cannot end the reading of the whole asset.
    static std::optional<int> SafeInt(const JsonValue& v) {
        try {
            return v.asInt();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // True for an empty list as well; Curve has already checked the size when it asks.
    static bool AllNumbers(const VantrelModules::JSON::ArrayList& list) {
        for (const JsonValue& v : list)
            if (!v.isNumber()) return false;
        return true;
    }

    HashtablePtr table_;
    std::string where_;
    // One list for the whole asset, shared by the root Reader and its children, so problems stand
    // in the order in which the fields are read.
    std::vector<std::string>& problems_;
};

// The common frame of the asset functions. The name serves only as the root of the problem paths;
// it plays no part in finding a file or a key.
template <class T, class Fill>
TuningAssetLoad<T> Parse(std::string_view text, const char* name, Fill fill) {
    TuningAssetLoad<T> load;
    using VantrelModules::JSON::MiniJSON;
    // The byte order mark has to go first, because the strict decoder would otherwise meet it
    // ahead of the opening brace.
    const std::optional<JsonValue> document = MiniJSON::jsonDecodeStrict(MiniJSON::skipByteOrderMark(text));
    const HashtablePtr root = document ? document->tryHashtable() : nullptr;
    // Catches both text that does not decode and valid JSON with another root, such as a list. The
    // fill function is then not called, and the asset goes back with its defaults and a single
    // problem.
    if (!root) {
        load.problems.push_back(std::string(name) + " is not a well-formed JSON object; defaults are used");
        return load;
    }
    // The Reader refers to load.problems and the fill function writes into load.asset, so both
    // parts of the result are filled in place before the return.
    fill(Reader(root, name, load.problems), load.asset);
    return load;
}

// Reads one set of power sounds. A sound is given as a resource name, which goes into the asset
// text of the reference; nothing is loaded or looked up here.
void ReadPowerSounds(const Reader& r, PowerSounds& s) {
    auto ref = [&r](const char* key, SoundDefinitionRef& out) { r.Text(key, out.asset); };
    ref("thanksForPindle", s.thanksForPindle);
    ref("ready", s.ready);
    ref("activated", s.activated);
    ref("resolve", s.resolve);
}

// Shared by the three speeds, so a field added to Timings needs a single new line here to be read
// for slow, medium and fast.
void ReadTimings(const Reader& r, ExperienceSettings::Timings& t) { r.Float("kittenFlyToHudDuration", t.kittenFlyToHudDuration); }

}  // namespace

// Keys are spelled exactly like the members, capitals included, as in NoMatchBallSwapText and
// GameUITintColor. A new member stays at its default until it gets a line here, and nothing
// reports the lack.
TuningAssetLoad<LevelVisuals> LevelVisualsFromJsonText(std::string_view text) {
    return Parse<LevelVisuals>(text, "LevelVisuals", [](const Reader& r, LevelVisuals& v) {
        r.Text("topLine", v.topLine);
        r.Text("aimDot", v.aimDot);
        r.Float("unitsPerDot", v.unitsPerDot);
        r.Float("shotSpeed", v.shotSpeed);
        r.Float("resolveTimingInterval", v.resolveTimingInterval);
        r.Text("collectPrefab", v.collectPrefab);
        r.Curve("collectCurve", v.collectCurve);
        r.Curve("collectScaleCurve", v.collectScaleCurve);
        r.Curve("bigBubblePopScale", v.bigBubblePopScale);
        r.Curve("boxJumpCurve", v.boxJumpCurve);
        r.Float("tracerBounceLength", v.tracerBounceLength);
        r.Float("clusterPopInterval", v.clusterPopInterval);
        r.Float("piecesSpringCoefficient", v.piecesSpringCoefficient);
        r.Float("piecesSpringFriction", v.piecesSpringFriction);
        r.Float("piecesSpringForce", v.piecesSpringForce);
        r.Float("piecesSpringWobble", v.piecesSpringWobble);
        r.Float("kittenWalkHeight", v.kittenWalkHeight);
        r.Float("kittenWalkStepLength", v.kittenWalkStepLength);
        r.Float("piecesSpringArea", v.piecesSpringArea);
        r.Float("boardPanningInUnitsPerSecond", v.boardPanningInUnitsPerSecond);
        // Both freebie lists share this callback, so their entries take the same fields.
        const auto freebie = [](const Reader& e, LevelVisuals::FreebieEntry& out) {
            e.Text("logicPrefab", out.logicPrefab);
            e.Float("chance", out.chance);
            e.Bool("availableWithBoosters", out.availableWithBoosters);
        };
        r.Objects("freebeeBoosters", v.freebeeBoosters, freebie);
        r.Objects("hardModeFreebeeBoosters", v.hardModeFreebeeBoosters, freebie);
        r.Text("catPowerPurchaseBoosterLogic", v.catPowerPurchaseBoosterLogic);
        r.Text("pindleJarBoosterLogic", v.pindleJarBoosterLogic);
        r.Text("pindleJarFillUpBoosterLogic", v.pindleJarFillUpBoosterLogic);
        r.Text("NoMatchBallSwapText", v.NoMatchBallSwapText);
        r.Text("FreebieInstafeedText", v.FreebieInstafeedText);
        r.Text("powercatReady", v.powercatReady);
        r.Curve("powerCatShimmerScale", v.powerCatShimmerScale);
        r.Text("redCollectSprite", v.redCollectSprite);
        r.Text("blueCollectSprite", v.blueCollectSprite);
        r.Text("yellowCollectSprite", v.yellowCollectSprite);
        r.Text("greenCollectSprite", v.greenCollectSprite);
        r.Color("redAim", v.redAim);
        r.Color("blueAim", v.blueAim);
        r.Color("yellowAim", v.yellowAim);
        r.Color("greenAim", v.greenAim);
        r.Color("pinkAim", v.pinkAim);
        r.Curve("fallingCurve", v.fallingCurve);
        r.Curve("aftermathCurve", v.aftermathCurve);
        r.Color("GameUITintColor", v.GameUITintColor);
        r.Color("GameSpineTintColor", v.GameSpineTintColor);
        r.Objects("multiplierAwesomeTexts", v.multiplierAwesomeTexts,
                  [](const Reader& e, LevelVisuals::AwesomeTexts& out) { e.Texts("texts", out.texts); });
        // The callback receives only the Reader, so the target is reached through the captured v.
        // The capture by reference is sound because Object calls back before it returns.
        r.Object("levelResultVisuals", [&v](const Reader& e) {
            auto& out = v.levelResultVisuals;
            e.Curve("starScaleCurve", out.starScaleCurve);
            e.Curve("starColorCurve", out.starColorCurve);
            e.Curve("starMoveCurve", out.starMoveCurve);
            e.Curve("glowCurve", out.glowCurve);
            e.Float("starHitDelay", out.starHitDelay);
            e.Float("starAnimationDuration", out.starAnimationDuration);
        });
        r.Text("fontStyleBlue", v.fontStyleBlue);
        r.Text("fontStyleGreen", v.fontStyleGreen);
        r.Text("fontStylePurple", v.fontStylePurple);
        r.Text("fontStyleRed", v.fontStyleRed);
        r.Text("fontStyleWhite", v.fontStyleWhite);
        r.Text("fontStyleYellow", v.fontStyleYellow);
    });
}

TuningAssetLoad<SoundDatabase> SoundDatabaseFromJsonText(std::string_view text) {
    return Parse<SoundDatabase>(text, "SoundDatabase", [](const Reader& r, SoundDatabase& s) {
// The member's name is also turned into the JSON key, so renaming a sound in the list macros
// renames its key in the data too. The semicolon is part of the macro because the lists put
// nothing between their entries here.
#define BOARD_READ_SOUND(name) r.Text(#name, s.name.asset);
#define BOARD_READ_POWER(name) r.Object(#name, [&s](const Reader& e) { ReadPowerSounds(e, s.name); });
        BOARD_SOUND_EVENTS_BEFORE_POWERS(BOARD_READ_SOUND)
        BOARD_SOUND_POWER_SETS(BOARD_READ_POWER)
        BOARD_SOUND_EVENTS_AFTER_POWERS(BOARD_READ_SOUND)
#undef BOARD_READ_SOUND
#undef BOARD_READ_POWER
    });
}

TuningAssetLoad<PowerVisualSettings> PowerVisualSettingsFromJsonText(std::string_view text) {
    return Parse<PowerVisualSettings>(text, "PowerVisualSettings", [](const Reader& r, PowerVisualSettings& p) {
        r.Curve("pieceGrowCurve", p.pieceGrowCurve);
        r.Curve("pieceMoveCurve", p.pieceMoveCurve);
        r.Curve("flashScreenCurve", p.flashScreenCurve);
        r.Curve("notesExpandCurve", p.notesExpandCurve);
        r.Curve("bluebubbleExpandCurve", p.bluebubbleExpandCurve);
        r.Curve("frogHitEffectScaleCurve", p.frogHitEffectScaleCurve);
        r.Text("rainbowHitEffectMaterial", p.rainbowHitEffectMaterial);
    });
}

TuningAssetLoad<BossLevelDatabase> BossLevelDatabaseFromJsonText(std::string_view text) {
    return Parse<BossLevelDatabase>(text, "BossLevelDatabase", [](const Reader& r, BossLevelDatabase& b) {
        r.Int("maxRowsCount", b.maxRowsCount);
        r.Text("bossVisuals", b.bossVisuals);
        r.Float("delayBetweenStages", b.delayBetweenStages);
        r.Float("bossStageIntroSpeed", b.bossStageIntroSpeed);
        r.Float("bossStageMoveSpeed", b.bossStageMoveSpeed);
        r.Float("flyingPieceRange", b.flyingPieceRange);
        r.Float("bossDestroyPieceRange", b.bossDestroyPieceRange);
        r.Float("pathBubblePopDelayMultiplier", b.pathBubblePopDelayMultiplier);
        r.Float("levelIntroCameraSize", b.levelIntroCameraSize);
        r.Float("railingYOffset", b.railingYOffset);
        r.Float("allKittensSuckUpDuration", b.allKittensSuckUpDuration);
        r.Float("singleKittenSuckUpFullDuration", b.singleKittenSuckUpFullDuration);
        r.Float("singleKittenSuckUpMoveDuration", b.singleKittenSuckUpMoveDuration);
        r.Float("singleKittenSuckUpFadeOutDelay", b.singleKittenSuckUpFadeOutDelay);
        r.Float("singleKittenSuckedUpScale", b.singleKittenSuckedUpScale);
        r.Float("introKittenSurpriseDelay", b.introKittenSurpriseDelay);
        r.Float("introKittenSurpriseDelaySoundDelay", b.introKittenSurpriseDelaySoundDelay);
        r.Float("spawnedBubblesStartScale", b.spawnedBubblesStartScale);
        r.Float("spawnedBubblesStartMoveDistance", b.spawnedBubblesStartMoveDistance);
        r.Float("spawnedBubbleMoveToPositionSpeed", b.spawnedBubbleMoveToPositionSpeed);
        r.Float("spawnBubblesDuration", b.spawnBubblesDuration);
        r.Float("spawnBubblesDelay", b.spawnBubblesDelay);
        r.Float("openDoorParticlesDelay", b.openDoorParticlesDelay);
        r.Float("bossHitSpawnKittenDelay", b.bossHitSpawnKittenDelay);
    });
}

TuningAssetLoad<MapVisualSettings> MapVisualSettingsFromJsonText(std::string_view text) {
    return Parse<MapVisualSettings>(text, "MapVisualSettings",
                                    [](const Reader& r, MapVisualSettings& m) { r.Curve("avatarMoveCurve", m.avatarMoveCurve); });
}

// Each speed is overlaid by itself: a text holding only "fast" leaves slow and medium at 1.0.
TuningAssetLoad<ExperienceSettings> ExperienceSettingsFromJsonText(std::string_view text) {
    return Parse<ExperienceSettings>(text, "ExperienceSettings", [](const Reader& r, ExperienceSettings& e) {
        r.Object("slow", [&e](const Reader& t) { ReadTimings(t, e.slow); });
        r.Object("medium", [&e](const Reader& t) { ReadTimings(t, e.medium); });
        r.Object("fast", [&e](const Reader& t) { ReadTimings(t, e.fast); });
    });
}

// Only the messages come from the text. currentPool is the working state of GetRandomMessage and
// is still empty after loading.
TuningAssetLoad<FortuneCatSettings> FortuneCatSettingsFromJsonText(std::string_view text) {
    return Parse<FortuneCatSettings>(text, "FortuneCatSettings",
                                     [](const Reader& r, FortuneCatSettings& f) { r.Texts("messages", f.messages); });
}

TuningAssetLoad<ViewAnimatorCurves> ViewAnimatorCurvesFromJsonText(std::string_view text) {
    return Parse<ViewAnimatorCurves>(text, "ViewAnimatorCurves", [](const Reader& r, ViewAnimatorCurves& v) {
        // Entries keep their order and equal names are not merged. GetCurve returns the first
        // match, so a later entry of the same name is not reached through it.
        r.Objects("curves", v.curves, [](const Reader& e, ViewAnimatorCurves::NamedCurves& out) {
            e.Text("name", out.name);
            e.Curve("In", out.In);
            e.Curve("Out", out.Out);
            e.Curve("InScale", out.InScale);
            e.Curve("OutScale", out.OutScale);
        });
    });
}

// victorySongPool is not read here; GetRandomVictorySong fills it when it finds it empty, so a
// loaded database starts with no song drawn.
TuningAssetLoad<MultiTrackDatabase> MultiTrackDatabaseFromJsonText(std::string_view text) {
    return Parse<MultiTrackDatabase>(text, "MultiTrackDatabase", [](const Reader& r, MultiTrackDatabase& m) {
        r.Int("lowBand", m.lowBand);
        r.Int("highBand", m.highBand);
        r.Text("title", m.title);
        r.Objects("victoryMultiTracks", m.victoryMultiTracks, [](const Reader& e, MultiTrackDatabase::VictoryTrack& out) {
            e.Text("track", out.track);
            e.Float("probability", out.probability);
        });
    });
}

namespace {

// Lets LoadTuningAsset pick a function by type. The general template has no body, so each asset
// type that is loaded from a file needs its own specialization below.
template <class T>
TuningAssetLoad<T> FromText(std::string_view text);
template <> TuningAssetLoad<LevelVisuals> FromText(std::string_view t) { return LevelVisualsFromJsonText(t); }
template <> TuningAssetLoad<SoundDatabase> FromText(std::string_view t) { return SoundDatabaseFromJsonText(t); }
template <> TuningAssetLoad<PowerVisualSettings> FromText(std::string_view t) { return PowerVisualSettingsFromJsonText(t); }
template <> TuningAssetLoad<MapVisualSettings> FromText(std::string_view t) { return MapVisualSettingsFromJsonText(t); }
template <> TuningAssetLoad<ExperienceSettings> FromText(std::string_view t) { return ExperienceSettingsFromJsonText(t); }
template <> TuningAssetLoad<FortuneCatSettings> FromText(std::string_view t) { return FortuneCatSettingsFromJsonText(t); }
template <> TuningAssetLoad<ViewAnimatorCurves> FromText(std::string_view t) { return ViewAnimatorCurvesFromJsonText(t); }
template <> TuningAssetLoad<MultiTrackDatabase> FromText(std::string_view t) { return MultiTrackDatabaseFromJsonText(t); }
template <> TuningAssetLoad<BossLevelDatabase> FromText(std::string_view t) { return BossLevelDatabaseFromJsonText(t); }

}  // namespace

template <class T>
TuningAssetLoad<T> LoadTuningAsset(const std::string& dataDir) {
    // With dataDir "data" and ExperienceSettings this gives "data/ExperienceSettings.json".
    const std::string path = dataDir + "/" + T::ResourcePath + ".json";
    std::ifstream file(path, std::ios::binary);
    // Any failure to open the file comes here, not just its absence, and the problem line names
    // the full path that was tried.
    if (!file) {
        TuningAssetLoad<T> load;
        load.problems.push_back("Missing asset file " + path + "; defaults are used");
        return load;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The temporary string lives until this whole statement is done, which covers the parse that
    // views it.
    return FromText<T>(text.str());
}

// The template's body is in this source file, so other sources can link only to the types listed
// here. A new asset type needs its FromText specialization and a line in this list.
template TuningAssetLoad<LevelVisuals> LoadTuningAsset<LevelVisuals>(const std::string&);
template TuningAssetLoad<SoundDatabase> LoadTuningAsset<SoundDatabase>(const std::string&);
template TuningAssetLoad<PowerVisualSettings> LoadTuningAsset<PowerVisualSettings>(const std::string&);
template TuningAssetLoad<BossLevelDatabase> LoadTuningAsset<BossLevelDatabase>(const std::string&);
template TuningAssetLoad<MapVisualSettings> LoadTuningAsset<MapVisualSettings>(const std::string&);
template TuningAssetLoad<ExperienceSettings> LoadTuningAsset<ExperienceSettings>(const std::string&);
template TuningAssetLoad<FortuneCatSettings> LoadTuningAsset<FortuneCatSettings>(const std::string&);
template TuningAssetLoad<ViewAnimatorCurves> LoadTuningAsset<ViewAnimatorCurves>(const std::string&);
template TuningAssetLoad<MultiTrackDatabase> LoadTuningAsset<MultiTrackDatabase>(const std::string&);

}  // namespace board
