#pragma once

#include <QList>
#include <QString>

// A stretch of a text that one voice reads: Chinese (CJK ideographs, CJK punctuation, full-width forms)
// or the rest.
struct QKScriptRun {
    QString text;
    bool chinese = false;
    bool operator==(const QKScriptRun&) const = default;
};

// The text cut into runs of Chinese and of the rest, in order, together again the whole text; at least one
// run, so that even the empty text is spoken. Blanks, digits and Latin punctuation belong to no script:
// between two runs of one kind they stay in it, so "单词/句子/段落" is one run. Between Chinese and the
// rest they go with the Chinese only where they touch it without a blank, as "3个" or "苹果," do; the rest
// of them, a blank between the two included, is read in English.
QList<QKScriptRun> QKScriptRuns(const QString& text);
