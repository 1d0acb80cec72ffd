// The state a loopback peer keeps between runs: one JSON table in one file of its state folder,
// so that two processes of a test (two "devices") see the same service.
#pragma once

#include <string>
#include <vector>

#include "runtime/json/JsonValue.h"

namespace peers {

// The table stored in `folder`/`name`; null when there is none or it does not read as a table, in
// which case the peer starts fresh. A damaged file is set aside as ReadStateFileOrSetAside sets it
// aside, so that the next write does not replace what it held, and its line waits for
// TakeStateFileReports.
VantrelModules::JSON::HashtablePtr ReadStateFile(const std::string& folder, const std::string& name);

// The lines on the state files ReadStateFile could not use since the last call, each told once.
std::vector<std::string> TakeStateFileReports();

// As ReadStateFile, but a file that is there and does not read as a table is not left to be written
// over: it is set aside beside itself ("<name>.corrupt", then "<name>.corrupt-2", ...) and `report`
// tells it in one line ("<name> was damaged (...); kept as ...; starting without it"). Nothing is
// reported for a missing file. A file that is there and cannot be read (no permission) is not
// damage: it stays, `report` says so and `writable` turns false, so that nothing writes over it.
VantrelModules::JSON::HashtablePtr ReadStateFileOrSetAside(const std::string& folder, const std::string& name, std::string& report,
                                                           bool& writable);

// Writes `state` to `folder`/`name` through a temporary file that is synced before it is renamed
// into place, and syncs the folder after, so that neither a reader nor a power loss ever sees half
// a table; a write that fails leaves the last file as it was and returns false.
bool WriteStateFile(const std::string& folder, const std::string& name, const VantrelModules::JSON::HashtablePtr& state);

// As WriteStateFile, but only the text is made here: the peers' writer thread writes it, so a
// request that changes a peer's state waits on no disk sync. Texts saved for the same file while
// it waits are written once, the latest. Reads of a file wait until what was saved to it is
// written, so the next peer over the folder sees the state as saved.
void SaveStateFile(const std::string& folder, const std::string& name, const VantrelModules::JSON::HashtablePtr& state);

struct StateFileFailure {
    std::string file;
    std::string reason;
};
// Waits until every text saved so far is written and synced; the files whose latest write failed
// since the last flush, with why (each told once).
std::vector<StateFileFailure> FlushStateFiles();
// Waits as FlushStateFiles does, leaving the failures for it to tell.
void AwaitStateFiles();
// Writes what was saved, as AwaitStateFiles, and ends the writer thread; the next save starts it
// again. For a process about to fork: a forked child has no writer, yet would believe it had one
// (its saves would never be written) and would inherit any lock the writer held.
void StopStateWriter();

// Writes `text` as WriteStateFile writes a table; false with `reason` on failure.
bool WriteStateText(const std::string& folder, const std::string& name, const std::string& text, std::string& reason);

}  // namespace peers
