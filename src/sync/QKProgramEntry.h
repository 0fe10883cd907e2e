#pragma once

#include <QString>
#include <string>
#include <vector>

// String-table numbers of the messages the start of the program may show.
inline constexpr int QKStrInvalidDataFilePath = 64993;
inline constexpr int QKStrCannotOpenDataFiles = 64992;

// The record file a start opens: the command-line path when a file is there (a path naming no file opens
// nothing and is reported), else the file named after the program with the extension ".wrd", if present.
struct QKDataFileChoice {
    std::string recordFile; // empty: no file set is opened
    int message = 0;        // string-table number to show, or 0
};
QKDataFileChoice QKResolveDataFile(const std::string& commandLineTail, const std::string& programPath);

// What the start of the data side leaves for the windows.
struct QKDataSideStart {
    std::vector<int> messages; // string-table numbers to show, in order
    // The set is held by another program (which busyHolder names) and was not opened.
    std::string busySet;
    QString busyHolder;
    // What came into the set as it opened: a session's answers from its journal, conflict copies.
    std::vector<QString> notes;
    std::string programFolder; // ends with "/"
    bool stop = false;         // the program path has no folder: end with exit code 1
};

// Reserves the memory pool and the shared text buffer, resolves the record file and opens its file set
// through the process-wide objects.
QKDataSideStart QKStartDataSide(const std::string& commandLineTail, const std::string& programPath);
