/*
 * Watches the quiz on every update and, once its input locks, schedules the reveal that also swaps
 * the footer.
 */
#include "Scenes/QuizRevealDriver.h"

#include "Engine/Core/GameObject.h"

QuizRevealDriver::QuizRevealDriver() { defineMethod("revealAnswer", &QuizRevealDriver::revealAnswer); }

void QuizRevealDriver::update() {
  const bool answered = quiz && quiz->gameObject().activeSelf() && quiz->blockInput;
  // Only the change to answered schedules a reveal, so a quiz that stays locked gets one, not one
  // per update.
  if (answered && !answered_) invoke("revealAnswer", revealDelay);
  answered_ = answered;
}

void QuizRevealDriver::revealAnswer() {
  if (!quiz) return;
  quiz->revealCorrectAnswer(rightAnswer);
  // The footer tells the outcome in place of the call to answer.
  const bool won = quiz->playerAnswer == rightAnswer;
  quiz->lowerPanel->gameObject().setActive(false);
  quiz->firstPlace->gameObject().setActive(won);
  quiz->runnerUp->gameObject().setActive(!won);
}
