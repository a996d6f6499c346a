/*
 * Talks to the token service over HTTPS and keeps the player's record and inventory up to date
 * from its answers. Start sets off a chain in which each finished handler sends the next request:
 * unique id to player id, to player record, to token list, to token details. Handlers pass data
 * along through playerData and playerInventory, and a failure at any step is logged and ends the
 * chain there. Awake must have copied the host and key from the build settings before the first
 * request is built.
 */
#include "Source/StardustController.h"

#include <memory>
#include <optional>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Services/BuildSettings.h"
#include "Services/ImageDownloader.h"
#include "Services/WebClient.h"
#include "Shared/JsonNesting.h"
#include "Source/JsonGetters.h"

namespace {

using services::WebRequest;
using services::WebResponse;

constexpr const char* lootBoxBody = "{\"tokenId\":9109,\"props\":{\"durability\":10,\"faction\":\"legion\"}}";

// The body as JSON, or none (logged) when it is not JSON or nests too deep to be read safely.
std::optional<engine::Json> jsonBody(const WebResponse& response, const char* what) {
  // The nesting is measured on the raw text, before the parser gets to build a value from it.
  if (!rules::jsonNestingWithin(response.body)) {
    engine::Log::error(std::string("token service: ") + what + " nests deeper than " +
                       std::to_string(rules::jsonNestingLimit) + " levels; not read");
    return std::nullopt;
  }
  // The last argument turns parse exceptions off, so malformed text comes back as a discarded
  // value. A valid JSON null is not discarded and is returned to the caller.
  engine::Json body = engine::Json::parse(response.body, nullptr, false);
  if (body.is_discarded()) {
    engine::Log::error(std::string("token service: ") + what + " is not JSON; not read");
    return std::nullopt;
  }
  return body;
}

}  // namespace

StardustController::StardustController() {
  // Registers the routines under the names by which they can be started.
  defineRoutine("refreshPlayerImage", &StardustController::refreshPlayerImage);
  defineRoutine("createNewPlayer", &StardustController::createNewPlayer);
}

void StardustController::awake() {
  const auto* settings = engine::findPlatform<services::BuildSettings>();
  // Without build settings the key, player id and host keep the values they already have.
  if (!settings) return;
  privateKey = settings->tokenServiceApiKey;
  playerID = settings->tokenServicePlayerId;
  tokenServiceHost = settings->tokenServiceHost;
}

void StardustController::start() { authenticatePlayerFromUniqueId(); }

std::string StardustController::baseAddress() const { return "https://" + tokenServiceHost + "/v1/"; }

WebRequest StardustController::SDGetRequest(const std::string& requestURL, Callback callback) {
  return send(WebRequest{"GET", baseAddress() + requestURL, {{"x-api-key", privateKey}, {"Accept", "application/json"}},
                         std::nullopt},
              callback);
}

WebRequest StardustController::SDPostRequest(const std::string& requestURL, Callback callback) {
  return send(WebRequest{"POST", baseAddress() + requestURL, {{"x-api-key", privateKey}, {"Accept", "application/json"}},
                         std::nullopt},
              callback);
}

void StardustController::openLootBox() {
  send(WebRequest{"PUT",
                  baseAddress() + "token/mutate",
                  {{"Accept", "application/json"}, {"Content-Type", "application/json"}, {"x-api-key", privateKey}},
                  lootBoxBody},
       &StardustController::OnRequestFinished);
}

// Every request passes through here, so the log shows each method and address but not the headers,
// which carry the key. The returned value is the request itself; the answer reaches only the
// callback.
WebRequest StardustController::send(WebRequest request, Callback callback) {
  engine::Log::info("token service: " + request.method + " " + request.url);
  // The callback holds a reference it can test instead of a bare this, because the component may
  // be gone when the response arrives; the answer is then dropped.
  const engine::Ref<StardustController> self(this);
  engine::platform<services::WebClient>().send(request, [self, callback](const WebRequest& sent,
                                                                         const WebResponse& response) {
    if (StardustController* live = self.get()) (live->*callback)(sent, response);
  });
  return request;
}

void StardustController::OnRequestFinished(const WebRequest& request, const WebResponse& response) {
  engine::Log::info("On Request Finished:");
  // These are the content types of the request that was sent, not of the response.
  for (const std::string& value : request.headerValues("Content-Type")) engine::Log::info(value);
  // Without a response there is no status to report, so this case comes before the success test.
  if (!response.responded()) {
    engine::Log::error("token service: no response to " + request.url + ": " + response.failure);
    return;
  }
  if (response.isSuccess()) {
    engine::Log::info("Is Success!");
  } else {
    engine::Log::info("Status Code: " + std::to_string(response.status));
  }
  engine::Log::info("Request Finished! Text received: " + response.body);
}

engine::Routine StardustController::refreshPlayerImage() {
  auto* downloader = engine::findPlatform<services::ImageDownloader>();
  if (!downloader) {
    engine::Log::error("token service: no image downloader; the player picture stays as it is");
    co_return;
  }
  // The routine and the download callback share ownership of this slot, so the callback can still
  // write to it if the routine has ended. It stays empty until the download reports, which is what
  // the wait below tests.
  const auto result = std::make_shared<std::optional<services::ImageDownloader::Result>>();
  downloader->download(playerData.image, [result](const services::ImageDownloader::Result& done) { *result = done; });
  // Bound first: g++ 12 destroys a capturing closure in a co_await expression twice.
  const engine::WaitUntil downloaded = engine::waitUntil([result] { return result->has_value(); });
  co_await downloaded;
  // A finished download may still have failed; the missing texture tells, and the old picture
  // stays.
  if (!(*result)->texture) {
    engine::Log::error("token service: player picture: " + (*result)->error);
    co_return;
  }
  // Tested only after the wait, so the image is checked in its state at the moment of use.
  if (playerRawImage) playerRawImage->sprite = (*result)->texture;
}

engine::Routine StardustController::createNewPlayer() { co_await engine::nextFrame(); }

void StardustController::getPlayerInventory() {}

void StardustController::loginPlayer() {}

void StardustController::mergeTokens() {}

void StardustController::rollDice() {}

void StardustController::authenticatePlayerFromUniqueId() {
  setStatus("Authenticating.");
  // Encoding keeps the id within its own parameter: "a&b" is sent as "a%26b" and cannot start a
  // second one.
  SDGetRequest("player/get-id?uniqueId=" + WebRequest::percentEncoded(playerData.uniqueId),
               &StardustController::authenticatePlayerFromUniqueId_Finished);
  if (playerNameText) playerNameText->text = playerData.uniqueId;
}

void StardustController::authenticatePlayerFromUniqueId_Finished(const WebRequest& request,
                                                                 const WebResponse& response) {
  // Leaving before the status changes keeps the text of the last stage reached on screen; the
  // number of dots shows which stage that was.
  if (!succeeded(request, response)) return;
  setStatus("Authenticating..");
  const auto body = jsonBody(response, "the player id");
  // The reply is merged into playerData, from which the next request takes playerId; a reply
  // without that key leaves the earlier value in use.
  if (!body || !readInto(playerData, *body, "the player id")) return;
  SDGetRequest("player/get?playerId=" + WebRequest::percentEncoded(playerData.playerId),
               &StardustController::authenticatePlayerFromPlayerId_Finished);
}

void StardustController::authenticatePlayerFromPlayerId_Finished(const WebRequest& request,
                                                                 const WebResponse& response) {
  if (!succeeded(request, response)) return;
  setStatus("Authenticating...");
  const auto body = jsonBody(response, "the player record");
  // This second merge goes into the same record, so fields the reply leaves out keep what the
  // first reply gave.
  if (!body || !readInto(playerData, *body, "the player record")) return;
  SDGetRequest("player/get-inventory?playerId=" + WebRequest::percentEncoded(playerData.playerId),
               &StardustController::getPlayerInventory_Finished);
}

void StardustController::getPlayerInventory_Finished(const WebRequest& request, const WebResponse& response) {
  if (!succeeded(request, response)) return;
  setStatus("Parsing Inventory...");
  // The bare list is wrapped as a JSON value, never as text, so a body cannot add keys of its own.
  const auto tokens = jsonBody(response, "the inventory");
  // A body of [{"tokenId":7}] becomes {"tokens":[{"tokenId":7}]}, the shape overwriteFrom expects.
  if (!tokens || !readInto(playerInventory, engine::Json{{"tokens", *tokens}}, "the inventory")) return;
  // A body of JSON null clears the list and ends the chain here. An empty list is still a list and
  // goes on with the ids "[]".
  if (!playerInventory.tokens) {
    engine::Log::info("token service: the inventory holds no token list");
    return;
  }
  SDGetRequest("token/get?tokenIds=" + tokenIdList(playerInventory), &StardustController::getInventoryTokens_Finished);
}

void StardustController::getInventoryTokens_Finished(const WebRequest& request, const WebResponse& response) {
  if (!succeeded(request, response)) return;
  const auto details = jsonBody(response, "the token details");
  // Only the tokenDetails key is given, so the tokens read in the previous step stay in place.
  if (!details || !readInto(playerInventory, engine::Json{{"tokenDetails", *details}}, "the token details")) return;
  // The chain has completed, so the progress text is cleared.
  setStatus("");
}

std::string StardustController::tokenIdList(const SDPlayerInventory& inventory) {
  std::string list = "[";
  if (inventory.tokens) {
    for (const SDToken& token : *inventory.tokens) {
      // A size above 1 means an id already follows the bracket: ids 7 and 12 give "[7,12]", and no
      // tokens give "[]".
      if (list.size() > 1) list += ',';
      list += std::to_string(token.tokenId);
    }
  }
  return list + "]";
}

// The common gate of the chain's handlers: false, with the reason logged, means the handler must
// stop and leave the stored data alone.
bool StardustController::succeeded(const WebRequest& request, const WebResponse& response) const {
  if (!response.responded()) {
    engine::Log::error("token service: no response to " + request.url + ": " + response.failure);
    return false;
  }
  if (!response.isSuccess()) {
    engine::Log::error("Status Code: " + std::to_string(response.status));
    return false;
  }
  engine::Log::info(response.body);
  return true;
}

void StardustController::setStatus(const std::string& text) {
  if (serverText) serverText->text = text;
}

template <class Record>
bool StardustController::readInto(Record& record, const engine::Json& object, const char* what) {
  // overwriteFrom can throw after some fields are already set, so it works on a copy. If a
  // username reads well but the id is text, the stored record keeps both old values.
  Record read = record;
  try {
    read.overwriteFrom(object);
  } catch (const JsonTypeError& failure) {
    engine::Log::error(std::string("token service: ") + what + " could not be read: " + failure.what());
    return false;
  }
  record = std::move(read);
  return true;
}
