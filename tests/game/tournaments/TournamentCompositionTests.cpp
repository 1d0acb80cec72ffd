// The joinable reminder on a fixed clock two hours east of UTC, and the tournament map's level
// database found late and handed the cloud.
#include "game/tournaments/TournamentComposition.h"

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "tests/game/notifications/NotificationsTestSupport.h"
#include "tests/game/tournaments/TournamentStubs.h"

#include <gtest/gtest.h>

namespace tournament_composition_test {

using namespace notifications_test;
namespace T = VantrelModules::Tournament;

class JoinableReminderTest : public NotificationsTest {
protected:
    // Declared before ui, whose initialiser uses it; members are initialised in declaration order,
    // so swapping the two would pass on a pointer not yet built.
    std::shared_ptr<RecordingScheduler> scheduler = std::make_shared<RecordingScheduler>();
    Fablewick::Tournament::TournamentUI ui{std::make_shared<Fablewick::Notifications::LocalNotificationScheduler>(scheduler)};
};

TEST_F(JoinableReminderTest, TheReminderFiresAt17OnTheFirstDayAtOrAfterTheTimeAndReplacesTheEarlierOne) {
    // 17:00 local is 15:00 UTC on this clock. At 17:30 that hour has passed, so the reminder moves
    // to the next day, while 16:59 still gets the same day's.
    const struct {
        const char* what;
        DateTime when;  // local
        DateTime expectedUtc;
    } cases[] = {
        {"17:30 fires the next day", Local(2026, 3, 2, 17, 30), Utc(2026, 3, 3, 15)},
        {"09:00 fires the same day", Local(2026, 3, 2, 9), Utc(2026, 3, 2, 15)},
        {"16:59 fires the same day", Local(2026, 3, 2, 16, 59), Utc(2026, 3, 2, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the scheduled list is emptied. The calls list keeps growing across the cases, which
        // is what lets the count after the loop reach 3.
        scheduler->scheduled.clear();
        ui.ScheduleNotificationWhenTournamentIsJoinable(c.when);
        ASSERT_EQ(scheduler->scheduled.size(), 1u);
        EXPECT_EQ(scheduler->scheduled[0].Id, "tournamentJoinable");
        EXPECT_EQ(scheduler->scheduled[0].UtcWhen, c.expectedUtc);
        EXPECT_EQ(scheduler->scheduled[0].Body, "[Mr. Noodles' Pindle Eating Constest is open!]");
    }
    // Every schedule drops the earlier reminder of the same id first.
    EXPECT_EQ(std::count(scheduler->calls.begin(), scheduler->calls.end(), "cancel tournamentJoinable"), 3);
    // The cancel has to come before the schedule; in the other order, with the same id, it would
    // remove the reminder just set.
    EXPECT_EQ(scheduler->calls.back(), "schedule tournamentJoinable");
}

// The tournament map's database once its bundle has come.
class LateDatabase final : public levels::ILevelDatabaseCollection {
public:
    // Null until the test fills it, which plays the part of a bundle that has not arrived.
    std::shared_ptr<T::TournamentLevelDatabase> tournament;
    std::vector<std::string> listeners;
    void RegisterLevelDatabaseListener(const std::string& map) override { listeners.push_back(map); }
    void UpdateLevelDatabasesIfAvailable() override {}
    std::shared_ptr<levels::LevelDatabase> GetLevelDatabase(const levels::MapIdentifier& map) override {
        return map.ToString() == "Tournament" ? tournament : nullptr;
    }
};

TEST(TournamentLevelDatabaseGetterTest, NoDatabaseAtStartUpReadsAsNoMapAndTheDatabaseGetsTheCloudWhenItComes) {
    auto collection = std::make_shared<LateDatabase>();
    auto cloud = std::make_shared<tournament_stubs::StubCloud>();
    cloud->myScores[0] = 770;
    // The same getter serves the whole test, so it must not remember its first empty answer.
    T::TournamentLevelDatabaseGetter getter(collection, cloud);
    EXPECT_EQ(getter.Get(), nullptr) << "no tournament map yet";

    collection->tournament = std::make_shared<T::TournamentLevelDatabase>();
    ASSERT_EQ(getter.Get(), collection->tournament);
    // The test itself does not connect this database to the cloud, so reading 770 shows that the
    // getter did it on the way out.
    EXPECT_EQ(collection->tournament->GetScoreForDot(0), 770) << "the arrived database reads the cloud";

    // A newer copy of the bundle replaces the database: it is handed the cloud too.
    collection->tournament = std::make_shared<T::TournamentLevelDatabase>();
    // This second database starts without a cloud as well; a getter that connected only the first
    // one it met would fail the score check below.
    ASSERT_EQ(getter.Get(), collection->tournament);
    EXPECT_EQ(collection->tournament->GetScoreForDot(0), 770);
}

}  // namespace tournament_composition_test
