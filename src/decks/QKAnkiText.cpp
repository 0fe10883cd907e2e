/*
 * Turns the HTML of a note field into plain text and takes cloze deletions apart. Cleaning goes in
 * two passes: dropTags removes markup and decodes entities, leaving '\n' only where a tag breaks
 * the line, and QKCleanFieldText then joins the runs of blanks and breaks. For a cloze, the lowest
 * deletion number is found first, then revealed rebuilds the text with that number hidden and
 * collects its answers. This works on the raw HTML, and cleaning comes last. Malformed markup
 * raises no error: it stays as text or is dropped.
 */
#include "decks/QKAnkiText.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <limits>
#include <utility>

namespace {

// Names are matched with their case. The size has to equal the number of pairs: a larger one would
// leave entries with a null name at the end.
constexpr std::array<std::pair<const char*, char16_t>, 60> kEntities = {{
    {"nbsp", u' '},   {"amp", u'&'},    {"lt", u'<'},     {"gt", u'>'},     {"quot", u'"'},
    {"apos", u'\''},  {"hellip", u'…'}, {"mdash", u'—'},  {"ndash", u'–'},  {"lsquo", u'‘'},
    {"rsquo", u'’'},  {"ldquo", u'“'},  {"rdquo", u'”'},  {"laquo", u'«'},  {"raquo", u'»'},
    {"middot", u'·'}, {"bull", u'•'},   {"copy", u'©'},   {"reg", u'®'},    {"trade", u'™'},
    {"deg", u'°'},    {"times", u'×'},  {"divide", u'÷'}, {"plusmn", u'±'}, {"frac12", u'½'},
    {"frac14", u'¼'}, {"frac34", u'¾'}, {"sup2", u'²'},   {"sup3", u'³'},   {"euro", u'€'},
    {"pound", u'£'},  {"yen", u'¥'},    {"cent", u'¢'},   {"sect", u'§'},   {"para", u'¶'},
    {"ensp", u' '},   {"emsp", u' '},   {"thinsp", u' '}, {"eacute", u'é'}, {"egrave", u'è'},
    {"ecirc", u'ê'},  {"euml", u'ë'},   {"aacute", u'á'}, {"agrave", u'à'}, {"acirc", u'â'},
    {"auml", u'ä'},   {"ouml", u'ö'},   {"uuml", u'ü'},   {"szlig", u'ß'},  {"ccedil", u'ç'},
    {"ntilde", u'ñ'}, {"iacute", u'í'}, {"oacute", u'ó'}, {"uacute", u'ú'}, {"ocirc", u'ô'},
    {"icirc", u'î'},  {"ucirc", u'û'},  {"iexcl", u'¡'},  {"iquest", u'¿'}, {"prime", u'′'},
}};

// Tags after which the text goes on on a line of its own.
bool breaksLine(const QString& name) {
    // Names are compared in lower case, so the caller lowers them first.
    static const QStringList blocks = {
        QStringLiteral("br"), QStringLiteral("div"), QStringLiteral("p"),     QStringLiteral("li"),
        QStringLiteral("tr"), QStringLiteral("hr"),  QStringLiteral("ul"),    QStringLiteral("ol"),
        QStringLiteral("h1"), QStringLiteral("h2"),  QStringLiteral("h3"),    QStringLiteral("h4"),
        QStringLiteral("h5"), QStringLiteral("h6"),  QStringLiteral("table"), QStringLiteral("blockquote"),
        QStringLiteral("dt"), QStringLiteral("dd"),  QStringLiteral("pre"),   QStringLiteral("section"),
    };
    return blocks.contains(name);
}

// The character an entity at the position stands for, and its length; none when it is no entity.
std::optional<std::pair<QString, qsizetype>> entityAt(const QString& text, qsizetype at) {
    // The limit on the distance keeps a lone '&' from pairing with a semicolon far on in the text;
    // it leaves room for names of up to 11 characters.
    const qsizetype end = text.indexOf(u';', at + 1);
    if (end < 0 || end - at > 12)
        return std::nullopt;
    const QString name = text.mid(at + 1, end - at - 1);
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        // Zero, values past the last Unicode code point and surrogate halves are no characters;
        // such an entity stays in the text as written.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        const char32_t character = code;
        return std::pair{QString::fromUcs4(&character, 1), end - at + 1};
    }
    for (const auto& [entity, character] : kEntities)
        if (name == QLatin1String(entity))
            return std::pair{QString(QChar(character)), end - at + 1};
    return std::nullopt;
}

// Skips a tag whose content is no text for the learner; the position after its end tag.
qsizetype skipContent(const QString& html, qsizetype from, const QString& name) {
    // The search ignores case because name was lowered while the HTML was not. Without an end tag
    // the rest of the text is dropped.
    const qsizetype end = html.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive);
    if (end < 0)
        return html.size();
    const qsizetype close = html.indexOf(u'>', end);
    return close < 0 ? html.size() : close + 1;
}

// Texts with breaks marked by '\n', blanks not yet joined.
QString dropTags(const QString& html) {
    QString text;
    text.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'<') {
            // Comments are tested before tags because they may hold a '>' of their own, at which a
            // tag would end too early. An unclosed one swallows the rest.
            if (html.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype end = html.indexOf(QStringLiteral("-->"), i + 4);
                i = end < 0 ? html.size() : end + 3;
                continue;
            }
            // A '<' opens a tag only if a '>' follows somewhere and the next character is a
            // letter, '/' or '!'. In "a < b" it is kept as text; without a '>' end is -1, which
            // fails the test as well.
            const qsizetype end = html.indexOf(u'>', i + 1);
            const bool tag =
                end > i + 1 && (html[i + 1].isLetter() || html[i + 1] == u'/' || html[i + 1] == u'!');
            if (!tag) {
                text += c;
                ++i;
                continue;
            }
            const bool closing = html[i + 1] == u'/';
            // The name ends at the first character that is neither letter nor digit, so "<br/>"
            // gives "br" and "<h1 class=x>" gives "h1".
            qsizetype nameEnd = i + (closing ? 2 : 1);
            while (nameEnd < end && html[nameEnd].isLetterOrNumber())
                ++nameEnd;
            const qsizetype nameStart = i + (closing ? 2 : 1);
            const QString name = html.mid(nameStart, nameEnd - nameStart).toLower();
            i = end + 1;
            if (!closing && (name == QLatin1String("script") || name == QLatin1String("style")))
                i = skipContent(html, i, name);
            else if (breaksLine(name))
                text += u'\n';
            else if (name == QLatin1String("td") || name == QLatin1String("th"))
                text += u' ';
            continue;
        }
        if (c == u'&') {
            if (const auto entity = entityAt(html, i)) {
                // A decoded blank becomes a plain space, so "&#10;" does not add a line break.
                text += entity->first.front().isSpace() ? QStringLiteral(" ") : entity->first;
                i += entity->second;
                continue;
            }
        }
        // The text's own line ends are blanks; only tags break lines.
        text += c.isSpace() ? QChar(u' ') : c;
        ++i;
    }
    return text;
}

} // namespace

QString QKCleanFieldText(const QString& html) {
    static const QRegularExpression sound(QStringLiteral("\\[sound:[^\\]]*\\]"));
    QString text = dropTags(QString(html).remove(sound));
    QString joined;
    joined.reserve(text.size());
    // Blanks and breaks are only noted here and written before the next visible character, which
    // is why none remains at either end. A break wins over a blank. "<div>a&nbsp;
    // b</div><div>c</div>" arrives as "\na  b\n\nc\n" and leaves as "a b\nc".
    bool pendingBlank = false;
    bool pendingBreak = false;
    for (const QChar c : std::as_const(text)) {
        if (c == u'\n') {
            pendingBreak = true;
        } else if (c.isSpace() || c.category() == QChar::Other_Control) {
            pendingBlank = true;
        } else {
            if (!joined.isEmpty() && pendingBreak)
                joined += u'\n';
            else if (!joined.isEmpty() && pendingBlank)
                joined += u' ';
            pendingBlank = pendingBreak = false;
            joined += c;
        }
    }
    return joined;
}

namespace {

struct Deletion {
    qsizetype begin = 0; // at "{{"
    qsizetype end = 0;   // after "}}"
    int number = 0;
    QString answer;
};

// The deletion that begins at the position, its end found past any deletion nested in it; none when there
// is none or it is never closed.
std::optional<Deletion> deletionAt(const QString& text, qsizetype at) {
    static const QRegularExpression opening(QStringLiteral("\\{\\{c(\\d+)::"));
    const QRegularExpressionMatch match = opening.match(text, at, QRegularExpression::NormalMatch,
                                                        QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return std::nullopt;
    Deletion deletion;
    deletion.begin = at;
    // Six digits always fit an int, while toInt gives 0 for a number that overflows. Longer
    // numbers are thus told apart by their first six digits only.
    deletion.number = std::min(match.captured(1).left(6).toInt(), std::numeric_limits<int>::max());
    const qsizetype contentStart = match.capturedEnd();
    qsizetype hintAt = -1;
    // Counts the "{{" opened inside this deletion, so that only a "}}" at depth 0 closes it and
    // only a "::" at depth 0 starts the hint. In "{{c1::Paris::city}}" the content starts at 6,
    // the hint at 11 and the closing braces at 17: the answer is "Paris" and end is 19.
    int depth = 0;
    for (qsizetype i = contentStart; i + 1 < text.size(); ++i) {
        if (text[i] == u'{' && text[i + 1] == u'{') {
            ++depth;
            ++i;
        } else if (text[i] == u'}' && text[i + 1] == u'}') {
            if (depth == 0) {
                const qsizetype answerEnd = hintAt >= 0 ? hintAt : i;
                deletion.answer = text.mid(contentStart, answerEnd - contentStart);
                deletion.end = i + 2;
                return deletion;
            }
            --depth;
            ++i;
        } else if (depth == 0 && hintAt < 0 && text[i] == u':' && text[i + 1] == u':') {
            hintAt = i;
            ++i;
        }
    }
    return std::nullopt;
}

// The text with every deletion shown as its answer, or, for the deletions of the number, as the mark.
QString revealed(const QString& text, int hidden, const QString& mark, QStringList* hiddenAnswers) {
    // Nested deletions are handled by recursion. A shown answer is searched with the same number,
    // so a hidden deletion inside it still becomes the mark. A hidden answer is collected with -1,
    // which no deletion has, so everything nested in it is shown. With 1 hidden, "{{c2::a
    // {{c1::b}}}}" gives "a " and the mark, and collects "b".
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (const std::optional<Deletion> deletion = text[i] == u'{' ? deletionAt(text, i) : std::nullopt) {
            if (deletion->number == hidden) {
                out += mark;
                if (hiddenAnswers != nullptr)
                    hiddenAnswers->append(revealed(deletion->answer, -1, mark, nullptr));
            } else {
                out += revealed(deletion->answer, hidden, mark, hiddenAnswers);
            }
            i = deletion->end;
            continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace

std::optional<QKCloze> QKReadCloze(const QString& html) {
    int first = std::numeric_limits<int>::max();
    // The search goes on one character after each hit, not after the deletion's end, so nested
    // deletions count too. Numbers need not start at 1: a text with only c3 and c5 hides c3.
    for (qsizetype i = html.indexOf(QStringLiteral("{{c")); i >= 0;
         i = html.indexOf(QStringLiteral("{{c"), i + 1))
        if (const std::optional<Deletion> deletion = deletionAt(html, i))
            first = std::min(first, deletion->number);
    if (first == std::numeric_limits<int>::max())
        return std::nullopt;
    QStringList answers;
    QKCloze cloze;
    cloze.sentence = QKCleanFieldText(revealed(html, first, QStringLiteral("[…]"), &answers));
    // Answers are compared after cleaning, so the same word deleted twice is listed once. A
    // deletion holding only a picture cleans to nothing, and words may end up empty.
    QStringList words;
    // The words are a spelling, one line.
    for (const QString& answer : std::as_const(answers))
        if (const QString clean = QKCleanFieldText(answer).replace(u'\n', u' ');
            !clean.isEmpty() && !words.contains(clean))
            words << clean;
    cloze.words = words.join(QStringLiteral(" / "));
    return cloze;
}
