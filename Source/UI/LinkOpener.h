#pragma once

#include <string>

// Opens a web link for the player. A link that cannot be opened (no opener, no browser) is told
// to the player in the message popup, with its address, so that it can be typed into a browser.
class LinkOpener {
 public:
  static constexpr const char* failureTitle = "Link not opened";
  static constexpr const char* failureAccept = "OK";

  static void open(const std::string& url);
  static std::string failureMessage(const std::string& url);
};
