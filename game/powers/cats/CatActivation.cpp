// The checks and bookkeeping around activating a power cat.
#include "game/powers/cats/CatActivation.h"

#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/powers/cats/GamePowers.h"
#include "game/powers/cats/PowerComboStats.h"

#include <cctype>

namespace powers {

// Finds a cat's colour from its name and activates the cat on a tap, checking in turn that it
// exists, that the session lets the player act and that it is charged; each refusal returns its
// own result and changes nothing.
const char* ToString(CatActivation result) {
    switch (result) {
        case CatActivation::Activated: return "activated";
        case CatActivation::NoSuchCat: return "no such cat";
        case CatActivation::NotCharged: return "not charged";
        case CatActivation::AlreadyActivated: return "already activated";
        case CatActivation::NotAllowed: return "not allowed now";
    }
    return "";
}

std::optional<PowerColor> PowerColorFromName(std::string_view name) {
    for (PowerColor c : {PowerColor::Yellow, PowerColor::Red, PowerColor::Blue, PowerColor::Green}) {
        const std::string expected = ToMatchFlag(c).ToString();
        if (expected.size() != name.size()) continue;
        bool same = true;
        // The cast is needed because tolower is undefined for the negative values a plain char can
        // hold.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(expected[i]));
        if (same) return c;
    }
    return std::nullopt;
}

CatActivation TryActivateCat(board::LevelSession& session, const board::MatchFlag& color) {
    GamePowers* cats = session.Powers();
    GamePowers::Power* cat = cats ? (*cats)[color] : nullptr;
    if (!cat) return CatActivation::NoSuchCat;
    if (!cat->IsChargingEnabled() || !session.IsPlaying() || session.BeehiveActive || session.IsTurnResolving ||
        session.IsDeathTriggered)
        return CatActivation::NotAllowed;
    // Tested before the charge because activation sets the charge to zero, and an active cat
    // should not be reported as merely uncharged.
    if (cat->IsActivated) return CatActivation::AlreadyActivated;
    if (!cat->IsCharged()) return CatActivation::NotCharged;
    // Statistics are optional; without them the cat still activates. They are written before
    // Activate raises its event, so the activation is already recorded by then.
    if (board::LevelSessionStats* stats = session.Stats()) {
        PowerComboStats& combo = stats->GetPowercomboStats();
        combo.SetColorByMatchflag(color, 100);
        combo.IncrementColorByMatchflag(color);
    }
    cat->Activate();
    return CatActivation::Activated;
}

}  // namespace powers
