/*
 * Drives cloud script calls through a loaded hub scene and the scripted HTTP backend, and checks
 * both what is sent and what the player sees when a call fails. A typical test scripts the reply
 * first, then calls the hub, then runs frames until a request count, the popup or the lock shows
 * how far things have got. The outcome of a failure depends on the actions passed in: a retry
 * action brings an analytics event and the popup, while a call without one just lowers the lock
 * and runs the failure action if it has one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlayFabHUBFixture.h"

namespace hub_test {
namespace {

// The order counts, because the envelope test compares it with the order of the sent keys. The
// list also supplies the keys that a caller may not use, so a new envelope key has to be added
// here for both checks.
const std::vector<std::string> envelopeKeys = {"version", "platform", "gameID",  "dv",   "atv",
                                               "btv",     "appid",    "dvid",    "dvmodel", "dvos",
                                               "mute",    "icached",  "rcached", "ival", "rval"};

// Returns the keys in the object's own iteration order and does not sort them, so comparing two
// results also compares their order.
std::vector<std::string> keysOf(const engine::Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

class PlayFabHUBCloudTest : public PlayFabHUBFixture {
 protected:
  void SetUp() override { loadHubScene(); }

  // The third field of the script key is set here and left out in answer(); the retry test needs
  // its second request to fail like the first. The error name is passed twice, as status text and
  // as error, which is why that test expects the same word under "error" and "httpstatus".
  void failEvery(const std::string& functionName, int status, const char* error, int code) {
    backend.script({services::BackendClient::executePath, functionName, true},
                   Backend::backendError(status, error, error, code, "try later"));
  }
  void answer(const std::string& functionName, const std::string& resultJson) {
    backend.script({services::BackendClient::executePath, functionName}, Backend::functionResult(functionName, resultJson));
  }

  // Counted by the two actions below, so a test can tell which popup button ran which action, and
  // how often.
  int retries = 0;
  int cancels = 0;
  std::function<void()> retryAction = [this] { ++retries; };
  std::function<void()> cancelAction = [this] { ++cancels; };
};

TEST_F(PlayFabHUBCloudTest, EnvelopeComesFirstInItsOrderThenTheCallersKeys) {
  answer("probe", "{}");
  engine::Json parameters = engine::Json::object();
  parameters["zeta"] = 1;
  parameters["alpha"] = "two";
  hub->executeCloudScript("probe", parameters);
  ASSERT_TRUE(runUntilRequests(1));

  const auto request = backend.requests().at(0);
  const engine::Json sent = request.functionParameter();
  std::vector<std::string> expected = envelopeKeys;
  // "zeta" was added before "alpha" and must stay before it, so sorting the caller's keys would
  // fail here.
  expected.insert(expected.end(), {"zeta", "alpha"});
  EXPECT_EQ(keysOf(sent), expected);
  EXPECT_EQ(sent["version"], "1.2.3");
  EXPECT_EQ(sent["platform"], "android");
  EXPECT_EQ(sent["appid"], "test.mahjong");
  EXPECT_EQ(sent["dvid"], device->uniqueIdentifier());
  EXPECT_EQ(sent["dvmodel"], device->model());
  EXPECT_EQ(sent["dvos"], device->operatingSystem());
  // Before the ads start nothing is cached and no revenue is counted; a fresh hub has no game.
  EXPECT_NE(request.bodyText.find(R"("gameID":0,)"), std::string::npos) << request.bodyText;
  // These are looked up in the raw text because the way the number is written matters: 0 in place
  // of 0.0 would not match. The comma after "rval", the last envelope key, is there because "zeta"
  // follows it.
  for (const char* value : {R"("atv":0.0,)", R"("btv":0.0,)", R"("ival":0.0,)", R"("rval":0.0,)",
                            R"("icached":false,)", R"("rcached":false,)", R"("mute":false,)"}) {
    EXPECT_NE(request.bodyText.find(value), std::string::npos) << value << " in " << request.bodyText;
  }
  // No configuration has arrived yet, so the request must not name a revision at all.
  EXPECT_FALSE(request.body.contains("SpecificRevision"));
}

TEST_F(PlayFabHUBCloudTest, FloatsAreWrittenInTheirShortestForm) {
  // Simply widening 0.1f to double would give 0.10000000149011612, so the text has to be derived
  // from the float's own precision. Whole values keep their ".0" and so stay floating-point
  // numbers in the JSON.
  EXPECT_EQ(PlayFabHUB::jsonFloat(0.1f).dump(), "0.1");
  EXPECT_EQ(PlayFabHUB::jsonFloat(0.0025f).dump(), "0.0025");
  EXPECT_EQ(PlayFabHUB::jsonFloat(16777216.0f).dump(), "16777216.0");
  EXPECT_EQ(PlayFabHUB::jsonFloat(0.0f).dump(), "0.0");
}

TEST_F(PlayFabHUBCloudTest, ConfigurationPinsTheRevisionOfEveryLaterRequest) {
  answer("getConfig", R"({"gameActions":[{"actionName":"get_config","cloudScriptSpecificRevision":7,"showGameInfo":true}]})");
  answer("probe", "{}");
  hub->GetServerConfig();
  // The probe below may leave only after the configuration has been applied, or it would go out
  // without the revision.
  ASSERT_TRUE(runUntil([&] { return hub->hasGameConfig; }));
  EXPECT_EQ(hub->cloudScriptSpecificRevision, 7);
  EXPECT_TRUE(hub->showGameInfo);

  hub->executeCloudScript("probe");
  ASSERT_TRUE(runUntilRequests(2));
  const auto requests = backend.requests();
  const engine::Json config = requests[0].functionParameter();
  // The three extra keys are the ones checked next, ppVersion, loadingTooltip and gp, which makes
  // 15 + 3 = 18 keys.
  EXPECT_EQ(keysOf(config).size(), envelopeKeys.size() + 3);
  EXPECT_EQ(config["ppVersion"], 0);
  EXPECT_EQ(config["loadingTooltip"], "");
  EXPECT_EQ(config["gp"], true);
  // The configuration request itself left before the revision was known, so the pin shows up from
  // the second request on.
  EXPECT_FALSE(requests[0].body.contains("SpecificRevision"));
  EXPECT_EQ(requests[1].body["SpecificRevision"], 7);
}

TEST_F(PlayFabHUBCloudTest, GameStatusRequestCarriesTheStoredPairProgress) {
  // Stored as comma-separated text but expected in the request as a JSON array of numbers, in the
  // same order.
  settings->setGamePairs("12,40,7,8");
  hub->loadingTooltip = "tip_goals";
  answer("refreshGameStatus", "{}");
  hub->RefreshGameStatus();
  ASSERT_TRUE(runUntilRequests(1));
  const engine::Json sent = backend.requests()[0].functionParameter();
  EXPECT_EQ(sent["gameProgress"], engine::Json::parse("[12,40,7,8]"));
  EXPECT_EQ(sent["loadingTooltip"], "tip_goals");
}

TEST_F(PlayFabHUBCloudTest, TransientFailureRetriesOnceFiveSecondsLaterThenShowsThePopup) {
  failEvery("probe", 503, "ServiceUnavailable", 1123);
  // With 1 as the third argument the 503 is followed by one more attempt, which makes two requests
  // before the popup.
  hub->executeCloudScript("probe", nullptr, 1, retryAction);
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  settle();

  ASSERT_EQ(backend.requestCount(), 2u);
  // The delay runs from the arrival of the first answer, not from the first send, and is measured
  // in game time. The tolerance is one and a half frames at 60 frames a second, or 0.025 seconds.
  EXPECT_NEAR((*timings)[1].sentAt - *(*timings)[0].answeredAt, 5.0, 1.5 / 60);
  // Two requests failed but one event is expected: the first failure, which led to the retry, is
  // not reported.
  ASSERT_EQ(analytics->names(), std::vector<std::string>{"CLOUDSCRIPT_FAIL"});
  const auto& event = analytics->events[0];
  ASSERT_EQ(event.parameters.size(), 3u);
  EXPECT_EQ(event.parameters[0].name, "error");
  EXPECT_EQ(event.text("error"), "ServiceUnavailable");
  EXPECT_EQ(event.parameters[1].name, "errormessage");
  EXPECT_EQ(event.text("errormessage"), "try later");
  EXPECT_EQ(event.parameters[2].name, "httpstatus");
  EXPECT_EQ(event.text("httpstatus"), "ServiceUnavailable");
  EXPECT_EQ(popup->titleText->text, "Oops!");
  EXPECT_EQ(popup->messageText->text, "Couldn't connect to Mahjong server, please try again");
  EXPECT_EQ(popup->acceptText->text, "Retry");
  // No cancel action was passed, so the popup offers Retry alone.
  EXPECT_FALSE(popup->cancelButton->activeSelf());

  popup->accept();
  EXPECT_EQ(retries, 1);
}

TEST_F(PlayFabHUBCloudTest, NonRetryableFailureShowsThePopupAtOnceWithTheCallersCancel) {
  failEvery("probe", 400, "InvalidParams", 1000);
  lock->show(true);
  // Three retries are allowed here, yet the 400 must not use any of them.
  hub->executeCloudScript("probe", nullptr, 3, retryAction, cancelAction);
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  // Six seconds outlast the five-second retry delay, so a wrongly scheduled retry would have
  // reached the backend before the count below.
  settle(6);

  EXPECT_EQ(backend.requestCount(), 1u);
  EXPECT_EQ(analytics->names(), std::vector<std::string>{"CLOUDSCRIPT_FAIL"});
  EXPECT_TRUE(popup->cancelButton->activeSelf());
  EXPECT_TRUE(lock->gameObject().activeSelf()) << "the lock waits for Retry or Cancel";
  popup->cancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(retries, 0);
}

TEST_F(PlayFabHUBCloudTest, SilentFailureOnlyLowersTheLock) {
  failEvery("probe", 503, "ServiceUnavailable", 1123);
  lock->show(true);
  // The same 503 that is retried above, but without a retry action: one request, no event and no
  // popup.
  hub->executeCloudScript("probe");
  ASSERT_TRUE(runUntil([&] { return !lock->gameObject().activeSelf(); }));
  settle(6);

  EXPECT_EQ(backend.requestCount(), 1u);
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_FALSE(popup->isShowing());
}

// One failing reply for the parameterised test below. The reply is held as a function, so it is
// built when the test runs and not while the suite is being registered. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct SilentFailure {
  std::string name;
  std::function<testing_support::ScriptedBackendServer::Reply()> reply;
};

class PlayFabHUBSilentFailureTest : public PlayFabHUBCloudTest, public ::testing::WithParamInterface<SilentFailure> {};

TEST_P(PlayFabHUBSilentFailureTest, RunsTheFailureActionOnceAfterLoweringTheLockAndShowsNothing) {
  backend.script({services::BackendClient::executePath, "probe"}, GetParam().reply());
  lock->show(true);
  int failures = 0;
  bool lockDownWhenTold = false;
  // The lock is read inside the failure action because checking it afterwards could not show which
  // came first. The retry and cancel actions are left empty, which is what keeps the popup away.
  hub->executeCloudScript("probe", nullptr, -1, {}, {}, [&] {
    ++failures;
    lockDownWhenTold = !lock->gameObject().activeSelf();
  });
  ASSERT_TRUE(runUntil([&] { return failures > 0; }));
  // Waiting on past the first call gives a second one time to show up, as the loop above stops as
  // soon as the count leaves zero.
  settle(6);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(lockDownWhenTold);
  EXPECT_FALSE(popup->isShowing());
  EXPECT_TRUE(analytics->events.empty());
}

// Covers both ways a call can fail: the backend refuses the request, or the script runs and
// throws.
INSTANTIATE_TEST_SUITE_P(
    Failures, PlayFabHUBSilentFailureTest,
    ::testing::Values(SilentFailure{"BackendError",
                                    [] {
                                      return testing_support::ScriptedBackendServer::backendError(503, "ServiceUnavailable", "ServiceUnavailable",
                                                                   1123, "down");
                                    }},
                      SilentFailure{"ScriptError", [] { return testing_support::ScriptedBackendServer::scriptError("probe", "JavascriptException", "boom"); }}),
    [](const ::testing::TestParamInfo<SilentFailure>& info) { return info.param.name; });

// With the popup up, the player's choice decides what happens next. Running the failure action as
// well would give the caller two outcomes for one call.
TEST_F(PlayFabHUBCloudTest, AFailureThatShowsThePopupLeavesTheFailureActionToRetryAndCancel) {
  failEvery("probe", 400, "InvalidParams", 1000);
  int failures = 0;
  hub->executeCloudScript("probe", nullptr, 1, retryAction, cancelAction, [&] { ++failures; });
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  popup->cancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(failures, 0);
}

TEST_F(PlayFabHUBCloudTest, CallerKeyThatIsAnEnvelopeKeySendsNothing) {
  for (const auto& key : envelopeKeys) {
    engine::Json parameters = engine::Json::object();
    parameters["mine"] = 1;
    parameters[key] = 5;
    // The clash is reported to the caller as an exception, although a retry action is present that
    // would otherwise bring up the popup. The harmless "mine" key does not save the call.
    EXPECT_THROW(hub->executeCloudScript("probe", parameters, 1, retryAction), std::invalid_argument) << key;
  }
  // Nothing should have been sent, so there are no answers to wait for and this just lets half a
  // second pass in which a stray request could leave.
  settle();
  EXPECT_EQ(backend.requestCount(), 0u);
  EXPECT_FALSE(popup->isShowing());
}

TEST_F(PlayFabHUBCloudTest, ScriptErrorWithARetryActionIsReportedAndShown) {
  backend.script({services::BackendClient::executePath, "probe"},
                 Backend::scriptError("probe", "JavascriptException", "boom", "at line 3"));
  hub->executeCloudScript("probe", nullptr, 1, retryAction);
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));

  ASSERT_EQ(analytics->names(), std::vector<std::string>{"CLOUDSCRIPT_FAIL"});
  const auto& event = analytics->events[0];
  // A script error also sends three parameters, but the third is "errortrace" where a backend
  // error has "httpstatus".
  ASSERT_EQ(event.parameters.size(), 3u);
  EXPECT_EQ(event.text("error"), "JavascriptException");
  EXPECT_EQ(event.text("errormessage"), "boom");
  EXPECT_EQ(event.parameters[2].name, "errortrace");
  EXPECT_EQ(event.text("errortrace"), "at line 3");
}

TEST_F(PlayFabHUBCloudTest, ScriptErrorWithoutActionsOnlyLowersTheLock) {
  backend.script({services::BackendClient::executePath, "probe"},
                 Backend::scriptError("probe", "JavascriptException", "boom"));
  lock->show(true);
  // The retry count alone does not bring up the popup; without a retry action the failure stays
  // silent.
  hub->executeCloudScript("probe", nullptr, 1);
  ASSERT_TRUE(runUntil([&] { return !lock->gameObject().activeSelf(); }));
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_FALSE(popup->isShowing());
}

}  // namespace
}  // namespace hub_test
