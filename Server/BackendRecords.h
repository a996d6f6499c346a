#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Server/BoardTile.h"

namespace server {

enum class Currency { satoshis, gems };

struct Account {
  std::int64_t id = 0;
  std::string playFabId;
  std::int64_t satoshis = 0;
  std::int64_t gems = 0;
  std::int64_t gamesWon = 0;
  std::int64_t boardsDealt = 0;
  // Feeds the account's deals, shuffles and prize wheel; never leaves the server.
  std::uint64_t secretSeed = 0;
};

// A dealt board as the server keeps it. `tiles` hold the current arrangement: tiles matched
// before the last shuffle keep their old places, the others sit where that shuffle put them.
// `matched` is the pair progress checked at the last shuffle.
struct StoredBoard {
  std::int64_t gameId = 0;
  std::int64_t accountId = 0;
  std::int64_t boardNumber = 0;
  std::string layout;
  std::vector<BoardTile> tiles;
  std::vector<int> matched;
  bool greedyPigOffered = false;
  std::int64_t shuffles = 0;
  bool settled = false;
};

struct PrizeWheelState {
  std::optional<std::int64_t> seed;  // the wheel on show, until one spin is asked
  std::int64_t shows = 0;
  std::int64_t nextSpinAt = 0;       // unix seconds
};

// The part of the daily cash-out limit that was open at the last payout.
struct WithdrawalLimitState {
  std::int64_t open = 0;
  std::int64_t updatedAt = 0;  // unix seconds
};

// An event the client reported, with the parameters it sent.
struct ClientEvent {
  std::string function;
  std::string parameters;  // JSON text
  std::int64_t at = 0;     // unix seconds
};

// What the client reported of its paid full-screen ads, to set beside what the ad network paid:
// each "CLIENT_EVENT_AD_CLOSE" with its revenue in micro-dollars, and the device's own running
// total "atv" as the latest report carried it.
struct AdRevenueReport {
  std::int64_t ads = 0;
  std::int64_t microDollars = 0;
  double deviceTotal = 0;
};

struct LedgerEntry {
  Currency currency = Currency::satoshis;
  std::int64_t amount = 0;
  std::string function;
  std::optional<std::int64_t> gameId;
};

}  // namespace server
