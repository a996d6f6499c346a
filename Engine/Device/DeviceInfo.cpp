/*
 * Gathers the device's identity once, at construction. The identifier comes from a file in the
 * data folder, or is generated and stored there when the file is missing or its content invalid.
 * The model comes from the DMI product name, with the machine type as fallback, and the system
 * name from uname.
 */
#include "Engine/Device/DeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

namespace engine {
namespace {

constexpr std::size_t identifierBytes = 16;
constexpr std::size_t maxIdentifierLength = 128;

bool isValidIdentifier(const std::string& text) {
  return !text.empty() && text.size() <= maxIdentifierLength && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

// A missing or unreadable file gives an empty string, which isValidIdentifier rejects and
// desktopModel replaces, so callers need no separate error path.
std::string readFirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

constexpr auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Written beside and renamed over, so a crash never leaves a half-written identifier.
bool writeIdentifier(const std::filesystem::path& file, const std::string& identifier) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(partial, std::ios::trunc);
    // The identifier is all it takes to log in as the player: for the owner's eyes only.
    std::filesystem::permissions(partial, ownerOnly, error);
    out << identifier << '\n';
    out.flush();
    // Checked after the flush, so a failed open or a full disk is noticed here and the existing
    // identifier file is not replaced.
    if (!out) return false;
  }
  std::filesystem::rename(partial, file, error);
  return !error;
}

std::string loadOrCreateIdentifier(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / DeviceInfo::identifierFileName;
  const std::string stored = readFirstLine(file);
  if (isValidIdentifier(stored)) {
    std::error_code error;
    // Narrows the mode of a file already there; a failure is ignored, as the identifier has been
    // read.
    std::filesystem::permissions(file, ownerOnly, error);
    return stored;
  }
  // A first start has no file and logs nothing.
  if (std::filesystem::exists(file)) Log::error("device: identifier file " + file.string() + " is unreadable, making a new one");
  std::string identifier = Random::entropyHex(identifierBytes);
  if (!writeIdentifier(file, identifier)) {
    Log::error("device: cannot store the device identifier in " + file.string() + "; it holds for this run only");
  }
  return identifier;
}

std::string desktopModel(const utsname& system) {
  std::string product = readFirstLine("/sys/class/dmi/id/product_name");
  // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased and the fallback applies.
  product.erase(product.find_last_not_of(" \t\r") + 1);
  return product.empty() ? std::string("Desktop ") + system.machine : product;
}

}  // namespace

DeviceInfo::DeviceInfo(const std::filesystem::path& dataFolder) : uniqueIdentifier_(loadOrCreateIdentifier(dataFolder)) {
  utsname system{};
  if (uname(&system) == 0) {
    model_ = desktopModel(system);
    operatingSystem_ = std::string(system.sysname) + " " + system.release;
  } else {
    model_ = "Desktop";
    operatingSystem_ = "Unknown OS";
  }
}

}  // namespace engine
