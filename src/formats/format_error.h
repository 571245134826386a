#pragma once
#include <stdexcept>
#include <string>

namespace formats {

// A source or file that cannot be turned into the form asked for; the message
// says where (line and column for text sources) and what is wrong.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace formats
