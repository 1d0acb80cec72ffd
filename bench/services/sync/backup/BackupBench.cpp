// One backup's work on the main thread for about 200 kB of settings: the settings text written from
// the two tables, its gzip and the signature, and the form built. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/FastestRun.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"
#include "services/sync/backup/CompressedBackupService.h"
#include "tests/services/web/request/RequestFakes.h"

namespace {

namespace JSON = VantrelModules::JSON;
using namespace VantrelModules::UserSettingsBackup;

// The benchmark wires a CompressedBackupService to the real compressor, form factory, signature
// generator and response handler, with fakes for the system information and install id. Each pass
// encodes the settings document and hands the text to Backup, and the request ends in a client
// that drops it. The reporter then sets the fastest time against the goal, and a time over twice
// the goal, 20 ms, makes the program exit with status 3.
constexpr double kGoalMilliseconds = 10.0;

// Keeps nothing: only the client side's work is timed.
class DiscardingClient : public Vantrel::WebClient::IWebClient {
public:
    // Reads the form's binary part without a check, so each request sent here must carry one. The
    // response callback is dropped uncalled, so no response handling enters the time.
    void Send(Vantrel::WebClient::HttpRequest request, Vantrel::WebClient::ResponseCallback) override {
        benchmark::DoNotOptimize(request.Form->Binary->Bytes.data());
    }
};

// About 200 kB once written: 5,000 levels of stars and points, plus a public table.
void Tables(JSON::HashtablePtr& privateSettings, JSON::HashtablePtr& publicSettings) {
    auto levels = JSON::Hashtable::Make();
    for (int i = 0; i < 5000; ++i) {
        auto level = JSON::Hashtable::Make();
        // Stars cycle through 0 to 3 and points grow by 37 a level, from 1000 to 185963 for level
        // 4999, so the entries differ while the text stays the same from run to run.
        level->set("stars", JSON::JsonValue(i % 4));
        level->set("points", JSON::JsonValue(1000 + i * 37));
        levels->set("0_" + std::to_string(i), JSON::JsonValue(level));
    }
    auto progression = JSON::Hashtable::Make();
    progression->set("levels", JSON::JsonValue(levels));
    progression->set("map", JSON::JsonValue(4999));
    privateSettings = JSON::Hashtable::Make({{"_settingsVersion", JSON::JsonValue(3)}, {"le", JSON::JsonValue(progression)}});
    publicSettings = JSON::Hashtable::Make({{"_settingsVersion", JSON::JsonValue(3)}, {"commonPublic", JSON::JsonValue(JSON::Hashtable::Make())}});
}

void BM_SettingsTextGzipAndSignature(benchmark::State& state) {
    JSON::HashtablePtr privateSettings, publicSettings;
    // The tables are filled once, before the loop; a pass only wraps them in a new document.
    Tables(privateSettings, publicSettings);
    auto systemInfo = std::make_shared<webrequest_test::FakeSystemInfo>();
    auto installId = std::make_shared<webrequest_test::MemoryInstallId>();
    installId->id = "inst-1";
    auto compressor = std::make_shared<GzipStringCompressor>();
    // The form factory and the signature generator get the same name, compressor, system
    // information and install id, so the form and its signature describe the same sender.
    CompressedBackupService service(
        "https://backup.example/", compressor,
        std::make_shared<CompressedBackupWebFormFactory>("bubbles", compressor, systemInfo, installId),
        std::make_shared<HmacRequestSignatureGenerator>("bubbles", compressor, systemInfo, installId,
                                                        "01234567-89ab-cdef-0123-456789abcdef"),
        std::make_shared<BackupHttpResponseHandler>(), std::make_shared<DiscardingClient>());
    std::size_t textBytes = 0;
    for (auto _ : state) {
        auto document = JSON::Hashtable::Make();
        document->set("privateSettings", JSON::JsonValue(privateSettings));
        document->set("publicSettings", JSON::JsonValue(publicSettings));
        // Encoded inside the loop because writing the text is part of the work being measured.
        const std::string text = JSON::MiniJSON::jsonEncode(JSON::JsonValue(document));
        textBytes = text.size();
        service.Backup(text, [] {}, [](const std::exception&) {});
    }
    state.counters["textBytes"] = static_cast<double>(textBytes);
}
BENCHMARK(BM_SettingsTextGzipAndSignature)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    char heading[64];
    // The text is formed from the constant, so the heading and the limit passed to the reporter
    // cannot drift apart. The reporter keeps its own string copy of the buffer.
    std::snprintf(heading, sizeof heading, "Goal: under %.1f ms on the main thread", kGoalMilliseconds);
    bench::SingleGoalReporter reporter(heading, kGoalMilliseconds);
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
