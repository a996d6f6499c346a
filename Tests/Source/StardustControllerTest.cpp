/*
 * Runs the controller against a local HTTPS server and checks what it sends, stores, shows and
 * logs. Loading the scene starts a chain of four GET requests: player id, player record,
 * inventory, token details. The later requests use the ids from earlier answers, so a failed step
 * ends the chain, and the status text shows how far it got. Tests change the scripted replies
 * before calling start(), then run frames until the expected number of requests has arrived. The
 * loot box and picture tests wait for the chain to finish before they act, and the token level is
 * tested without a server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CapturedLog.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/SpriteLoader.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "GameSupport/ScriptedBackendServer.h"
#include "GameSupport/TlsTestServer.h"
#include "Services/BuildSettings.h"
#include "Services/ImageDownloader.h"
#include "Services/WebClient.h"
#include "Source/StardustController.h"
#include "Support/Harness.h"

namespace {

using namespace std::chrono_literals;
using testing_support::TlsTestServer;
using Reply = TlsTestServer::Reply;

// Expected in the x-api-key header of the requests, and searched for in the log, where it must not
// appear.
constexpr const char* apiKey = "TestKey0123456789abcdefghijklmnopqrstuvw";

Reply json(std::string body) { return Reply{200, std::move(body), {}}; }

// The token service as a scripted HTTPS server on 127.0.0.1, answering by path; any other path
// answers 404.
class StardustControllerTest : public ::testing::Test {
 protected:
  // Scripts a chain that succeeds; a test replaces single replies to make it differ. The ids
  // "ann&co=1" and "p&1" contain characters that have a meaning in a query string, so they arrive
  // intact only if the controller escapes them.
  StardustControllerTest() {
    replies["/v1/player/get-id"] = json(R"({"playerId": "p&1"})");
    replies["/v1/player/get"] =
        json(R"({"uniqueId": "ann&co=1", "username": "Ann", "playerId": "p&1", "id": 7, "lastSeen": "yesterday",
                 "image": "https://example.invalid/ann.png"})");
    replies["/v1/player/get-inventory"] =
        json(R"([{"tokenId": 12, "amount": "1"}, {"tokenId": 7, "amount": "2"}, {"tokenId": 300, "amount": "3"}])");
    replies["/v1/token/get"] =
        json(R"([{"templateId": 4, "props": {"inherited": {"Level": 3}, "immutable": {"Level": 5}}, "id": 12,
                  "name": "Sword"}])");
  }

  // Builds the scene; the chain starts with the controller's first frame.
  void start(std::chrono::milliseconds timeout = 10s) {
    services::BuildSettings settings;
    settings.tokenServiceHost = server.host();
    settings.tokenServiceApiKey = apiKey;
    auto& engine = harness.engine();
    // The services are provided before the scene is loaded, because the chain begins with the
    // controller's first frame.
    engine.provide(std::make_shared<services::BuildSettings>(settings));
    // The client is given the test server's certificate authority so that it accepts that server's
    // certificate.
    const auto web = std::make_shared<services::WebClient>(
        services::WebClient::Options{timeout, TlsTestServer::certificateAuthority()});
    engine.provide(web);
    engine.provide(std::make_shared<services::ImageDownloader>(web, &engine::SpriteLoader::decode));
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = engine::ui::createCanvas(scene, "Canvas").gameObject();
      auto& object = scene.createObject("Stardust");
      controller = &object.addComponent<StardustController>();
      controller->serverText = engine::ui::createText(canvas, "Status", "");
      controller->playerNameText = engine::ui::createText(canvas, "Name", "");
      controller->playerRawImage = engine::ui::createImage(canvas, "Picture", nullptr);
      // This is the key of the first lookup, so it has to be set before the chain starts.
      controller->playerData.uniqueId = "ann&co=1";
    });
  }

  // Spins frames until the server has seen that many requests and their answers have arrived.
  void runUntilRequests(std::size_t count) {
    // The server counts a request before the client has handled the answer, hence the settling
    // afterwards. The count is a lower bound; tests that need an exact number compare it
    // themselves.
    testing_support::ScriptedBackendServer::runFramesUntil(harness, [&] { return server.requests().size() >= count; });
    settle();
  }
  void settle() {
    // Fifty frames with 2 ms of sleep each give at least 100 ms of real time. Frames alone could
    // pass faster than the answers travel over the socket.
    for (int i = 0; i < 50; ++i) {
      harness.frames(1);
      std::this_thread::sleep_for(2ms);
    }
  }
  // The targets keep their percent-encoding, so a test can compare the exact text that was sent.
  std::vector<std::string> targets() const {
    std::vector<std::string> sent;
    for (const auto& request : server.requests()) sent.push_back(request.target);
    return sent;
  }
  std::string status() const { return controller->serverText->text; }

  // The order of these members matters. The server's handler reads replies, so the map is built
  // before the server and destroyed after it. The log comes first to cover the whole test, and the
  // harness goes before the server does.
  CapturedLog log;
  std::map<std::string, Reply> replies;
  TlsTestServer server{TlsTestServer::Certificate::trusted, [this](const TlsTestServer::Request& request) {
                         // The lookup uses the path without its query, so one scripted reply
                         // serves any parameters.
                         const auto found = replies.find(request.path());
                         return found == replies.end() ? Reply{404, "{}", {}} : found->second;
                       }};
  testing_support::Harness harness;
  // Null until start() has loaded the scene, which owns the component.
  StardustController* controller = nullptr;
};

TEST_F(StardustControllerTest, TheChainLooksThePlayerUpAndReadsTheInventoryAndTokenDetails) {
  start();
  runUntilRequests(4);

  // In the ids "&" becomes %26 and "=" becomes %3D. The token ids follow the order of the
  // inventory, 12, 7, 300, inside plain brackets.
  EXPECT_EQ(targets(), (std::vector<std::string>{"/v1/player/get-id?uniqueId=ann%26co%3D1",
                                                 "/v1/player/get?playerId=p%261",
                                                 "/v1/player/get-inventory?playerId=p%261",
                                                 "/v1/token/get?tokenIds=[12,7,300]"}));
  const std::vector<TlsTestServer::Request> requests = server.requests();
  EXPECT_EQ(requests[0].queryValues("uniqueId"), (std::vector<std::string>{"ann&co=1"}));
  // With an unescaped "&" the server would see a separate parameter "co" with the value 1.
  EXPECT_TRUE(requests[0].queryValues("co").empty());
  EXPECT_EQ(requests[1].queryValues("playerId"), (std::vector<std::string>{"p&1"}));
  for (const auto& request : requests) {
    EXPECT_EQ(request.method, "GET");
    // Keeps just the two headers under test, since the client may add others. The comparison also
    // fixes their order: the key before Accept.
    std::vector<TlsTestServer::Header> ours;
    for (const auto& header : request.headers) {
      if (header.first == "x-api-key" || header.first == "Accept") ours.push_back(header);
    }
    EXPECT_EQ(ours, (std::vector<TlsTestServer::Header>{{"x-api-key", apiKey}, {"Accept", "application/json"}}));
  }

  // A completed chain clears the status text; a failed one leaves its last text standing.
  EXPECT_EQ(status(), "");
  // The label shows the unique id, not the username "Ann" from the record.
  EXPECT_EQ(controller->playerNameText->text, "ann&co=1");
  EXPECT_EQ(controller->playerData.username, "Ann");
  EXPECT_EQ(controller->playerData.id, 7);
  ASSERT_TRUE(controller->playerInventory.tokens);
  EXPECT_EQ(controller->playerInventory.tokens->size(), 3u);
  ASSERT_TRUE(controller->playerInventory.tokenDetails);
  // The server describes one of the three requested tokens, so the number of details need not
  // match the number of tokens.
  ASSERT_EQ(controller->playerInventory.tokenDetails->size(), 1u);
  EXPECT_EQ(controller->playerInventory.tokenDetails->front().name, "Sword");
  // The token has an inherited level of 3 and an immutable level of 5, and the higher one counts.
  EXPECT_EQ(controller->playerInventory.tokenDetails->front().getLevel(), 5);
  EXPECT_FALSE(log.contains(apiKey));
}

// Having no tokens does not end the chain: the fourth request still goes out, with "[]" as its
// list.
TEST_F(StardustControllerTest, AnEmptyInventoryAsksForTheEmptyIdList) {
  replies["/v1/player/get-inventory"] = json("[]");
  start();
  runUntilRequests(4);
  EXPECT_EQ(targets().back(), "/v1/token/get?tokenIds=[]");
  EXPECT_EQ(server.requests().back().queryValues("tokenIds"), (std::vector<std::string>{"[]"}));
}

// The requestsSent field includes the failing request itself: a refused lookup gives 1, missing
// details give 4.
struct FailureCase {
  const char* name;
  const char* path;
  Reply reply;
  std::size_t requestsSent;
  const char* statusText;
  const char* logLine;
};

class StardustFailureTest : public StardustControllerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StardustFailureTest, AFailedStepStopsTheChainAndKeepsTheLastStatusText) {
  const FailureCase& test = GetParam();
  replies[test.path] = test.reply;
  start();
  runUntilRequests(test.requestsSent);
  // Allows extra time for a further request to turn up, because the next line demands the exact
  // count.
  settle();
  EXPECT_EQ(server.requests().size(), test.requestsSent);
  EXPECT_EQ(status(), test.statusText);
  EXPECT_TRUE(log.contains(test.logLine)) << log.text();
}

// The status moves on once an answer is accepted, before its body is read. A 404 for the player
// record therefore leaves "Authenticating..", while a record of the wrong type leaves
// "Authenticating...". The body with the extra tokenDetails key is not valid JSON by itself, but
// would become so if pasted into a surrounding object, so it must be parsed on its own. A body of
// null parses but holds no list, and 100 nested arrays exceed the limit of 64.
INSTANTIATE_TEST_SUITE_P(
    Steps, StardustFailureTest,
    ::testing::Values(
        FailureCase{"lookupRefused", "/v1/player/get-id", Reply{500, "", {}}, 1, "Authenticating.",
                    "Status Code: 500"},
        FailureCase{"playerMissing", "/v1/player/get", Reply{404, "", {}}, 2, "Authenticating..", "Status Code: 404"},
        FailureCase{"inventoryMissing", "/v1/player/get-inventory", Reply{404, "", {}}, 3, "Authenticating...",
                    "Status Code: 404"},
        FailureCase{"detailsMissing", "/v1/token/get", Reply{404, "", {}}, 4, "Parsing Inventory...",
                    "Status Code: 404"},
        FailureCase{"playerRecordOfTheWrongType", "/v1/player/get", json(R"({"username": "Bob", "id": "seven"})"), 2,
                    "Authenticating...", "the player record could not be read"},
        FailureCase{"inventoryThatTriesToAddKeys", "/v1/player/get-inventory",
                    json(R"([{"tokenId": 1}], "tokenDetails": [{"name": "forged"}])"), 3, "Parsing Inventory...",
                    "the inventory is not JSON"},
        FailureCase{"inventoryWithoutAList", "/v1/player/get-inventory", json("null"), 3, "Parsing Inventory...",
                    "the inventory holds no token list"},
        FailureCase{"detailsNestedTooDeep", "/v1/token/get", json(std::string(100, '[') + std::string(100, ']')), 4,
                    "Parsing Inventory...", "the token details nests deeper than 64 levels"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The username is readable but the id is text instead of a number. The record is taken over as a
// whole or not at all, so the username stays empty and the player id from the first step remains.
TEST_F(StardustControllerTest, ARecordThatDoesNotFitLeavesEveryFieldAsItWas) {
  replies["/v1/player/get"] = json(R"({"username": "Bob", "id": "seven"})");
  start();
  runUntilRequests(2);
  EXPECT_EQ(controller->playerData.playerId, "p&1");
  EXPECT_EQ(controller->playerData.username, "");
}

TEST_F(StardustControllerTest, ARequestWithoutAnswerEndsTheChainWithAnErrorAfterItsTimeOut) {
  // The last field set to false makes the server take the request without answering it.
  replies["/v1/player/get"] = Reply{200, "", {}, false};
  // A short time-out keeps the test quick; the default is 10 seconds.
  start(300ms);
  // Waits for the log line, since no answer will arrive that could mark the end of the step.
  testing_support::ScriptedBackendServer::runFramesUntil(harness,
                                                         [&] { return log.contains("no response"); });
  settle();
  EXPECT_TRUE(log.contains("token service: no response to https://" + server.host() +
                           "/v1/player/get?playerId=p%261: timed out after 300 ms"));
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(status(), "Authenticating..");
}

TEST_F(StardustControllerTest, TheLootBoxIsAPutWithItsHeadersInOrderAndItsOutcomeIsLogged) {
  replies["/v1/token/mutate"] = json(R"({"ok": true})");
  start();
  // The chain has to finish first, so that the fifth request, read below as the last one, is the
  // loot box.
  runUntilRequests(4);
  controller->openLootBox();
  runUntilRequests(5);

  const TlsTestServer::Request mutate = server.requests().back();
  EXPECT_EQ(mutate.method, "PUT");
  EXPECT_EQ(mutate.path(), "/v1/token/mutate");
  // Compared as text, so the order of the keys and the absence of spaces count too.
  EXPECT_EQ(mutate.body, R"({"tokenId":9109,"props":{"durability":10,"faction":"legion"}})");
  std::vector<std::string> ours;
  for (const auto& [name, value] : mutate.headers) {
    if (name == "Accept" || name == "Content-Type" || name == "x-api-key") ours.push_back(name);
  }
  // The key comes last here, whereas the GET requests of the chain send it before Accept.
  EXPECT_EQ(ours, (std::vector<std::string>{"Accept", "Content-Type", "x-api-key"}));
  EXPECT_TRUE(log.contains("On Request Finished:"));
  EXPECT_TRUE(log.contains("Is Success!"));
  EXPECT_TRUE(log.contains(R"(Request Finished! Text received: {"ok": true})"));
  EXPECT_FALSE(log.contains(apiKey));
}

TEST_F(StardustControllerTest, ThePlayerPictureComesOnlyFromAnHttpsAddress) {
  start();
  runUntilRequests(4);
  // Plain http is turned down before anything is sent: the log names the reason, the picture stays
  // empty and the server still counts four requests.
  controller->playerData.image = "http://" + server.host() + "/ann.png";
  controller->startRoutine("refreshPlayerImage");
  settle();
  EXPECT_TRUE(log.contains("player picture: not an https address; not fetched"));
  EXPECT_FALSE(controller->playerRawImage->sprite);
  EXPECT_EQ(server.requests().size(), 4u);

  // The https address is fetched, as the fifth request shows. No reply is scripted for this path,
  // so the server answers 404 and the picture stays empty.
  controller->playerData.image = "https://" + server.host() + "/ann.png";
  controller->startRoutine("refreshPlayerImage");
  runUntilRequests(5);
  EXPECT_TRUE(log.contains("player picture: HTTP error 404"));
  EXPECT_FALSE(controller->playerRawImage->sprite);
}

struct LevelCase {
  const char* name;
  std::optional<SDTokenProperties> props;
  std::int32_t level;
};

// Builds the three property groups from optional levels. No value means that the group is absent,
// while 0 means that it is present with level 0; the cases below need both.
SDTokenProperties groups(std::optional<std::int32_t> inherited, std::optional<std::int32_t> mutableLevel,
                         std::optional<std::int32_t> immutable) {
  const auto group = [](std::optional<std::int32_t> level) {
    return level ? std::optional<SDTokenProperty>(SDTokenProperty{*level, ""}) : std::nullopt;
  };
  return {group(inherited), group(mutableLevel), group(immutable)};
}

class TokenLevelTest : public ::testing::TestWithParam<LevelCase> {};

// Levels of 2, 9 and 4 give 9. Three zeros, three absent groups and missing props all give 1, the
// lowest level a token can have.
TEST_P(TokenLevelTest, TheLevelIsTheHighestOfThePresentGroupsAndAtLeastOne) {
  SDTokenDetails details;
  details.props = GetParam().props;
  EXPECT_EQ(details.getLevel(), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Levels, TokenLevelTest,
                         ::testing::Values(LevelCase{"inheritedAndImmutable", groups(3, std::nullopt, 5), 5},
                                           LevelCase{"mutableHighest", groups(2, 9, 4), 9},
                                           LevelCase{"allAbsent", groups(std::nullopt, std::nullopt, std::nullopt), 1},
                                           LevelCase{"allZero", groups(0, 0, 0), 1},
                                           LevelCase{"noProps", std::nullopt, 1}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

}  // namespace
