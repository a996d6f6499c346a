#pragma once

#include <cstdint>
#include <optional>
#include <thread>

#include "Engine/Core/Engine.h"
#include "Services/BackendError.h"

namespace services_tests {

// The outcome of one backend call, with the thread and frame its completion ran in.
template <class Result>
struct Outcome {
  std::optional<Result> result;
  std::optional<services::BackendError> error;
  std::thread::id thread;
  std::int64_t frame = -1;

  bool done() const { return result || error; }
  auto onSuccess() {
    return [this](const Result& value) {
      record();
      result = value;
    };
  }
  auto onError() {
    return [this](const services::BackendError& value) {
      record();
      error = value;
    };
  }
  void record() {
    thread = std::this_thread::get_id();
    frame = engine::Engine::current().clock().frameCount;
  }
};

}  // namespace services_tests
