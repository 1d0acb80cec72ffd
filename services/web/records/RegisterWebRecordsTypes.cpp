// The registration function of the web_records library.
#include "services/web/records/RegisterWebRecordsTypes.h"

#include <memory>
#include <mutex>

#include "core/reflection/Registry.h"
#include "runtime/json/DateTimeEncoder.h"
#include "runtime/json/Encoders.h"
#include "runtime/json/JsonSerializer.h"
#include "services/web/records/AccountRecords.h"
#include "services/web/records/CloudUser.h"
#include "services/web/records/GenericTournamentRecords.h"
#include "services/web/records/LeaderboardRecords.h"
#include "services/web/records/LiveOpsRecords.h"
#include "services/web/records/ProfileRecords.h"
#include "services/web/records/RecordTypes.h"
#include "services/web/records/TeamHelpRecords.h"
#include "services/web/records/TeamRecords.h"
#include "services/web/records/TournamentRecords.h"
#include "services/web/records/UserSettingsDTO.h"
#include "services/web/records/UserSupportRecords.h"

namespace VantrelModules::VantrelCloud::Api {

namespace {
// The serializer has no decimal conversion of its own: any number reads as a double, anything
// else as 0.
class DecimalEncoder : public JSON::Encoder<Decimal> {
public:
    JSON::JsonValue EncodeTyped(const Decimal& data) const override { return JSON::JsonValue(data.value); }
    Decimal DecodeTyped(const JSON::JsonValue& data) const override { return Decimal{data.tryDouble().value_or(0)}; }
};

// Dates travel as invariant-culture text, decimals as above. The serializer keeps its custom encoders across
// resets, so one registration per process serves every registry.
void RegisterEncoders() {
    static std::once_flag once;
    std::call_once(once, [] {
        JsonSerializer::RegisterCustomEncoder<runtime::util::DateTime>(
            std::make_shared<JSON::DateTimeEncoder<runtime::util::DateTime>>());
        JsonSerializer::RegisterCustomEncoder<Decimal>(std::make_shared<DecimalEncoder>());
    });
}
}  // namespace

void RegisterWebRecordsTypes(core::reflection::Registry& registry) {
    RegisterEncoders();
    registry.Interface<ICloudDto>();
    UserSettingsDTO::Describe(registry);
    CloudUser::Describe(registry);
    DescribeAccountRecords(registry);
    DescribeLiveOpsRecords(registry);
    DescribeProfileRecords(registry);
    DescribeTournamentRecords(registry);
    DescribeGenericTournamentRecords(registry);
    DescribeLeaderboardRecords(registry);
    DescribeTeamHelpRecords(registry);
    DescribeTeamRecords(registry);
    DescribeUserSupportRecords(registry);
}

}  // namespace VantrelModules::VantrelCloud::Api
