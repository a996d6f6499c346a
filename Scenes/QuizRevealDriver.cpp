/*
 * Watches the quiz on every update and schedules the reveal on the step from unanswered to
 * answered, so an answer that stays locked in for many frames brings one reveal.
 */
#include "Scenes/QuizRevealDriver.h"

#include "Engine/Core/GameObject.h"

// invoke finds the method by this string, so the two spellings must match.
QuizRevealDriver::QuizRevealDriver() { defineMethod("revealAnswer", &QuizRevealDriver::revealAnswer); }

void QuizRevealDriver::update() {
  const bool answered = quiz && quiz->gameObject().activeSelf() && quiz->blockInput;
  if (answered && !answered_) invoke("revealAnswer", revealDelay);
  answered_ = answered;
}

void QuizRevealDriver::revealAnswer() {
  if (quiz) quiz->revealCorrectAnswer(rightAnswer);
}
