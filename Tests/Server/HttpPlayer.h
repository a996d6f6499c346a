#pragma once

#include <httplib.h>

#include <atomic>
#include <optional>
#include <string>

#include "Server/Json.h"

namespace servertest {

// One device playing whole boards over HTTP: it deals, clears the board by search and ends it.
// A call that gets no answer or a 503 is sent again, up to the set number of attempts.
class HttpPlayer {
 public:
  struct Options {
    int attempts = 1;
    int readTimeoutSeconds = 5;
    // Once set, the player stops before its next call and gives up the board it is clearing:
    // the search for a board's solution can run long, and a killed backend answers nothing.
    const std::atomic<bool>* stop = nullptr;
  };

  HttpPlayer(int port, std::string deviceId, Options options);

  // Boards ended until `boards` were played or a call failed every attempt.
  int play(int boards);
  int retries() const { return retries_; }

 private:
  bool login();
  std::optional<server::Json> call(const std::string& function, server::Json parameters);
  // Nothing when every attempt failed; otherwise the last answer (status and body).
  std::optional<httplib::Result> post(const std::string& path, const std::string& body, bool withTicket);
  static server::Json newGameBoard(const server::Json& result);
  bool stopped() const { return options_.stop && options_.stop->load(); }

  httplib::Client client_;
  std::string deviceId_;
  Options options_;
  std::string ticket_;
  int retries_ = 0;
};

}  // namespace servertest
