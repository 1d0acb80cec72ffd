// Appends numbered records through the real event store under the folder given as the first
// argument, printing each number once its add has returned; the kill test stops it with SIGKILL.
// With "accepting" as the second argument, a collector that answers at once takes the pool after
// every third record: "a N" is printed once it has taken the records up to N, and "t" once the
// store has let them go.
#include "runtime/prefs/FileSystem.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/upload/EventsStore.h"
#include "services/analytics/upload/EventsUploader.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <persistent data folder> [accepting]\n", argv[0]);
        return 2;
    }
    namespace RT = VantrelModules::RuntimeTools;
    namespace A = VantrelModules::Analytics;
    const std::string root = argv[1];
    const bool accepting = argc > 2 && std::string(argv[2]) == "accepting";
    auto fileSystem = std::make_shared<RT::FileSystem>([root] { return RT::FileSystem::EngineFolders{root, root}; });
    A::EventsStore store(fileSystem, std::make_shared<RT::VantrelDateTime>(), A::EventsUploader::DirectoryOf("production"));
    const std::string padding(240, 'x');
    // Bounded, so that a test that fails to kill it does not leave it running.
    for (int n = 0; n < 200000; ++n) {
        store.AddEvent("{\"eventName\":\"kill\",\"n\":" + std::to_string(n) + ",\"pad\":\"" + padding + "\"}");
        std::printf("%d\n", n);
        std::fflush(stdout);
        if (accepting && n % 3 == 2) {
            std::printf("a %d\n", n);
            std::fflush(stdout);
            store.RemoveAcceptedPool(store.LockNextReadableEventsPool());
            std::printf("t\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
