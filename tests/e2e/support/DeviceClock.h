// The device clock a play folder keeps between runs, moved on as if the player had been away.
#pragma once

#include <filesystem>
#include <fstream>

namespace e2e {

// The player comes back `days` later: the device clock the play folder keeps moves on, and with it
// the clock of the run's own service. False when the folder keeps no clock.
inline bool ComeBackDaysLater(const std::filesystem::path& play, int days) {
    const std::filesystem::path file = play / "device-clock.txt";
    std::ifstream in(file);
    long long ticks = 0;
    if (!(in >> ticks)) return false;
    in.close();
    std::ofstream(file, std::ios::trunc) << ticks + days * 86400LL * 10'000'000LL;
    return true;
}

}  // namespace e2e
