/*
 * Plays boards as a device would: logs in once, then deals a board, solves it and reports the
 * pairs taken. Login and game calls share the retry loop in post(). An empty optional from there
 * ends the run, while a refusal arrives as an empty object and lets it go on.
 */
#include "HttpPlayer.h"

#include <utility>
#include <vector>

#include "Server/BoardDescription.h"
#include "Server/DevBackend.h"
#include "ServerTestSupport.h"

namespace servertest {

using server::Json;

HttpPlayer::HttpPlayer(int port, std::string deviceId, Options options)
    : client_("127.0.0.1", port), deviceId_(std::move(deviceId)), options_(options) {
  client_.set_read_timeout(options_.readTimeoutSeconds, 0);
}

int HttpPlayer::play(int boards) {
  int played = 0;
  if (!login()) return played;
  // A refused deal or an unsolved board leads to another deal and leaves the count as it was.
  while (played < boards && !stopped()) {
    const auto dealt = call("newGame", Json{{"gameProgress", Json::array()}, {"cached", false}, {"relevantAds", false},
                                            {"loadingTooltip", "tip"}, {"gpNoInARow", 0}});
    if (!dealt) return played;
    const Json board = newGameBoard(*dealt);
    if (board.is_null()) continue;
    const std::vector<server::BoardTile> tiles = server::fromBoardDescription(board);
    BoardSolver solver(tiles);
    // The solver asks this before each attempt, so a stop takes effect between attempts; the check
    // below then drops a board solved in the meantime.
    const auto progress = solver.solve([this] { return stopped(); });
    if (!progress || stopped()) continue;
    if (!call("endGame", Json{{"cached", false}, {"relevantAds", false}, {"gameProgress", progressJson(*progress)}})) {
      return played;
    }
    ++played;
  }
  return played;
}

bool HttpPlayer::login() {
  const Json body{{"TitleId", "DEV"}, {"AndroidDeviceId", deviceId_}, {"AndroidDevice", "Pixel"},
                  {"OS", "Android 14"}, {"CreateAccount", true}};
  const auto reply = post(std::string(server::DevBackend::loginPath), body.dump(), false);
  if (!reply || (*reply)->status != 200) return false;
  ticket_ = Json::parse((*reply)->body)["data"].value("SessionTicket", "");
  return true;
}

// A refused call (other than 503) still counts as answered: the board goes on to the next deal.
std::optional<Json> HttpPlayer::call(const std::string& function, Json parameters) {
  const Json body{{"FunctionName", function}, {"FunctionParameter", std::move(parameters)}};
  const auto reply = post(std::string(server::DevBackend::executePath), body.dump(), true);
  if (!reply) return std::nullopt;
  if ((*reply)->status != 200) return Json::object();
  return Json::parse((*reply)->body)["data"].value("FunctionResult", Json::object());
}

std::optional<httplib::Result> HttpPlayer::post(const std::string& path, const std::string& body, bool withTicket) {
  httplib::Headers headers;
  if (withTicket) headers.emplace("X-Authorization", ticket_);
  // Attempts include the first one: 20 allow at most 19 retries, and 0 sends nothing.
  for (int attempt = 0; attempt < options_.attempts; ++attempt) {
    if (attempt > 0) ++retries_;
    httplib::Result reply = client_.Post(path, headers, body, "application/json");
    // A missing reply does not tell whether the backend acted. The same body goes out again, so
    // paying once depends on the backend.
    if (reply && reply->status != 503) return reply;
  }
  return std::nullopt;
}

Json HttpPlayer::newGameBoard(const Json& result) {
  for (const Json& action : result.value("gameActions", Json::array())) {
    if (action.value("actionName", "") == "new_game") return action.value("board", Json());
  }
  // Also the outcome for a refused call, whose empty object has no actions.
  return nullptr;
}

}  // namespace servertest
