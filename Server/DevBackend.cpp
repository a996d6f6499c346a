/*
 * Answers each call by path, logs it, and turns whatever exception derives from std::exception
 * into an error reply. A call borrows a worker, which brings its own database connection, and goes
 * to login, the attestation check or a cloud function. Login stores the hash of the ticket it
 * hands out, and later calls are matched to an account by hashing their header the same way. Locks
 * are taken in one order: worker, then account, then writer_, then entropyMutex_; new code must
 * keep it or calls can deadlock.
 */
#include "Server/DevBackend.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "Server/CloudScript.h"
#include "Server/Sha256.h"
#include "Server/SqliteDatabase.h"
#include "Server/StoreTransaction.h"
#include "Server/WireError.h"
#include "Server/WriteInReadTransaction.h"
#include "Shared/Hex.h"
#include "Shared/JsonNesting.h"

namespace server {
namespace {

constexpr std::size_t maxDeviceIdLength = 256;
constexpr std::size_t playFabIdDigits = 16;
constexpr std::size_t ticketDigits = 64;
constexpr std::size_t shortIdDigits = 8;
constexpr std::size_t loggedNameLength = 64;

std::filesystem::path layoutsDirectory(const std::filesystem::path& configured) {
  if (!configured.empty()) return configured;
#ifdef MAHJONG_ASSETS_DIR
  return std::filesystem::path(MAHJONG_ASSETS_DIR) / "Layouts";
#else
  return "Assets/Layouts";
#endif
}

WireReply ok(Json data) {
  return WireReply{200, Json{{"code", std::uint64_t{200}}, {"status", "OK"}, {"data", std::move(data)}}};
}

// The client reads every integer as an unsigned JSON number, as a parser types a non-negative
// one; the in-process transport gets the body unparsed, so it must carry the same types.
void makeNonNegativeIntegersUnsigned(Json& value) {
  // Only the signed type needs converting: a signed 5 becomes an unsigned 5, while -1, fractions
  // and values already unsigned stay as they are.
  if (value.type() == Json::value_t::number_integer && value.get<std::int64_t>() >= 0) {
    value = static_cast<std::uint64_t>(value.get<std::int64_t>());
  } else if (value.is_structured()) {
    for (Json& element : value) makeNonNegativeIntegersUnsigned(element);
  }
}

// The view points into `body` and lives no longer than it. A missing key and a value that is not a
// text both give an empty view, so callers refuse them alike.
std::string_view textField(const Json& body, const char* key) {
  const auto found = body.find(key);
  if (found == body.end() || !found->is_string()) return {};
  return found->get_ref<const std::string&>();
}

// A name from the request as the log may show it: printable, on one line, not too long.
std::string loggedName(std::string_view name) {
  std::string shown(name.substr(0, loggedNameLength));
  for (char& c : shown) {
    if (c < ' ' || c > '~') c = '?';
  }
  return shown.empty() ? "-" : shown;
}

std::string calledFunction(std::string_view path, const Json& body) {
  if (path == DevBackend::loginPath) return "LoginWithAndroidDeviceID";
  // A body that is not an object falls through to the last line and is logged under its path.
  if (path == DevBackend::executePath && body.is_object()) return loggedName(textField(body, "FunctionName"));
  if (path == DevBackend::verifyAppCheckTokenPath) return "VerifyAppCheckToken";
  return loggedName(path);
}

}  // namespace

// Members are built in the order the class declares them, so options_ takes over the argument
// first and the rest read from options_, never from the emptied `options`.
DevBackend::DevBackend(Options options)
    : options_(std::move(options)),
      settings_(options_.settings),
      layouts_(layoutsDirectory(options_.layoutsDir)),
      checkpointer_(options_.databaseFile),
      workers_([this] {
        // The pool's recipe for a worker. It reads options_, layouts_, settings_ and checkpointer_
        // through `this`, so all four must stay declared before workers_.
        return std::make_unique<BackendWorker>(options_.databaseFile, layouts_, settings_, options_.seed,
                                               checkpointer_);
      }),
      attestation_(options_.attestationKey) {
  if (options_.secretSeedsFrom) secretSeeds_.emplace(*options_.secretSeedsFrom);
}

WireReply DevBackend::handle(std::string_view path, std::string_view authorization, const Json& body) {
  const auto started = std::chrono::steady_clock::now();
  // The function's name is settled before routing, so refused and failed calls are logged by name
  // too; the caller stays "-" until a handler has identified one.
  CallRecord record{calledFunction(path, body)};
  WireReply reply = route(path, authorization, body, record);
  logCall(record, reply.status, started);
  return reply;
}

WireReply DevBackend::route(std::string_view path, std::string_view authorization, const Json& body,
                            CallRecord& record) {
  WireReply reply;
  try {
    if (path == loginPath) {
      // The borrowed worker is a temporary that lives until the end of this statement, so it goes
      // back only after the handler has returned.
      reply = login(*workers_.acquire(), body, record);
    } else if (path == executePath) {
      reply = executeCloudScript(*workers_.acquire(), authorization, body, record);
    } else if (path == verifyAppCheckTokenPath) {
      reply = verifyAppCheckToken(*workers_.acquire(), body, record);
    } else {
      reply = apiNotFound.reply("no such API: " + std::string(path));
    }
  } catch (const SqliteError& fault) {
    std::cerr << "mahjong-backend: database error: " << fault.what() << '\n';
    reply = fault.busy() ? serviceUnavailable.reply("the database is busy, try again")
                         : internalServerError.reply("the database failed");
  } catch (const std::exception& fault) {
    std::cerr << "mahjong-backend: " << fault.what() << '\n';
    reply = internalServerError.reply("the server failed");
  }
  // Done last, so that error replies are converted as well as successful ones.
  makeNonNegativeIntegersUnsigned(reply.body);
  return reply;
}

WireReply DevBackend::handleText(std::string_view path, std::string_view authorization, std::string_view body) {
  const auto started = std::chrono::steady_clock::now();
  // These refusals never reach handle(), which logs the other calls, so they write their own log
  // line. It carries the path, as no function name has been parsed yet.
  const auto refuse = [&](std::string_view message) {
    WireReply reply = invalidParams.reply(message);
    logCall(CallRecord{loggedName(path)}, reply.status, started);
    return reply;
  };
  if (!rules::jsonNestingWithin(body)) {
    return refuse("the request body nests deeper than " + std::to_string(rules::jsonNestingLimit) + " levels");
  }
  // With exceptions switched off, a malformed text comes back as a discarded value instead of a
  // throw.
  const Json parsed = Json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return refuse("the request body is not JSON");
  return handle(path, authorization, parsed);
}

void DevBackend::logCall(const CallRecord& record, int status, std::chrono::steady_clock::time_point started) {
  if (!options_.callLog) return;
  // Measured before the lock, so waiting for another call's log line does not count.
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
  char milliseconds[32];
  std::snprintf(milliseconds, sizeof milliseconds, "%.1f", took.count());
  // Held while the callback runs: a callback that makes a logged call on this backend from the
  // same thread would wait for itself.
  const std::lock_guard lock(logMutex_);
  options_.callLog(record.function + " " + record.caller + " " + std::to_string(status) + " " + milliseconds + " ms");
}

bool DevBackend::queueServerMessage(std::string_view playFabId, std::string_view message) {
  const auto worker = workers_.acquire();
  AccountStore& store = worker->store();
  const std::lock_guard lock(writer_);
  StoreTransaction transaction(store);
  const auto account = store.findAccountByPlayFabId(playFabId);
  // Leaves without a commit, as nothing was written.
  if (!account) return false;
  store.queueServerMessage(account->id, message, now());
  transaction.commit();
  return true;
}

void DevBackend::refusePayoutsTo(std::string_view gamerTag) {
  const auto worker = workers_.acquire();
  // No StoreTransaction is opened here, but holding writer_ keeps this change apart from every
  // write transaction of this backend.
  const std::lock_guard lock(writer_);
  worker->wallet().refuseGamerTag(gamerTag);
}

WireReply DevBackend::login(BackendWorker& worker, const Json& body, CallRecord& record) {
  if (!body.is_object()) return invalidParams.reply("the request body must be a JSON object");
  const std::string_view deviceId = textField(body, "AndroidDeviceId");
  if (deviceId.empty() || deviceId.size() > maxDeviceIdLength) {
    return invalidParams.reply("AndroidDeviceId must be a text of 1 to 256 characters");
  }
  const auto create = body.find("CreateAccount");
  // A missing or non-boolean CreateAccount counts as no, so an account is made only on an explicit
  // true.
  const bool mayCreate = create != body.end() && create->is_boolean() && create->get<bool>();

  AccountStore& store = worker.store();
  const std::lock_guard lock(writer_);
  // Account, starting gems and session share one transaction, so a failure on the way cannot leave
  // a new account without its gems.
  StoreTransaction transaction(store);
  auto account = store.findAccountByDevice(deviceId);
  // Taken before `account` is filled in below, since afterwards a new account looks like a found
  // one.
  const bool newlyCreated = !account;
  if (newlyCreated) {
    if (!mayCreate) return accountNotFound.reply("no account for this device");
    account = store.createAccount(deviceId, randomHex(playFabIdDigits), secretSeed(), now());
    store.changeBalance(account->id, {Currency::gems, settings_.startingGems, "LoginWithAndroidDeviceID", std::nullopt},
                         now());
  }
  record.caller = account->playFabId.substr(0, shortIdDigits);
  const std::string ticket = account->playFabId + "-" + randomHex(ticketDigits);
  // Only the hash is stored, so the ticket itself exists nowhere but in this reply. A new
  // account's ticket is 16 + 1 + 64 = 81 characters long.
  store.addSession(sha256Hex(ticket), account->id, now());
  transaction.commit();
  return ok(Json{{"PlayFabId", account->playFabId}, {"NewlyCreated", newlyCreated}, {"SessionTicket", ticket}});
}

WireReply DevBackend::verifyAppCheckToken(BackendWorker& worker, const Json& body, CallRecord& record) {
  if (!body.is_object()) return invalidParams.reply("the request body must be a JSON object");
  const auto token = body.find("appCheckToken");
  const auto player = body.find("playFabId");
  if (token == body.end() || !token->is_string() || player == body.end() || !player->is_string()) {
    return invalidParams.reply("appCheckToken and playFabId must be texts");
  }
  const std::string& playFabId = player->get_ref<const std::string&>();
  // This id comes from the request and not from a stored account, so it is made printable before
  // it is logged.
  record.caller = loggedName(playFabId.substr(0, shortIdDigits));
  // An unknown player stops the test before redeem() is called, so the token is not presented for
  // an id without an account. Both failures give the same reply.
  if (!worker.store().findAccountByPlayFabId(playFabId) ||
      !attestation_.redeem(token->get_ref<const std::string&>(), playFabId, now())) {
    return notAuthenticated.reply("the attestation token is not valid");
  }
  return ok(Json{{"valid", true}});
}

WireReply DevBackend::executeCloudScript(BackendWorker& worker, std::string_view authorization, const Json& body,
                                         CallRecord& record) {
  if (authorization.empty()) return notAuthenticated.reply("X-Authorization header is missing");
  const auto account = worker.store().findAccountBySession(sha256Hex(authorization));
  if (!account) return notAuthenticated.reply("the session ticket is not valid");
  record.caller = account->playFabId.substr(0, shortIdDigits);
  if (!body.is_object()) return invalidParams.reply("the request body must be a JSON object");
  const std::string functionName(textField(body, "FunctionName"));
  if (functionName.empty()) return invalidParams.reply("FunctionName is required");
  const auto parameters = body.find("FunctionParameter");
  // An explicit null is accepted and treated as if the parameter were missing.
  if (parameters != body.end() && !parameters->is_object() && !parameters->is_null()) {
    return invalidParams.reply("FunctionParameter must be a JSON object");
  }
  // Both branches are lvalues, so the parameters are not copied.
  static const Json noParameters = Json::object();
  const bool given = parameters != body.end() && parameters->is_object();
  if (given && CloudScript::isClientEvent(functionName) &&
      parameters->dump(-1, ' ', false, Json::error_handler_t::replace).size() > CloudScript::longestClientEvent) {
    return invalidParams.reply("a client event's parameters may hold at most " +
                               std::to_string(CloudScript::longestClientEvent) + " bytes");
  }
  // Held until the function has run and its reply is built, which is what puts one account's calls
  // in sequence. It is taken before writer_, so a call waiting for its account does not hold up
  // other accounts' writes.
  const auto inOrder = accounts_.lock(account->id);
  return runCloudScript(worker, account->id, functionName, given ? *parameters : noParameters);
}

WireReply DevBackend::runCloudScript(BackendWorker& worker, std::int64_t accountId, const std::string& functionName, const Json& parameters) {
  // The time is read once, so a call that runs twice sees the same moment both times. The struct
  // refers to the name and parameters, which must outlive it.
  const ScriptCall call{accountId, functionName, parameters, now()};
  // Most calls only read, and readers wait for no writer.
  if (CloudScript::mayStartAsReader(functionName)) {
    try {
      return runInTransaction(worker, call, StoreTransaction::Access::read);
    } catch (const WriteInReadTransaction&) {
      // The call writes: it runs again from the start, all of it in one write transaction.
    }
  }
  const std::lock_guard lock(writer_);
  return runInTransaction(worker, call, StoreTransaction::Access::write);
}

WireReply DevBackend::runInTransaction(BackendWorker& worker, const ScriptCall& call, StoreTransaction::Access access) {
  Json data{{"FunctionName", call.functionName}, {"Revision", settings_.cloudScriptRevision}};
  // A failing script is still an HTTP 200: the error travels inside the data. Both uses return
  // before the commit.
  const auto scriptError = [&data](std::string_view error, std::string_view message) {
    data["Error"] = Json{{"Error", error}, {"Message", message}, {"StackTrace", ""}};
    return ok(data);
  };
  StoreTransaction transaction(worker.store(), access);
  std::optional<Json> result;
  try {
    result = worker.script().run(call.functionName, call.accountId, call.parameters, call.now);
  } catch (const SqliteError&) {
    throw;
  } catch (const WriteInReadTransaction&) {
    throw;
  } catch (const std::exception& fault) {
    return scriptError("JavascriptException", fault.what());
  }
  if (!result) return scriptError("JavascriptException", "no cloud function named " + call.functionName);
  // Commits before the result goes into the reply, so a failed commit throws and the client is
  // never told of a success that was not stored.
  transaction.commit();
  data["FunctionResult"] = std::move(*result);
  return ok(std::move(data));
}

std::int64_t DevBackend::now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::uint64_t DevBackend::secretSeed() {
  const std::lock_guard lock(entropyMutex_);
  if (secretSeeds_) return (*secretSeeds_)();
  // Joins two 32-bit draws: 0x1 and 0x2 give 0x0000000100000002. The lock is needed because
  // neither generator may be used by two threads at once.
  return std::uint64_t{entropy_()} << 32 | std::uint64_t{entropy_()};
}

std::string DevBackend::randomHex(std::size_t digits) {
  // Rounds up for an odd count: 7 digits take 4 bytes, which encode to 8 letters, and the resize
  // below cuts the last. Draws come from entropy_ even when secretSeedsFrom is set, so ids and
  // tickets do not repeat between runs.
  std::vector<unsigned char> bytes((digits + 1) / 2);
  {
    const std::lock_guard lock(entropyMutex_);
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(entropy_() & 0xffu);
  }
  std::string text = hex::encode(bytes, hex::Letters::upper);
  text.resize(digits);
  return text;
}

}  // namespace server
