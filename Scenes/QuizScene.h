#pragma once

#include <filesystem>

#include "Engine/Core/Scene.h"

// The quiz: the tournament ticket, the stand-in advert and the timed quiz over the question bank
// in Assets/Quiz.
class QuizScene {
 public:
  static constexpr const char* sceneName = "quiz";

  static std::filesystem::path questionBankPath();
  static void build(engine::Scene& scene);
};
