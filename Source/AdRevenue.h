#pragma once

#include <cstdint>
#include <string>

// Ad revenue as the SDK reports it (a double of US dollars) made safe for the totals, the
// request envelope and the reports.
class AdRevenue {
 public:
  // The revenue, or 0 with an error line when it is not a finite 32-bit float: the totals and
  // the envelope carry floats, and one infinity or NaN would spoil every later request.
  static double usable(double revenue, const std::string& what);
  // Whole micro-dollars, truncated toward zero and kept within the 32-bit range.
  static std::int32_t microDollars(double dollars);
  // The shortest decimal text that reads back as the same float.
  static std::string text(float dollars);
};
