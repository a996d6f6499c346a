#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzWireJson.h"
#include "Server/DevBackend.h"

namespace {

// One backend on a database of its own for the whole run, with a logged-in test account.
struct Backend {
  std::filesystem::path folder;
  std::unique_ptr<server::DevBackend> backend;
  std::string ticket;

  Backend() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-backend-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    server::DevBackend::Options options;
    options.databaseFile = folder / "backend.db";
    options.clock = [] { return std::int64_t{1'800'000'000}; };
    backend = std::make_unique<server::DevBackend>(std::move(options));
    const server::WireReply reply = backend->handleText(
        server::DevBackend::loginPath, "",
        R"({"TitleId":"DEV","AndroidDeviceId":"fuzz-device","AndroidDevice":"Pixel","OS":"Android 14","CreateAccount":true})");
    ticket = reply.body["data"]["SessionTicket"];
  }
};

Backend& backend() {
  static Backend instance;
  return instance;
}

}  // namespace

// The first byte picks the route and whether the account's ticket goes along; the rest is the
// body. Every answer must be JSON with a status the protocol knows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Backend& on = backend();
  const std::string_view path = (data[0] & 1) ? server::DevBackend::executePath : server::DevBackend::loginPath;
  const std::string_view ticket = (data[0] & 2) ? std::string_view(on.ticket) : std::string_view();
  const server::WireReply reply = on.backend->handleText(path, ticket, fuzz::text(data + 1, size - 1));
  if (reply.status < 200 || reply.status > 599 || !reply.body.is_object()) __builtin_trap();
  return 0;
}
