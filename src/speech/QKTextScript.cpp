#include "speech/QKTextScript.h"

#include <QStringView>
#include <vector>

namespace {

enum class Kind { Neutral, Chinese, Other };

bool isChinese(char32_t c) {
    return QChar::script(c) == QChar::Script_Han || QChar::script(c) == QChar::Script_Bopomofo ||
           (c >= 0x3000 && c <= 0x303F) || // CJK symbols and punctuation: 。、「」 and the ideographic blank
           (c >= 0xFE10 && c <= 0xFE1F) || // vertical forms
           (c >= 0xFE30 && c <= 0xFE4F) || // CJK compatibility forms
           (c >= 0xFF01 && c <= 0xFF60) || // full-width forms: ，！？（）０-９
           (c >= 0xFFE0 && c <= 0xFFE6);   // full-width signs: ￥
}

// Marks belong to the character they sit on.
std::vector<Kind> kindsOf(const QList<uint>& text) {
    std::vector<Kind> kinds(text.size(), Kind::Neutral);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (isChinese(c))
            kinds[i] = Kind::Chinese;
        else if (QChar::isLetter(c))
            kinds[i] = Kind::Other;
        else if (QChar::isMark(c) && i > 0)
            kinds[i] = kinds[i - 1];
    }
    return kinds;
}

// For every character, the kind of the nearest character of a script in one direction, and whether it is
// reached without crossing a blank.
struct Neighbour {
    Kind kind = Kind::Neutral;
    bool touching = false;
};

template <typename Step>
std::vector<Neighbour> neighbours(const QList<uint>& text, const std::vector<Kind>& kinds, qsizetype first,
                                  Step step) {
    std::vector<Neighbour> found(text.size());
    Neighbour current;
    for (qsizetype i = first; i >= 0 && i < text.size(); i = step(i)) {
        if (kinds[i] != Kind::Neutral) {
            current = {kinds[i], true};
            continue;
        }
        if (QChar::isSpace(text[i]))
            current.touching = false;
        found[i] = current;
    }
    return found;
}

Kind kindOfNeutral(char32_t c, Neighbour before, Neighbour after) {
    if (before.kind == Kind::Neutral)
        return after.kind;
    if (after.kind == Kind::Neutral || before.kind == after.kind)
        return before.kind;
    const bool touchesChinese =
        !QChar::isSpace(c) && (before.kind == Kind::Chinese ? before : after).touching;
    return touchesChinese ? Kind::Chinese : Kind::Other;
}

} // namespace

QList<QKScriptRun> QKScriptRuns(const QString& text) {
    // Code points, not UTF-16 units: the rarer characters lie beyond the basic plane.
    const QList<uint> points = QStringView(text).toUcs4();
    const std::vector<Kind> kinds = kindsOf(points);
    const std::vector<Neighbour> before = neighbours(points, kinds, 0, [](qsizetype i) { return i + 1; });
    const std::vector<Neighbour> after =
        neighbours(points, kinds, points.size() - 1, [](qsizetype i) { return i - 1; });
    QList<QKScriptRun> runs;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const Kind kind =
            kinds[i] == Kind::Neutral ? kindOfNeutral(points[i], before[i], after[i]) : kinds[i];
        const bool chinese = kind == Kind::Chinese;
        if (runs.isEmpty() || runs.back().chinese != chinese)
            runs.append({QString(), chinese});
        runs.back().text.append(QStringView(QChar::fromUcs4(points[i])));
    }
    if (runs.isEmpty())
        runs.append({text, false});
    return runs;
}
