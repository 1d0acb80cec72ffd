// Charge, activation and combination of the power cats.
#include "game/powers/cats/GamePowers.h"

#include "engine/scene/Transform.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/LevelImprovementConfig.h"

#include <algorithm>

namespace powers {

namespace {

// Keeps one cat per enabled colour, charges it from pieces of that colour and derives the shot's
// combination from the cats that are active. Initialize builds the cats and must come first;
// calling it again destroys them, so Power pointers handed out earlier are no longer valid.
// Charging goes from a piece to its colour's cat, which announces the change with a world
// position. Activating a cat raises its own event, which the handler set up in Initialize passes
// on to the subscribers of the whole set.
engine::Vector3 WorldPositionOf(board::Piece& piece) {
    if (engine::Transform* t = piece.cachedTransform()) return t->position();
    return piece.tile().WorldPosition();
}

}  // namespace

board::PieceId GamePowers::ComboPowerPieceId() { return board::PieceId("ComboPowerPiece", board::MatchFlag::NotMatchable); }

void GamePowers::Power::AddValue(int amount, const board::MatchFlag& color, engine::Vector3 worldPosition) {
    // Capped at MaxValue: 9 plus 3 with a maximum of 10 gives 10. The event is raised even if the
    // value did not change, so callers filter out full cats.
    value = std::min(value + amount, MaxValue);
    valueChanged_(color, worldPosition);
}

void GamePowers::Power::FillInstantly(const board::MatchFlag& color, engine::Vector3 worldPosition) {
    value = MaxValue;
    valueChanged_(color, worldPosition);
}

void GamePowers::Power::Activate() {
    // Flag and charge change before the event, so handlers see the cat active and empty. The
    // charge is not checked here; that is up to the caller.
    IsActivated = true;
    value = 0;
    activated_();
}

board::PieceId GamePowers::Power::GetPieceId() const { return ComboPowerPieceId(); }

GamePowers::GamePowers() {
    const board::MatchFlag none = board::MatchFlag::NotMatchable;
    PowerPiecePerColor = {{board::MatchFlag::Red, board::PieceId("FirePiece", none)},
                          {board::MatchFlag::Blue, board::PieceId("PowerPieceVertical", none)},
                          {board::MatchFlag::Green, board::PieceId("PowerPieceHorizontal", none)},
                          {board::MatchFlag::Yellow, board::PieceId("PowerPieceTriple", none)}};
}

int GamePowers::MaxChargeFor(int adjustedOverrideCharge, bool isTutorial, const board::LevelImprovementConfig& config) {
    // An override of 1 or more is used as it is, even in a tutorial, since it arrives already
    // adjusted; 0 or less means there is none.
    if (adjustedOverrideCharge >= 1) return adjustedOverrideCharge;
    if (isTutorial) return DEFAULT_CHARGE;
    // The configured multiplier is a percentage, as it is for the level's own override.
    return config.ScaleCharge(DEFAULT_CHARGE);
}

void GamePowers::Initialize(board::LevelSession& session) {
    const int m = MaxChargeFor(session.AdjustedOverrideChargeAmount(), session.IsTutorial(),
                               session.GetLevelImprovementConfig());
    Initialize(m, session.AdjustedEnabledPowerupColors());
}

void GamePowers::Initialize(int maxCharge, const std::vector<board::MatchFlag>& enabledColors) {
    powers.clear();
    for (const board::MatchFlag& color : enabledColors) {
        if ((*this)[color]) continue;  // a colour listed twice keeps its first cat
        auto power = std::make_unique<Power>(*this, maxCharge, color);
        // The pointer stays good after the move below, which hands over ownership but not the
        // object. The handler also captures this, so the GamePowers must keep its address.
        Power* raw = power.get();
        // The cat is this object's own: the handler goes with it.
        raw->Activated()
            .Subscribe([this, raw] {
                // Cleared before the relay, so that subscribers asking for the current combination
                // get the one made by the active cats.
                overrideCombination = PowerCombination::None;
                powerActivated_(*raw);
            })
            .Detach();
        powers.emplace_back(color, std::move(power));
    }
    Reset();
}

GamePowers::Power* GamePowers::operator[](const board::MatchFlag& color) const {
    for (const auto& [c, p] : powers)
        if (c == color) return p.get();
    return nullptr;
}

void GamePowers::Reset() {
    for (const auto& entry : powers) entry.second->Reset();
    // Raised once, after the last cat is reset, so listeners never see a half-reset set.
    onReset_();
}

std::vector<GamePowers::Power*> GamePowers::ActivatedPowers() const {
    std::vector<Power*> out;
    for (const auto& entry : powers)
        if (entry.second->IsActivated) out.push_back(entry.second.get());
    return out;
}

bool GamePowers::AnyActive() const {
    return std::any_of(powers.begin(), powers.end(), [](const auto& e) { return e.second->IsActivated; });
}

bool GamePowers::IsColorActivated(const board::MatchFlag& color) const {
    const Power* p = (*this)[color];
    return p && p->IsActivated;
}

board::PieceId GamePowers::GetPowerPiece() const { return AnyActive() ? ComboPowerPieceId() : board::PieceId::Empty; }

void GamePowers::CollectPieceForCharging(board::Piece& piece) {
    if (!(*this)[piece.MatchFlag()]) return;
    CollectForCharging(piece.MatchFlag(), WorldPositionOf(piece));
}

void GamePowers::CollectForCharging(const board::MatchFlag& color, engine::Vector3 worldPosition) {
    Power* p = (*this)[color];
    // A full cat stops here, so further pieces of its colour raise no change event.
    if (!p || p->value >= p->MaxValue) return;
    p->AddValue(1, color, worldPosition);
}

void GamePowers::FillInstantly(board::Piece& piece) {
    if (!(*this)[piece.MatchFlag()]) return;
    FillInstantly(piece.MatchFlag(), WorldPositionOf(piece));
}

void GamePowers::FillInstantly(const board::MatchFlag& color, engine::Vector3 worldPosition) {
    Power* p = (*this)[color];
    if (!p || p->IsCharged()) return;
    p->FillInstantly(color, worldPosition);
}

// True for yellow alone or with one other colour; yellow, red and blue together make three and
// give false.
bool GamePowers::UseThreewayShot() const {
    return IsColorActivated(board::MatchFlag::Yellow) && ActivatedPowers().size() < 3;
}

PowerCombination GamePowers::CurrentCombination() const {
    // An override wins whatever cats are active, and lasts at least until the next activation
    // clears it.
    if (overrideCombination != PowerCombination::None) return overrideCombination;
    PowerCombination combination;
    for (PowerColor c : {PowerColor::Yellow, PowerColor::Red, PowerColor::Blue, PowerColor::Green})
        if (IsColorActivated(ToMatchFlag(c))) combination.EnableColor(c);
    return combination;
}

// Lists the cats in the order their colours were enabled, whether or not they are charged.
std::vector<GamePowers::Power*> GamePowers::AvailablePowers() const {
    std::vector<Power*> out;
    for (const auto& entry : powers) out.push_back(entry.second.get());
    return out;
}

// Looks only at the colour table, so a colour without an enabled cat still gets its piece; a
// colour missing from the table gives Empty.
board::PieceId GamePowers::PowerPieceFor(const board::MatchFlag& color) const {
    for (const auto& [c, id] : PowerPiecePerColor)
        if (c == color) return id;
    return board::PieceId::Empty;
}

}  // namespace powers
