// The manager repository: registration, exact look-up, publishing build results, setup pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/IManager.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"

namespace {

using namespace VantrelModules::Foundation;
using VantrelModules::Bootstrapping::BuildResultTable;
using core::reflection::BadValueCast;
using core::reflection::TypeOf;
using core::reflection::Value;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// Exercises the repository that hands out objects by type, from registration to the pass that
// tells managers they are constructed. Some calls are static and some go through an instance, yet
// they reach one shared table: constructing a ManagerRepository empties it, and the fixture resets
// it after each test. The later tests fill a BuildResultTable and publish from it with
// RegisterInRepository. Managers note being told in this list, which the fixture clears before
// each test.
std::vector<std::string> calls;

struct IAccount { virtual ~IAccount() = default; };
struct IShop : IManager {};
struct IWallet { virtual ~IWallet() = default; };
struct Account : IAccount {};
// A manager under an IManager-derived interface and its class.
struct Shop : IShop, IWallet {
    void ManagersConstructed() override { calls.push_back("shop"); }
};
// A manager known only by its class; it registers another while being told.
struct Lives : IManager {
    void ManagersConstructed() override {
        calls.push_back("lives");
        // Adds a key while SetupManagers is still running, so the pass has to cope with a table
        // that changes under it.
        ManagerRepository::Register(std::make_shared<Account>(), TypeOf<IAccount>());
    }
};

class ManagerRepositoryTest : public ::testing::Test {
protected:
    ManagerRepositoryTest() {
        auto& r = registry.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        r.Interface<IAccount>("Game.IAccount");
        r.Interface<IShop>("Game.IShop").Implements<IManager>();
        r.Interface<IWallet>("Game.IWallet");
        r.Class<Account>("Game.Account").Implements<IAccount>();
        // IManager is not named here but reached through IShop, and the Shop key still qualifies
        // for the setup pass.
        r.Class<Shop>("Game.Shop").Implements<IShop, IWallet>();
        r.Class<Lives>("Game.Lives").Implements<IManager>();
        // The list is a global and outlives the fixture, so entries of an earlier test have to go.
        calls.clear();
    }
    // A destructor body runs before the members are destroyed, so the table is reset while the
    // registry still exists.
    ~ManagerRepositoryTest() override { ManagerRepository::Reset(); }

    // Declared ahead of the repository, so it is constructed first and destroyed last.
    core::reflection::ScopedRegistry registry;
    ManagerRepository repository; // empties the run's table
};

TEST_F(ManagerRepositoryTest, LooksUpByExactType) {
    auto account = repository.Register(std::make_shared<Account>());
    EXPECT_EQ(ManagerRepository::Get<Account>(), account);
    EXPECT_TRUE(ManagerRepository::Has<Account>());
    // Registered only under its class, so its interface is not found.
    EXPECT_FALSE(ManagerRepository::Contains<IAccount>());
    // A missing key gives null here, where Get throws.
    EXPECT_EQ(ManagerRepository::TryGet<IAccount>(), nullptr);
    EXPECT_THAT([] { ManagerRepository::Get<IAccount>(); },
                ThrowsMessage<ManagerNotFound>("The given key 'Game.IAccount' was not present in the dictionary."));

    // A null is accepted when the key is given; without one it is refused, as the registration
    // failures below show.
    ManagerRepository::Register(std::shared_ptr<IWallet>(), TypeOf<IWallet>());
    EXPECT_EQ(ManagerRepository::Get<IWallet>(), nullptr); // a registered null stays null

    // Registration does not compare the object with its key: an Account goes in under IShop, and
    // the mismatch surfaces only at look-up.
    ManagerRepository::Register(Value::From(std::make_shared<Account>()), TypeOf<IShop>());
    EXPECT_THROW(ManagerRepository::Get<IShop>(), BadValueCast); // not an IShop
    EXPECT_THROW(ManagerRepository::TryGet<IShop>(), BadValueCast);
}

TEST_F(ManagerRepositoryTest, RegistrationFailures) {
    repository.Register(std::make_shared<Account>());
    EXPECT_THAT([] { ManagerRepository::Register(std::make_shared<Account>()); },
                ThrowsMessage<std::invalid_argument>("An item with the same key has already been added. Key: Game.Account"));
    EXPECT_THROW(ManagerRepository::Register(std::shared_ptr<Account>()), std::invalid_argument);
    ManagerRepository again; // a new repository starts empty
    // Has is static, so the answer comes from the shared table that the second constructor has
    // just emptied.
    EXPECT_FALSE(ManagerRepository::Has<Account>());
}

TEST_F(ManagerRepositoryTest, SetupTellsManagersOncePerQualifyingKey) {
    auto shop = std::make_shared<Shop>();
    repository.Register(shop, TypeOf<IWallet>()); // an unrelated interface does not qualify
    repository.Register(shop, TypeOf<IShop>());
    repository.Register(shop);
    repository.Register(std::make_shared<Lives>());
    repository.Register(std::make_shared<Account>());
    ManagerRepository::SetupManagers();
    // Keys count, not objects: the one shop sits under three keys and is told for IShop and for
    // Shop, in the order of registration. The Account is no manager and is passed over.
    EXPECT_THAT(calls, ElementsAre("shop", "shop", "lives"));
    EXPECT_TRUE(ManagerRepository::Has<IAccount>()); // registered during the pass
}

TEST_F(ManagerRepositoryTest, GetBuildResultNamesTheMissingType) {
    BuildResultTable results;
    auto account = std::make_shared<Account>();
    results.Add(TypeOf<IAccount>(), Value::From(account));
    EXPECT_EQ(GetBuildResult<IAccount>(results), account);
    // The key is the type given to Add, so Account is not found even though the stored object is
    // one.
    EXPECT_THAT([&] { GetBuildResult<Account>(results); },
                ThrowsMessage<std::runtime_error>("Could not find build result of type Game.Account"));
}

// Each successful call publishes one object under two keys: the account under IAccount and
// Account, the shop under IShop and Shop. IWallet selects the same shop again, and its class key,
// taken since the IShop call, refuses it.
TEST_F(ManagerRepositoryTest, RegisterInRepositoryPublishesUnderTheTypeAndTheClass) {
    BuildResultTable results;
    auto account = std::make_shared<Account>();
    auto shop = std::make_shared<Shop>();
    results.Add(TypeOf<IAccount>(), Value::From(account));
    results.Add(TypeOf<Shop>(), Value::From(shop));

    RegisterInRepository<IAccount>(results); // exact key
    RegisterInRepository<IShop>(results);    // the single result whose key implements it
    EXPECT_EQ(ManagerRepository::Get<IAccount>(), account);
    EXPECT_EQ(ManagerRepository::Get<Account>(), account);
    EXPECT_EQ(ManagerRepository::Get<IShop>(), shop);
    EXPECT_EQ(ManagerRepository::Get<Shop>(), shop);
    // A result implementing two published interfaces collides on its class key.
    EXPECT_THAT([&] { RegisterInRepository<IWallet>(results); },
                ThrowsMessage<std::invalid_argument>("An item with the same key has already been added. Key: Game.Shop"));
}

// Neither key can stand for IAccount, while both can stand for IManager, Shop by way of IShop.
// None and two are both errors, each with its own message.
TEST_F(ManagerRepositoryTest, RegisterInRepositoryNeedsExactlyOneCandidate) {
    BuildResultTable results;
    results.Add(TypeOf<Shop>(), Value::From(std::make_shared<Shop>()));
    results.Add(TypeOf<Lives>(), Value::From(std::make_shared<Lives>()));
    EXPECT_THAT([&] { RegisterInRepository<IAccount>(results); },
                ThrowsMessage<std::runtime_error>("Game.IAccount does not exist as a build result. Are you sure you are "
                                                  "building all the required composers?"));
    EXPECT_THAT([&] { RegisterInRepository<IManager>(results); },
                ThrowsMessage<std::runtime_error>("VantrelModules.Foundation.IManager has several build results. This "
                                                  "is not allowed. Figure out why more than one build results exists "
                                                  "for this type."));
}

} // namespace
