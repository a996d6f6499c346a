#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Source/Question.h"

// The quiz's question bank, read from its text when it wakes.
class QuizDB : public engine::Component {
 public:
  static constexpr std::size_t fieldsPerQuestion = 7;

  std::string databaseCSV;
  std::vector<Question> questions;

  // One question a line, fields split at every comma: category, subcategory, question and four
  // answers, further fields ignored. Reading stops at the first line of fewer fields.
  static std::vector<Question> parseQuestionBank(std::string_view bank);

  void awake() override;
  void parseCSV();
  void addQuestion(const Question& q);
  // None while the bank is empty.
  std::optional<Question> getRandomQuestion() const;
};
