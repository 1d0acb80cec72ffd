// The piece kinds' entries in the engine's class table.
#include "game/board/pieces/PieceClasses.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PowerPieces.h"
#include "game/board/modules/SquidPiece.h"
#include "game/powers/beehive/BeehivePiece.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/board/grid/ZSorter.h"

namespace board {

namespace {

bool SetMatchFlag(board::MatchFlag& field, const engine::AssetValue& value) {
    const std::string* text = value.AsString();
    if (!text) return false;
    field = board::MatchFlag(*text);
    return true;
}

template <class T>
void RegisterPiece(engine::ComponentRegistry& registry) {
    const std::string name(T::ClassName);
    registry.Register<T>(name);
    registry.RegisterField<Piece>(name, "prewarmAmount", &Piece::prewarmAmount);
    registry.RegisterField<Piece>(name, "direction", &Piece::direction);
}

template <class T>
void RegisterColored(engine::ComponentRegistry& registry) {
    RegisterPiece<T>(registry);
    registry.RegisterField(T::ClassName, "matchColor", [](engine::Component& target, const engine::AssetValue& value) {
        auto* piece = dynamic_cast<ColoredPiece*>(&target);
        return piece && SetMatchFlag(piece->matchColor, value);
    });
}

}  // namespace

void RegisterPieceClasses(engine::ComponentRegistry& registry) {
    RegisterColored<NormalPiece>(registry);
    RegisterColored<GoalPiece>(registry);
    RegisterColored<BoosterPiece>(registry);
    RegisterColored<ShieldBoosterPiece>(registry);
    RegisterColored<SuperaimBoosterPiece>(registry);
    RegisterColored<SuperqueueBoosterPiece>(registry);
    RegisterColored<MinusPiece>(registry);
    RegisterColored<PlusPiece>(registry);
    RegisterColored<BonusPiece>(registry);
    RegisterColored<FillPowerPiece>(registry);
    RegisterColored<MorphPiece>(registry);
    registry.RegisterField("MorphPiece", "defaultMatchColor", [](engine::Component& target, const engine::AssetValue& value) {
        auto* piece = dynamic_cast<MorphPiece*>(&target);
        return piece && SetMatchFlag(piece->defaultMatchColor, value);
    });
    RegisterPiece<RainbowPiece>(registry);
    RegisterPiece<powers::BeehivePiece>(registry);
    RegisterPiece<powers::BossCheckpointPiece>(registry);
    RegisterPiece<CloudPiece>(registry);
    RegisterPiece<DeathPiece>(registry);
    RegisterPiece<FrozenPiece>(registry);
    RegisterPiece<MetalPiece>(registry);
    RegisterPiece<BumperPiece>(registry);
    registry.RegisterField("BumperPiece", "spriteNames", [](engine::Component& target, const engine::AssetValue& value) {
        auto* piece = dynamic_cast<BumperPiece*>(&target);
        const auto* list = value.AsArray();
        if (!piece || !list) return false;
        std::vector<std::string> names;
        for (const engine::AssetValue& item : *list) {
            const std::string* text = item.AsString();
            if (!text) return false;
            names.push_back(*text);
        }
        piece->spriteNames = std::move(names);
        return true;
    });
    RegisterPiece<SpikePiece>(registry);
    RegisterPiece<ChainPiece>(registry);
    RegisterPiece<LockPiece>(registry);
    RegisterPiece<InkPiece>(registry);
    RegisterPiece<SquidPiece>(registry);
    RegisterPiece<PropellerPiece>(registry);
    RegisterPiece<FirePiece>(registry);
    RegisterPiece<PowerPieceVertical>(registry);
    RegisterPiece<PowerPieceHorizontal>(registry);
    RegisterPiece<PowerPieceTriple>(registry);
    RegisterPiece<ComboPowerPiece>(registry);
    registry.Register<ZSorter>("ZSorter");
    registry.RegisterField<ZSorter>("ZSorter", "layer", &ZSorter::layer);
}

const Piece* ResolvePieceTemplate(const std::string& prefabPath) {
    engine::GameObject* root = engine::LoadTemplateAsset(prefabPath);
    return root ? root->GetComponent<Piece>() : nullptr;
}

}  // namespace board
