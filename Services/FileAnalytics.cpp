/*
 * Turns analytics calls into JSON lines in a local text file. An event or user property is stamped
 * with the current UTC time, serialised to a single line and handed to append, which flushes after
 * each record so that lines already written outlast a crash of the process.
 */
#include "Services/FileAnalytics.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>
#include <variant>

#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"

namespace services {
namespace {

using engine::Json;

std::string utcNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The milliseconds within the current second, 0 to 999. Zero padding keeps the width fixed: 7 ms
  // past the second is written as ".007Z".
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &parts);
  std::array<char, 8> fraction{};
  std::snprintf(fraction.data(), fraction.size(), ".%03dZ", static_cast<int>(millis));
  return std::string(text.data(), length) + fraction.data();
}

Json parameterRecord(const AnalyticsParameter& parameter) {
  // Text is tried first; a value that is not text must hold a double, or std::get throws.
  if (const auto* text = std::get_if<std::string>(&parameter.value)) {
    return {{"name", parameter.name}, {"type", "string"}, {"value", *text}};
  }
  return {{"name", parameter.name}, {"type", "double"}, {"value", std::get<double>(parameter.value)}};
}

// An indent of -1 keeps the record on one line. Invalid UTF-8 is replaced by U+FFFD, where the
// default handler would throw.
std::string line(const Json& record) { return record.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

FileAnalytics::FileAnalytics(const std::filesystem::path& file) {
  // With an error code, a failed folder creation does not throw; the open below then fails and is
  // reported.
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  file_.open(file, std::ios::app);
  if (!file_) engine::Log::error("analytics file " + file.string() + " cannot be opened; events are not recorded");
}

void FileAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  Json params = Json::array();
  for (const AnalyticsParameter& parameter : parameters) params.push_back(parameterRecord(parameter));
  append(line({{"time", utcNow()}, {"event", name}, {"params", std::move(params)}}));
}

void FileAnalytics::setUserProperty(const std::string& name, const std::string& value) {
  append(line({{"time", utcNow()}, {"userProperty", name}, {"value", value}}));
}

void FileAnalytics::append(const std::string& text) {
  // A failed open or an earlier failed write leaves the stream in its error state, so later
  // records are dropped here.
  if (!file_) return;
  file_ << text << '\n';
  file_.flush();
}

}  // namespace services
