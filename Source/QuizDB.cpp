/*
 * Turns comma-separated text into question records and hands out random ones. Waking parses
 * databaseCSV and appends each record to questions, the list that random draws read, so parsing
 * the same text again would add its questions twice.
 */
#include "Source/QuizDB.h"

#include <cstddef>

#include "Engine/Core/Random.h"

namespace {

// Empty parts are kept: "a,,b" gives three parts, and empty text gives one.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

}  // namespace

std::vector<Question> QuizDB::parseQuestionBank(std::string_view bank) {
  std::vector<Question> parsed;
  for (const std::string_view line : split(bank, '\n')) {
    const std::vector<std::string_view> f = split(line, ',');
    // A newline at the end of the bank leaves one empty last line, whose single field ends the
    // loop here.
    if (f.size() < fieldsPerQuestion) break;
    parsed.push_back(Question{std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3]),
                              std::string(f[4]), std::string(f[5]), std::string(f[6])});
  }
  return parsed;
}

void QuizDB::awake() { parseCSV(); }

void QuizDB::parseCSV() {
  for (const Question& q : parseQuestionBank(databaseCSV)) addQuestion(q);
}

void QuizDB::addQuestion(const Question& q) { questions.push_back(q); }

std::optional<Question> QuizDB::getRandomQuestion() const {
  if (questions.empty()) return std::nullopt;
  // Indexing needs range to leave out its upper bound: 3 questions allow 0 to 2.
  return questions[engine::Random::shared().range(0, static_cast<int>(questions.size()))];
}
