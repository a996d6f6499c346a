#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Source/QuizManager.h"

// Plays the quiz master: a moment after any answer it reveals the right one, and the footer
// shows first place or runner-up. Our own question bank lists the right answer first; the quiz
// deals the answers to random places.
class QuizRevealDriver : public engine::Component {
 public:
  static constexpr int rightAnswer = 0;
  static constexpr double revealDelay = 1;

  engine::Ref<QuizManager> quiz;

  QuizRevealDriver();
  void update() override;
  void revealAnswer();

 private:
  bool answered_ = false;
};
