#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "Server/DevBackend.h"

namespace game_world {

// Options of a development backend that keeps its database in the folder and deals every board
// on the one layout given, written as both layout files the backend deals on.
inline server::DevBackend::Options backendDealingOn(const std::filesystem::path& folder, const std::string& layout) {
  const std::filesystem::path layouts = folder / "layouts";
  std::filesystem::create_directories(layouts);
  for (const char* name : {"starter.json", "turtle.json"}) std::ofstream(layouts / name) << layout;
  server::DevBackend::Options options;
  options.databaseFile = folder / "server.sqlite";
  options.layoutsDir = layouts;
  return options;
}

}  // namespace game_world
