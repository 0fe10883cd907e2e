#pragma once

#include <stdexcept>
#include <string>

// A text that should have been a number or a date-time and was not. Its message is the text to show
// (UTF-8); a handler that catches it skips the rest of its work.
class QKConvertError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static QKConvertError InvalidDateTime(const std::string& text);
    static QKConvertError InvalidInteger(const std::string& text);

    // 1-based number of the line of a text that raised it, or 0.
    int line = 0;
};
