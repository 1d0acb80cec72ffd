// The rows of manager registration in the order the boot runs them, and for each row it cannot
// run yet, the module it waits for. A test holds the rows against the registry and the repository.
#pragma once

#include <vector>

namespace Fablewick {

struct RegistrationRow {
    int step = 1;               // 1: the frame of the composition; 2: one frame later
    const char* item = "";      // the row's number in its step; the first step's interfaces carry their name
    const char* what = "";
    const char* registeredAs = nullptr;  // full names, comma-separated, of the keys it adds to the repository
    const char* waitsFor = nullptr;      // null when the boot runs the row; else the module and its subsystem
    const char* needs = nullptr;         // simple names, comma-separated, of what that module is to offer
};

const std::vector<RegistrationRow>& RegistrationRows();

}  // namespace Fablewick
