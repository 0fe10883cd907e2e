#pragma once

#include <QLocale>
#include <QString>
#include <stdexcept>

// A text that should have been a number or a date-time and was not. A handler that catches it shows its
// Message and skips the rest of its work; what() is the same message in English, without the line.
class QKConvertError final : public std::runtime_error {
public:
    static QKConvertError InvalidDateTime(QStringView text);
    static QKConvertError InvalidInteger(QStringView text);

    // The message in the interface language, with the line when one is known: "line 4 327: '2x' is not a
    // valid integer value", the number grouped as the locale groups numbers. The text is quoted cut to
    // about 80 characters, its control characters escaped, so that neither a long field floods a message
    // nor one with escape sequences acts on the terminal that shows it.
    QString Message(const QLocale& locale = QLocale()) const;

    // 1-based number of the line of a text that raised it, or 0.
    int line = 0;

private:
    QKConvertError(const char* pattern, const QString& quoted);

    const char* m_pattern;
    QString m_quoted;
};
