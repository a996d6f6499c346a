#pragma once

#include <exception>
#include <string>
#include <utility>

namespace engine {

// Every place the engine calls game code (component callbacks, routines, delayed calls, posted
// tasks, clicks, scene builders) runs it through here, so that all of them catch the same set and
// log it the same way: one error line "<entry point> failed: <reason>". A failure ends only that
// call, never the frame.
class EntryPoint {
 public:
  // Runs body; describe names the entry point and is only called when body throws.
  template <class Body, class Describe>
  static bool run(Body&& body, Describe&& describe) {
    try {
      std::forward<Body>(body)();
      return true;
    } catch (...) {
      logFailure(describe(), std::current_exception());
      return false;
    }
  }

  static void logFailure(const std::string& entryPoint, const std::exception_ptr& error);
};

}  // namespace engine
