// The pre-game boosters' holder, the collector over it and its registration with the play flow.
#include "game/flow/start/PreGameBoosters.h"

#include "game/flow/level/PlayLevelImplementation.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

PreGameBoosters::PreGameBoosters(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> configGetter)
    : configGetter(std::move(configGetter)) {}

bool PreGameBoosters::ShouldUseSuperAimMonocular() {
    // The getter is asked again on each call, so no section is kept here. A null getter and a null
    // section both answer false.
    std::shared_ptr<BoosterConfig> config = configGetter ? configGetter->Get() : nullptr;
    return config && config->UseSuperAimMonocular;
}

void PreGameBoosters::SetPreGameBoosters(BoosterSelection selectedBoosters) {
    // Swapping null for a fresh list keeps the held pointer non-null for the readers that
    // dereference it.
    preGameSelectedBooster = selectedBoosters ? std::move(selectedBoosters) : std::make_shared<std::vector<BoosterInfo>>();
}

PreGameBoosterCollector::PreGameBoosterCollector(std::shared_ptr<IPreGameBoosters> preGameBoosters)
    : preGameBoosters(std::move(preGameBoosters)) {
    // The parameter shares the member's name and was emptied by the move above, so without this->
    // the test would see null and throw every time.
    if (!this->preGameBoosters) throw std::invalid_argument("PreGameBoosterCollector needs the pre-game boosters");
    this->preGameBoosters->CleanPreGameBoosters();
}

void RegisterPreGameBoosterCollector(ISelectedPregameBoosterCallbackRegister& callbackRegister,
                                     std::shared_ptr<IPreGameBoosterCollector> collector) {
    if (!collector) throw std::invalid_argument("RegisterPreGameBoosterCollector needs a collector");
    callbackRegister.RegisterSelectedPregameBoosterCallback([collector] {
        BoosterSelection selection = collector->GetSelectedBoosters();
        // The list is copied out at this point, so later changes to the shared selection do not
        // reach a caller that already has its result.
        return selection ? *selection : std::vector<BoosterInfo>{};
    });
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
