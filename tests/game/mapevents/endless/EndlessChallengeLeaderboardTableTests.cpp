// What the leaderboard view shows: the rows in rank order with the player's own raised and
// coloured, names and placeholders, leader icons, the not-connected form and the panel's size.
#include "tests/game/mapevents/endless/EndlessChallengeFakes.h"

#include "game/mapevents/endless/EndlessChallengeLeaderboard.h"
#include "runtime/util/random/RandomHelper.h"

namespace endless_test {
namespace {

using EC::EndlessChallengeLeaderboard;
using EC::Data::Entry;

// These tests put participants straight into the handler's persisted state, call the static
// UpdateTable and read the rows it returns, so no reply from the service is needed to fill the
// table.
class EndlessChallengeLeaderboardTableTest : public EndlessChallengeTest {
public:
    // Builds a fresh state, so whatever was kept before is replaced and the state's own Entry
    // stays default. The player can then be found only through an entry in the list that carries
    // their id.
    void Seed(std::vector<Entry> entries, std::vector<EC::Data::CloudUser> users = {}) {
        EC::Data::LocalPersistableState state;
        state.Entries = std::move(entries);
        state.Users = std::move(users);
        handler->PersistedState().SetLocalState(state);
    }
    // Handed out by position: row 0 gets gold and row 2 bronze, while the fourth place has no
    // sprite left to take.
    const std::vector<std::string> sprites{"gold", "silver", "bronze"};
};

TEST_F(EndlessChallengeLeaderboardTableTest, SixParticipantsShowInRankOrderWithThePlayerFourthRaisedAndColoured) {
    StartInstance();
    handler->TrySetHighestRow(20);
    // The entries arrive unsorted and two of them tie at 35. The player's entry has an empty user
    // id, so only the device id can mark it as their own.
    Seed({{"a", "d-a", {10}}, {"b", "d-b", {40}}, {"", kPlayerDevice, {20}}, {"c", "d-c", {35}}, {"e", "d-e", {5}}, {"f", "d-f", {35}}});
    const auto table = EndlessChallengeLeaderboard::UpdateTable(*handler, true, sprites, 4, std::nullopt);
    ASSERT_EQ(table.rows.size(), 6u);
    std::vector<int> rows;
    for (const auto& row : table.rows) rows.push_back(row.entry.Score.MaxRows);
    EXPECT_EQ(rows, (std::vector<int>{40, 35, 35, 20, 10, 5}));
    // Index 3 is position 4, because positions count from one and tied rows each take a place: 40
    // is first, the two 35s are second and third, and 20 is fourth.
    const auto& me = table.rows[3];
    EXPECT_TRUE(me.isMe);
    EXPECT_EQ(me.position, 4);
    EXPECT_EQ(me.localZ, -8.0f);
    EXPECT_EQ(me.firstName, "You");
    EXPECT_TRUE(me.nameInOwnColour);
    EXPECT_EQ(me.allTimeBestRow, std::optional<std::string>("Your best: 20"));
    EXPECT_EQ(me.bestRow, "20 rows");
    EXPECT_FALSE(me.leaderSprite) << "beyond the three leader sprites";
    EXPECT_EQ(table.rows[0].leaderSprite, std::optional<std::string>("gold"));
    EXPECT_EQ(table.rows[2].leaderSprite, std::optional<std::string>("bronze"));
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        if (i != 3) {
            EXPECT_FALSE(table.rows[i].isMe) << i;
            EXPECT_EQ(table.rows[i].localZ, 0.0f) << i;
            EXPECT_FALSE(table.rows[i].allTimeBestRow) << i;
        }
    EXPECT_FALSE(table.notConnectedShown);
    // The clamp lets the raw count run past the maximum. Six rows still size the panel for five.
    EXPECT_EQ(std::clamp(table.scoreEntries, 0, EndlessChallengeLeaderboard::MAX_SCORE_ENTRIES), 5) << "sized as for five rows";
}

TEST_F(EndlessChallengeLeaderboardTableTest, NamesTakeTheFirstWordOrAPlaceholderPickedByTheDeviceId) {
    StartInstance();
    // The scores fall from 9 to 6, so the rows keep the seeded order and each index below matches
    // its case. Only the first two participants have a user record; the other two must get a
    // placeholder.
    Seed({{"three", "d-3", {9}}, {"blank", "d-b", {8}}, {"none", "abc", {7}}, {"empty", "", {6}}},
         {{"three", std::nullopt, std::nullopt, "Anna Maria Long"}, {"blank", std::nullopt, std::nullopt, " Bob"}});
    const auto table = EndlessChallengeLeaderboard::UpdateTable(*handler, true, sprites, 4, std::nullopt);
    ASSERT_EQ(table.rows.size(), 4u);
    const auto& names = VantrelModules::Random::RandomHelper::NamePool();
    EXPECT_EQ(table.rows[0].firstName, "Anna");
    EXPECT_EQ(table.rows[0].portrait, EC::PortraitSource::Profile);
    EXPECT_EQ(table.rows[1].firstName, EndlessChallengeLeaderboard::GetRandomName("d-b")) << "a name that begins with a blank";
    // Slots 24 and 178 pin the mapping from device id to name. Reordering or resizing the pool, or
    // changing how an id picks its slot, changes the names that players see and fails here.
    EXPECT_EQ(table.rows[2].firstName, std::string(names[24])) << "abc picks slot 24";
    EXPECT_EQ(table.rows[2].portrait, EC::PortraitSource::Placeholder);
    EXPECT_EQ(table.rows[3].firstName, std::string(names[178])) << "no device id picks slot 178";
    // Another device showing the same participant picks the same placeholder.
    EXPECT_EQ(EndlessChallengeLeaderboard::GetRandomPortraitIndex("abc", 4), table.rows[2].placeholderPortrait);
    // With no user record, the account name is used only when the first argument marks the own
    // row. Any other participant gets an empty string, never the player's name.
    EXPECT_EQ(EndlessChallengeLeaderboard::GetFirstName(true, nullptr, std::string("Kim Lee")), "Kim") << "the own row falls back on the account";
    EXPECT_EQ(EndlessChallengeLeaderboard::GetFirstName(false, nullptr, std::string("Kim Lee")), "");
}

TEST_F(EndlessChallengeLeaderboardTableTest, WithoutTheServiceOnlyTheOwnRowShowsWithTheNote) {
    StartInstance();
    handler->TrySetHighestRow(6);
    // Only a rival is seeded, so the own row's 6 must come from the handler's highest row, and the
    // rival's 40 must be left out.
    Seed({{"b", "d-b", {40}}});
    const auto table = EndlessChallengeLeaderboard::UpdateTable(*handler, false, sprites, 4, std::nullopt);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_TRUE(table.rows[0].isMe);
    EXPECT_EQ(table.rows[0].bestRow, "6 rows");
    EXPECT_TRUE(table.notConnectedShown);
    EXPECT_EQ(table.scoreEntries, EndlessChallengeLeaderboard::DEFAULT_SCORE_ENTRIES);
}

TEST(EndlessChallengeLeaderboardSize, ThePanelFollowsTheRowsUpToFiveAndTheFrameStaysUnderNineTenths) {
    // The frame grows by 100 per entry up to five: one entry gives 0.6 * 100 = 60, five give 460,
    // and nine give the same 460. In each case the list growth is the frame height less 430, so 60
    // gives -370 and 460 gives 30.
    struct Case {
        int entries;
        float growth, frame;
    } cases[] = {
        // h 100, view 1000 (m 900), frame 300: d = (k - 0.4) * 100, g = d - 130.
        {1, -370.0f, 60.0f},
        {3, -170.0f, 260.0f},
        {5, 30.0f, 460.0f},
        {9, 30.0f, 460.0f},
    };
    for (const Case& c : cases) {
        const auto size = EndlessChallengeLeaderboard::HandleViewSize(c.entries, 100.0f, 1000.0f, 300.0f);
        EXPECT_NEAR(size.listHeightGrowth, c.growth, 1e-3f) << c.entries;
        // The offset is half the growth with the sign turned: a growth of 30 gives -15, and -370
        // gives 185.
        EXPECT_NEAR(size.listYOffset, -0.5f * c.growth, 1e-3f) << c.entries;
        EXPECT_NEAR(size.frameHeight, c.frame, 1e-3f) << c.entries;
    }
    // Only the frame argument differs from the five-row case above. With 300 the result is 460;
    // with 850 it reaches the limit of 0.9 * 1000 = 900.
    EXPECT_NEAR(EndlessChallengeLeaderboard::HandleViewSize(5, 100.0f, 1000.0f, 850.0f).frameHeight, 900.0f, 1e-3f) << "clamped to 0.9 of the view";
}

}  // namespace
}  // namespace endless_test
