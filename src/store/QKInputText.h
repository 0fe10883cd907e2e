#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The lines of a text, as a memo holds them: CR LF, CR and LF each end a line, a last line without a line
// end is kept, and a line end at the very end of the text does not start another, empty line.
QStringList QKTextLines(QStringView text);

// The lines of the text as QKTextLines gives them, each in the code page the study texts are kept in.
std::vector<std::string> QKCodePageLines(QStringView text);

// The text of a text file, and where it stops being text in the encoding it was read in.
struct QKTextFile {
    QString text;
    // The 1-based number of the first line that holds bytes that are not text in that encoding; 0 when
    // every line is text. Such bytes stand in the lines as U+FFFD.
    int firstBadLine = 0;
    // The iconv name of the encoding the file was read in.
    std::string encoding;
};

// Reads every text file the program takes, in the input window and on the command line. A byte-order mark
// tells UTF-8 or UTF-16 (either byte order); without one the bytes are in the encoding named (an iconv
// name), or in the code page when none is named. An encoding that iconv does not know reads no line, and
// its first line counts as bad. A zero character ends the text, as it ends the text of a file read into a
// buffer with a zero behind it.
QKTextFile QKDecodeTextFile(std::string_view bytes, const std::string& encoding = {});

// The lines of a text file as an import takes them: in the code page, as QKCodePageLines gives the text
// that QKDecodeTextFile reads, and where the file stops being text in its encoding. A file that is already
// text in the code page is cut into lines as it is, without going through Qt text or a string per line: its
// lines are views into the bytes given, which must outlive them.
struct QKCodePageFile {
    std::vector<std::string_view> lines;
    int firstBadLine = 0;
    std::string encoding;
    // The text in the code page, when it had to be converted; the lines are views into it then.
    std::unique_ptr<const std::string> converted;
};
QKCodePageFile QKReadCodePageFile(std::string_view bytes, const std::string& encoding = {});

// The encodings offered for a file that is not text in the code page, as iconv names them, and the one
// that files written on a system of the locale's language most likely are in: the system's legacy
// encoding, GBK for Chinese, Windows-1252 otherwise.
QStringList QKFileEncodings();
QString QKLegacyEncoding(const QLocale& locale);

// The stage values that stage lines hold: "yyyy-mm-dd hh:mm:ss" under every locale, else the locale's
// date-time text. Throws QKConvertError at the first line that is neither, the empty line included.
std::vector<double> QKReadStageLines(const QStringList& lines, const QLocale& locale);

// The line that shows a stage value.
QString QKStageLine(double value);
