#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// A side-menu entry: its title and the cloud function it calls.
struct MenuEntry {
  std::string title;
  std::string action;
};

// The development backend's economy and configuration values.
struct BackendSettings {
  std::uint64_t cloudScriptRevision = 1;

  // "get_config"
  bool enableBanners = true;
  bool showGameInfo = true;
  std::string discordURL = "https://discord.com";
  std::string whatsappMSG = "I'm stacking sats playing Mahjong. Join me!";
  std::uint64_t socialShareNagCount = 3;
  // A client whose accepted policy is older is asked to accept this one; 0 asks nobody.
  std::uint64_t policyVersion = 1;
  // A client of an older version is told to update; empty tells nobody.
  std::string minimumAppVersion;

  // The side menu. Each entry's reply must lower the client's input lock: a reply without game
  // actions does, and so does one that deals a board or shows the prize wheel.
  std::vector<MenuEntry> menuEntries = {
      {"New Game", "newGame"}, {"Prize Wheel", "showPrizeWheel"}, {"Refresh Balance", "refreshIconStatus"}};

  // Boards
  std::int64_t rookieBoards = 3;           // no ad gate on a player's first boards
  std::int64_t greedyPigFirstBoard = 4;    // the triple-satoshi offer comes with board 4, 7, 10, ...
  std::int64_t greedyPigEvery = 3;
  std::int64_t tripleFactor = 3;
  std::string firstBoardLesson = "Match two free tiles with the same face. A tile is free when nothing lies on it and its left or right side is open.";
  std::uint64_t fireworkCount = 5;

  // Currencies
  std::int64_t startingGems = 10;
  std::int64_t shuffleGemCost = 5;         // every shuffle of a board after its first, free one
  std::int64_t dailySatoshiWithdrawalLimit = 1000;

  // The "wallet" goal: boards to win before the first cash-out.
  std::int64_t walletGoalTarget = 3;
  std::string walletGoalReward = "Cash out your satoshis";

  // Prize wheel
  std::int64_t prizeWheelCooldownSeconds = 4 * 60 * 60;

  bool offersGreedyPig(std::int64_t boardNumber) const {
    return boardNumber >= greedyPigFirstBoard && (boardNumber - greedyPigFirstBoard) % greedyPigEvery == 0;
  }
};

}  // namespace server
