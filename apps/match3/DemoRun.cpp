/*
 * Sets up one game from a data folder, loads a level into it and plays swaps on it. Load checks
 * the name, reads the JSON and passes the level to Start, which builds the simulation; both report
 * a failure as text. PlayFirstSwap and StateRecord need a Load or Start that returned an empty
 * text first. The constructor clears shared serializer state before it registers components, and
 * the destructor clears it again once the simulation has gone.
 */
#include "apps/match3/DemoRun.h"

#include <fstream>
#include <sstream>

#include "core/ecs/serialization/EntityJson.h"
#include "core/ecs/serialization/EntitySerializer.h"
#include "core/ecs/serialization/EntityType.h"
#include "core/ecs/templates/EntityTemplateDatabase.h"
#include "game/match3/logic/RegisterMatch3Components.h"
#include "game/match3/visuals/RenderComponents.h"

namespace apps::match3 {

using namespace Match3::Logic;

const char* ResultName(DemoSimulation::SimulationResult result) {
    switch (result) {
    case DemoSimulation::SimulationResult::Running: return "Running";
    case DemoSimulation::SimulationResult::GoalComplete: return "GoalComplete";
    case DemoSimulation::SimulationResult::NoPossibleMatches: return "NoPossibleMatches";
    }
    return "?";
}

namespace {

// Letters, digits, '-' and '_' only: a name never reaches outside the levels folder.
bool IsLevelName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // isalnum is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    }
    return true;
}

} // namespace

DemoRun::DemoRun(std::string dataDir) : dataDir_(std::move(dataDir)) {
    // Caches keyed by the registries of an earlier run are dropped with them.
    ECS::EntitySerializer::Reset();
    ECS::EntityType::ResetScratch();
    ECS::ResetEntityJson();
    RegisterMatch3Components(components_.Get());
    // After the logic's classes, whose ids stay as they were.
    Match3::Visuals::RegisterMatch3VisualComponents(components_.Get());
}

DemoRun::~DemoRun() {
    // The simulation goes first, while the registries and the serializer state are still there;
    // the registries are members and outlive this body.
    if (simulation_) simulation_->Destroy();
    simulation_.reset();
    ECS::EntityType::ResetScratch();
    ECS::ResetEntityJson();
    ECS::EntitySerializer::Reset();
}

std::string DemoRun::Load(const std::string& levelName, std::optional<std::int32_t> seed) {
    if (!IsLevelName(levelName)) return "no level named \"" + levelName.substr(0, 40) + "\" (the shipped ones: small, large)";
    const std::string path = dataDir_ + "/Match3/Levels/" + levelName + ".json";
    std::ifstream file(path);
    if (!file) return "no level named \"" + levelName + "\" (the shipped ones: small, large)";
    std::stringstream text;
    text << file.rdbuf();
    std::shared_ptr<Level> level;
    try {
        level = Level::FromJson(text.str());
    } catch (const std::exception& error) {
        return "level \"" + levelName + "\" does not read: " + error.what();
    }
    // A seed of 0 counts as given, since only an absent one falls back to the level's.
    if (std::string error = Start(*level, seed.value_or(level->Seed)); !error.empty()) {
        return "level \"" + levelName + "\" does not load: " + error;
    }
    return {};
}

std::string DemoRun::Start(const Level& level, std::int32_t seed) {
    try {
        auto database = ECS::EntityTemplateDatabase::Load(dataDir_ + "/Match3/Demo/EntityTemplateDatabase.json");
        simulation_ = std::make_unique<DemoSimulation>(std::make_shared<LevelSimulationEvents>());
        simulation_->Initialize(database);
        // The hook runs inside the try, so an exception from it also ends as an error text with no
        // simulation kept.
        if (beforeLoad_) beforeLoad_(*simulation_);
        simulation_->LoadLevel(level, level.difficulty, seed, 0);
    } catch (const std::exception& error) {
        simulation_.reset();
        return error.what();
    }
    return {};
}

std::optional<PlayedMove> DemoRun::PlayFirstSwap() {
    const auto swap = simulation_->FindFirstSwap();
    if (!swap) return std::nullopt;
    // Simulate takes only the hit location, so the direction has to be stored before the call.
    simulation_->SetSwapDirection(swap->direction);
    PlayedMove played;
    played.swap = *swap;
    played.outcome = simulation_->Simulate(swap->at, nullptr);
    // Read after Simulate, because the systems add to these counts while the board settles.
    played.counts = simulation_->LastMove();
    played.movesLeft = simulation_->MovesLeft();
    return played;
}

ByteArray DemoRun::StateRecord() {
    ByteArray record;
    for (const auto& entity : simulation_->GetState()) {
        record.insert(record.end(), entity.Id.begin(), entity.Id.end());
        record.push_back('\n');
        record.insert(record.end(), entity.Data.begin(), entity.Data.end());
        record.push_back('\n');
    }
    // The random state belongs in the record because two equal boards with different states would
    // get different pieces from the next spawn.
    ByteArray randomState;
    simulation_->Random().StoreState(randomState);
    record.insert(record.end(), randomState.begin(), randomState.end());
    return record;
}

} // namespace apps::match3
