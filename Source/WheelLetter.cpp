/*
 * Stores a tile's letter and score and writes both to its labels.
 */
#include "Source/WheelLetter.h"

void WheelLetter::setLetter(const std::string& str, int value) {
  letter = str;
  score = value;
  letterText->text = str;
  scoreText->text = std::to_string(value);
}
