// The start-up chain of the splash: the order of its calls in the store and research editions, the
// storage permission's answers, and the analytics check finishing on a worker thread.

#include "frontend/splash/SplashManager.h"

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "frame/assets/AddressableLocationLoader.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/services/SilentSessionManager.h"
#include "services/AnalyticsServiceManager.h"
#include "tests/support/FrontendRunFixture.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace game::frontendtest {
namespace {

/// What the splash called, in order; written by the main thread and by the check's worker.
struct Calls {
    std::mutex mutex;
    std::vector<std::string> list;
    void Add(std::string call) {
        // Guards the list because calls can be added from two threads. A push_back racing with
        // another access would be undefined behaviour.
        std::lock_guard lock(mutex);
        list.push_back(std::move(call));
    }
    // Hands out a copy made under the lock, so a test can loop over it or compare it while further
    // calls are still being added.
    std::vector<std::string> Get() {
        std::lock_guard lock(mutex);
        return list;
    }
};

/// Answers the check on its own thread once released, and waits for that answer before it goes
/// on, so that the frame at which the splash sees it does not depend on how soon the thread runs.
class FakeAnalytics : public engine::AnalyticsService {
public:
    explicit FakeAnalytics(Calls& calls) : calls(calls) {}
    // A std::thread destroyed while still joinable ends the program, and a held-back worker would
    // spin for ever. Releasing here covers a test that stops early on a failed assertion.
    ~FakeAnalytics() override { Release(); }
    // With `released` true, the worker answers straight away and is joined before this returns, so
    // the answer is already in when the caller goes on. With `released` false, the call returns at
    // once and the worker spins until Release(). Only one check can be open at a time, since
    // assigning to a joinable `worker` would terminate the program.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override {
        calls.Add("CheckDependencies");
        worker = std::thread([this, continuation = std::move(continuation)] {
            while (!released.load())
                std::this_thread::yield();
            // Written before the continuation runs and read by the test after Release() has joined
            // the worker. The join orders the two accesses, so a plain field is enough.
            workerId = std::this_thread::get_id();
            continuation(DependencyStatus::Available);
        });
        if (released.load())
            worker.join();
    }
    App* DefaultInstance() override { return &app; }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetCrashReportCollectionEnabled(bool enabled) override {
        calls.Add(enabled ? "CrashReports(on)" : "CrashReports(off)");
    }
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::vector<Parameter>&) override {}
    // The flag must be set before the join, or the join would wait for a worker that is itself
    // waiting for the flag. The joinable() check makes repeated calls harmless, as when a test
    // releases and the destructor does so again.
    void Release() {
        released = true;
        if (worker.joinable())
            worker.join();
    }

    App app{"fake"};
    // True by default, so the check is answered within its own call. A test that wants it held
    // back sets this to false after StartSplash and before it runs any frame.
    std::atomic<bool> released{true};
    std::thread::id workerId;

private:
    Calls& calls;
    std::thread worker;
};

// Stands in for the session and only writes down what is asked of it; neither override calls the
// base class.
class RecordingSession : public SilentSessionManager {
public:
    explicit RecordingSession(Calls& calls) : calls(calls) {}
    void CreateSession(bool loggingEnabled) override {
        // Looks at the splash at the very moment the session is created. "DisclaimerPreloaded"
        // therefore lands just before "CreateSession" only if the loading operation already exists
        // by then; if the preload came later, the entry would be absent and the expected list
        // would not match.
        auto* splash = FrontendTest::Find<SplashManager>();
        if (splash != nullptr && splash->loadingOperation() != nullptr)
            calls.Add("DisclaimerPreloaded");
        calls.Add(loggingEnabled ? "CreateSession(true)" : "CreateSession(false)");
    }
    void QuitSession() override { calls.Add("QuitSession"); }

private:
    Calls& calls;
};

// Records each permission call and then passes it to the desktop bridge, which keeps the held
// state and the dialog answer that the tests set.
class RecordingBridge : public engine::DesktopAndroidBridge {
public:
    explicit RecordingBridge(Calls& calls) : calls(calls) {}
    bool HasUserAuthorizedPermission(const std::string& permission) override {
        calls.Add("HasPermission");
        return DesktopAndroidBridge::HasUserAuthorizedPermission(permission);
    }
    void RequestUserPermission(const std::string& permission, std::function<void(bool)> answer) override {
        // Recorded before forwarding: if the answer came within the forwarded call, the steps it
        // sets off would otherwise be listed ahead of the request.
        calls.Add("RequestPermission");
        DesktopAndroidBridge::RequestUserPermission(permission, std::move(answer));
    }

private:
    Calls& calls;
};

class SplashManagerTest : public FrontendTest {
protected:
    /// Starts the splash with the recording fakes in place of the services.
    void StartSplash(const std::string& appId) {
        Start(appId);
        // When a test starts the splash again, this assignment destroys the previous fake, whose
        // destructor joins its worker.
        analytics = std::make_unique<FakeAnalytics>(calls);
        engine::AnalyticsService::SetInstance(analytics.get());
        session = std::make_unique<RecordingSession>(calls);
        // The lookup notes every request for the session, not just the first, which is how the
        // second "GetSessionManager" before a quit becomes visible.
        SessionManagerProvider::Instance().SetSessionManagerLookup([this]() -> ISessionManager& {
            calls.Add("GetSessionManager");
            return *session;
        });
        auto owned = std::make_unique<RecordingBridge>(calls);
        // The raw pointer has to be taken before the move, which leaves `owned` null.
        // AndroidBridge owns the bridge from then on, so the pointer is good only while this
        // bridge stays the current one.
        bridge = owned.get();
        engine::AndroidBridge::SetCurrent(std::move(owned));
    }

    // The service pointer is cleared and the driver destroyed before the fake goes, so that
    // neither can still reach it afterwards.
    void TearDown() override {
        if (driver)
            engine::AnalyticsService::SetInstance(nullptr);
        driver.reset();
        analytics.reset();
        FrontendTest::TearDown();
    }

    bool SessionCreatedOrQuit() {
        // rfind with position 0 can match only at the start, so this is a prefix test that accepts
        // both "CreateSession(true)" and "CreateSession(false)".
        for (const std::string& call : calls.Get())
            if (call.rfind("CreateSession", 0) == 0 || call == "QuitSession")
                return true;
        return false;
    }

    // Declared ahead of the fakes, and so destroyed after them, because they hold references to
    // it.
    Calls calls;
    std::unique_ptr<FakeAnalytics> analytics;
    std::unique_ptr<RecordingSession> session;
    RecordingBridge* bridge = nullptr;
};

struct StartUpCase {
    const char* name;
    const char* appId;
    bool permissionHeld;
    // An empty value would leave the dialog unanswered; each case in the table gives an answer.
    std::optional<bool> dialogAnswer;
    std::vector<std::string> expected;
    bool quits;
};

TEST_F(SplashManagerTest, StartUpRunsItsStepsInOrderInEachEdition) {
    // The steps common to both editions; each case adds only what follows them.
    const std::vector<std::string> head{"CrashReports(on)", "CheckDependencies", "GetSessionManager"};
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // The store case does not hold the permission, yet expects no "HasPermission" entry: that
    // edition must go on without asking. In the refused case the session manager is fetched a
    // second time, to quit the session, and no preload may appear.
    const StartUpCase cases[] = {
        {"store edition", engine::Application::DEFAULT_IDENTIFIER.c_str(), false, true,
         with({"DisclaimerPreloaded", "CreateSession(false)"}), false},
        {"research edition, permission granted before", RESEARCH_ID, true, true,
         with({"HasPermission", "DisclaimerPreloaded", "CreateSession(true)"}), false},
        {"research edition, granted in the dialog", RESEARCH_ID, false, true,
         with({"HasPermission", "RequestPermission", "DisclaimerPreloaded", "CreateSession(true)"}), false},
        {"research edition, refused in the dialog", RESEARCH_ID, false, false,
         with({"HasPermission", "RequestPermission", "GetSessionManager", "QuitSession"}), true},
    };
    for (const StartUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so earlier records must go. No lock is needed, as each
        // earlier check's worker was joined before its call returned.
        calls.list.clear();
        exitCodes.clear();
        StartSplash(c.appId);
        bridge->SetPermissionHeld(SplashManager::STORAGE_PERMISSION, c.permissionHeld);
        bridge->SetPermissionAnswer(c.dialogAnswer);
        ASSERT_TRUE(RunUntil([&] { return SessionCreatedOrQuit(); }));
        // The wait ends at the first create or quit. Two more frames give a surplus call the
        // chance to appear, and the exact comparison below would then fail.
        Frames(2);
        EXPECT_EQ(calls.Get(), c.expected);
        EXPECT_EQ(exitCodes, c.quits ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(engine::Application::IsQuitRequested(), c.quits);
        if (!c.quits) {
            EXPECT_TRUE(RunUntil(
                [] { return AddressableLocationLoader::Instance().loadedLocations().has_value(); }, 120))
                << "the resource locations were not loaded";
        }
    }
}

TEST_F(SplashManagerTest, ARefusedPermissionQuitsWithAMessageAndCreatesNoSession) {
    StartSplash(RESEARCH_ID);
    bridge->SetPermissionAnswer(false);
    ASSERT_TRUE(RunUntil([&] { return SessionCreatedOrQuit(); }));
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_TRUE(Logged("the storage permission was refused"));
    // No loading operation means that the disclaimer was not preloaded after the refusal.
    EXPECT_EQ(Find<SplashManager>()->loadingOperation(), nullptr);
}

TEST_F(SplashManagerTest, AnAnswerReadOnlyWhenTheFocusComesBackCountsOnce) {
    StartSplash(RESEARCH_ID);
    bridge->SetPermissionAnswer(std::nullopt); // the player is still looking at the dialog
    ASSERT_TRUE(RunUntil([&] { return Find<SplashManager>()->waitingForPermission(); }));
    SplashManager* splash = Find<SplashManager>();
    splash->OnFocusChanged(false);
    // Losing the focus is not an answer: after five frames the session must be neither created nor
    // quit.
    Frames(5);
    EXPECT_FALSE(SessionCreatedOrQuit());
    // Granted in the system's settings while away: the focus regain reads it.
    bridge->SetPermissionHeld(SplashManager::STORAGE_PERMISSION, true);
    splash->OnFocusChanged(true);
    // Checked with no frame in between, so the regained focus has to settle the request within the
    // call itself.
    EXPECT_FALSE(splash->waitingForPermission());
    // The dialog's own answer, arriving late, changes nothing.
    EXPECT_TRUE(bridge->AnswerPermissionRequest(false));
    // By now the request has had a grant, a late refusal and another focus regain. Only the grant
    // may count.
    splash->OnFocusChanged(true);
    Frames(2);
    EXPECT_EQ(calls.Get().back(), "CreateSession(true)");
    EXPECT_TRUE(exitCodes.empty());
    // Checking the last entry alone would also pass with two sessions, so the creations are
    // counted.
    int created = 0;
    for (const std::string& call : calls.Get())
        created += call == "CreateSession(true)";
    EXPECT_EQ(created, 1);
}

TEST_F(SplashManagerTest, AFocusRegainWithNoPendingRequestDoesNothing) {
    StartSplash(engine::Application::DEFAULT_IDENTIFIER);
    // Holds the start-up at the check, before any permission request can be pending. The focus
    // changes must leave the list as it was.
    analytics->released = false;
    Frames(3);
    Find<SplashManager>()->OnFocusChanged(false);
    Find<SplashManager>()->OnFocusChanged(true);
    Frames(3);
    EXPECT_EQ(calls.Get(), (std::vector<std::string>{"CrashReports(on)", "CheckDependencies"}));
    analytics->Release();
}

TEST_F(SplashManagerTest, TheAnalyticsCheckFinishesOnAWorkerThreadAndTheSplashWaitsForIt) {
    StartSplash(engine::Application::DEFAULT_IDENTIFIER);
    analytics->released = false;
    // Longer than the whole logo animation: the disclaimer waits for its preload.
    Frames(60 * 6);
    EXPECT_FALSE(AnalyticsServiceManager::InitializationDone());
    EXPECT_EQ(AnalyticsServiceManager::DefaultAppInstance(), nullptr);
    EXPECT_EQ(ActiveScene(), "SplashScene");
    EXPECT_EQ(calls.Get(), (std::vector<std::string>{"CrashReports(on)", "CheckDependencies"}));

    analytics->Release();
    // Release() returns once the continuation has finished on the worker, but the splash goes on
    // only when frames run again.
    ASSERT_TRUE(RunUntil([&] { return SessionCreatedOrQuit(); }));
    // Shows that the answer really came from another thread than the one running the frames.
    EXPECT_NE(analytics->workerId, std::this_thread::get_id());
    // The handle written before the done flag is seen with it.
    EXPECT_EQ(AnalyticsServiceManager::DefaultAppInstance(), &analytics->app);
    // The animation is long over: the disclaimer takes over as soon as its preload exists.
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == "DisclaimerScene"; }, 10));
}

} // namespace
} // namespace game::frontendtest
