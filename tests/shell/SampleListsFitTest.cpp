// The sample lists are a newcomer's first items: the learner's own set is made from the common words. The
// Question pane shows about one line at the window's sizes, and a question that runs past it is cut through
// its second line. Each question is laid out here by the pane itself, with its font and at its width, and
// must end inside it.

#include "shell/QKLayout.h"
#include "store/QKAppearanceSettings.h"
#include "support/MainFormFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetrics>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

struct SampleList {
    const char* file;
    int items;
};

void PrintTo(const SampleList& list, std::ostream* os) {
    *os << list.file;
}

class SampleListsFitTest : public MainFormTest, public ::testing::WithParamInterface<SampleList> {};

// The pane's room below its first line's top, with its font as the window's size makes it.
double QuestionRoom(TFormMain& f, QSize size) {
    f.resize(size);
    QCoreApplication::processEvents();
    const QPlainTextEdit& pane = *f.MemoQuestion;
    // The first line stands one document margin below the top of the viewport.
    return pane.viewport()->height() - pane.document()->documentMargin();
}

TEST_P(SampleListsFitTest, EveryQuestionShowsWholeInTheQuestionPane) {
    QFile file(QStringLiteral(QK_SAMPLE_LISTS "/") + QString::fromLatin1(GetParam().file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    std::vector<QStringList> items;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        items.push_back(line.split(u'\t'));
        ASSERT_EQ(items.back().size(), 3) << line.toStdString();
    }
    ASSERT_EQ(static_cast<int>(items.size()), GetParam().items);

    OpenSet({});
    TFormMain& f = Form(false);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QPlainTextEdit& pane = *f.MemoQuestion;
    const QTextDocument& document = *pane.document();
    const QSize design(QKDesignWidth, QKDesignHeight);
    QuestionRoom(f, design);
    ASSERT_EQ(pane.font().pointSize(), static_cast<int>(QKAppearanceSettings().questionFontSize));
    // The window's design size, which it takes when its border is turned on, and screens that the borderless
    // first start fills; the design size leaves the least room beside the font.
    for (const QSize size : {design, QSize(1280, 1024), QSize(1366, 768)}) {
        const double room = QuestionRoom(f, size);
        const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height());
        ASSERT_GE(room, QFontMetrics(pane.font()).lineSpacing()) << where << ": not one whole line shows";
        for (const QStringList& item : items) {
            pane.setPlainText(item[1]);
            const QTextBlock block = document.firstBlock();
            const double height = document.documentLayout()->blockBoundingRect(block).height();
            EXPECT_LE(height, room) << where << ": " << item[0].toStdString() << ": \""
                                    << item[1].toStdString() << "\" takes " << block.layout()->lineCount()
                                    << " lines";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachList, SampleListsFitTest,
                         ::testing::Values(SampleList{"common-words-300.txt", 300},
                                           SampleList{"everyday-phrases-60.txt", 60},
                                           SampleList{"irregular-verbs-50.txt", 50}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name.resize(name.find('-'));
                             return name;
                         });

} // namespace
