/*
 * Turns the HTML of a note's field into plain text, and splits a cloze note into its hidden words
 * and a sentence with gaps. Both tests are tables: a row goes from UTF-8 to a QString, through
 * QKCleanFieldText or QKReadCloze, and comes back as UTF-8 for the comparison. A failing row
 * prints its source HTML, so a new rule needs only a new row.
 */
#include "decks/QKAnkiText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* html;
    const char* text;
};

// Names the case in the test's output instead of its bytes.
std::string Shown(const QString& text) {
    return text.toStdString();
}

} // namespace

TEST(AnkiText, FieldsComeInAsTheLearnerReadsThem) {
    // Block markup such as br, div, p, li and tr gives a single newline however often it repeats,
    // and none at either end; a table cell gives a blank. Inline markup leaves nothing behind, so
    // "red" in a span followed by "dish" is one word. An unknown entity, "&#0;" or a tag without
    // its end stays as typed.
    const TextCase cases[] = {
        {"plain words", "plain words"},
        {"<b>bold</b> and <i>italic</i>", "bold and italic"},
        {"line<br>break<br/>and<BR />more", "line\nbreak\nand\nmore"},
        {"<div>one</div><div>two</div>", "one\ntwo"},
        {"<p>para</p>\n<p>graph</p>", "para\ngraph"},
        {"<ul><li>a</li><li>b</li></ul>", "a\nb"},
        {"fish &amp; chips &lt;3 &quot;q&quot; &apos;s&apos;", "fish & chips <3 \"q\" 's'"},
        {"caf&eacute; &#233; &#xE9; &#X00E9;", "café é é é"},
        {"New&nbsp;Zealand", "New Zealand"},
        {"&unknown; &#xZZ; & alone &#0;", "&unknown; &#xZZ; & alone &#0;"},
        {"a < b > c", "a < b > c"},
        {"word[sound:word.mp3]", "word"},
        {"[sound:a.mp3] [sound:b.ogg]", ""},
        {"<img src=\"cat.jpg\">cat<img src='x.png'/>", "cat"},
        {"<style>.card { color: red }</style>text", "text"},
        {"<script>alert('x')</script>safe", "safe"},
        {"<!-- a comment <b>hidden</b> -->shown", "shown"},
        {"  lots \t of\r\n   blanks  ", "lots of blanks"},
        {"<br><br>first<br><br><br>second<br>", "first\nsecond"},
        {"<span style=\"color:red\">red</span>dish", "reddish"},
        {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
        {"unclosed <b", "unclosed <b"},
        {"中文 <b>释义</b>", "中文 释义"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Shown(QKCleanFieldText(QString::fromUtf8(c.html))), c.text) << c.html;
}

TEST(AnkiText, ClozeNotesHideTheirFirstDeletion) {
    struct ClozeCase {
        const char* html;
        const char* words;
        const char* sentence;
    };
    // The number chooses the deletion, not its place: with c2 before c1 the gap is at c1, and c2
    // stands as plain text. A second "::" starts a hint, which is dropped, so "{{c1::12::30}}"
    // hides "12". Two different c1 words are joined by " / ", equal ones are given once.
    const ClozeCase cases[] = {
        {"{{c1::Paris}} is the capital of France", "Paris", "[…] is the capital of France"},
        {"{{c1::Paris::city}} is the capital of {{c2::France}}", "Paris", "[…] is the capital of France"},
        {"{{c2::Paris}} is the capital of {{c1::France::country}}", "France", "Paris is the capital of […]"},
        {"{{c1::big}} and {{c1::small}}", "big / small", "[…] and […]"},
        {"{{c1::same}} is {{c1::same}}", "same", "[…] is […]"},
        {"<b>{{c1::<i>bold</i> word}}</b>&nbsp;here", "bold word", "[…] here"},
        {"{{c1::outer {{c2::inner}} text}} end", "outer inner text", "[…] end"},
        {"{{c2::outer {{c1::inner}} text}} end", "inner", "outer […] text end"},
        {"a time: {{c1::12::30}}", "12", "a time: […]"},
        {"{{c1::two<br>lines}}<br>below", "two lines", "[…]\nbelow"},
    };
    for (const ClozeCase& c : cases) {
        const std::optional<QKCloze> cloze = QKReadCloze(QString::fromUtf8(c.html));
        // The optional is dereferenced below, so a row without a cloze has to end the test here.
        ASSERT_TRUE(cloze) << c.html;
        EXPECT_EQ(Shown(cloze->words), c.words) << c.html;
        EXPECT_EQ(Shown(cloze->sentence), c.sentence) << c.html;
    }
    for (const char* none : {"no cloze here", "{{c1::never closed", "{{cx::not a number}}", "{c1::single}"})
        EXPECT_FALSE(QKReadCloze(QString::fromUtf8(none))) << none;
}
