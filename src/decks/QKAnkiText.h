#pragma once

#include <QString>
#include <optional>

// An Anki field as the learner reads it: tags dropped (scripts and styles with their content, pictures
// with them), line breaks and the ends of blocks made one line break, entities decoded, [sound:…] tags
// dropped, runs of blanks made one space, and nothing blank at either end.
QString QKCleanFieldText(const QString& html);

// A cloze note's text: the text of its first deletion ({{c1::Paris::city}}: "Paris", joined with " / " where
// that number deletes several), and the sentence with "[…]" in its place and every other deletion shown.
struct QKCloze {
    QString words;
    QString sentence;
};
// None when the text holds no deletion.
std::optional<QKCloze> QKReadCloze(const QString& html);
