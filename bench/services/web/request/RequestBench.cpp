// A settings-patch request of about 200 kB: building its body, writing its text and signing its
// headers (goal: each under 2 ms on the main thread); and decoding a 200 kB answer, the work a
// response's worker does (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/support/FastestRun.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/request/envelope/BodyParts.h"
#include "services/web/request/envelope/CloudRequestConfiguration.h"
#include "services/web/request/envelope/RequestBuilder.h"
#include "services/web/request/envelope/RequestSignature.h"
#include "services/web/request/response/CloudResponse.h"
#include "tests/services/web/request/RequestFakes.h"

namespace {

namespace JSON = VantrelModules::JSON;
using namespace VantrelModules::VantrelCloud::RequestManagement;
using namespace webrequest_test;
using VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository;

// Goals in milliseconds, keyed by benchmark function name. Three benchmarks time the steps of one
// request, body, text and headers, on a shared fixture, each preparing the earlier steps' results
// before its loop; the fourth decodes an answer text and needs no fixture. After the runs
// GoalReporter looks each name up here, so renaming a benchmark means renaming its entry too.
const std::map<std::string, double> kGoals = {{"BM_GetRequestBody", 2.0},
                                              {"BM_GetPostData", 2.0},
                                              {"BM_GetHeaders", 2.0},
                                              {"BM_DecodeAnswer", 5.0}};

// {"set": {"le.levels.N": {"stars":3,"points":N}, ...}, "unset": [...] } of about 200 kB.
JSON::JsonValue SettingsPatch() {
    auto set = JSON::Hashtable::Make();
    // The keys are all different, so i runs from 0 to 4199 and the points from 1000 to 5199.
    for (int i = 0; set->size() < 4200; ++i) {
        set->set("le.levels.L" + std::to_string(i), JSON::Hashtable::Make({{"stars", 3}, {"points", 1000 + i}}));
    }
    auto unset = JSON::ArrayList::Make();
    for (int i = 0; i < 200; ++i) unset->push_back("le.old.L" + std::to_string(i));
    return JSON::Hashtable::Make({{"version", 12}, {"set", set}, {"unset", unset}});
}

// Members are initialised in the order they are declared, and later ones use earlier ones: the
// configuration takes systemInfo, and the builder takes the configuration, state and repository.
// Moving the builder above them would hand it members that are not yet constructed.
struct Fixture {
    std::shared_ptr<FakeSystemInfo> systemInfo = std::make_shared<FakeSystemInfo>();
    std::shared_ptr<MemoryPersistedState> state = std::make_shared<MemoryPersistedState>();
    std::shared_ptr<AuthenticationProviderRepository> repository = std::make_shared<AuthenticationProviderRepository>();
    std::shared_ptr<CloudRequestConfiguration> configuration =
        std::make_shared<CloudRequestConfiguration>(systemInfo, "https://cloud.example", kSharedSecret);
    RequestBuilder builder{std::make_shared<RequestMetaDataDecoratorRegistry>(),
                           std::make_shared<RequestSignature>(
                               std::make_shared<SharedSecretGenerator>(configuration, state, repository),
                               std::make_shared<HmacHashGenerator>()),
                           std::make_shared<RequestBodyPartFactory>(configuration, state, std::make_shared<ScriptedRandom>(),
                                                                    std::make_shared<FixedBuildProperties>(),
                                                                    std::make_shared<SignatureHasher>(systemInfo),
                                                                    std::make_shared<MemoryInstallId>()),
                           std::make_shared<ContextDecorator>()};
    JSON::JsonValue patch = SettingsPatch();
    Fixture() {
        // The builder's parts were given these same repository and state objects, so filling them
        // after the builder is constructed still reaches it. BM_GetHeaders signs in Device mode,
        // which is why a provider for that mode is registered.
        repository->Register(std::make_shared<FixedProvider>(AuthenticationMode::Device, "abcdef12"));
        state->value = "n0nce";
    }
};

// Built on the first call and kept until the program ends. The benchmarks call it before their
// loops, so neither the wiring nor the patch is timed, and they must leave the shared fixture as
// they found it.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_GetRequestBody(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.builder.GetRequestBody(f.patch, "/users/v4/settings/patch"));
}
BENCHMARK(BM_GetRequestBody)->Unit(benchmark::kMillisecond);

void BM_GetPostData(benchmark::State& state) {
    Fixture& f = Shared();
    auto body = f.builder.GetRequestBody(f.patch, "/users/v4/settings/patch");
    // One extra call outside the loop records the size of the text without adding to the time.
    state.counters["bytes"] = static_cast<double>(f.builder.GetPostData(body).size());
    for (auto _ : state) benchmark::DoNotOptimize(f.builder.GetPostData(body));
}
BENCHMARK(BM_GetPostData)->Unit(benchmark::kMillisecond);

void BM_GetHeaders(benchmark::State& state) {
    Fixture& f = Shared();
    // The headers are made for a finished body, built here once with the same path that the loop
    // passes.
    auto body = f.builder.GetRequestBody(f.patch, "/users/v4/settings/patch");
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.builder.GetHeaders(AuthenticationMode::Device, "/users/v4/settings/patch", body));
    }
}
BENCHMARK(BM_GetHeaders)->Unit(benchmark::kMillisecond);

void BM_DecodeAnswer(benchmark::State& state) {
    // The copy gives the answer a top-level table of its own for the added fields, and it outlives
    // the temporary patch.
    auto answer = SettingsPatch().asHashtable()->ShallowCopy();
    answer->set("returnCode", 0);
    answer->set("time", 1700000000);
    answer->set("nonce", JSON::Hashtable::Make({{"session", "s"}, {"value", "v"}}));
    const std::string text = JSON::MiniJSON::jsonEncode(JSON::JsonValue(answer));
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        // A pass covers both steps, from text to table and from table to result, as well as
        // freeing the decoded table.
        detail::DecodedBody decoded = detail::DecodeBody(text);
        benchmark::DoNotOptimize(CloudResultDecoder<JSON::HashtablePtr>::Decode(decoded.table));
    }
}
BENCHMARK(BM_DecodeAnswer)->Unit(benchmark::kMillisecond);

class GoalReporter : public bench::FastestTimesReporter {
public:
    // The number of figures worse than twice their goal.
    int PrintGoals() const {
        std::printf("\nGoals (build, write, sign on the main thread; decode on the worker)\n");
        int regressions = 0;
        for (const auto& [name, ms] : Fastest()) {
            // A benchmark without an entry gets goal 0, which the test below keeps from ever
            // counting as a regression.
            const double goal = kGoals.count(name) ? kGoals.at(name) : 0.0;
            // With a goal of 2 ms, 1.9 is ok, 3.0 is over the goal but tolerated, and 4.1 is a
            // regression; exactly 4.0 is not yet one.
            const bool regressed = goal > 0.0 && ms > 2.0 * goal;
            regressions += regressed ? 1 : 0;
            std::printf("  %-24s %7.3f ms  goal %.1f ms  %s\n", name.c_str(), ms, goal,
                        ms <= goal ? "ok" : regressed ? "REGRESSION" : "OVER GOAL");
        }
        return regressions;
    }
};

}  // namespace

int main(int argc, char** argv) {
    GoalReporter reporter;
    // PrintGoals returns a count, so RunAndPrintGoals turns any regression into exit status 3.
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
