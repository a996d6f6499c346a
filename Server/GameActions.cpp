/*
 * Builds the JSON objects that tell the client what to do, each named by its "actionName" key. The
 * functions keep no state and change no records: they copy what the caller passes, so a balance or
 * count is as current as the record given. Signed record values pass through count() to become
 * unsigned. Actions that carry a board are filled key by key in reserved space, the small ones are
 * written as one braced list.
 */
#include "Server/GameActions.h"

#include <algorithm>
#include <utility>

#include "Server/BoardDescription.h"

namespace server::actions {
namespace {

// Negative values become 0. A bare cast would turn -5 into 18446744073709551611.
std::uint64_t count(std::int64_t value) { return static_cast<std::uint64_t>(std::max<std::int64_t>(value, 0)); }

// An action with room for all its keys first: the keys' vector copies its members when it grows
// (their moves may throw), and a whole board is one of them.
Json actionWithRoom(const char* name, std::size_t keys) {
  Json action = Json::object();
  action.get_ref<Json::object_t&>().reserve(keys);
  action["actionName"] = name;
  return action;
}

}  // namespace

Json getConfig(const BackendSettings& settings) {
  return Json{{"actionName", "get_config"},
              {"enableBanners", settings.enableBanners},
              {"showGameInfo", settings.showGameInfo},
              {"discordURL", settings.discordURL},
              {"whatsappMSG", settings.whatsappMSG},
              {"socialShareNagCount", settings.socialShareNagCount}};
}

Json newGame(const StoredBoard& board, Json description, std::uint64_t shuffleCost,
             const std::optional<std::string>& lesson, bool rookie) {
  // Nine counts every key below, the optional lesson included. Raise it when adding a key, or the
  // vector grows and copies the board already stored.
  Json action = actionWithRoom("new_game", 9);
  action["board"] = std::move(description);
  action["gameID"] = count(board.gameId);
  // Left out entirely when there is no lesson, rather than sent as null or an empty text.
  if (lesson) action["tutorialLesson"] = *lesson;
  action["shuffleCost"] = shuffleCost;
  action["rookie"] = rookie;
  action["greedyPig"] = board.greedyPigOffered;
  action["gameNumber"] = count(board.boardNumber);
  action["online"] = true;
  return action;
}

Json resumeGame(const StoredBoard& board, std::uint64_t shuffleCost) {
  Json action = actionWithRoom("resume_game", 5);
  action["board"] = toBoardDescription(board.tiles);
  action["gameID"] = count(board.gameId);
  // A settled board is still sent with its tiles; this flag is what tells the client that the game
  // is over.
  action["gameEnded"] = board.settled;
  action["shuffleCost"] = shuffleCost;
  return action;
}

Json shuffleBoard(const std::vector<BoardTile>& shuffled, std::uint64_t shuffleCost) {
  Json action = actionWithRoom("shuffle_board", 4);
  action["shuffledBoard"] = toBoardDescription(shuffled);
  action["shuffleCost"] = shuffleCost;
  action["shuffleSuccess"] = true;
  return action;
}

// Has the same action name as a successful shuffle, so the client tells them apart by
// shuffleSuccess. No board is sent.
Json shuffleFailed(std::uint64_t shuffleCost) {
  return Json{{"actionName", "shuffle_board"}, {"shuffleCost", shuffleCost}, {"shuffleSuccess", false}};
}

// The reward is reported beside the balance and not added to it, so pass the account as it stands
// after the payment.
Json collectBitcoin(const Account& account, std::uint64_t reward) {
  return Json{{"actionName", "collect_bitcoin"},
              {"saBalance", count(account.satoshis)},
              {"saReward", reward},
              {"gamesWon", count(account.gamesWon)}};
}

Json walletGoal(const Account& account, const BackendSettings& settings) {
  return Json{{"actionName", "update_goal"},
              {"goalName", "wallet"},
              {"goalReward", settings.walletGoalReward},
              {"rewardCount", std::uint64_t{0}},
              {"goalProgress", count(std::min(account.gamesWon, settings.walletGoalTarget))},
              {"goalTarget", count(settings.walletGoalTarget)}};
}

Json spawnFireworks(const BackendSettings& settings) {
  return Json{{"actionName", "spawn_fireworks"}, {"fireworkCount", settings.fireworkCount}};
}

Json policyVersion(std::uint64_t version) { return Json{{"actionName", "policy_version"}, {"version", version}}; }

// The JSON library makes an object of a braced list whose elements are all pairs starting with a
// text, so a single pair is enough.
Json forceUpdate() { return Json{{"actionName", "force_update"}}; }

Json serverMessage(const std::string& message) {
  return Json{{"actionName", "server_message"}, {"message", message}};
}

Json serverMessage(const std::string& title, const std::string& message, const std::string& accept) {
  return Json{{"actionName", "server_message"}, {"title", title}, {"message", message}, {"accept", accept}};
}

Json refreshCashOutDetails() { return Json{{"actionName", "refresh_cashout_details"}}; }

Json prizeList(const std::vector<Prize>& prizes) {
  // Starts as an explicit array, so that no prizes give [] and not null.
  Json list = Json::array();
  for (const Prize& prize : prizes) {
    list.push_back(
        Json{{"prize", prize.currency == Currency::satoshis ? "sats" : "gems"}, {"amount", count(prize.amount)}});
  }
  return list;
}

// A negative seed is sent as 0, so differing negative seeds look the same to the client.
Json showPrizeWheel(const std::vector<Prize>& prizes, std::int64_t seed) {
  return Json{{"actionName", "show_prizewheel"}, {"prizes", prizeList(prizes)}, {"pwSeed", count(seed)}};
}

Json noPrizeWheel() { return Json{{"actionName", "show_prizewheel"}, {"prizes", Json::array()}}; }

// `won` holds the prizes of this spin, not the whole wheel. The balances are read from `account`,
// which must already include them.
Json spinPrizeWheel(const std::vector<Prize>& won, std::uint64_t prizeIndex, std::uint64_t nextSpinTime,
                    const Account& account) {
  return Json{{"actionName", "spin_prizewheel"},
              {"prizes", prizeList(won)},
              {"prizeIndex", prizeIndex},
              {"nextSpinTime", nextSpinTime},
              {"SA", count(account.satoshis)},
              {"GM", count(account.gems)}};
}

}  // namespace server::actions
