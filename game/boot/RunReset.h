// Ends a run's process-wide state, so that one process can start the game again (tests, benchmarks).
#pragma once

namespace Fablewick {

// The manager repository, the boot's statics and services, the flow queue, the access point, the
// single instances made during composition and registration, the localisation runtime, the
// stored-preference store's run and the application's bundle cache. Call it between runs, with no
// engine stepping.
void ResetGameForNewRun();

}  // namespace Fablewick
