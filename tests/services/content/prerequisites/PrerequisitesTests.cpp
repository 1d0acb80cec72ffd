// The prerequisites walk over a resolver whose answers the test sets: what is resolved and when,
// the combined progress, the providers' unique list, and the lookup errors.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/fibers/Fiber.h"
#include "services/content/prerequisites/PrerequisitesSystem.h"

namespace {

namespace P = VantrelModules::Prerequisites;

// Resolvers are registered and looked up by class, so these two empty subclasses exist just to be
// different types. Both take the base class constructor and its identifier: a FilePrerequisite "x"
// and a PortraitPrerequisite "x" are two different prerequisites.
class FilePrerequisite final : public P::Prerequisite {
public:
    using Prerequisite::Prerequisite;
};
class PortraitPrerequisite final : public P::Prerequisite {
public:
    using Prerequisite::Prerequisite;
};

// Resolves an identifier after `frames` yields, reporting 0.5 halfway, unless it is told to fail.
class ScriptedResolver final : public P::IPrerequisiteResolver {
public:
    // The answer depends on the identifier alone. When one resolver serves both classes, a file
    // "x" and a portrait "x" share the same entry in `resolved`.
    bool IsResolved(const P::PrerequisitePtr& p) override { return resolved.contains(p->GetIdentifier()); }
    // Parameters are taken by value because the coroutine frame keeps them across the yields, when
    // the caller's own objects may be gone.
    Fibers::Coroutine Resolve(P::PrerequisitePtr p, P::ProgressCallback onProgress, Fibers::EnumeratorResult<bool> result) override {
        const std::string id = p->GetIdentifier();
        started.push_back(id);
        // The count is read once, when the resolver starts. A test can then change `frames` for
        // the next resolution without shortening one that is already waiting.
        const int wait = frames;
        // Reported before the first yield, so a single step of the walk is enough to see 0.5.
        onProgress(0.5f);
        for (int i = 0; i < wait; ++i) co_yield nullptr;
        // Reported before the failure check, so a failing identifier also reaches full progress
        // while `resolved` and the result stay untouched.
        onProgress(1.0f);
        if (!failing.contains(id)) {
            resolved.insert(id);
            result.Set(true);
        }
        // Failed identifiers are listed here too, which lets a test see that the walk got past
        // them.
        finished.push_back(id);
    }
    int frames = 2;
    std::set<std::string> resolved, failing;
    std::vector<std::string> started, finished;
};

class ListProvider final : public P::IPrerequisitesProvider {
public:
    explicit ListProvider(P::PrerequisiteList list) : list(std::move(list)) {}
    // Returns a copy of the list as it is at the call, so an item added after registration shows
    // up if the walk asks later.
    P::PrerequisiteList GetAllPrerequisites() override { return list; }
    P::PrerequisiteList list;
};

P::PrerequisitePtr File(const std::string& id) { return std::make_shared<FilePrerequisite>(id); }
P::PrerequisitePtr Portrait(const std::string& id) { return std::make_shared<PortraitPrerequisite>(id); }

class PrerequisitesTest : public ::testing::Test {
protected:
    // Portraits are left without a resolver here: a test either registers one itself or relies on
    // the lookup error.
    void SetUp() override { prerequisites->RegisterResolver<FilePrerequisite>(resolver); }

    static std::unique_ptr<Fibers::Fiber> Start(Fibers::Coroutine code) {
        return std::make_unique<Fibers::Fiber>(std::move(code), Fibers::FiberBucket::Manual);
    }
    // The cap of 1000 turns a walk that does not end into a failed expectation instead of a hang.
    // A fiber that has already ended gives 0.
    static int StepsToEnd(Fibers::Fiber& fiber) {
        int steps = 0;
        while (!fiber.IsTerminated() && steps < 1000) {
            fiber.Step();
            ++steps;
        }
        return steps;
    }

    // The fixture is built anew for each test, so registrations, marks and progress do not carry
    // over from one test to the next.
    std::shared_ptr<P::IPrerequisites> prerequisites = P::PrerequisitesSystemBuilder().BuildSystem()->prerequisites;
    std::shared_ptr<ScriptedResolver> resolver = std::make_shared<ScriptedResolver>();
};

TEST_F(PrerequisitesTest, AnEmptySequenceIsResolvedWithFullProgressAndItsWalkEndsAtOnce) {
    EXPECT_TRUE(prerequisites->ArePrerequisitesResolved({}));
    // With no items there is no average to take, so the empty list has to be defined as complete.
    EXPECT_EQ(prerequisites->GetProgressForPrerequisites({}), 1.0f);
    auto fiber = Start(prerequisites->ResolvePrerequisites({}));
    // One step runs the walk from start to end, as there is no resolver to wait for.
    EXPECT_EQ(StepsToEnd(*fiber), 1);
    EXPECT_TRUE(resolver->started.empty());
}

TEST_F(PrerequisitesTest, TheSamePrerequisiteTwiceInOneCallIsResolvedTwiceOneAfterTheOther) {
    auto fiber = Start(prerequisites->ResolvePrerequisites({File("a"), File("a")}));
    fiber->Step();
    // With `frames` at 2, the first step leaves the first "a" waiting at its first yield.
    EXPECT_EQ(resolver->started, (std::vector<std::string>{"a"})) << "the second waits for the first";
    StepsToEnd(*fiber);
    // The second "a" goes to the resolver although the first has already put it into `resolved`. A
    // caller that wants no repeats must remove them from its list.
    EXPECT_EQ(resolver->started, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(resolver->finished, (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(prerequisites->ArePrerequisitesResolved({File("a")}));
}

TEST_F(PrerequisitesTest, AWalkLeavesOutWhatAnotherIsResolvingAndMayEndFirst) {
    resolver->frames = 10;
    auto first = Start(prerequisites->ResolvePrerequisites({File("slow")}));
    first->Step();
    auto second = Start(prerequisites->ResolvePrerequisites({File("slow"), File("quick")}));
    // The first walk took its count of 10 when it was stepped, so this affects just the
    // resolutions that start from here on.
    resolver->frames = 0;
    StepsToEnd(*second);
    EXPECT_FALSE(first->IsTerminated()) << "the later walk ended before the earlier one";
    // "slow" appears once: the second walk skipped it and did not wait for it.
    EXPECT_EQ(resolver->started, (std::vector<std::string>{"slow", "quick"}));
    // The end of a walk is therefore no proof that its whole list is resolved. Ask
    // ArePrerequisitesResolved for that.
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved({File("slow")}));
    StepsToEnd(*first);
    EXPECT_TRUE(prerequisites->ArePrerequisitesResolved({File("slow"), File("quick")}));

    // Once the first walk ended its mark is gone: a failed prerequisite can be walked again.
    resolver->resolved.clear();
    auto again = Start(prerequisites->ResolvePrerequisites({File("slow")}));
    StepsToEnd(*again);
    // Had the walk still skipped "slow", the last entry would be "quick".
    EXPECT_EQ(resolver->started.back(), "slow");
}

TEST_F(PrerequisitesTest, ProvidersYieldEachIdentifierOncePerClass) {
    prerequisites->RegisterResolver<PortraitPrerequisite>(resolver);
    auto provider = std::make_shared<ListProvider>(P::PrerequisiteList{File("x"), Portrait("x"), File("y")});
    prerequisites->RegisterProvider(provider);
    // This File("x") repeats the first provider's and is dropped, while Portrait("z") joins the
    // other portrait. The files x, y, late come first, then the portraits x, z.
    prerequisites->RegisterProvider(std::make_shared<ListProvider>(P::PrerequisiteList{File("x"), Portrait("z")}));
    provider->list.push_back(File("late"));  // asked when the walk starts, not when it is made
    resolver->frames = 0;
    auto fiber = Start(prerequisites->ResolveAllProviders());
    StepsToEnd(*fiber);
    // Grouped by class in order of first appearance, first occurrence of each identifier kept.
    EXPECT_EQ(resolver->started, (std::vector<std::string>{"x", "y", "late", "x", "z"}));
}

TEST_F(PrerequisitesTest, CombinedProgressWeighsEachPrerequisiteEqually) {
    resolver->resolved.insert("done");
    // One resolved item and two that were not started give (1 + 0 + 0) / 3.
    EXPECT_NEAR(prerequisites->GetProgressForPrerequisites({File("done"), File("half"), File("never")}), 1.0f / 3, 1e-5);

    // Large enough to keep the resolver waiting at its halfway report while the progress is read.
    resolver->frames = 1000;
    auto fiber = Start(prerequisites->ResolvePrerequisites({File("half")}));
    fiber->Step();  // reported 0.5 and waits
    // Now the sum is (1 + 0.5 + 0) / 3 = 0.5, written as the earlier third plus half of another.
    EXPECT_NEAR(prerequisites->GetProgressForPrerequisites({File("done"), File("half"), File("never")}), 1.0f / 3 + 1.0f / 6, 1e-5);
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved({File("done"), File("half")}));
}

TEST_F(PrerequisitesTest, AFailedResolverThatReportedOneCountsOneButStaysUnresolved) {
    resolver->failing.insert("broken");
    auto fiber = Start(prerequisites->ResolvePrerequisites({File("broken"), File("fine")}));
    StepsToEnd(*fiber);
    EXPECT_EQ(resolver->finished, (std::vector<std::string>{"broken", "fine"})) << "the walk goes on after a failure";
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved({File("broken")}));
    // Progress is the last value reported, not a sign of success, so a full bar can stand beside
    // an unresolved item.
    EXPECT_EQ(prerequisites->GetProgressForPrerequisites({File("broken")}), 1.0f);
    // The failed item counts 1 and the one that was not walked counts 0: (1 + 0) / 2.
    EXPECT_EQ(prerequisites->GetProgressForPrerequisites({File("broken"), File("unseen")}), 0.5f);
}

TEST_F(PrerequisitesTest, LookupsCompareTheExactClassAndRegistrationsStayUnique) {
    try {
        prerequisites->ArePrerequisitesResolved({Portrait("p")});
        FAIL() << "no resolver for the class";
    } catch (const std::runtime_error& error) {
        // The text names the role whose lookup failed. The resolved query looks for an
        // IResolvedState, and the repository test below gets the same sentence with IResolver.
        EXPECT_STREQ(error.what(), "No IResolvedState has been registered for prerequisite type PortraitPrerequisite");
    }
    // A base class registered does not serve its derived classes.
    prerequisites->RegisterResolver<P::Prerequisite>(resolver);
    EXPECT_THROW(prerequisites->GetProgressForPrerequisites({Portrait("p")}), std::runtime_error);

    // A second resolver raises at the resolved-state registry; the first keeps both roles.
    auto other = std::make_shared<ScriptedResolver>();
    // The second resolver would call "a" resolved, so the false expected below shows that the
    // first one is still being asked.
    other->resolved.insert("a");
    EXPECT_THROW(prerequisites->RegisterResolver<FilePrerequisite>(other), std::invalid_argument);
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved({File("a")}));
    resolver->frames = 0;
    auto fiber = Start(prerequisites->ResolvePrerequisites({File("a")}));
    StepsToEnd(*fiber);
    // The walk reached the first resolver as well, so the refused registration replaced neither
    // the state query nor the resolving.
    EXPECT_EQ(resolver->started, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(other->started.empty());
}

TEST(PrerequisiteRepository, AMissingResolverNamesItsRole) {
    // The string given to the repository is the role name it puts in its error message.
    P::Repository<P::IResolver> repository("IResolver");
    const FilePrerequisite file("f");
    try {
        repository.Get(file);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No IResolver has been registered for prerequisite type FilePrerequisite");
    }
}

}  // namespace
