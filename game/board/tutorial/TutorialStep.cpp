// Reads tutorial steps from the level asset's JSON tables.
#include "game/board/tutorial/TutorialStep.h"

#include <array>
#include <utility>

namespace board {

namespace {

namespace JSON = VantrelModules::JSON;

// Names are compared exactly, including case, so a new dismiss type needs its entry here before an
// asset can refer to it by name.
constexpr std::array<std::pair<const char*, DismissType>, 10> kDismissNames{{
    {"TapToContinue", DismissType::TapToContinue},
    {"Shoot", DismissType::Shoot},
    {"SwapQueue", DismissType::SwapQueue},
    {"UsePower", DismissType::UsePower},
    {"WaitATurn", DismissType::WaitATurn},
    {"UseBooster", DismissType::UseBooster},
    {"TapToContinueTight", DismissType::TapToContinueTight},
    {"WaitForFreePowerClaimed", DismissType::WaitForFreePowerClaimed},
    {"BossNewStage", DismissType::BossNewStage},
    {"WaitForClickingBeehive", DismissType::WaitForClickingBeehive},
}};

// Writes `out` only when the key exists and holds a bool. The caller's default therefore survives
// a missing field: highlightFinger stays true, the other flags stay false.
void ReadBool(const JSON::Hashtable& t, const char* key, bool& out) {
    if (const JSON::JsonValue* v = t.find(key))
        if (auto b = v->tryBool()) out = *b;
}

}  // namespace

// Starts from a default step and overwrites one field at a time, so a bad field never rejects the
// step or affects the fields after it.
TutorialStep TutorialStepFromJson(const JSON::Hashtable& t) {
    TutorialStep step;
    // Elements that do not read as integers are dropped one by one while the rest keep their
    // order, so the result can be shorter than the asset's list.
    if (const JSON::JsonValue* v = t.find("activeTiles"))
        if (auto list = v->tryArrayList())
            for (const JSON::JsonValue& e : *list)
                if (auto i = e.tryInt()) step.activeTiles.push_back(*i);
    if (const JSON::JsonValue* v = t.find("message"))
        if (const std::string* s = v->tryString()) step.message = *s;
    // A number is taken first and cast without a range check. A string is looked up by name, and a
    // name missing from the table leaves the default dismiss type in place.
    if (const JSON::JsonValue* v = t.find("dismissType")) {
        if (auto i = v->tryInt()) {
            step.dismissType = static_cast<DismissType>(*i);
        } else if (const std::string* s = v->tryString()) {
            for (const auto& [name, type] : kDismissNames)
                if (*s == name) step.dismissType = type;
        }
    }
    if (const JSON::JsonValue* v = t.find("useBoosterType"))
        if (const std::string* s = v->tryString()) step.useBoosterType = *s;
    // Tile 0 is a real target: ShowsFinger() accepts it, and only a negative value such as the
    // default -1 hides the finger.
    if (const JSON::JsonValue* v = t.find("pointAtTile"))
        if (auto i = v->tryInt()) step.pointAtTile = *i;
    ReadBool(t, "slowAiming", step.slowAiming);
    ReadBool(t, "highlightShooter", step.highlightShooter);
    ReadBool(t, "highlightPowercats", step.highlightPowercats);
    ReadBool(t, "highlightBasket", step.highlightBasket);
    ReadBool(t, "showTraceLine", step.showTraceLine);
    ReadBool(t, "highlightFinger", step.highlightFinger);
    ReadBool(t, "highlightBoss", step.highlightBoss);
    ReadBool(t, "highlightBeehive", step.highlightBeehive);
    return step;
}

// A null list gives no steps. An empty table still counts as a step, with every field at its
// default, while a skipped entry moves the later ones up by one index.
std::vector<TutorialStep> TutorialStepsFromJson(const JSON::ArrayList* steps) {
    std::vector<TutorialStep> out;
    if (!steps) return out;
    for (const JSON::JsonValue& e : *steps)
        if (auto table = e.tryHashtable()) out.push_back(TutorialStepFromJson(*table));
    return out;
}

}  // namespace board
