// Worker jobs and web requests complete while frames are stepped; failures come back as errors.
#include "engine/scene/Engine.h"
#include "engine/storage/Resources.h"
#include "engine/web/PackageFiles.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Steps frames until the operation is done. The work happens on real threads, so the bound is
// wall time (generous, for slow machines); the loop only yields, it never sleeps.
bool StepUntilDone(Engine& engine, const AsyncOperation& op) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Asked before the first step, so an operation that is done already costs no frame.
    while (!op.isDone() && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::yield();
    }
    // Asked once more instead of reporting the deadline, so an operation that finishes in the last
    // step still counts as done.
    return op.isDone();
}

// An exception thrown on the worker is held by its job and comes out again, with its own type,
// when the main thread calls RethrowIfFaulted. The failed job still reads as done with full
// progress, so waiting on isDone() ends for both kinds and the caller has to ask for the fault.
TEST(Workers, JobCompletesAndFaultIsRaisedOnTheMainThread) {
    Engine engine;
    int result = 0;
    auto ok = engine.workers().Run([&result] { result = 42; });
    auto bad = engine.workers().Run([] { throw std::runtime_error("worker failed"); });
    ASSERT_TRUE(StepUntilDone(engine, *ok));
    ASSERT_TRUE(StepUntilDone(engine, *bad));
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(ok->faulted());
    EXPECT_NO_THROW(ok->RethrowIfFaulted());
    EXPECT_TRUE(bad->faulted());
    EXPECT_THROW(bad->RethrowIfFaulted(), std::runtime_error);
    EXPECT_EQ(bad->progress(), 1.0f);
}

// The first job keeps the pool's starting thread busy so that the second can still be queued when
// the pool is destroyed at the end of the block. The job handle is declared outside the block
// because it is read after the pool has gone.
TEST(Workers, StoppingPoolCancelsQueuedJobs) {
    std::shared_ptr<WorkerJob> queued;
    std::atomic<bool> release{false};
    {
        WorkerPool pool(1);
        pool.Run([&] {
            while (!release) std::this_thread::yield();
        });
        queued = pool.Run([] {});
        // The first job watches this flag and not the pool's stop token, so it has to be set
        // before the block ends, or the pool would be left with a job that does not return.
        release = true;
    }
    ASSERT_TRUE(queued->isDone());
    // Either it ran before the stop or it was cancelled; never left pending.
    if (queued->cancelled()) {
        // Cancelling counts as a fault too, so code that checks faulted() also notices a job that
        // did not run.
        EXPECT_TRUE(queued->faulted());
    }
}

TEST(Workers, LogLinesFromWorkersReachListenersOnTheMainThread) {
    Engine engine;
    // A default id stands for no thread, so as long as it is unchanged no listener has been
    // called.
    std::thread::id heardOn;
    const engine::Subscription hearing = engine.console().logMessageReceived().Subscribe(
        [&](const std::string&, const std::string&, LogType) {
            heardOn = std::this_thread::get_id();
        });
    auto job = engine.workers().Run([] { Debug::LogWarning("from a worker"); });
    // Once the pool is idle the line has been written, so the check below shows that it is held
    // back until a frame, not that it is still on its way.
    engine.workers().WaitIdle();
    EXPECT_EQ(heardOn, std::thread::id());
    engine.Step();
    EXPECT_EQ(heardOn, std::this_thread::get_id());
}

// A frame asks the console each time whether a fault came and delivers what other threads wrote;
// it must find every one, the first of a kind and each after, past a Clear and a trim as well.
TEST(Workers, TheConsoleCountsAndDeliversEveryWriteOfAWorkerWhateverCameBefore) {
    Engine engine;
    Console& console = engine.console();
    int heard = 0;
    // Waiting for the pool inside the helper means each line is in the console before the next
    // check, which makes the counts below exact. The text is passed on as a bare pointer, so it
    // has to outlive the job; the string literals used here do.
    const auto fromWorker = [&](LogType type, const char* text = "from a worker") {
        engine.workers().Run([type, text] { Debug::Write(type, text, "  at the worker\n"); });
        engine.workers().WaitIdle();
    };
    // One heard while the writes are delivered has a worker write again: that one comes next frame.
    const engine::Subscription hearing = console.logMessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType) {
        ++heard;
        // This runs while a frame delivers lines, and it waits for a worker that writes to the
        // same console. Delivery therefore cannot hold a lock that a write needs while it calls
        // listeners, or both sides would wait for each other.
        if (text == "relay") fromWorker(LogType::Log, "relayed");
    });
    EXPECT_EQ(console.count(LogType::Exception), 0u);
    engine.Step();
    EXPECT_EQ(heard, 0);
    fromWorker(LogType::Exception);
    // The count sees the line as soon as it is written; the listener hears of it in the next step.
    EXPECT_EQ(console.count(LogType::Exception), 1u);
    EXPECT_EQ(console.count(LogType::Warning), 0u);
    engine.Step();
    EXPECT_EQ(heard, 1);
    engine.Step();
    // A second frame with nothing new delivers nothing again.
    EXPECT_EQ(heard, 1);
    fromWorker(LogType::Exception);
    fromWorker(LogType::Warning);
    EXPECT_EQ(console.count(LogType::Exception), 2u);
    engine.Step();
    // One heard before, plus the exception and the warning written since.
    EXPECT_EQ(heard, 3);
    console.Clear();
    EXPECT_EQ(console.count(LogType::Exception), 0u);
    fromWorker(LogType::Exception);
    EXPECT_EQ(console.count(LogType::Exception), 1u);
    // Trimmed out by a later line, it is no longer counted.
    console.SetCapacity(1);
    // With room for one line, this log line pushes out the exception written just before it.
    fromWorker(LogType::Log);
    EXPECT_EQ(console.count(LogType::Exception), 0u);
    EXPECT_EQ(console.count(LogType::Log), 1u);
    engine.Step();
    // Clear and the trim change what is counted, not what is delivered: the exception written
    // after Clear and the log line that pushed it out are both heard, so 3 becomes 5.
    EXPECT_EQ(heard, 5);
    fromWorker(LogType::Log, "relay");
    engine.Step();
    // The relay line itself is the sixth. Its listener has caused "relayed" to be written by now,
    // but that line waits for the next frame and becomes the seventh.
    EXPECT_EQ(heard, 6);
    engine.Step();
    EXPECT_EQ(heard, 7);
    EXPECT_TRUE(console.Contains("relayed"));
}

// A wait that finds the pool idle returns at once; one that finds work, queued or already taken
// by the threads, waits for all of it and sees what each job wrote, round after round.
TEST(Workers, WaitingForThePoolWaitsForEveryJobOfEachRound) {
    struct Round {
        int jobs;
        bool running;  // the wait begins once every job of the round runs, none queued
    };
    // The rounds share one pool, so each also checks that the round before left nothing behind.
    // Empty rounds stand between full ones, six jobs on two starting threads leave some queued,
    // and the rounds marked as running have no more jobs than those two threads, so that all of
    // them can run at once.
    const Round rounds[] = {{0, false}, {1, true}, {0, false}, {6, false}, {2, true}, {3, false}};
    for (const bool except : {false, true}) {
        WorkerPool pool(2);
        for (const Round& round : rounds) {
            std::atomic<int> started{0};
            // Each job writes its own slot, so the slots need no lock, and the vector has its full
            // size before references into it are handed out. The slots and the counter end with
            // the round, which is one more reason the wait has to cover each job.
            std::vector<int> written(static_cast<std::size_t>(round.jobs), 0);
            for (int& slot : written)
                pool.Run([&slot, &started] {
                    ++started;
                    // Long enough that a wait which returns too early finds a slot still at 0.
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    slot = 1;
                });
            while (round.running && started < round.jobs) std::this_thread::yield();
            // With no job counted as blocked, this wait has to behave like WaitIdle.
            if (except) pool.WaitIdleExcept([] { return 0; });
            else pool.WaitIdle();
            EXPECT_EQ(written, std::vector<int>(static_cast<std::size_t>(round.jobs), 1))
                << (except ? "waiting except the blocked" : "waiting for idle") << ", a round of " << round.jobs;
        }
    }
}

TEST(Workers, BlockedJobsDoNotHoldUpTheJobsBehindThem) {
    std::mutex mutex;
    std::condition_variable_any released;
    bool open = false;
    std::atomic<int> running{0};
    // Holds its thread until the test opens the gate. The ten seconds are a bound, so that a pool
    // which fails to grow gives a failed check and not a hang.
    auto blocker = [&] {
        ++running;
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(10), [&] { return open; });
    };
    std::vector<std::shared_ptr<WorkerJob>> jobs;
    {
        // Starts with one thread and may grow to three, so two blocked jobs leave room for one
        // more thread.
        WorkerPool pool(1, 3);
        jobs.push_back(pool.Run(blocker));
        jobs.push_back(pool.Run(blocker));
        auto quick = pool.Run([] {});
        // The third thread takes the quick job while the first two block.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!quick->isDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        EXPECT_TRUE(quick->isDone());
        // The quick job is done, so this blocker can have the third thread, and the job queued
        // after it has none left.
        jobs.push_back(pool.Run(blocker));
        jobs.push_back(pool.Run([] {}));  // over the maximum: waits for a free thread
        EXPECT_EQ(pool.threadCount(), 3);
        {
            // Changed under the mutex the blockers wait with, so that none can check the old value
            // and then miss the notice.
            std::lock_guard lock(mutex);
            open = true;
        }
        released.notify_all();
        // Needed before the block ends: stopping a pool may cancel what is queued, and a cancelled
        // job would read as faulted in the check below.
        pool.WaitIdle();
    }
    for (auto& job : jobs) EXPECT_TRUE(job->isDone() && !job->faulted());
    // The three blockers; the two quick jobs do not count themselves.
    EXPECT_EQ(running, 3);
}

// The frame loop waits for in-process answers only: a job the caller counts as blocked on a remote
// service does not hold the wait, the quick jobs queued beside it do.
TEST(Workers, WaitingExceptBlockedJobsReturnsWhileTheyBlockAndAfterTheOthers) {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::atomic<int> blocked{0};
    std::atomic<int> quickDone{0};
    WorkerPool pool(1, 4);
    auto remote = pool.Run([&] {
        // The job counts itself as blocked for just as long as it waits. Until this line has run,
        // the wait below sees a count of 0 and has to treat the job like the others.
        ++blocked;
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return open; });
        --blocked;
    });
    std::vector<std::shared_ptr<WorkerJob>> quick;
    for (int i = 0; i < 3; ++i) quick.push_back(pool.Run([&quickDone] { ++quickDone; }));
    // The count is passed as a function because it changes during the wait. Of the four jobs, one
    // is left when the three quick ones have ended; with one counted as blocked, nothing else
    // holds the wait.
    pool.WaitIdleExcept([&blocked] { return blocked.load(); });
    EXPECT_EQ(quickDone, 3);
    // Shows that the wait came back with the remote job still held, not because it had ended.
    EXPECT_FALSE(remote->isDone());
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    pool.WaitIdle();
    EXPECT_TRUE(remote->isDone());
}

// The pool counts its threads' CPU as each job ends, so the game's own threads can be told from
// others; a job that only waits adds next to nothing.
TEST(Workers, ThePoolCountsItsThreadsCpuTimeByTheTimeAJobReadsAsDone) {
    WorkerPool pool(1);
    EXPECT_EQ(pool.cpuSeconds(), 0.0);
    auto busy = pool.Run([] {
        timespec start{}, now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        // The loop measures this thread's own CPU time, so time in which the system runs something
        // else does not count. It ends after 20 million nanoseconds, or 20 ms, the least the pool
        // must report below.
        do ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        while ((now.tv_sec - start.tv_sec) * 1'000'000'000L + (now.tv_nsec - start.tv_nsec) < 20'000'000L);
    });
    while (!busy->isDone()) std::this_thread::yield();
    // Read right after isDone() turns true, without waiting for the pool, so a job's time has to
    // be added before the job is marked as done.
    const double afterBusy = pool.cpuSeconds();
    EXPECT_GE(afterBusy, 0.020);
    auto idle = pool.Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
    pool.WaitIdle();
    // The job slept for 30 ms. A pool that counted elapsed time would add at least that much and
    // miss the bound of 15 ms.
    EXPECT_LT(pool.cpuSeconds() - afterBusy, 0.015);
}

TEST(Workers, StoppingThePoolSignalsRunningJobsFirst) {
    // Both flags stand outside the block because the job still writes the second one while the
    // pool is being destroyed.
    std::atomic<bool> started{false};
    std::atomic<bool> stoppedByPool{false};
    {
        WorkerPool pool(1);
        auto token = pool.stopToken();
        pool.Run([&started, &stoppedByPool, token] {
            started = true;
            std::mutex mutex;
            std::condition_variable_any never;
            std::unique_lock lock(mutex);
            // The predicate stays false, so the wait ends on a stop request or after ten seconds.
            // A pool that waited for its jobs before signalling them would let the time run out,
            // and the token would then not report a stop.
            never.wait_for(lock, token, std::chrono::seconds(10), [] { return false; });
            stoppedByPool = token.stop_requested();
        });
        while (!started) std::this_thread::yield();  // running, not queued, when the pool stops
    }
    EXPECT_TRUE(stoppedByPool);
}

TEST(Web, ARequestQueuedWhenItsPoolStopsIsFinished) {
    // This transport would answer with status 200, so the error checked at the end shows that the
    // queued request did not get an answer from it.
    auto transport = std::make_shared<MemoryTransport>([](const HttpRequest&) { return HttpResponse{200, {}, "", ""}; });
    std::shared_ptr<WebRequest> queued;
    {
        WorkerPool pool(1);
        std::atomic<bool> started{false};
        // Holds the pool's thread until the pool itself asks for the stop, which keeps the request
        // behind it in the queue. The token is copied into the job. The started flag is used once,
        // before the spin below ends, so the job is finished with it by the time it goes out of
        // scope ahead of the pool.
        pool.Run([&started, token = pool.stopToken()] {
            started = true;
            std::mutex mutex;
            std::condition_variable_any never;
            std::unique_lock lock(mutex);
            never.wait_for(lock, token, std::chrono::seconds(10), [] { return false; });
        });
        while (!started) std::this_thread::yield();
        // Transport and pool are handed over directly, so no engine is needed here.
        queued = WebRequest::Get("http://peer/behind-a-busy-worker")->SendWebRequest(transport, pool);
    }
    ASSERT_TRUE(queued->isDone());
    EXPECT_TRUE(queued->isNetworkError());
    EXPECT_EQ(queued->error(), "Request aborted: the engine is shutting down");
}

TEST(Web, MemoryTransportAnswersAndClassifiesErrors) {
    Engine engine;
    // Status 0 with a text in the last field stands for a peer that could not be reached; any
    // other status is an answer from the peer, even when it is an error.
    auto transport = std::make_shared<MemoryTransport>([](const HttpRequest& r) -> HttpResponse {
        if (r.url.ends_with("/ok")) return {200, {{"X-Echo", r.body}}, "fine", ""};
        if (r.url.ends_with("/missing")) return {404, {}, "nope", ""};
        return {0, {}, "", "Could not resolve host"};
    });
    engine.SetHttpTransport(transport);
    struct Case {
        const char* path;
        WebRequest::Result result;
        long status;
        bool networkError;
        const char* error;
    };
    // A 404 is a protocol error whose text is made from the status, and it is no network error.
    // With status 0 the transport's own text is passed on unchanged.
    const Case cases[] = {
        {"/ok", WebRequest::Result::Success, 200, false, ""},
        {"/missing", WebRequest::Result::ProtocolError, 404, false, "HTTP/1.1 404"},
        {"/down", WebRequest::Result::ConnectionError, 0, true, "Could not resolve host"},
    };
    for (const auto& c : cases) {
        auto request = WebRequest::Post(std::string("https://peer.example") + c.path, "{\"a\":1}")->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(engine, *request)) << c.path;
        EXPECT_EQ(request->result(), c.result) << c.path;
        EXPECT_EQ(request->responseCode(), c.status) << c.path;
        EXPECT_EQ(request->isNetworkError(), c.networkError) << c.path;
        EXPECT_EQ(request->error(), c.error) << c.path;
    }
    auto sent = transport->requests();
    // Each request is finished before the next is sent, so the record is in the order of the cases
    // and the first entry is the one to "/ok".
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].method, "POST");
    // The test set no header; Post adds the JSON content type itself.
    EXPECT_EQ(sent[0].headers, (HeaderList{{"Content-Type", "application/json"}}));
    EXPECT_EQ(sent[0].body, "{\"a\":1}");
}

// A header set again under a name that differs only in the case of its letters replaces the
// value and keeps the first spelling; any other difference, a byte outside the letters that
// differs by the case bit alone included, makes a header of its own.
TEST(Web, AHeaderSetAgainInAnotherCaseReplacesTheFirst) {
    Engine engine;
    auto transport = std::make_shared<MemoryTransport>([](const HttpRequest&) -> HttpResponse { return {200, {}, "", ""}; });
    engine.SetHttpTransport(transport);
    struct Case {
        std::string first;
        std::string second;
        bool replaced;
    };
    // The two sides of "@" and "`" (0x40, 0x60), "[" and "{" (0x5B, 0x7B), "1" and \x11 (0x31,
    // 0x11) and \xC4 and \xE4 are each 0x20 apart, just as "A" and "a" are. Folding case by that
    // bit alone would merge them, so a comparison has to check for ASCII letters first. The last
    // two rows need the lengths compared as well, in both directions.
    const Case cases[] = {
        {"x-vantrel-analytics-signature", "X-Vantrel-Analytics-Signature", true},
        {"Content-Type", "content-type", true},
        {"x-a", "x-a", true},
        {"x-zz", "x-ZZ", true},
        {"x-@", "x-`", false},
        {"x-[", "x-{", false},
        {"x-1", "x-\x11", false},
        {"x-\xC4", "x-\xE4", false},
        {"x-version-name", "x-version-code", false},
        {"x-a", "x-ab", false},
        {"x-ab", "x-a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " then " + c.second);
        auto request = WebRequest::Get("https://peer.example/headers");
        request->SetRequestHeader(c.first, "1");
        request->SetRequestHeader(c.second, "2");
        request->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(engine, *request));
        // On a replacement the name comes from the first call and the value from the second, in a
        // single entry.
        const HeaderList expected = c.replaced ? HeaderList{{c.first, "2"}} : HeaderList{{c.first, "1"}, {c.second, "2"}};
        // The cases share one transport, so the latest recorded request is the one that belongs to
        // this case.
        EXPECT_EQ(transport->requests().back().headers, expected);
    }
}

TEST(Web, DisposeAbandonsARequestInFlight) {
    Engine engine;
    // Declared after the engine, so destroyed before it, although the handler below reads it on a
    // worker. The wait near the end of the test makes sure the handler has finished by then.
    std::atomic<bool> release{false};
    engine.SetHttpTransport(std::make_shared<MemoryTransport>([&](const HttpRequest&) -> HttpResponse {
        while (!release) std::this_thread::yield();
        return {200, {}, "late", ""};
    }));
    auto request = WebRequest::Get("http://peer/slow")->SendWebRequest();
    request->Dispose();
    // Dispose settles the request at once, without a frame being stepped.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "Request aborted");
    release = true;
    // Lets the late answer arrive before the text is checked, so the test shows that an answer
    // after Dispose is dropped and not merely that it has not come yet.
    engine.webWorkers().WaitIdle();
    EXPECT_EQ(request->text(), "");
}

// As the peers' servers: the transport keeps its connections, so answer at once and let an idle
// one close soon, or stopping waits for it.
void AsThePeersServe(httplib::Server& server) {
    // Sends small answers straight away instead of holding them back to be joined with later data.
    server.set_tcp_nodelay(true);
    server.set_keep_alive_timeout(0);
}

// A real HTTP server on the loopback address, with a route that echoes the body and one request
// header, one that sends 300000 bytes and one that fails with 500. The routes are registered
// before the serving thread starts, and the handlers keep no state between requests.
class LoopbackPeer {
public:
    LoopbackPeer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Vantrel-Install-Id", "install-1");
            res.set_content("echo:" + req.body + ":" + req.get_header_value("x-cloud-signature"), "text/plain");
        });
        server_.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(300000, 'f'), "video/mp4"); });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"returnCode\":-1}", "application/json");
        });
        AsThePeersServe(server_);
        // Binding first fixes the port before the thread starts, so url() is right as soon as the
        // constructor returns. Waiting until the server runs also means that a request sent right
        // afterwards finds it serving.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackPeer() {
        // Stopping makes the listening call return so that the thread can be joined; destroying a
        // thread that was not joined would end the process.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST(Web, LoopbackRequestCompletesWhileFramesAreStepped) {
    LoopbackPeer peer;
    Engine engine;
    auto request = WebRequest::Post(peer.url("/echo"), "{\"nonceValue\":\"n\"}");
    request->SetRequestHeader("x-cloud-signature", "abc123");
    request->SetTimeout(5);
    request->SendWebRequest();
    // A loopback answer can come back before the first frame, so nothing is asserted about isDone() here.
    ASSERT_TRUE(StepUntilDone(engine, *request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    // The peer puts the body and the signature header into its answer, so one comparison covers
    // both on their way out.
    EXPECT_EQ(request->text(), "echo:{\"nonceValue\":\"n\"}:abc123");
    // Asked for in lower case although the peer set it with capitals: response headers are found
    // whatever their case.
    EXPECT_EQ(request->GetResponseHeader("x-vantrel-install-id"), "install-1");
    EXPECT_GT(Time::frameCount(), 0);

    auto failing = WebRequest::Get(peer.url("/fail"))->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(engine, *failing));
    EXPECT_EQ(failing->responseCode(), 500);
    // An answer with status 500 did arrive, so it is an HTTP error and not a network error, and
    // its body can still be read.
    EXPECT_TRUE(failing->isHttpError());
    EXPECT_FALSE(failing->isNetworkError());
    EXPECT_EQ(failing->text(), "{\"returnCode\":-1}");
}

// A download to a file keeps no body in memory; an error answer or an over-limit body leaves no
// file behind. Over loopback and over the in-memory transport.
TEST(Web, ADownloadGoesToItsFileAndAFailedOneLeavesNone) {
    LoopbackPeer peer;
    const std::string path = (std::filesystem::temp_directory_path() / ("web-download-" + std::to_string(::getpid()))).string();
    for (const bool overLoopback : {true, false}) {
        SCOPED_TRACE(overLoopback ? "loopback" : "memory");
        Engine engine;
        if (!overLoopback) {
            // The handler looks at the end of the address and nothing else, so the loopback peer's
            // addresses serve for both transports. It returns the whole body whatever the limit,
            // which leaves the limit and the file to the code around it.
            engine.SetHttpTransport(std::make_shared<MemoryTransport>([](const HttpRequest& r) -> HttpResponse {
                if (r.url.ends_with("/file")) return {200, {}, std::string(300000, 'f'), ""};
                return {500, {}, "{\"returnCode\":-1}", ""};
            }));
        }
        const struct {
            const char* route;
            std::size_t limit;
            // The last case asks for 300000 bytes with room for 1000, so it fails on size although
            // the server answers with success.
            bool kept;
        } cases[] = {{"/file", kDefaultMaxResponseBytes, true}, {"/fail", kDefaultMaxResponseBytes, false}, {"/file", 1000, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.route) + " limit " + std::to_string(c.limit));
            // All cases share one path. Without this, a file left by the case before would look
            // like one this request had kept.
            std::filesystem::remove(path);
            auto request = WebRequest::Get(peer.url(c.route));
            request->SetDownloadFile(path);
            request->SetMaxResponseBytes(c.limit);
            request->SetTimeout(5);
            request->SendWebRequest();
            ASSERT_TRUE(StepUntilDone(engine, *request));
            EXPECT_EQ(std::filesystem::exists(path), c.kept);
            if (c.kept) {
                EXPECT_EQ(request->text(), "") << "nothing held in memory";
                EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
                EXPECT_EQ(request->downloadedBytes(), 300000u);
                EXPECT_EQ(std::filesystem::file_size(path), 300000u);
            } else {
                EXPECT_NE(request->result(), WebRequest::Result::Success);
                // A failed download reports no bytes, even if part of the body had come in before
                // it was given up.
                EXPECT_EQ(request->downloadedBytes(), 0u);
            }
        }
    }
    std::filesystem::remove(path);
}

TEST(Web, RefusedConnectionReportsAnErrorNotACrash) {
    // Take a free port, then close it, so nothing listens there.
    int port = 0;
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in address{};
        // The port stays 0, which asks the system to pick a free one; getsockname then tells which
        // it was. The socket is bound but does not listen.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::close(fd);
    }
    Engine engine;
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    // A bound in case the system does not refuse the connection at once.
    request->SetTimeout(2);
    request->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(engine, *request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->error().empty());
    // No answer came, so the status stays 0 and the error text is what describes the failure.
    EXPECT_EQ(request->responseCode(), 0);
}

// Names under the reserved example and invalid domains fail at once as unresolvable, without a
// lookup that waits on the network; names that merely contain them are looked up (the loopback
// names here resolve without a network, and nothing listens on port 9).
TEST(Web, ReservedNamesFailAtOnceAsUnresolvable) {
    struct Case {
        std::string url;
        std::string unresolved;  // the host named by the error; empty when the host resolves
    };
    // The host is what is left without scheme, user, port and path; it is compared in lower case,
    // and a final dot is kept in the error, so "EXAMPLE." is reported as "example.". The last
    // label decides: "example.com.invalid" is reserved, while "invalid.localhost" is an ordinary
    // name under localhost.
    const std::vector<Case> cases{{"https://analytics-eu.vantrel.example/count", "analytics-eu.vantrel.example"},
                                  {"http://EXAMPLE./x", "example."},
                                  {"https://user@cross-promotion.loopback.invalid:8443/ads?a=1", "cross-promotion.loopback.invalid"},
                                  {"http://example.com.invalid/", "example.com.invalid"},
                                  {"http://invalid.localhost:9/x", ""},
                                  {"http://example.localhost:9/x", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequest request;
        request.url = c.url;
        request.method = "GET";
        request.timeoutSeconds = 2;
        const std::atomic<bool> aborted = false;
        const HttpResponse response = CurlTransport().Send(request, aborted);
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.transportError.empty());
        // These hosts must fail later, when connecting, so the error may say anything except that
        // the name did not resolve.
        if (c.unresolved.empty()) EXPECT_EQ(response.transportError.find("resolve"), std::string::npos) << response.transportError;
        else EXPECT_EQ(response.transportError, "Could not resolve host: " + c.unresolved);
    }
}

// A server on plain sockets whose plan says, for each request of each connection, whether it is
// answered (and kept open), met by the connection's close before it is read (as a server's idle
// close can meet a request on its way), or given part of an answer before the close.
class ClosingPeer {
public:
    enum class Act { Answer, CloseUnread, PartAnswer };
    using Plan = std::function<Act(int connection, int request)>;

    // Binds to a free loopback port and starts the serving thread as the last step, when the port
    // and the listener it uses are set. A socket that cannot be opened, bound or listened on ends
    // the test with an exception.
    explicit ClosingPeer(Plan plan) : plan_(std::move(plan)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ClosingPeer() {
        // The order matters. The flag ends a wait for a request on an open connection, the
        // shutdown wakes a blocked accept, and the descriptor is closed after the join, so that
        // the thread cannot be using a number the system has given to something else.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/post"; }
    int connections() const { return connections_; }
    // The requests answered in full, in order: each body's first three letters and its size.
    std::vector<std::string> answered() const {
        std::lock_guard lock(mutex_);
        return answered_;
    }

private:
    // Serves one connection at a time. A new one waits in the listen queue until the current one
    // is closed by the plan or by the client, so the connection and request numbers given to the
    // plan follow a fixed order.
    void Serve() {
        for (int connection = 0;; ++connection) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            ++connections_;
            for (int request = 0; Arrives(fd); ++request) {
                // The plan is asked before anything is read, because closing unread needs the
                // request's bytes to be still waiting in the socket. A client that closes also
                // ends the wait above, so the plan can be asked once more for a request that does
                // not come; ReadRequest then returns nothing and the connection is closed.
                const Act act = plan_(connection, request);
                // Closed with the request unread: the client's end is reset.
                if (act == Act::CloseUnread) break;
                const std::optional<std::string> body = ReadRequest(fd);
                if (!body) break;
                if (act == Act::PartAnswer) {
                    // Promises ten bytes and sends two before the connection closes, so the client
                    // can tell that the answer is incomplete.
                    Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nok");
                    break;
                }
                // Counted before it goes: the client may look as soon as the answer is in.
                {
                    std::lock_guard lock(mutex_);
                    answered_.push_back(body->substr(0, 3) + " " + std::to_string(body->size()));
                }
                Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
            }
            ::close(fd);
        }
    }
    // Waits for a request's first bytes, or the client's close, or the peer's end.
    bool Arrives(int fd) const {
        pollfd ready{fd, POLLIN, 0};
        while (!stopping_) {
            // Waits at most 20 ms at a time so that the stop flag is noticed soon on a connection
            // the client keeps open and idle.
            const int n = ::poll(&ready, 1, 20);
            if (n > 0) return true;
            if (n < 0) return false;
        }
        return false;
    }
    // The request's head and its Content-Length body; nothing when the client closes first.
    static std::optional<std::string> ReadRequest(int fd) {
        std::string text;
        char buffer[4096];
        std::size_t bodyAt = std::string::npos;
        std::size_t length = 0;
        for (;;) {
            // Runs after each read until the blank line is found; the body starts four characters
            // later, past the two line breaks.
            if (bodyAt == std::string::npos && (bodyAt = text.find("\r\n\r\n")) != std::string::npos) {
                bodyAt += 4;
                const std::size_t field = text.find("Content-Length: ");
                // A match after the head belongs to the body and is ignored. The number starts 16
                // characters on, the length of "Content-Length: ". Without the header the length
                // stays 0 and the body is empty.
                if (field != std::string::npos && field < bodyAt) length = std::stoul(text.substr(field + 16));
            }
            // The body may come in many pieces, so this returns once all of it is here: a request
            // with 200003 bytes needs dozens of reads into a 4096-byte buffer.
            if (bodyAt != std::string::npos && text.size() >= bodyAt + length) return text.substr(bodyAt, length);
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return std::nullopt;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // The client may have gone already. The flag turns that into an error result, which is
    // dropped, where a plain send could raise SIGPIPE and end the test process.
    static void Send(int fd, const std::string& text) { (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    Plan plan_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    // Mutable, so that answered() can lock it although it is const.
    mutable std::mutex mutex_;
    std::vector<std::string> answered_;
    std::thread thread_;
};

// The transport keeps its connection between requests. When the server closes the kept one as
// the next request reaches it, unread, the request goes once more over a new connection; a
// request that fails on a new connection, or after part of an answer, is a failure and is not
// sent again.
TEST(Web, ARequestThatMeetsTheCloseOfAKeptConnectionGoesOnceMoreOverANewOne) {
    using Act = ClosingPeer::Act;
    struct Case {
        const char* name;
        int connection;
        int request;
        Act act;
        bool firstAnswered;
        bool secondAnswered;
        int connections;
        std::vector<std::string> answered;
    };
    // In the first row the second request meets the close on connection 0 and is answered on
    // connection 1, hence two connections and both bodies, "two" with its 200000 dots counting
    // 200003. In the second row nothing is repeated, so one connection and one answer remain. In
    // the last row the first request is lost and the second opens a connection of its own.
    const Case cases[] = {
        {"the kept connection closes as the second request arrives", 0, 1, Act::CloseUnread, true, true, 2, {"one 3", "two 200003"}},
        {"part of an answer on the kept connection", 0, 1, Act::PartAnswer, true, false, 1, {"one 3"}},
        {"a new connection closes as the first request arrives", 0, 0, Act::CloseUnread, false, true, 2, {"two 200003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called on the peer's thread. It refers to the case, which outlives the peer because the
        // peer is destroyed at the end of each round.
        ClosingPeer peer([&c](int connection, int request) {
            return connection == c.connection && request == c.request ? c.act : Act::Answer;
        });
        const auto post = [&](const std::string& body) {
            HttpRequest request;
            request.method = "POST";
            request.url = peer.url();
            request.body = body;
            request.timeoutSeconds = 10;
            std::atomic<bool> aborted{false};
            // A new transport object for each request still finds the kept connection, because the
            // connection belongs to the thread and both posts are sent from this one.
            return CurlTransport().Send(request, aborted);
        };
        const HttpResponse first = post("one");
        // Larger than one send: the close meets the request while its body is still going out.
        const HttpResponse second = post("two" + std::string(200000, '.'));
        // The body alone is not enough: the partial answer also starts with "ok", and the
        // transport error is what marks it as failed.
        EXPECT_EQ(first.body == "ok" && first.transportError.empty(), c.firstAnswered) << first.transportError;
        EXPECT_EQ(second.body == "ok" && second.transportError.empty(), c.secondAnswered) << second.transportError;
        EXPECT_EQ(peer.connections(), c.connections);
        EXPECT_EQ(peer.answered(), c.answered);
    }
}

// A peer that misbehaves on purpose: it stalls until the test lets it go, redirects in circles,
// answers 3xx without a Location and sends bodies of any size.
class MisbehavingPeer {
public:
    MisbehavingPeer() {
        // More handler threads than any test keeps stalled at once.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        // Each request is counted and announced under the lock before it waits, so AwaitStalled
        // can tell when it has arrived. The gate is not closed again after Release, so later
        // requests here are answered at once.
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++stalled_;
            arrived_.notify_all();
            released_.wait(lock, [this] { return open_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
        // Each step goes to the next lower number, so "/hops/3" takes three redirects, by way of 2
        // and 1, before 0 answers.
        server_.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.status = 302;
                res.set_header("Location", "/hops/" + std::to_string(left - 1));
            }
        });
        server_.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            ++loopHits;
            res.status = 302;
            res.set_header("Location", "/loop");
        });
        server_.Get("/bare-302", [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
        server_.Get("/not-modified", [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
        server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "ftp://127.0.0.1/file");
        });
        server_.Get("/absolute", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 301;
            res.set_header("Location", url("/hops/0"));
        });
        // The same target with three different statuses; the echo at "/method" then shows which
        // method, body and content type the client went on with.
        for (auto [path, status] : {std::pair{"/see-other", 303}, std::pair{"/found", 302}, std::pair{"/temporary", 307}}) {
            server_.Post(path, [status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_header("Location", "/method");
            });
        }
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + ":" + req.body + ":" + req.get_header_value("Content-Type"), "text/plain");
        };
        server_.Get("/method", echo);
        server_.Post("/method", echo);
        server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'x'), "text/plain");
        });
        // No Content-Length: the size shows only as the body arrives.
        server_.Get("/streamed", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.get_param_value("bytes"));
            res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                // The offset is how much has been sent so far. At the total the body is ended;
                // until then pieces of up to 512 bytes go out, so 4096 bytes take eight pieces.
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string chunk(std::min<std::size_t>(total - offset, 512), 'x');
                // Passes on whether the write worked, so the sending ends when the client has
                // given up on the body.
                return sink.write(chunk.data(), chunk.size());
            });
        });
        AsThePeersServe(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~MisbehavingPeer() {
        // Handlers may still be waiting at "/hang", and the server cannot finish while they do, so
        // they are let go before it is stopped.
        Release();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Waits until `count` requests are stalled at "/hang" (false after ten seconds).
    bool AwaitStalled(int count) {
        std::unique_lock lock(mutex_);
        // The count includes each request that has reached "/hang" and is not lowered on release,
        // so it says how many have arrived, not how many are waiting now.
        return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return stalled_ >= count; });
    }
    void Release() {
        {
            // The flag is set under the lock the handlers wait with, so a handler about to wait
            // cannot miss the notice.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

    // Atomic because the server's handler threads raise it while the test's own thread reads it.
    std::atomic<int> loopHits{0};

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable released_;
    int stalled_ = 0;
    bool open_ = false;
};

TEST(Web, ShutdownAbortsRequestsInFlight) {
    MisbehavingPeer peer;
    // Kept outside the engine's block, since their state is checked after the engine has been
    // destroyed.
    std::shared_ptr<WebRequest> requests[2];
    // Should the engine wait for the peer, the watchdog lets the peer answer, so the test fails
    // rather than hangs.
    std::mutex mutex;
    std::condition_variable gone;
    bool engineGone = false;
    bool watchdogFired = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // False means ten seconds went by with the engine still there. The peer is then released,
        // so the engine can finish and the test can report the failure.
        if (!gone.wait_for(lock, std::chrono::seconds(10), [&] { return engineGone; })) {
            watchdogFired = true;
            peer.Release();
        }
    });
    {
        Engine engine;
        requests[0] = WebRequest::Get(peer.url("/hang"));
        // Neither this minute nor the larger bound of the request without a limit can end a
        // request within the watchdog's ten seconds, so a time out cannot pass for an abort.
        requests[0]->SetTimeout(60);
        requests[1] = WebRequest::Get(peer.url("/hang"));
        requests[1]->SetTimeout(0);  // none of its own: only the upper bound
        for (auto& request : requests) request->SendWebRequest();
        // Both requests have to be at the peer before the engine goes, or one could be cancelled
        // in the queue and show nothing about requests in flight. An ASSERT here would return past
        // the join and destroy a running thread.
        EXPECT_TRUE(peer.AwaitStalled(2));
        engine.Step();
    }
    {
        std::lock_guard lock(mutex);
        engineGone = true;
    }
    gone.notify_all();
    // Joined before the flag is read: the watchdog writes it as a plain bool, and the join is what
    // orders that write before the check.
    watchdog.join();
    EXPECT_FALSE(watchdogFired) << "shutdown waited for a peer that did not answer";
    for (auto& request : requests) {
        ASSERT_TRUE(request->isDone());
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_EQ(request->error(), "Request aborted: the engine is shutting down");
    }
}

TEST(Web, PeersThatNeverAnswerDoNotHoldUpOtherRequests) {
    MisbehavingPeer peer;
    Engine engine;
    std::vector<std::shared_ptr<WebRequest>> hung;
    // More than the four web workers the engine starts with.
    for (int i = 0; i < 6; ++i) hung.push_back(WebRequest::Get(peer.url("/hang"))->SendWebRequest());
    // The good request is sent after all six are known to be stalled, so it cannot slip through on
    // a thread that was still free.
    ASSERT_TRUE(peer.AwaitStalled(6));
    auto good = WebRequest::Get(peer.url("/ok"))->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(engine, *good));
    EXPECT_EQ(good->result(), WebRequest::Result::Success) << good->error();
    EXPECT_EQ(good->text(), "fine");
    // The six are still waiting, so the good request was not served by one of them giving up.
    for (auto& request : hung) EXPECT_FALSE(request->isDone());

    peer.Release();
    for (auto& request : hung) {
        ASSERT_TRUE(StepUntilDone(engine, *request));
        EXPECT_EQ(request->text(), "late");
    }
}

TEST(Web, TimeOutsAreBoundedAndFire) {
    const double none = kMaxTimeoutSeconds;
    // Zero, negative, not-a-number, infinite and too large values all become the maximum, so no
    // request can wait without end. Small positive values are kept as they are; there is no lower
    // bound at 0.05.
    const std::pair<double, double> cases[] = {
        {5, 5}, {0.05, 0.05}, {0, none}, {-1, none}, {std::nan(""), none}, {1e9, none},
        {std::numeric_limits<double>::infinity(), none},
    };
    for (auto [asked, applied] : cases) {
        auto request = WebRequest::Get("http://peer/");
        request->SetTimeout(asked);
        // The setter and the free function are checked against the same table, so they cannot
        // drift apart.
        EXPECT_EQ(request->request().timeoutSeconds, applied) << asked;
        EXPECT_EQ(BoundedTimeoutSeconds(asked), applied) << asked;
    }
    EXPECT_EQ(WebRequest::Get("http://peer/")->request().timeoutSeconds, 30.0);
    EXPECT_EQ(kMaxTimeoutSeconds, 600.0);

    MisbehavingPeer peer;
    Engine engine;
    auto request = WebRequest::Get(peer.url("/hang"));
    // The peer does not answer until it is released, so nothing but the 50 ms limit can end this
    // request.
    request->SetTimeout(0.05);
    request->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(engine, *request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST(Web, RedirectsAreFollowedAndLoopsOrUnfollowedOnesAreErrors) {
    MisbehavingPeer peer;
    Engine engine;
    struct Case {
        const char* method;
        const char* path;
        int redirectLimit;
        WebRequest::Result result;
        long status;
        const char* textOrError;  // the body on success, a part of the error otherwise
    };
    using R = WebRequest::Result;
    // The limit counts redirects followed: with 32, "/hops/32" arrives and "/hops/33" fails with
    // the status of the redirect it did not follow. A limit of 0 turns redirects off. A redirect
    // without a Location, a 304 and a target that is not http or https are reported as protocol
    // errors. In the echo rows the content type goes together with the body when a POST becomes a
    // GET.
    const Case cases[] = {
        {"GET", "/hops/32", 32, R::Success, 200, "arrived"},
        {"GET", "/absolute", 32, R::Success, 200, "arrived"},
        {"GET", "/hops/33", 32, R::ProtocolError, 302, "Redirect limit exceeded: more than 32 redirects"},
        {"GET", "/loop", 32, R::ProtocolError, 302, "Redirect limit exceeded"},
        {"GET", "/hops/3", 2, R::ProtocolError, 302, "more than 2 redirects"},
        {"GET", "/hops/1", 0, R::ProtocolError, 302, "HTTP/1.1 302: redirect not followed (redirects are off)"},
        {"GET", "/bare-302", 32, R::ProtocolError, 302, "redirect not followed (no Location)"},
        {"GET", "/not-modified", 32, R::ProtocolError, 304, "HTTP/1.1 304: redirect not followed"},
        {"GET", "/to-ftp", 32, R::ProtocolError, 302, "not an http or https URL"},
        // 303, and 302 after a POST, go on as a GET without the body; 307 keeps both.
        {"POST", "/see-other", 32, R::Success, 200, "GET::"},
        {"POST", "/found", 32, R::Success, 200, "GET::"},
        {"POST", "/temporary", 32, R::Success, 200, "POST:{\"a\":1}:application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = std::string(c.method) == "POST" ? WebRequest::Post(peer.url(c.path), "{\"a\":1}")
                                                       : WebRequest::Get(peer.url(c.path));
        request->SetRedirectLimit(c.redirectLimit);
        request->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(engine, *request));
        EXPECT_EQ(request->result(), c.result) << request->error();
        EXPECT_EQ(request->responseCode(), c.status);
        // Holds for the failures too: a redirect that is not followed is still an answer from the
        // peer.
        EXPECT_FALSE(request->isNetworkError());
        if (c.result == R::Success) {
            EXPECT_EQ(request->text(), c.textOrError);
        } else {
            EXPECT_NE(request->error().find(c.textOrError), std::string::npos) << request->error();
            EXPECT_EQ(request->text(), "");
        }
    }
    // The first request and the 32 redirects that were followed; the 33rd redirect was refused
    // without being sent.
    EXPECT_EQ(peer.loopHits, 33);
    EXPECT_EQ(WebRequest::Get("http://peer/")->redirectLimit(), kDefaultRedirectLimit);
    EXPECT_EQ(kDefaultRedirectLimit, 32);
}

TEST(Web, RedirectsCarryCredentialsOnlyWithinTheirOrigin) {
    Engine engine;
    auto transport = std::make_shared<MemoryTransport>([](const HttpRequest& r) -> HttpResponse {
        // The first target is a bare path, to be resolved against the current address. The second
        // is in a lower-case "location" header and leads to another host.
        if (r.url == "https://a.example/start") return {302, {{"Location", "/same"}}, "", ""};
        if (r.url == "https://a.example/same") return {307, {{"location", "https://b.example/other"}}, "", ""};
        return {200, {}, "done", ""};
    });
    engine.SetHttpTransport(transport);
    auto request = WebRequest::Get("https://a.example/start");
    request->SetRequestHeader("Authorization", "Bearer token");
    request->SetRequestHeader("Cookie", "session=1");
    request->SetRequestHeader("x-cloud-signature", "abc");
    request->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(engine, *request));
    EXPECT_EQ(request->text(), "done");
    auto sent = transport->requests();
    // The transport sees each hop as a request of its own, so the redirects are followed above it
    // and the headers of each hop can be compared.
    ASSERT_EQ(sent.size(), 3u);
    const HeaderList all = {{"Authorization", "Bearer token"}, {"Cookie", "session=1"}, {"x-cloud-signature", "abc"}};
    EXPECT_EQ(sent[1].url, "https://a.example/same");
    EXPECT_EQ(sent[1].headers, all);
    EXPECT_EQ(sent[2].url, "https://b.example/other");
    // The host changed, so Authorization and Cookie are left out, while a header that is not one
    // of those two goes along.
    EXPECT_EQ(sent[2].headers, (HeaderList{{"x-cloud-signature", "abc"}}));
}

// The transport keeps one libcurl handle on each thread and resets it for each request: nothing of
// a request (method, body, headers, limit, download file) reaches the ones sent after it.
TEST(Web, ARequestCarriesNothingOfTheOnesBeforeItOnItsThread) {
    httplib::Server server;
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "|" + req.body + "|" + req.get_header_value("x-probe"), "text/plain");
    };
    server.Get("/echo", echo);
    server.Post("/echo", echo);
    server.Put("/echo", echo);
    AsThePeersServe(server);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/echo";
    const std::filesystem::path folder = test_support::UniqueTestFolder("web-reset");
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "download").string();

    struct Case {
        const char* what;
        const char* method;
        std::string body;
        HeaderList headers;
        std::size_t limit;
        std::string downloadPath;
        std::string answer;  // the body kept in memory
        bool overLimit;
    };
    // The order of the rows is the test. They are all sent from this thread, and a plain GET
    // follows the POST, the HEAD, the small limit and the file download, so a setting left over
    // from the row before would show in its answer.
    const Case cases[] = {
        {"a POST with a body and a header", "POST", "one", {{"x-probe", "p1"}}, kDefaultMaxResponseBytes, "", "POST|one|p1", false},
        {"a GET after it", "GET", "", {}, kDefaultMaxResponseBytes, "", "GET||", false},
        {"a PUT", "PUT", "two", {{"x-probe", "p2"}}, kDefaultMaxResponseBytes, "", "PUT|two|p2", false},
        {"a HEAD", "HEAD", "", {}, kDefaultMaxResponseBytes, "", "", false},
        {"a GET after the HEAD", "GET", "", {}, kDefaultMaxResponseBytes, "", "GET||", false},
        {"a GET over a small limit", "GET", "", {}, 3, "", "", true},
        {"a GET after it", "GET", "", {}, kDefaultMaxResponseBytes, "", "GET||", false},
        {"a GET to a file", "GET", "", {}, kDefaultMaxResponseBytes, file, "", false},
        {"a GET after it", "GET", "", {}, kDefaultMaxResponseBytes, "", "GET||", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpRequest request;
        request.method = c.method;
        request.url = url;
        request.body = c.body;
        request.headers = c.headers;
        request.maxResponseBytes = c.limit;
        request.downloadPath = c.downloadPath;
        request.timeoutSeconds = 10;
        const std::atomic<bool> aborted = false;
        const HttpResponse response = CurlTransport().Send(request, aborted);
        EXPECT_EQ(response.transportError, "");
        EXPECT_EQ(response.status, 200);
        // The answer "GET||" has five bytes, over the limit of 3 in that row. Going over is a
        // protocol error and leaves the transport error empty, as checked above.
        EXPECT_EQ(response.protocolError.empty(), !c.overLimit) << response.protocolError;
        EXPECT_EQ(response.body, c.answer);
        if (!c.downloadPath.empty()) {
            // The whole answer went to the file, so the body in memory is empty and the byte count
            // tells how much was written.
            EXPECT_EQ(response.downloadedBytes, 5u);
            std::ifstream in(c.downloadPath);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "GET||");
        }
    }
    // The thread has to be joined before the server and the thread object go out of scope at the
    // end of the test.
    server.stop();
    serving.join();
    std::filesystem::remove_all(folder);
}

// The thread keeps its header lines from request to request: each request sends its own headers
// and only them, whether it has more lines than the one before (long values and short ones), fewer,
// or none; a header that would break its line is left out.
TEST(Web, EachRequestOfAThreadSendsItsOwnHeaders) {
    httplib::Server server;
    server.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
        std::string seen;
        // The server library keeps headers sorted by name, so the expected text is in alphabetical
        // order and "x-three" comes before "x-two" although it was set later.
        for (const auto& [name, value] : req.headers)
            if (name.starts_with("x-")) seen += name + "=" + value + ";";
        res.set_content(seen, "text/plain");
    });
    AsThePeersServe(server);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    const std::string longValue(200, 'v');
    HeaderList many;
    std::string manySeen;
    for (char tag = 'a'; tag <= 'l'; ++tag) {
        const std::string name = std::string("x-") + tag;
        // Twelve headers from "x-a" to "x-l", short and long in turn: "a" is 97, odd, and gets one
        // letter, while "b" is 98 and gets 200 letters and its own tag. Long values next to short
        // ones would show a line that kept the end of an earlier one.
        const std::string value = tag % 2 ? std::string(1, tag) : longValue + tag;
        many.emplace_back(name, value);
        manySeen += name + "=" + value + ";";
    }
    struct Case {
        const char* what;
        HeaderList headers;
        std::string seen;
    };
    // Each row runs on the same thread, so the list of lines grows, shrinks, becomes empty and
    // grows again. In the row with line breaks, a CR or LF in a name or a value, or a colon in a
    // name, drops that whole header, and the good one among them is still sent.
    const Case cases[] = {
        {"one header", {{"x-one", "1"}}, "x-one=1;"},
        {"more lines than before, long and short", many, manySeen},
        {"fewer", {{"x-two", "2"}, {"x-three", longValue}}, "x-three=" + longValue + ";x-two=2;"},
        {"none", {}, ""},
        {"line breaks and a colon left out",
         {{"x-forged", "1\r\nx-evil: 1"}, {"x-bad:name", "1"}, {"x-kept", "k"}, {"x-lf", "a\nb"}, {"x-cr\r", "1"}},
         "x-kept=k;"},
        {"many again", many, manySeen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port) + "/headers";
        request.headers = c.headers;
        request.timeoutSeconds = 10;
        const std::atomic<bool> aborted = false;
        const HttpResponse response = CurlTransport().Send(request, aborted);
        EXPECT_EQ(response.transportError, "");
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, c.seen);
    }
    server.stop();
    serving.join();
}

TEST(Web, ABodyOverTheLimitIsAnError) {
    MisbehavingPeer peer;
    Engine engine;
    struct Case {
        const char* path;
        std::size_t limit;
        bool fits;
    };
    // A body of exactly the limit fits, and one byte more does not. The streamed bodies announce
    // no size, so the limit has to be applied as they arrive. A limit of 0 means that no byte
    // fits, not that there is no limit.
    const Case cases[] = {
        {"/sized?bytes=4096", 4096, true},      {"/sized?bytes=4097", 4096, false},
        {"/streamed?bytes=4096", 4096, true},   {"/streamed?bytes=100000", 4096, false},
        {"/sized?bytes=1", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(peer.url(c.path));
        request->SetMaxResponseBytes(c.limit);
        request->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(engine, *request));
        // The status stays that of the server's answer, also for a body that was refused, so
        // callers have to look at the result and not at the status.
        EXPECT_EQ(request->responseCode(), 200);
        if (c.fits) {
            EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
            // Both cases that fit are exactly as long as their limit.
            EXPECT_EQ(request->text().size(), c.limit);
        } else {
            EXPECT_EQ(request->result(), WebRequest::Result::ProtocolError);
            EXPECT_EQ(request->error(), "Response body exceeds the limit of " + std::to_string(c.limit) + " bytes");
            EXPECT_EQ(request->text(), "");
        }
    }

    // A transport that cannot stop early is held to the limit as well.
    engine.SetHttpTransport(std::make_shared<MemoryTransport>(
        [](const HttpRequest&) { return HttpResponse{200, {}, std::string(2048, 'x'), ""}; }));
    auto request = WebRequest::Get("http://peer/big");
    request->SetMaxResponseBytes(1024);
    request->SendWebRequest();
    // The transport hands over 2048 bytes in one piece, so here the request itself has to compare
    // the size with its limit of 1024.
    ASSERT_TRUE(StepUntilDone(engine, *request));
    EXPECT_EQ(request->error(), "Response body exceeds the limit of 1024 bytes");
    // The default limit is 64 * 1048576, or 67108864 bytes.
    EXPECT_EQ(WebRequest::Get("http://peer/")->request().maxResponseBytes, std::size_t{64} << 20);
}

TEST(ResourcesFolder, LoadsByExtensionlessPathInStableOrder) {
    namespace fs = std::filesystem;
    const fs::path root = test_support::UniqueTestFolder("bubbles-resources-test");
    // Clears what an interrupted run may have left, since a stray file would change the counts
    // below.
    fs::remove_all(root);
    fs::create_directories(root / "Effects" / "Deep");
    std::ofstream(root / "Effects" / "b.json") << "{\"b\":1}";
    std::ofstream(root / "Effects" / "a.txt") << "alpha";
    std::ofstream(root / "Effects" / "Deep" / "c.json") << "[]";
    std::ofstream(root / "Effects" / "ignored.png") << "x";
    std::ofstream(root / "secret.txt") << "outside";

    Engine engine;
    // The data path is the folder that resource paths start from: "Effects/a" finds
    // "Effects/a.txt" beneath it, and the extension is not part of the path.
    engine.application().dataPath = root.string();
    auto a = Resources::LoadText("Effects/a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "alpha");
    EXPECT_EQ(a->name, "a");
    EXPECT_FALSE(Resources::LoadText("Effects/missing"));
    // The first and third paths lead to a file that exists under the root, so they are refused for
    // their ".." and not because nothing is there. An absolute path, a backslash and an empty path
    // are refused as well.
    for (const std::string& unsafe : {"../" + root.filename().string() + "/secret", std::string("/etc/passwd"),
                                      std::string("Effects/../secret"), std::string("Effects\\a"), std::string()})
        EXPECT_FALSE(Resources::LoadText(unsafe)) << unsafe;

    auto all = Resources::LoadAll("Effects/");
    // "a" comes before "b" although it was written later, so the order is by path. The picture is
    // skipped, and the file in "Deep" is not included without the second argument; with it the
    // count below is three.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "Effects/a");
    EXPECT_EQ(all[1].path, "Effects/b");
    EXPECT_EQ(Resources::LoadAll("Effects", true).size(), 3u);
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(Resources::LoadAll("Nothing").empty());
    fs::remove_all(root);
}

// "jar:file://…!/…" addresses read the installed package's own files from its folder, never the
// transport, and never outside the package.
TEST(PackageFiles, AddressesMapIntoThePackageFolderAndNeverOutOfIt) {
    struct Case {
        const char* url;
        std::optional<std::string> path;
    };
    // In the first row the archive's path is treated as a folder and "Package" is put before the
    // entry. The refused rows cover a folder instead of an entry, no "!" at all, a ".." in the
    // middle or as the whole entry, and an address that is a plain file.
    const Case cases[] = {
        {"jar:file:///data/app.apk!/assets/marker", "/data/app.apk/Package/assets/marker"},
        {"jar:file:///data/!/assets/deep/file.txt", "/data/Package/assets/deep/file.txt"},
        {"jar:file:///data/app.apk!/assets/", std::nullopt},
        {"jar:file:///data/app.apk", std::nullopt},
        {"jar:file:///data!/assets/../../etc/passwd", std::nullopt},
        {"jar:file:///data!/..", std::nullopt},
        {"file:///data/app.apk!/assets/marker", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PackageFilePath(c.url), c.path) << c.url;
    // A name that only starts with dots is an ordinary entry.
    EXPECT_EQ(PackageFilePath("jar:file:///d!/assets/..marker"), "/d/Package/assets/..marker");
}

TEST(PackageFiles, AWebRequestReadsTheEntryWithoutTheTransport) {
    const std::filesystem::path dataPath = test_support::UniqueTestFolder("package");
    std::filesystem::create_directories(dataPath / "Package/assets");
    std::ofstream(dataPath / "Package/assets/marker", std::ios::binary) << "club";
    std::ofstream(dataPath / "Package/assets/empty", std::ios::binary);

    Engine engine;
    // Made without a handler; its record of requests is what the last check reads.
    auto transport = std::make_shared<MemoryTransport>();
    engine.SetHttpTransport(transport);
    const std::string package = "jar:file://" + dataPath.string() + "!/assets/";
    struct Case {
        const char* entry;
        WebRequest::Result result;
        std::string text;
    };
    // Each entry still goes through SendWebRequest and stepped frames like any other request. An
    // entry that is not there is answered with a protocol error, and one whose address is refused
    // ends as a connection error.
    for (const Case& c : {Case{"marker", WebRequest::Result::Success, "club"}, Case{"empty", WebRequest::Result::Success, ""},
                          Case{"missing", WebRequest::Result::ProtocolError, ""}, Case{"../../x", WebRequest::Result::ConnectionError, ""}}) {
        auto request = WebRequest::Get(package + c.entry)->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(engine, *request)) << c.entry;
        EXPECT_EQ(request->result(), c.result) << c.entry;
        EXPECT_EQ(request->text(), c.text) << c.entry;
    }
    // Covers all four cases at once, the refused address and the missing entry included: neither
    // falls back to the network.
    EXPECT_TRUE(transport->requests().empty());
    std::filesystem::remove_all(dataPath);
}

}  // namespace
}  // namespace engine
