// The screens the server puts before the player at start-up: the policy to accept, the forced
// update, and the messages an operator leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevBackendFixture.h"

namespace {

using server::Json;

// A test that changes settings replaces backend before it logs in, so the session comes from the
// backend that then answers.
class ServerScreensTest : public servertest::DevBackendFixture {
 protected:
  // Keeps the order of the reply, which the tests compare exactly. A missing gameActions gives an
  // empty list and a missing actionName an empty string, so such a reply fails the comparison
  // instead of throwing.
  static std::vector<std::string> actionNames(const Json& result) {
    std::vector<std::string> names;
    for (const Json& gameAction : result.value("gameActions", Json::array())) {
      names.push_back(gameAction.value("actionName", ""));
    }
    return names;
  }

  // ppVersion is the policy version the client reports as accepted; the tests pass 0 for a player
  // who has accepted none.
  Json getConfig(const Session& session, const std::string& version, std::uint64_t ppVersion) {
    return call(session, "getConfig", Json{{"version", version}, {"ppVersion", ppVersion}, {"gp", true}});
  }
};

using Names = std::vector<std::string>;

TEST_F(ServerScreensTest, APolicyVersionAheadOfTheAcceptedOneIsAskedFor) {
  settings.policyVersion = 3;
  backend = makeBackend(7);
  const Session session = login("device-1");
  const Json behind = getConfig(session, "1.0.0", 2);
  EXPECT_EQ(actionNames(behind), (Names{"policy_version", "get_config"}));
  EXPECT_EQ(behind["gameActions"][0]["version"], 3u);
  EXPECT_EQ(actionNames(getConfig(session, "1.0.0", 3)), (Names{"get_config"}));
}

TEST_F(ServerScreensTest, ANewPlayerIsAskedToAcceptPolicyVersionOneOnce) {
  const Session session = login("device-1");
  const Json first = getConfig(session, "1.0.0", 0);
  EXPECT_EQ(actionNames(first), (Names{"policy_version", "get_config"}));
  EXPECT_EQ(first["gameActions"][0]["version"], 1u);
  EXPECT_EQ(actionNames(getConfig(session, "1.0.0", 1)), (Names{"get_config"}));
}

TEST_F(ServerScreensTest, AClientBelowTheMinimumVersionIsOnlyToldToUpdate) {
  settings.minimumAppVersion = "1.10.0";
  settings.policyVersion = 3;
  backend = makeBackend(7);
  const Session session = login("device-1");
  // Parts compare as numbers: 1.9.9 is below 1.10.0 because 9 is less than 10, though as text it
  // would sort after it. Each request also reports policy 0 against a required 3, so the lone
  // force_update shows that the update holds back the policy request.
  for (const char* old : {"1.9.9", "1.2", "0.99.0"}) {
    EXPECT_EQ(actionNames(getConfig(session, old, 0)), (Names{"force_update"})) << old;
  }
  // 1.10 has no third part and still meets the minimum of 1.10.0.
  for (const char* current : {"1.10.0", "1.10", "1.10.1", "2.0.0"}) {
    EXPECT_EQ(actionNames(getConfig(session, current, 3)), (Names{"get_config"})) << current;
  }
}

TEST_F(ServerScreensTest, AnOperatorsMessagesAreSentOnceEach) {
  const Session session = login("device-1");
  const Session other = login("device-2");
  ASSERT_TRUE(backend->queueServerMessage(session.playFabId, "Maintenance tonight"));
  ASSERT_TRUE(backend->queueServerMessage(session.playFabId, "Thanks for playing"));
  EXPECT_FALSE(backend->queueServerMessage("NO-SUCH-PLAYER", "lost"));

  // The other player asks first, so a message queued for the wrong player would show here.
  // Reporting policy 1 keeps policy_version out of these lists.
  EXPECT_EQ(actionNames(getConfig(other, "1.0.0", 1)), (Names{"get_config"}));
  const Json delivered = getConfig(session, "1.0.0", 1);
  EXPECT_EQ(actionNames(delivered), (Names{"get_config", "server_message", "server_message"}));
  EXPECT_EQ(delivered["gameActions"][1], (Json{{"actionName", "server_message"}, {"message", "Maintenance tonight"}}));
  EXPECT_EQ(delivered["gameActions"][2]["message"], "Thanks for playing");
  EXPECT_EQ(actionNames(getConfig(session, "1.0.0", 1)), (Names{"get_config"}));

  ASSERT_TRUE(backend->queueServerMessage(session.playFabId, "A new board awaits"));
  // Queued messages also ride on a new_game reply, after its own action.
  EXPECT_EQ(actionNames(newGame(session)), (Names{"new_game", "server_message"}));
  EXPECT_EQ(actionNames(newGame(session)), (Names{"new_game"}));
}

}  // namespace
