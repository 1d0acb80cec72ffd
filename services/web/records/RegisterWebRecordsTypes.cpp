// The registration function of the web_records library.
#include "services/web/records/RegisterWebRecordsTypes.h"

#include <memory>
#include <mutex>

#include "core/reflection/Registry.h"
#include "runtime/json/DateTimeEncoder.h"
#include "runtime/json/JsonSerializer.h"
#include "services/web/records/AccountRecords.h"
#include "services/web/records/CloudUser.h"
#include "services/web/records/GenericTournamentRecords.h"
#include "services/web/records/LeaderboardRecords.h"
#include "services/web/records/LiveOpsRecords.h"
#include "services/web/records/ProfileRecords.h"
#include "services/web/records/TournamentRecords.h"
#include "services/web/records/UserSettingsDTO.h"

namespace VantrelModules::VantrelCloud::Api {

namespace {
// Dates travel as invariant-culture text. The serializer keeps its custom encoders across
// resets, so one registration per process serves every registry.
void RegisterDateEncoder() {
    static std::once_flag once;
    std::call_once(once, [] {
        JsonSerializer::RegisterCustomEncoder<runtime::util::DateTime>(
            std::make_shared<JSON::DateTimeEncoder<runtime::util::DateTime>>());
    });
}
}  // namespace

void RegisterWebRecordsTypes(core::reflection::Registry& registry) {
    RegisterDateEncoder();
    registry.Interface<ICloudDto>();
    UserSettingsDTO::Describe(registry);
    CloudUser::Describe(registry);
    DescribeAccountRecords(registry);
    DescribeLiveOpsRecords(registry);
    DescribeProfileRecords(registry);
    DescribeTournamentRecords(registry);
    DescribeGenericTournamentRecords(registry);
    DescribeLeaderboardRecords(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
