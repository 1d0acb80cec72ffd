// The configuration section "ExperienceConfig": the levels at which the board speeds up, and the freebie order.
#pragma once

namespace game {

struct ExperienceConfig {
    virtual ~ExperienceConfig() = default;
    int MediumSpeedAtLevel = 15;
    int HighSpeedAtLevel = 100;
    bool FixedFirstFreebies = false;
};

}  // namespace game
