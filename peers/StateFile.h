// The state a loopback peer keeps between runs: one JSON table in one file of its state folder,
// so that two processes of a test (two "devices") see the same service.
#pragma once

#include <string>

#include "runtime/json/JsonValue.h"

namespace peers {

// The table stored in `folder`/`name`; null when there is none or it does not read as a table,
// in which case the peer starts fresh and the next write replaces the file.
VantrelModules::JSON::HashtablePtr ReadStateFile(const std::string& folder, const std::string& name);

// Writes `state` to `folder`/`name` through a temporary file, so that a reader never sees half a
// table; a write that fails leaves the last file as it was and returns false.
bool WriteStateFile(const std::string& folder, const std::string& name, const VantrelModules::JSON::HashtablePtr& state);

}  // namespace peers
