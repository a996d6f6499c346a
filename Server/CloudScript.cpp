/*
 * Turns a function name and its JSON parameters into a result object for one account. The run
 * method loads the account into a Call, and the chosen handler checks the parameters against
 * stored records, writes its changes to the store and only then builds the answer through reply,
 * which reads the account again. That order matters, since an answer built earlier would carry the
 * balances from before the change. Deals, shuffles and the wheel draw from seed_ mixed with stored
 * numbers, so a call repeated on the same records draws the same. Between calls, only the last
 * deal is kept in memory.
 */
#include "Server/CloudScript.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "Server/BoardDealer.h"
#include "Server/BoardDescription.h"
#include "Server/BoardReplay.h"
#include "Server/DealRandom.h"
#include "Server/GameActions.h"
#include "Server/PairProgress.h"
#include "Shared/PrizeWheelCheck.h"
#include "Shared/WireJson.h"

namespace server {
namespace {

constexpr std::string_view clientEventPrefix = "CLIENT_EVENT";
constexpr std::int64_t lowestWheelSeed = 1000;
// The size of the range, not its upper end: seeds run from 1000 to 1000 + 998999 = 999999.
constexpr std::int64_t wheelSeedRange = 999000;

// The order is part of the exchange with the client: showPrizeWheel sends this list and
// spinPrizeWheel sends an index into it, so both must use the same one. The draw is uniform over
// the eight entries, so changing the odds means changing the entries.
const std::vector<actions::Prize>& wheelPrizes() {
  static const std::vector<actions::Prize> prizes = {
      {Currency::satoshis, 1}, {Currency::gems, 5},  {Currency::satoshis, 2}, {Currency::gems, 10},
      {Currency::satoshis, 5}, {Currency::gems, 3},  {Currency::satoshis, 10}, {Currency::gems, 20}};
  return prizes;
}

// The wait in whole minutes, rounded up so that the wheel is never promised early.
std::string prizeWheelWaitText(std::int64_t waitSeconds) {
  // 61 seconds give (61 + 59) / 60 = 2 minutes. The caller asks only while a wait is left, so the
  // result is at least 1 and the sentence has a number in it.
  const std::int64_t minutes = (waitSeconds + 59) / 60;
  const auto counted = [](std::int64_t count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
  };
  // A part that is zero is left out: 5400 seconds are 90 minutes and read "1 hour 30 minutes",
  // 7200 seconds read "2 hours", and 300 seconds read "5 minutes".
  std::string wait = minutes >= 60 ? counted(minutes / 60, "hour") : "";
  if (minutes % 60 != 0) wait += (wait.empty() ? "" : " ") + counted(minutes % 60, "minute");
  return "The prize wheel is ready again in " + wait + ".";
}

// Only a JSON true counts. A missing key, the number 1 or the string "true" all read as false
// instead of raising an error.
bool flagSet(const Json& parameters, const char* key) {
  const auto found = parameters.find(key);
  return found != parameters.end() && found->is_boolean() && found->get<bool>();
}

std::optional<std::int64_t> readInteger(const Json& parameters, const char* key) {
  const auto found = parameters.find(key);
  if (found == parameters.end()) return std::nullopt;
  return wire::integerValue(*found);
}

// The envelope names the board the client plays; a report for any other board is refused.
bool aboutBoard(const Json& parameters, const StoredBoard& board) {
  // A report without a gameID passes and is taken to be about the latest board. A gameID that is
  // there but cannot be read as an integer is refused like a wrong one.
  if (!parameters.contains("gameID")) return true;
  const auto gameId = readInteger(parameters, "gameID");
  return gameId && *gameId == board.gameId;
}

std::optional<std::vector<int>> reportedProgress(const Json& parameters) {
  const auto found = parameters.find("gameProgress");
  if (found == parameters.end()) return std::nullopt;
  return readPairProgress(*found);
}

// Dotted numbers compared part by part; a missing or unreadable part counts as 0.
bool versionBelow(std::string_view version, std::string_view minimum) {
  // Cuts the first part off the view it is given, so repeated calls walk through the version.
  // Characters other than digits are skipped, and digits stop being added once the value reaches
  // UINT32_MAX, which keeps the multiplication by ten well inside 64 bits.
  const auto nextPart = [](std::string_view& text) {
    std::uint64_t part = 0;
    std::size_t at = 0;
    for (; at < text.size() && text[at] != '.'; ++at) {
      if (text[at] >= '0' && text[at] <= '9' && part < UINT32_MAX) part = part * 10 + (text[at] - '0');
    }
    // Drops the part and its dot. The last part has no dot after it, and without the min the view
    // would be shortened by more than it holds.
    text.remove_prefix(std::min(at + 1, text.size()));
    return part;
  };
  if (minimum.empty()) return false;
  // Runs until both texts are used up, so the shorter one is filled with zeros: "2" is below
  // "2.0.1" at the third part, while "1.2" and "1.2.0" are equal. Parts compare as numbers, so
  // "1.9" is below "1.10".
  while (!version.empty() || !minimum.empty()) {
    const std::uint64_t have = nextPart(version);
    const std::uint64_t need = nextPart(minimum);
    if (have != need) return have < need;
  }
  return false;
}

// The tiles left keep their order and their own index, which no longer equals their place in the
// returned list. The present list must be at least as long as tiles.
std::vector<BoardTile> presentTiles(const std::vector<BoardTile>& tiles, const std::vector<bool>& present) {
  std::vector<BoardTile> remaining;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (present[i]) remaining.push_back(tiles[i]);
  }
  return remaining;
}

}  // namespace

// Only the seed is copied. The store, layouts, settings and wallet are held by reference and must
// outlive this object.
CloudScript::CloudScript(AccountStore& store, const LayoutLibrary& layouts, const BackendSettings& settings,
                         PayoutWallet& wallet, std::uint64_t seed)
    : store_(store), layouts_(layouts), settings_(settings), wallet_(wallet), seed_(seed) {}

bool CloudScript::isClientEvent(std::string_view functionName) { return functionName.starts_with(clientEventPrefix); }

std::optional<Json> CloudScript::run(std::string_view functionName, std::int64_t accountId, const Json& parameters,
                                     std::int64_t now) {
  using Handler = Json (CloudScript::*)(Call&);
  static const std::map<std::string_view, Handler> handlers = {
      {"getConfig", &CloudScript::getConfig},
      {"refreshGameStatus", &CloudScript::refreshGameStatus},
      {"newGame", &CloudScript::newGame},
      {"endGame", &CloudScript::endGame},
      {"shuffleGame", &CloudScript::shuffleGame},
      {"showPrizeWheel", &CloudScript::showPrizeWheel},
      {"spinPrizeWheel", &CloudScript::spinPrizeWheel},
      {"refreshIconStatus", &CloudScript::refreshIconStatus},
      {"refreshCashOutDetails", &CloudScript::refreshCashOutDetails},
      {"VKO_sendPaymentToGamertag", &CloudScript::sendPaymentToGamertag},
  };
  // The Call refers to the caller's name and parameters without copying them, so it must not be
  // kept beyond this run.
  Call call{store_.loadAccount(accountId), functionName, parameters, now};
  if (const auto handler = handlers.find(functionName); handler != handlers.end()) {
    return (this->*(handler->second))(call);
  }
  if (isClientEvent(functionName)) return clientEvent(call);
  return std::nullopt;
}

// Call this after the handler's last change to the store. It also renews call.account, which
// handlers then pass to their actions, so the head and the actions agree on the balances. The
// wheel's wait is zero or negative once a spin is due.
CloudReply CloudScript::reply(Call& call) {
  call.account = store_.loadAccount(call.account.id);
  const PrizeWheelState wheel = store_.prizeWheel(call.account.id);
  return CloudReply(call.account, settings_, openWithdrawalLimit(call), wheel.nextSpinAt - call.now);
}

Json CloudScript::getConfig(Call& call) {
  CloudReply answer = reply(call);
  const auto version = call.parameters.find("version");
  if (version != call.parameters.end() && version->is_string() &&
      versionBelow(version->get_ref<const std::string&>(), settings_.minimumAppVersion)) {
    // An outdated app gets the update action alone. Returning here also leaves the operator's
    // messages untaken, so they are still there for a later call.
    return answer.action(actions::forceUpdate()).take();
  }
  // A client that sends no readable ppVersion counts as having accepted version 0, so it is sent
  // the policy whenever one is set. A policyVersion of 0 in the settings turns this off.
  const std::int64_t accepted = readInteger(call.parameters, "ppVersion").value_or(0);
  if (settings_.policyVersion > 0 && accepted < static_cast<std::int64_t>(settings_.policyVersion)) {
    answer.action(actions::policyVersion(settings_.policyVersion));
  }
  answer.action(actions::getConfig(settings_));
  deliverServerMessages(call, answer);
  return answer.take();
}

// Deals only for an account that has no board at all; otherwise the latest board is resumed from
// the store. Dealing comes before reply so that the answer is built from the account as it stands
// afterwards.
Json CloudScript::refreshGameStatus(Call& call) {
  const auto board = store_.latestBoard(call.account.id);
  if (!board) {
    const StoredBoard dealt = dealBoard(call);
    CloudReply answer = reply(call);
    return answer.action(actions::walletGoal(call.account, settings_)).action(newGameAction(dealt)).take();
  }
  CloudReply answer = reply(call);
  return answer.action(actions::walletGoal(call.account, settings_))
      .action(actions::resumeGame(*board, shuffleCost(*board)))
      .take();
}

Json CloudScript::newGame(Call& call) {
  const StoredBoard dealt = dealBoard(call);
  CloudReply answer = reply(call);
  answer.action(newGameAction(dealt));
  deliverServerMessages(call, answer);
  return answer.take();
}

Json CloudScript::endGame(Call& call) {
  const auto board = store_.latestBoard(call.account.id);
  // Settled is tested here and set below, which is what keeps a board from paying twice. A refused
  // report still gets the usual action, with 0 satoshis.
  if (!board || board->settled || !aboutBoard(call.parameters, *board) || !clearsBoard(*board, call.parameters)) {
    CloudReply answer = reply(call);
    return answer.action(actions::collectBitcoin(call.account, 0)).take();
  }
  // The client's flag alone is not enough: the offer must have been recorded on the board when it
  // was dealt.
  const bool tripled = flagSet(call.parameters, "gpm") && board->greedyPigOffered;
  // Four bitcoin tiles of 2 satoshis pay 8 / 2 = 4, or 12 with a tripleFactor of 3. Widening
  // before the multiplication keeps the product from being computed in int.
  const std::int64_t reward = std::int64_t{boardSatoshis(board->tiles)} * (tripled ? settings_.tripleFactor : 1);
  store_.settleBoard(board->gameId, call.now);
  // A board worth nothing is still settled and counted as won, but makes no balance entry.
  if (reward > 0) {
    store_.changeBalance(call.account.id, {Currency::satoshis, reward, "endGame", board->gameId}, call.now);
  }
  store_.countGameWon(call.account.id);

  // The new balance comes with "collect_bitcoin": the client's win sequence counts its display
  // up as the credited coins land, which a balance at the top of the reply would pre-empt.
  CloudReply answer = reply(call);
  return answer.withoutBalance(Currency::satoshis)
      .action(actions::collectBitcoin(call.account, static_cast<std::uint64_t>(reward)))
      .action(actions::walletGoal(call.account, settings_))
      .action(actions::spawnFireworks(settings_))
      .take();
}

Json CloudScript::shuffleGame(Call& call) {
  auto board = store_.latestBoard(call.account.id);
  const std::uint64_t cost = board ? shuffleCost(*board) : 0;
  const auto refuse = [&] { return reply(call).action(actions::shuffleFailed(cost)).take(); };
  if (!board || board->settled || !aboutBoard(call.parameters, *board)) return refuse();
  const auto progress = reportedProgress(call.parameters);
  // The report must repeat the stored pairs first, because the length of board->matched is then
  // the point from which new pairs are played.
  if (!progress || !startsWith(*progress, board->matched)) return refuse();
  BoardReplay replay(board->tiles);
  // The stored pairs are taken off without a check: they were free in the arrangement before the
  // last shuffle, and need not be in the present one.
  replay.takeOff(board->matched);
  if (!replay.play(*progress, board->matched.size()) || replay.remaining() < 2) return refuse();
  if (call.account.gems < static_cast<std::int64_t>(cost)) return refuse();

  if (cost > 0) {
    store_.changeBalance(call.account.id, {Currency::gems, -static_cast<std::int64_t>(cost), "shuffleGame", board->gameId},
                         call.now);
  }
  // Taken before the tiles are moved out below, since the replay refers to board->tiles and should
  // not be asked after that.
  const std::vector<bool> present = replay.present();
  // The count of shuffles sets each shuffle of a board apart, so it must be read here, before it
  // goes up. With the same count the same arrangement comes out again.
  DealRandom random(seed_, RandomPurpose::shuffle,
                    {call.account.secretSeed, static_cast<std::uint64_t>(board->gameId),
                     static_cast<std::uint64_t>(board->shuffles)});
  board->tiles = BoardDealer::reshuffle(std::move(board->tiles), present, random);
  // The whole report becomes the checkpoint that the next shuffle or endGame report has to start
  // with.
  board->matched = *progress;
  board->shuffles += 1;
  store_.storeShuffle(*board);
  // The count has gone up by now, so the cost sent is that of the next shuffle, not of the one
  // just made.
  return reply(call).action(actions::shuffleBoard(presentTiles(board->tiles, present), shuffleCost(*board))).take();
}

Json CloudScript::showPrizeWheel(Call& call) {
  PrizeWheelState wheel = store_.prizeWheel(call.account.id);
  // A wheel shown during its wait would offer a spin that spinPrizeWheel refuses.
  if (call.now < wheel.nextSpinAt) {
    return reply(call)
        .action(actions::serverMessage("Prize Wheel", prizeWheelWaitText(wheel.nextSpinAt - call.now), "OK"))
        .action(actions::noPrizeWheel())
        .take();
  }
  // A wheel shown again before its spin keeps its seed: showing it over and over draws nothing new.
  if (!wheel.seed) {
    DealRandom random(seed_, RandomPurpose::wheelSeed, {call.account.secretSeed, static_cast<std::uint64_t>(wheel.shows)});
    wheel.seed = lowestWheelSeed + static_cast<std::int64_t>(random.below(wheelSeedRange));
    wheel.shows += 1;
    store_.storePrizeWheel(call.account.id, wheel);
  }
  return reply(call).action(actions::showPrizeWheel(wheelPrizes(), *wheel.seed)).take();
}

Json CloudScript::spinPrizeWheel(Call& call) {
  PrizeWheelState wheel = store_.prizeWheel(call.account.id);
  const auto shownSeed = wheel.seed;
  // One spin per wheel shown, right or wrong, so check values cannot be tried one by one.
  wheel.seed.reset();
  const auto expected = shownSeed ? rules::prizeWheelCheckValue(*shownSeed, call.account.playFabId) : std::nullopt;
  const auto sent = readInteger(call.parameters, "ms");
  const bool due = call.now >= wheel.nextSpinAt;
  // A failed try stores the wheel without its seed but leaves nextSpinAt alone: the player must
  // have a wheel shown again, yet gets no new wait.
  if (!due || !expected || !sent || *sent != *expected) {
    store_.storePrizeWheel(call.account.id, wheel);
    // Held at 0 because the value is unsigned: a wheel due 30 seconds ago would otherwise turn -30
    // into an enormous wait.
    const auto wait = static_cast<std::uint64_t>(std::max<std::int64_t>(wheel.nextSpinAt - call.now, 0));
    CloudReply answer = reply(call);
    return answer.action(actions::spinPrizeWheel({}, 0, wait, call.account)).take();
  }
  DealRandom random(seed_, RandomPurpose::wheelSpin,
                    {call.account.secretSeed, static_cast<std::uint64_t>(wheel.shows),
                     static_cast<std::uint64_t>(*shownSeed)});
  const std::uint64_t prizeIndex = random.below(wheelPrizes().size());
  const actions::Prize& prize = wheelPrizes()[prizeIndex];
  store_.changeBalance(call.account.id, {prize.currency, prize.amount, "spinPrizeWheel", std::nullopt}, call.now);
  wheel.nextSpinAt = call.now + settings_.prizeWheelCooldownSeconds;
  // Stored before reply, which reads the wheel back from the store to report the new wait.
  store_.storePrizeWheel(call.account.id, wheel);
  // The won balances come with "spin_prizewheel", which shows them once the wheel has stopped.
  CloudReply answer = reply(call);
  return answer.withoutBalance(Currency::satoshis)
      .withoutBalance(Currency::gems)
      .action(actions::spinPrizeWheel({prize}, prizeIndex,
                                      static_cast<std::uint64_t>(settings_.prizeWheelCooldownSeconds), call.account))
      .take();
}

Json CloudScript::refreshIconStatus(Call& call) { return reply(call).take(); }

Json CloudScript::clientEvent(Call& call) {
  // The replace handler puts a substitute character where the text is not valid UTF-8; the default
  // one would throw and the event would be lost.
  store_.recordClientEvent(call.account.id, call.functionName, call.parameters.dump(-1, ' ', false, Json::error_handler_t::replace), call.now);
  return reply(call).noActions().take();
}

void CloudScript::deliverServerMessages(Call& call, CloudReply& answer) {
  // Taking the messages uses them up, so call this only for an answer that is going to be
  // returned.
  for (const std::string& message : store_.takeServerMessages(call.account.id, call.now)) {
    answer.action(actions::serverMessage(message));
  }
}

StoredBoard CloudScript::dealBoard(Call& call) {
  const std::int64_t number = call.account.boardsDealt + 1;
  const BoardLayout& layout = layouts_.layoutForBoard(number);
  StoredBoard board;
  board.accountId = call.account.id;
  board.boardNumber = number;
  board.layout = layout.name();
  board.tiles = dealtTiles(call.account.secretSeed, number, layout);
  board.greedyPigOffered = settings_.offersGreedyPig(number);
  // The store gives the id on insertion, so the board is complete only after this line, and the
  // account is read again to pick up what the insertion changed.
  board.gameId = store_.insertBoard(board, call.now);
  call.account = store_.loadAccount(call.account.id);
  return board;
}

// The layout is not compared, because dealBoard derives it from the board number. The tiles are
// returned as a copy, so the kept deal stays whole for a repeated call.
std::vector<BoardTile> CloudScript::dealtTiles(std::uint64_t secretSeed, std::int64_t boardNumber,
                                              const BoardLayout& layout) {
  if (!lastDeal_ || lastDeal_->secretSeed != secretSeed || lastDeal_->boardNumber != boardNumber) {
    std::vector<BoardTile> tiles = BoardDealer::dealForAccount(seed_, secretSeed, boardNumber, layout).tiles;
    Json description = toBoardDescription(tiles);
    lastDeal_ = Deal{secretSeed, boardNumber, std::move(tiles), std::move(description)};
  }
  return lastDeal_->tiles;
}

Json CloudScript::takeDescription(const StoredBoard& board) {
  // The tiles are compared as well as the number, since boards of different accounts can share a
  // number. The description is handed out once by moving it; the null left behind marks it as
  // spent, and a later request builds an equal one from the tiles.
  if (lastDeal_ && lastDeal_->boardNumber == board.boardNumber && lastDeal_->tiles == board.tiles &&
      !lastDeal_->description.is_null()) {
    return std::exchange(lastDeal_->description, nullptr);
  }
  return toBoardDescription(board.tiles);
}

Json CloudScript::newGameAction(const StoredBoard& board) {
  const bool first = board.boardNumber == 1;
  // The lesson goes with board 1 only. The last argument includes the limit: with rookieBoards at
  // 5, boards 1 to 5 get true.
  return actions::newGame(board, takeDescription(board), shuffleCost(board),
                          first ? std::optional<std::string>(settings_.firstBoardLesson) : std::nullopt,
                          board.boardNumber <= settings_.rookieBoards);
}

std::uint64_t CloudScript::shuffleCost(const StoredBoard& board) const {
  // The first shuffle of each board is free and later ones cost the same: with a shuffleGemCost of
  // 5, the costs run 0, 5, 5.
  return board.shuffles == 0 ? 0 : static_cast<std::uint64_t>(settings_.shuffleGemCost);
}

bool CloudScript::clearsBoard(const StoredBoard& board, const Json& parameters) const {
  const auto progress = reportedProgress(parameters);
  if (!progress || !startsWith(*progress, board.matched)) return false;
  BoardReplay replay(board.tiles);
  replay.takeOff(board.matched);
  // Both halves are needed: play accepts a valid report that stops early, and cleared then rejects
  // it for the tiles still on the board.
  return replay.play(*progress, board.matched.size()) && replay.cleared();
}

}  // namespace server
