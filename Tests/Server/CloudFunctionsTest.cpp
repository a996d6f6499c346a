/*
 * Plays the cloud functions of the in-process backend as a client would: log in, have a board
 * dealt, solve it with the test solver, report the result and compare the reply's actions with the
 * stored books. Boards, shuffles and wheel seeds come from the server, so the tests first read
 * them from a reply and build honest or tampered reports from them. Balances are held against the
 * ledger after credits, charges and refusals, up to a long random session. Time is the fixture's
 * `now`, which tests move by hand to pass the wheel's wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DevBackendFixture.h"
#include "Server/BoardReplay.h"
#include "Shared/PrizeWheelCheck.h"
#include "Support/TemporaryFolder.h"

namespace {

using server::BoardTile;
using server::Json;
using servertest::DevBackendFixture;

// Adds to the fixture a way to reach a board by its number, for boards that offer something the
// first one does not.
class CloudFunctionsTest : public DevBackendFixture {
 protected:
  // Deals boards until the one with that number is current; returns its "new_game" action.
  Json dealUntil(const Session& session, std::uint64_t boardNumber) {
    // Boards in between are abandoned unplayed. The loop ends on a match or on a reply without
    // "new_game", so the wanted number must still lie ahead; the null it may return makes the
    // caller's checks fail.
    Json dealt = action(newGame(session), "new_game");
    while (!dealt.is_null() && dealt["gameNumber"] != boardNumber) dealt = action(newGame(session), "new_game");
    return dealt;
  }
};

TEST_F(CloudFunctionsTest, EveryReplyCarriesTheCurrenciesMenuAndIconsWithUnsignedIntegersOnly) {
  const Session session = login("device-1");
  for (const char* function : {"getConfig", "refreshGameStatus", "newGame", "shuffleGame", "endGame",
                               "showPrizeWheel", "spinPrizeWheel", "refreshIconStatus", "CLIENT_EVENT_AD_CLOSE",
                               "refreshCashOutDetails"}) {
    SCOPED_TRACE(function);
    // The same empty progress goes to all functions. No board is cleared and no spin is won here,
    // so SA and GM stay at the top level of the replies.
    const server::WireReply reply = execute(session, function, Json{{"gameProgress", Json::array()}});
    const Json& result = reply.body["data"]["FunctionResult"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.items()) keys.push_back(key);
    const std::vector<std::string> leading = {"SA", "GM", "WL", "gamesWon", "maxSatoshiWithdrawalLimit",
                                              "menuItems", "iconStatus"};
    // Needed before the comparison: std::equal with three iterators reads as many keys as
    // `leading` has, and would run past the end of a shorter list. The keys must stand first and
    // in this order.
    ASSERT_GE(keys.size(), leading.size());
    EXPECT_TRUE(std::equal(leading.begin(), leading.end(), keys.begin()));
    EXPECT_FALSE(servertest::holdsSignedInteger(reply.body));
    // Parsing the text and writing it again must give the same bytes, so the order of keys and the
    // form of numbers survive the trip over the wire.
    EXPECT_EQ(Json::parse(reply.body.dump()).dump(), reply.body.dump());
  }
}

TEST_F(CloudFunctionsTest, ClientEventsKeepTheLockOfOtherRequests) {
  const Session session = login("device-1");
  const Json result = call(session, "CLIENT_EVENT_AD_CLOSE", Json{{"eventData", Json::object()}, {"eventName", "AD_CLOSE"}});
  // The list has to be there and be empty: leaving it out is a different answer from having no
  // actions.
  ASSERT_TRUE(result.contains("gameActions"));
  EXPECT_TRUE(result["gameActions"].empty());
}

TEST_F(CloudFunctionsTest, GetConfigAnswersTheConfigurationAction) {
  const Session session = login("device-1");
  const Json result = call(session, "getConfig", Json{{"ppVersion", 1}, {"loadingTooltip", "tip"}, {"gp", true}});
  // A new account starts with 10 gems and no satoshis, figures that the shuffle tests build on.
  EXPECT_EQ(result["GM"], 10u);
  EXPECT_EQ(result["SA"], 0u);
  const Json config = action(result, "get_config");
  ASSERT_FALSE(config.is_null());
  EXPECT_FALSE(config.contains("cloudScriptSpecificRevision"));
  EXPECT_EQ(config["showGameInfo"], true);
  EXPECT_EQ(config["enableBanners"], true);
  EXPECT_TRUE(config["discordURL"].is_string());
  EXPECT_TRUE(config["whatsappMSG"].is_string());
  EXPECT_TRUE(config["socialShareNagCount"].is_number_unsigned());
}

TEST_F(CloudFunctionsTest, GameStatusDealsOnceThenResumesTheStoredBoard) {
  const Session session = login("device-1");
  const Json first = call(session, "refreshGameStatus", Json{{"gameProgress", Json::array()}});
  const Json dealt = action(first, "new_game");
  ASSERT_FALSE(dealt.is_null());
  EXPECT_EQ(action(first, "update_goal")["goalName"], "wallet");
  EXPECT_EQ(dealt["gameNumber"], 1u);
  EXPECT_EQ(dealt["rookie"], true);
  EXPECT_EQ(dealt["greedyPig"], false);
  EXPECT_EQ(dealt["shuffleCost"], 0u);
  EXPECT_TRUE(dealt["tutorialLesson"].is_string());
  EXPECT_EQ(dealt["board"].size(), 36u);

  // The second call finds a stored board and answers "resume_game" with the same id and tiles
  // instead of dealing again.
  const Json resumed = action(call(session, "refreshGameStatus"), "resume_game");
  ASSERT_FALSE(resumed.is_null());
  EXPECT_EQ(resumed["gameID"], dealt["gameID"]);
  EXPECT_EQ(resumed["board"], dealt["board"]);
  EXPECT_EQ(resumed["gameEnded"], false);
  EXPECT_EQ(resumed["shuffleCost"], 0u);

  endGame(session, solve(tilesOf(dealt)));
  // A cleared board is still resumed, marked as ended, and no new one is dealt until the client
  // asks for it.
  EXPECT_EQ(action(call(session, "refreshGameStatus"), "resume_game")["gameEnded"], true);
}

TEST_F(CloudFunctionsTest, NewGameDealsTheNextBoardTheSameForTheSameSeedAndAccount) {
  const Session session = login("device-1");
  // Two copies of the file as it stands: the same account with the same secret seed.
  backend.reset();
  // Holds two copies of the file, taken while no backend has it open. They contain the same
  // account and secret seed as the file that goes on being used.
  testing_support::TemporaryFolder other;
  std::filesystem::copy_file(databaseFile(), other.path() / "same-seed.db");
  std::filesystem::copy_file(databaseFile(), other.path() / "other-seed.db");
  // The number is the backend's own seed. With the account's stored seed it decides the board: 7
  // on a copy repeats the first board, 8 on the other copy does not.
  backend = makeBackend(7);
  std::vector<Json> boards;
  for (int i = 0; i < 3; ++i) boards.push_back(action(newGame(session), "new_game"));
  EXPECT_LT(boards[0]["gameID"].get<std::uint64_t>(), boards[1]["gameID"].get<std::uint64_t>());
  EXPECT_EQ(boards[0]["board"].size(), 36u);
  // The first board has 36 tiles and the third is the full set of 144. The tutorial text is
  // already gone with the second.
  EXPECT_EQ(boards[2]["board"].size(), 144u);
  EXPECT_FALSE(boards[1].contains("tutorialLesson"));

  backend = makeBackend(7, other.path() / "same-seed.db");
  const Json sameSeed = action(newGame(session), "new_game");
  backend = makeBackend(8, other.path() / "other-seed.db");
  const Json otherSeed = action(newGame(session), "new_game");
  // Closes the database before `other`, which holds it, is removed at the end of the test.
  backend.reset();
  EXPECT_EQ(sameSeed["board"], boards[0]["board"]);
  EXPECT_NE(otherSeed["board"], boards[0]["board"]);
}

TEST_F(CloudFunctionsTest, EachAccountIsDealtFromASecretSeedOfItsOwn) {
  const Json first = action(call(login("device-1"), "refreshGameStatus"), "new_game");
  const Json second = action(call(login("device-2"), "refreshGameStatus"), "new_game");
  // Both accounts are on board 1 of the same backend, so a difference between the boards must come
  // from the accounts. The query then confirms two distinct seeds in the file.
  EXPECT_EQ(first["gameNumber"], second["gameNumber"]);
  EXPECT_NE(first["board"], second["board"]);
  server::SqliteDatabase database(databaseFile());
  auto seeds = database.prepare("SELECT COUNT(DISTINCT secret_seed) FROM accounts");
  ASSERT_TRUE(seeds.step());
  EXPECT_EQ(seeds.columnInt(0), 2);
}

TEST_F(CloudFunctionsTest, AccountsOfAnOlderFileGetSecretSeedsOfTheirOwn) {
  const Session first = login("device-1");
  const Session second = login("device-2");
  backend.reset();
  {
    // The inner block closes this connection before the backend opens the file again. Dropping the
    // column leaves two accounts with no seeds, which opening the file has to supply, one for each
    // account and not one for both.
    server::SqliteDatabase database(databaseFile());
    database.execute("ALTER TABLE accounts DROP COLUMN secret_seed");
  }
  backend = makeBackend(7);
  EXPECT_NE(action(call(first, "refreshGameStatus"), "new_game")["board"],
            action(call(second, "refreshGameStatus"), "new_game")["board"]);
}

TEST_F(CloudFunctionsTest, AShuffleForAnotherGameIdChangesNothing) {
  const Session session = login("device-1");
  const Json dealt = action(call(session, "refreshGameStatus"), "new_game");
  // An id one above the current board's, which belongs to no board of this player. The same
  // request with the right id succeeds below, so the id alone caused the refusal.
  const Json report{{"gameID", dealt["gameID"].get<std::uint64_t>() + 1}, {"gameProgress", Json::array()}};
  EXPECT_EQ(action(call(session, "shuffleGame", report), "shuffle_board")["shuffleSuccess"], false);
  EXPECT_EQ(action(call(session, "refreshGameStatus"), "resume_game")["board"], dealt["board"]);
  EXPECT_EQ(action(call(session, "shuffleGame", Json{{"gameID", dealt["gameID"]}, {"gameProgress", Json::array()}}),
                   "shuffle_board")["shuffleSuccess"],
            true);
}

TEST_F(CloudFunctionsTest, AClearedBoardIsCreditedOnceWithGoalAndFireworks) {
  const Session session = login("device-1");
  const Json dealt = action(call(session, "refreshGameStatus"), "new_game");
  const std::vector<BoardTile> tiles = tilesOf(dealt);
  // Works out the reward from the dealt tiles with the server's own function. It must be above 0,
  // or the second report's 0 would show nothing.
  const auto expected = static_cast<std::uint64_t>(server::boardSatoshis(tiles));
  ASSERT_GT(expected, 0u);

  const Json won = endGame(session, solve(tiles));
  const Json collect = action(won, "collect_bitcoin");
  EXPECT_EQ(collect["saReward"], expected);
  EXPECT_EQ(collect["saBalance"], expected);
  EXPECT_EQ(collect["gamesWon"], 1u);
  // The new balance travels inside "collect_bitcoin", so the reply leaves SA out at the top level.
  EXPECT_FALSE(won.contains("SA"));
  EXPECT_EQ(won["gamesWon"], 1u);
  const Json goal = action(won, "update_goal");
  EXPECT_EQ(goal["goalName"], "wallet");
  EXPECT_EQ(goal["goalProgress"], 1u);
  EXPECT_EQ(goal["goalTarget"], 3u);
  EXPECT_FALSE(action(won, "spawn_fireworks").is_null());

  // Sending the same winning report again is answered, but with a reward of 0, the unchanged
  // balance and no goal step, so a client may repeat a report whose reply it lost.
  const Json again = endGame(session, solve(tiles));
  EXPECT_EQ(action(again, "collect_bitcoin")["saReward"], 0u);
  EXPECT_EQ(action(again, "collect_bitcoin")["saBalance"], expected);
  EXPECT_TRUE(action(again, "update_goal").is_null());
  const Books afterBoth = books(session);
  EXPECT_EQ(afterBoth.account.satoshis, static_cast<std::int64_t>(expected));
  EXPECT_EQ(afterBoth.satoshiLedger, afterBoth.account.satoshis);
  EXPECT_EQ(afterBoth.account.gamesWon, 1);
}

// A report that does not replay on the stored board: built from the board's real solution.
struct TamperCase {
  std::string name;
  // Gets the dealt tiles and its own copy of a valid solution to spoil. It returns Json, not a
  // list of ints, so that a case can also send the wrong type.
  std::function<Json(const std::vector<BoardTile>& tiles, std::vector<int> solution)> progress;
};

// Runs one refusal test over the table of spoiled reports, with the helpers of both parents.
class TamperedProgressTest : public CloudFunctionsTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(TamperedProgressTest, CreditsNothingAndLeavesTheBoardOpen) {
  const Session session = login("device-1");
  const Json dealt = action(call(session, "refreshGameStatus"), "new_game");
  const std::vector<BoardTile> tiles = tilesOf(dealt);
  const std::vector<int> solution = solve(tiles);

  const Json report{{"gameID", dealt["gameID"]}, {"gameProgress", GetParam().progress(tiles, solution)}, {"gpm", true}};
  const Json refused = call(session, "endGame", report);
  EXPECT_EQ(action(refused, "collect_bitcoin")["saReward"], 0u);
  EXPECT_EQ(action(refused, "collect_bitcoin")["gamesWon"], 0u);
  EXPECT_TRUE(action(refused, "update_goal").is_null());
  // The one entry is the gems the account started with, so the refused report wrote nothing to the
  // ledger.
  EXPECT_EQ(books(session).entries, 1u);

  EXPECT_EQ(action(call(session, "refreshGameStatus"), "resume_game")["gameEnded"], false);
  // The unspoiled solution is then credited on the same board. This proves that the solution was
  // good, that the spoiling caused the refusal and that the refusal did not close the board.
  EXPECT_GT(action(endGame(session, solution), "collect_bitcoin")["saReward"], 0u);
}

// Returns the position, always even, of the first pair whose face differs from that of the first
// pair. A result of 0 means all pairs look alike; then a swap with it changes nothing and the
// report stays valid.
std::size_t pairWithOtherFace(const std::vector<BoardTile>& tiles, const std::vector<int>& solution) {
  for (std::size_t pair = 2; pair < solution.size(); pair += 2) {
    if (tiles[static_cast<std::size_t>(solution[pair])].face != tiles[static_cast<std::size_t>(solution[0])].face) {
      return pair;
    }
  }
  return 0;
}

// A pair whose first tile is covered on the full board, moved to the front.
std::vector<int> coveredPairFirst(const std::vector<BoardTile>& tiles, std::vector<int> solution) {
  std::vector<rules::TilePosition> positions;
  for (const BoardTile& tile : tiles) positions.push_back(tile.position);
  // All tiles count as present, so "free" here means free at the start of the game, before any
  // pair is taken.
  const std::vector<bool> present(tiles.size(), true);
  for (std::size_t pair = 0; pair < solution.size(); pair += 2) {
    if (!rules::isTileFree(positions, present, static_cast<std::size_t>(solution[pair]))) {
      // Moves the two entries to the front and shifts the earlier ones back by two: with pair = 4,
      // 0 1 2 3 4 5 becomes 4 5 0 1 2 3. The pairs stay whole and all tiles are still named once,
      // so the order is the one thing wrong.
      std::rotate(solution.begin(), solution.begin() + static_cast<std::ptrdiff_t>(pair),
                  solution.begin() + static_cast<std::ptrdiff_t>(pair + 2));
      return solution;
    }
  }
  return {};
}

const TamperCase tamperCases[] = {
    {"UnequalFaces",
     [](const std::vector<BoardTile>& tiles, std::vector<int> solution) {
       // If the other pair starts at 4, entries 1 and 5 change places. Both pairs then join
       // unequal faces, though each tile is still named exactly once.
       std::swap(solution[1], solution[pairWithOtherFace(tiles, solution) + 1]);
       return servertest::progressJson(solution);
     }},
    {"CoveredTileFirst",
     [](const std::vector<BoardTile>& tiles, std::vector<int> solution) {
       return servertest::progressJson(coveredPairFirst(tiles, std::move(solution)));
     }},
    {"TileTwice",
     [](const std::vector<BoardTile>&, std::vector<int> solution) {
       // The count stays even and all indices exist, but the first tile is named twice and the
       // last one not at all.
       solution.back() = solution.front();
       return servertest::progressJson(solution);
     }},
    {"UnknownIndex",
     [](const std::vector<BoardTile>&, std::vector<int> solution) {
       // An index far beyond the board. Together with the next case it checks both ends of the
       // range, where an unchecked index would read outside the tiles.
       solution.back() = 9999;
       return servertest::progressJson(solution);
     }},
    {"NegativeIndex",
     [](const std::vector<BoardTile>&, std::vector<int> solution) {
       solution.back() = -1;
       return servertest::progressJson(solution);
     }},
    {"NotAllTiles",
     [](const std::vector<BoardTile>&, std::vector<int> solution) {
       // Drops the last pair: what is left is a legal game that ends with two tiles on the board.
       solution.resize(solution.size() - 2);
       return servertest::progressJson(solution);
     }},
    {"OddCount",
     [](const std::vector<BoardTile>&, std::vector<int> solution) {
       // One entry too many leaves a tile without a partner.
       solution.push_back(solution.front());
       return servertest::progressJson(solution);
     }},
    {"TextIndex",
     [](const std::vector<BoardTile>&, std::vector<int> solution) {
       Json progress = servertest::progressJson(solution);
       // The value is right but is sent as text; it must be refused, not converted.
       progress[0] = std::to_string(solution[0]);
       return progress;
     }},
    {"NotAnArray", [](const std::vector<BoardTile>&, std::vector<int>) { return Json("1,2"); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, TamperedProgressTest, ::testing::ValuesIn(tamperCases),
                         [](const ::testing::TestParamInfo<TamperCase>& info) { return info.param.name; });

TEST_F(CloudFunctionsTest, AReportForAnotherGameIdCreditsNothing) {
  const Session session = login("device-1");
  const Json dealt = action(call(session, "refreshGameStatus"), "new_game");
  // The solution is right and the id one too high, so credit depends on the id as well as on the
  // moves.
  const Json report{{"gameID", dealt["gameID"].get<std::uint64_t>() + 1},
                    {"gameProgress", servertest::progressJson(solve(tilesOf(dealt)))}};
  EXPECT_EQ(action(call(session, "endGame", report), "collect_bitcoin")["saReward"], 0u);
}

TEST_F(CloudFunctionsTest, TripleSatoshisOnlyOnABoardThatOfferedThem) {
  const Session session = login("device-1");
  const Json plain = action(call(session, "refreshGameStatus"), "new_game");
  ASSERT_EQ(plain["greedyPig"], false);
  const std::vector<BoardTile> plainTiles = tilesOf(plain);
  // The `true` asks for the triple reward. This board never offered it, so the server pays the
  // plain amount and ignores the client's claim.
  EXPECT_EQ(action(endGame(session, solve(plainTiles), true), "collect_bitcoin")["saReward"],
            static_cast<std::uint64_t>(server::boardSatoshis(plainTiles)));

  const Json offered = dealUntil(session, 4);
  ASSERT_EQ(offered["greedyPig"], true);
  const std::vector<BoardTile> offeredTiles = tilesOf(offered);
  const auto base = static_cast<std::uint64_t>(server::boardSatoshis(offeredTiles));
  // Board 4 made the offer and the client takes it up, so three times the base is paid. Board 7
  // below makes it too, but without the claim it pays the base once.
  EXPECT_EQ(action(endGame(session, solve(offeredTiles), true), "collect_bitcoin")["saReward"], 3 * base);

  const Json offeredAgain = dealUntil(session, 7);
  ASSERT_EQ(offeredAgain["greedyPig"], true);
  const std::vector<BoardTile> againTiles = tilesOf(offeredAgain);
  EXPECT_EQ(action(endGame(session, solve(againTiles)), "collect_bitcoin")["saReward"],
            static_cast<std::uint64_t>(server::boardSatoshis(againTiles)));
  const Books after = books(session);
  EXPECT_EQ(after.satoshiLedger, after.account.satoshis);
}

TEST_F(CloudFunctionsTest, ShufflesKeepTheBoardClearableAndChargeAfterTheFirst) {
  const Session session = login("device-1");
  const Json dealt = action(call(session, "refreshGameStatus"), "new_game");
  std::vector<BoardTile> tiles = tilesOf(dealt);
  const std::vector<int> solution = solve(tiles);
  // The first six entries are three whole pairs, legal from the start of the game. Cutting at an
  // odd number would split a pair.
  const std::vector<int> matched(solution.begin(), solution.begin() + 6);

  const Json first = shuffle(session, matched);
  const Json shuffled = action(first, "shuffle_board");
  ASSERT_EQ(shuffled["shuffleSuccess"], true);
  // The cost in a reply is the price of the next shuffle: this first one was free and left the 10
  // gems alone, the next one will take 5.
  EXPECT_EQ(shuffled["shuffleCost"], 5u);
  EXPECT_EQ(first["GM"], 10u);
  ASSERT_EQ(shuffled["shuffledBoard"].size(), tiles.size() - matched.size());

  // The client moves each named tile and keeps its face; the remaining board must clear.
  std::set<std::tuple<int, int, int>> before;
  // Places after the shuffle, as layer, x and y. Being equal to the set before means that the
  // remaining tiles only traded places: none was added, lost or moved onto a matched tile's place.
  std::set<std::tuple<int, int, int>> after;
  std::vector<bool> present(tiles.size(), true);
  for (const int index : matched) present[static_cast<std::size_t>(index)] = false;
  for (const BoardTile& tile : tiles) {
    if (present[static_cast<std::size_t>(tile.index)]) before.insert({tile.position.layer, tile.position.x, tile.position.y});
  }
  for (const Json& element : shuffled["shuffledBoard"]) {
    // The element's index names the tile as it was dealt, not its position in the shortened list
    // of 30. The lookup with at() makes an index outside the board throw.
    BoardTile& tile = tiles.at(element["index"].get<std::size_t>());
    EXPECT_EQ(element["imageID"].get<int>(), tile.face);
    tile.position = {element["layer"].get<int>(), element["x"].get<int>(), element["y"].get<int>()};
    after.insert({tile.position.layer, tile.position.x, tile.position.y});
  }
  EXPECT_EQ(before, after);
  servertest::BoardSolver solver(tiles);
  // Solves the moved tiles with the matched ones marked as gone; a result proves that the shuffle
  // left a board that can still be cleared.
  const auto rest = solver.solve(present);
  ASSERT_TRUE(rest.has_value());

  std::vector<int> progress = matched;
  progress.insert(progress.end(), rest->begin(), rest->end());
  EXPECT_EQ(action(call(session, "refreshGameStatus"), "resume_game")["shuffleCost"], 5u);

  // This report matches every tile, so nothing is left to shuffle. It is refused without a charge,
  // as the next shuffle still brings the gems from 10 to 5.
  EXPECT_EQ(action(shuffle(session, progress), "shuffle_board")["shuffleSuccess"], false);
  // Sends the same three pairs again. Progress lists the whole game so far, not what was added
  // since the last call.
  const Json second = shuffle(session, matched);
  EXPECT_EQ(action(second, "shuffle_board")["shuffleSuccess"], true);
  EXPECT_EQ(second["GM"], 5u);
  EXPECT_EQ(shuffle(session, matched)["GM"], 0u);

  // With 0 gems the shuffle is refused: no board is sent, the price stays 5 and the balance does
  // not go below zero.
  const Json broke = shuffle(session, matched);
  EXPECT_EQ(action(broke, "shuffle_board")["shuffleSuccess"], false);
  EXPECT_EQ(action(broke, "shuffle_board")["shuffleCost"], 5u);
  EXPECT_FALSE(action(broke, "shuffle_board").contains("shuffledBoard"));
  EXPECT_EQ(broke["GM"], 0u);
  const Books charged = books(session);
  EXPECT_EQ(charged.account.gems, 0);
  EXPECT_EQ(charged.gemLedger, 0);
  // The opening gems and two charges of 5. The free shuffle and both refused ones leave no entry.
  EXPECT_EQ(charged.entries, 3u);
}

TEST_F(CloudFunctionsTest, AShuffledBoardIsCreditedWhenClearedOnItsNewPlaces) {
  const Session session = login("device-1");
  const Json dealt = action(call(session, "refreshGameStatus"), "new_game");
  std::vector<BoardTile> tiles = tilesOf(dealt);
  const std::vector<int> solution = solve(tiles);
  // Two pairs matched before the shuffle. They stay at the head of the later report, although
  // their tiles were taken on the old places.
  const std::vector<int> matched(solution.begin(), solution.begin() + 4);
  const Json shuffled = action(shuffle(session, matched), "shuffle_board");
  // Brings the local tiles to the server's new places. Without this the solver would work on a
  // board that no longer exists.
  for (const Json& element : shuffled["shuffledBoard"]) {
    tiles.at(element["index"].get<std::size_t>()).position = {element["layer"].get<int>(), element["x"].get<int>(),
                                                              element["y"].get<int>()};
  }
  std::vector<bool> present(tiles.size(), true);
  for (const int index : matched) present[static_cast<std::size_t>(index)] = false;
  servertest::BoardSolver solver(tiles);
  std::vector<int> progress = matched;
  const auto rest = solver.solve(present);
  ASSERT_TRUE(rest.has_value());
  progress.insert(progress.end(), rest->begin(), rest->end());

  // The solution of the board as dealt no longer replays after the shuffle. Its refusal leaves the
  // board open, so the new solution can be credited next.
  EXPECT_EQ(action(endGame(session, solution), "collect_bitcoin")["saReward"], 0u);
  EXPECT_EQ(action(endGame(session, progress), "collect_bitcoin")["saReward"],
            static_cast<std::uint64_t>(server::boardSatoshis(tiles)));
}

TEST_F(CloudFunctionsTest, ATamperedShuffleRequestChangesNothing) {
  const Session session = login("device-1");
  const Json dealt = action(call(session, "refreshGameStatus"), "new_game");
  const std::vector<int> solution = solve(tilesOf(dealt));
  const std::vector<BoardTile> tiles = tilesOf(dealt);
  // A tile from a pair with another face. Joined with the first tile of the solution it makes a
  // match that the rules do not allow.
  const int otherFace = solution[pairWithOtherFace(tiles, solution) + 1];
  const Json refused = action(shuffle(session, {solution[0], otherFace}), "shuffle_board");
  EXPECT_EQ(refused["shuffleSuccess"], false);
  // The cost is still 0, so the refused request did not use up the free shuffle.
  EXPECT_EQ(refused["shuffleCost"], 0u);
  const Json resumed = action(call(session, "refreshGameStatus"), "resume_game");
  EXPECT_EQ(resumed["board"], dealt["board"]);
  EXPECT_EQ(resumed["shuffleCost"], 0u);
  EXPECT_EQ(books(session).account.gems, 10);
}

TEST_F(CloudFunctionsTest, AWheelShownAgainBeforeItsSpinAnswersTheSamePrizesAndSeed) {
  const Session session = login("device-1");
  const Json shown = action(call(session, "showPrizeWheel"), "show_prizewheel");
  // Asking again must not draw anew, or a player could reopen the wheel until the prizes suit.
  for (int again = 0; again < 3; ++again) {
    const Json reshown = action(call(session, "showPrizeWheel"), "show_prizewheel");
    EXPECT_EQ(reshown["pwSeed"], shown["pwSeed"]);
    EXPECT_EQ(reshown["prizes"], shown["prizes"]);
  }
  // The client's answer to the wheel, worked out from its seed and the player's id. The spin at
  // the end shows that the repeated calls left the wheel usable.
  const int check = rules::prizeWheelCheckValue(shown["pwSeed"].get<std::int64_t>(), session.playFabId).value();
  EXPECT_EQ(action(call(session, "spinPrizeWheel", Json{{"ms", check}}), "spin_prizewheel")["prizes"].size(), 1u);
}

TEST_F(CloudFunctionsTest, ThePrizeWheelAcceptsOnlyTheCheckValueOfTheSeedItShowed) {
  const Session session = login("device-1");
  const Json shown = action(call(session, "showPrizeWheel"), "show_prizewheel");
  ASSERT_EQ(shown["prizes"].size(), 8u);
  const auto seed = shown["pwSeed"].get<std::int64_t>();
  ASSERT_GE(seed, 1000);
  const int check = rules::prizeWheelCheckValue(seed, session.playFabId).value();

  // Yields the next four-digit number, so it is never the right one: 1000 gives 1001, and 9999
  // wraps round to 1000 as (9999 - 999) % 9000 is 0.
  const Json wrong = action(call(session, "spinPrizeWheel", Json{{"ms", 1000 + (check - 999) % 9000}}), "spin_prizewheel");
  EXPECT_TRUE(wrong["prizes"].empty());
  // The seed is spent by the wrong try: the right value needs a new wheel.
  EXPECT_TRUE(action(call(session, "spinPrizeWheel", Json{{"ms", check}}), "spin_prizewheel")["prizes"].empty());
  // Still just the opening gems: neither the wrong value nor the late right one was credited.
  EXPECT_EQ(books(session).entries, 1u);

  const auto seedAgain = action(call(session, "showPrizeWheel"), "show_prizewheel")["pwSeed"].get<std::int64_t>();
  const Json spin = call(session, "spinPrizeWheel", Json{{"ms", rules::prizeWheelCheckValue(seedAgain, session.playFabId).value()}});
  const Json won = action(spin, "spin_prizewheel");
  ASSERT_EQ(won["prizes"].size(), 1u);
  // The prize is looked up in the first wheel's list although the second wheel was spun, so both
  // wheels must offer the same prizes in the same order.
  EXPECT_EQ(won["prizes"][0], shown["prizes"][won["prizeIndex"].get<std::size_t>()]);
  EXPECT_EQ(won["nextSpinTime"], 4u * 60 * 60);
  EXPECT_EQ(spin["iconStatus"][0]["time"], 4u * 60 * 60);
  const Books afterWin = books(session);
  // The opening gems and one prize. The prize may be satoshis or gems, so both balances are held
  // against their ledgers.
  EXPECT_EQ(afterWin.entries, 2u);
  EXPECT_EQ(afterWin.satoshiLedger, afterWin.account.satoshis);
  EXPECT_EQ(afterWin.gemLedger, afterWin.account.gems);
  EXPECT_EQ(won["SA"].get<std::int64_t>(), afterWin.account.satoshis);
  EXPECT_EQ(won["GM"].get<std::int64_t>(), afterWin.account.gems);
  // After a won spin the balances come inside "spin_prizewheel", so the client can show them when
  // the wheel stops; the top level leaves both out.
  EXPECT_FALSE(spin.contains("SA"));
  EXPECT_FALSE(spin.contains("GM"));

  // Reuses the seed just spent, with the clock unmoved. No prize is given and the full wait of
  // four hours is still reported.
  const Json tooSoon = action(call(session, "spinPrizeWheel", Json{{"ms", rules::prizeWheelCheckValue(seedAgain, session.playFabId).value()}}), "spin_prizewheel");
  EXPECT_TRUE(tooSoon["prizes"].empty());
  EXPECT_EQ(tooSoon["nextSpinTime"], 4u * 60 * 60);

  // Moves the clock by exactly the wait, the first moment at which a new spin is due.
  now += 4 * 60 * 60;
  const auto due = action(call(session, "showPrizeWheel"), "show_prizewheel")["pwSeed"].get<std::int64_t>();
  EXPECT_EQ(action(call(session, "spinPrizeWheel", Json{{"ms", rules::prizeWheelCheckValue(due, session.playFabId).value()}}), "spin_prizewheel")["prizes"].size(), 1u);
}

TEST_F(CloudFunctionsTest, DuringItsWaitTheWheelIsNotShownAndTheServerSaysWhenItIsReadyAgain) {
  const Session session = login("device-1");
  const auto seed = action(call(session, "showPrizeWheel"), "show_prizewheel")["pwSeed"].get<std::int64_t>();
  const int check = rules::prizeWheelCheckValue(seed, session.playFabId).value();
  ASSERT_EQ(action(call(session, "spinPrizeWheel", Json{{"ms", check}}), "spin_prizewheel")["prizes"].size(), 1u);
  const std::int64_t spunAt = now;
  // Each row gives the seconds since the spin and the text expected. The rest is rounded up to
  // whole minutes: after 61 seconds 14,339 remain, just under 239 minutes, so the text says 3
  // hours 59 minutes. Parts that are zero are left out, so 3,599 seconds read as "1 hour", and the
  // last 30 seconds as "1 minute", never as none.
  const struct {
    std::int64_t since;
    std::string wait;
  } waits[] = {{0, "4 hours"},
               {61, "3 hours 59 minutes"},
               {3 * 60 * 60 + 1, "1 hour"},
               {3 * 60 * 60 + 61, "59 minutes"},
               {4 * 60 * 60 - 30, "1 minute"}};
  for (const auto& wait : waits) {
    SCOPED_TRACE(wait.wait);
    // Set from the time of the spin and not added to the last value, so the rows do not build on
    // one another.
    now = spunAt + wait.since;
    const Json result = call(session, "showPrizeWheel");
    const Json message = action(result, "server_message");
    EXPECT_EQ(message["title"], "Prize Wheel");
    EXPECT_EQ(message["message"], "The prize wheel is ready again in " + wait.wait + ".");
    EXPECT_EQ(message["accept"], "OK");
    const Json closed = action(result, "show_prizewheel");
    EXPECT_TRUE(closed["prizes"].empty()) << "no wheel, no spin button";
    EXPECT_FALSE(closed.contains("pwSeed"));
    EXPECT_EQ(result["gameActions"][0]["actionName"], "server_message") << "the message first, then the lock goes";
    // The icon gets the exact seconds left, not the rounded minutes of the message.
    EXPECT_EQ(result["iconStatus"][0]["time"], 4 * 60 * 60 - wait.since);
  }
  // The wait ends at exactly four hours: the message is gone and the wheel has its 8 prizes again.
  now = spunAt + 4 * 60 * 60;
  const Json ready = call(session, "showPrizeWheel");
  EXPECT_TRUE(action(ready, "server_message").is_null());
  EXPECT_EQ(action(ready, "show_prizewheel")["prizes"].size(), 8u);
}

TEST_F(CloudFunctionsTest, BalancesAlwaysEqualTheirLedgerOverARandomSession) {
  const Session session = login("device-1");
  // A fixed seed makes the session repeatable, and SCOPED_TRACE names the step at which a failure
  // occurred.
  std::mt19937 random(1234);
  // `tiles` and `solution` mirror the board stored on the server. A step that changes the board
  // has to update both, or later reports would be refused and the session would earn nothing.
  std::vector<BoardTile> tiles = tilesOf(action(call(session, "refreshGameStatus"), "new_game"));
  std::vector<int> solution = solve(tiles);
  for (int step = 0; step < 120; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    Json result;
    switch (random() % 6) {
      case 0: {
        result = newGame(session);
        tiles = tilesOf(action(result, "new_game"));
        solution = solve(tiles);
        break;
      }
      case 1:
        // May hit a board that is already cleared, or claim the triple reward where it was not
        // offered; the books must agree in those cases too.
        result = endGame(session, solution, random() % 2 == 0);
        break;
      case 2: {
        std::vector<int> wrong = solution;
        // Shuffling single entries breaks up the pairs, so the report will hardly ever replay. The
        // checks below do not assume a refusal.
        std::shuffle(wrong.begin(), wrong.end(), random);
        result = endGame(session, wrong);
        break;
      }
      case 3:
        result = shuffle(session, {});
        // A shuffle may be refused, for instance when the gems have run out, and then the board
        // stands as it was and the mirror must not change.
        if (const Json shuffled = action(result, "shuffle_board"); shuffled["shuffleSuccess"] == true) {
          for (const Json& element : shuffled["shuffledBoard"]) {
            tiles.at(element["index"].get<std::size_t>()).position = {element["layer"].get<int>(), element["x"].get<int>(),
                                                                      element["y"].get<int>()};
          }
          solution = solve(tiles);
        }
        break;
      case 4: {
        // During the wheel's wait the server shows no wheel and so no seed.
        const Json shown = action(call(session, "showPrizeWheel"), "show_prizewheel");
        // Without a wheel the reply has no seed, so a made-up one gives a well-formed check value
        // that the server has to refuse.
        const auto seed = shown.value("pwSeed", std::int64_t{1234});
        result = call(session, "spinPrizeWheel", Json{{"ms", rules::prizeWheelCheckValue(seed, session.playFabId).value()}});
        break;
      }
      default:
        // Three hours are less than the wheel's wait, so a spin can fall within the wait as well
        // as after it.
        now += 3 * 60 * 60;
        result = call(session, "refreshGameStatus");
        break;
    }
    // Read from the database after every step. The ASSERTs stop the session at the first
    // difference, before later steps could hide where it began.
    const Books current = books(session);
    ASSERT_EQ(current.account.satoshis, current.satoshiLedger);
    ASSERT_EQ(current.account.gems, current.gemLedger);
    // A credited board or a won spin delivers the balance inside its action.
    const Json collect = action(result, "collect_bitcoin");
    const Json spin = action(result, "spin_prizewheel");
    // Looks for the balance where this reply carries it: at the top level, else in the collected
    // reward, else in the won spin. Gems skip the middle place, as a cleared board moves only the
    // satoshis into its action.
    const Json satoshis = result.contains("SA") ? result["SA"] : !collect.is_null() ? collect["saBalance"] : spin["SA"];
    const Json gems = result.contains("GM") ? result["GM"] : spin["GM"];
    ASSERT_EQ(satoshis.get<std::int64_t>(), current.account.satoshis);
    ASSERT_EQ(gems.get<std::int64_t>(), current.account.gems);
  }
  // Makes sure that something was credited; with no rewards at all the equalities above would hold
  // trivially.
  EXPECT_GT(books(session).account.satoshis, 0);
}

}  // namespace
