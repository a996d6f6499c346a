#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace sqlite {
class Connection;
class Error;
}

namespace engine {

// The device's persistent key-value store: 32-bit integers, 32-bit floats and texts by key,
// kept in one SQLite file. Writes stay in memory until save(), which makes all of them durable
// in one transaction; a crash before a save loses only what was not saved yet.
// A read of a key that holds another kind answers the default. Main thread only.
class KeyValueStore {
 public:
  // A store file that cannot be read is moved aside (its name gets a ".corrupt-<time>" suffix)
  // and a fresh store is started; when no file can be opened at all, values live in memory only.
  explicit KeyValueStore(std::filesystem::path file);
  // Saves what is still pending, so an orderly shutdown loses nothing.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  const std::filesystem::path& file() const { return file_; }

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void setInt(std::string_view key, std::int32_t value);
  float getFloat(std::string_view key, float defaultValue = 0) const;
  void setFloat(std::string_view key, float value);
  std::string getString(std::string_view key, std::string defaultValue = {}) const;
  void setString(std::string_view key, std::string value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);

  // Writes every change since the last save at once; false (and an error line) when the write
  // failed, in which case the changes stay pending for the next save.
  bool save();

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  template <class T>
  T read(std::string_view key, T defaultValue) const;
  void write(std::string_view key, Value value);
  void open();
  // What failed, if anything; on failure the store is left closed and empty.
  std::optional<sqlite::Error> tryOpen();
  void readEntries();
  void moveAside();
  bool writePending();
  void rollBack();

  std::filesystem::path file_;
  std::unique_ptr<sqlite::Connection> database_;
  std::map<std::string, Value, std::less<>> entries_;
  std::set<std::string, std::less<>> pending_;
};

}  // namespace engine
