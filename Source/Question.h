#pragma once

#include <string>

// One question of the quiz's bank with its four answers, as the bank lists them.
struct Question {
  std::string category;
  std::string subCategory;
  std::string question;
  std::string answerA;
  std::string answerB;
  std::string answerC;
  std::string answerD;

  friend bool operator==(const Question&, const Question&) = default;
};
