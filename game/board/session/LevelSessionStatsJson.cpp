// Writing an attempt's counters through the JSON writer.
#include "game/board/session/LevelSessionStatsJson.h"

#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/powers/cats/PowerCombination.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/json/JsonValue.h"

#include <cmath>

namespace board {

namespace {

// "none", or the colours combined, joined by '+' in the cats' order ("Red+Blue").
std::string CombinationName(int bits) {
    using powers::PowerColor;
    std::string name;
    for (PowerColor c : {PowerColor::Yellow, PowerColor::Red, PowerColor::Blue, PowerColor::Green})
        if (powers::PowerCombination(bits).IsColorEnabled(c)) name += (name.empty() ? "" : "+") + powers::ToMatchFlag(c).ToString();
    return name.empty() ? "none" : name;
}

}  // namespace

std::string LevelSessionStatsJsonMembers(const LevelSession& session) {
    using VantrelModules::JSON::Hashtable;
    using VantrelModules::JSON::JsonValue;
    const LevelSessionStats* stats = session.Stats();
    if (!stats) return {};

    auto combos = Hashtable::Make();
    // Keyed by the colours combined: a count of cats alone reads like a colour's bit.
    for (const auto& [bits, shots] : stats->powerCombinationsByColors) combos->set(CombinationName(bits), shots);
    auto boosters = Hashtable::Make();
    for (const auto& [item, amount] : stats->boostersUsed) boosters->set(item, amount);
    // Frame-time seconds to the millisecond: the text stays short and the same for a replay.
    const double seconds = std::nearbyint(static_cast<double>(stats->GetSecondsPlayed()) * 1000.0) / 1000.0;

    auto out = Hashtable::Make();
    out->set("sessionId", session.SessionId.id);
    out->set("seconds", seconds);
    out->set("powerCombinationsUsed", JsonValue(combos));
    out->set("boostersUsed", JsonValue(boosters));
    out->set("ingameBoostersUsed", stats->GetTimesIngameBoostersWasUsed());
    out->set("continues", stats->BoosterContinue);
    out->set("specialContinues", stats->BoosterContinueSpecial);
    out->set("continuesAfterDeath", stats->BoosterContinueAfterDeath);
    out->set("continuesAfterDeathWithShield", stats->BoosterContinueAfterDeathWithBooster);
    out->set("freebieType", stats->FreebieType ? JsonValue(*stats->FreebieType) : JsonValue());
    out->set("freebiePaid", stats->FreebiePaid);
    out->set("videosWatched", stats->FreeBeeVideosWatched);
    out->set("bonusDropsCollected", stats->BonusDropsCollected);
    out->set("movesAddedByPieces", stats->MovesAddedByGamePiece);
    out->set("movesLeftBeforeAftermath", stats->MovesLeftBeforeAftermath);
    out->set("movesUsed", session.MovesUsed);
    out->set("deadMoves", session.DeadMoves);
    out->set("goalPiecesCollected", session.GoalPiecesCollected());

    const std::string text = VantrelModules::JSON::MiniJsonExtensions::toJson(JsonValue(out));
    // toJson writes one object; hand back what lies between its braces.
    return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
}

}  // namespace board
