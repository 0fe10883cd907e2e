#pragma once

#include <QString>

// True when more than half of the letters of the text are Chinese characters; blanks, digits and
// punctuation do not count, so "单词/句子/段落" is Chinese and "apple 苹果" is not.
bool QKMostlyChinese(const QString& text);
