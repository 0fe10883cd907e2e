/*
 * Builds conversion errors whose message quotes the rejected text; the line number stays 0 here.
 */
#include "QKConvertError.h"

QKConvertError QKConvertError::InvalidDateTime(const std::string& text) {
    return QKConvertError("'" + text + "' is not a valid date and time");
}

QKConvertError QKConvertError::InvalidInteger(const std::string& text) {
    return QKConvertError("'" + text + "' is not a valid integer value");
}
