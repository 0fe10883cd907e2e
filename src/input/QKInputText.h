#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

// The lines of a text, as a memo holds them: CR LF, CR and LF each end a line, a last line without a line
// end is kept, and a line end at the very end of the text does not start another, empty line.
QStringList QKTextLines(QStringView text);

// The same lines, each in the code page the study texts are kept in.
std::vector<std::string> QKCodePageLines(const QString& text);

// The lines of a text file. A byte-order mark tells UTF-8 or UTF-16 (either byte order); without one the
// bytes are in the code page. A zero character ends the text, as it ends the text of a file read into a
// buffer with a zero behind it.
QStringList QKDecodeTextFile(std::string_view bytes);

// The stage values that stage lines hold: "yyyy-mm-dd hh:mm:ss" under every locale, else the locale's
// date-time text. Throws QKConvertError at the first line that is neither, the empty line included.
std::vector<double> QKReadStageLines(const QStringList& lines, const QLocale& locale);

// The line that shows a stage value.
QString QKStageLine(double value);
