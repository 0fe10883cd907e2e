// The deck import window on packages and lists that real tools wrote (the fixture decks_files).

#include "InputWindowsFixture.h"
#include "input/LexoradDeckImport.h"
#include "store/QKHistoryFile.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

namespace {

using DeckImportWindow = InputWindowsTest;

const QString kWords = QStringLiteral(QK_DECK_FILES "/words.apkg");

// A cell without an item is read as an empty string, so the list has one entry for each column and
// can be compared by position.
QStringList Row(const QTableWidget* table, int row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << (table->item(row, column) != nullptr ? table->item(row, column)->text() : QString());
    return cells;
}

void Choose(QComboBox* list, int field) {
    // Looks the entry up by the field number stored with it, not by its place in the list. If no
    // entry carries that number, findData gives -1 and the box is left with nothing chosen.
    list->setCurrentIndex(list->findData(field));
}

} // namespace

TEST_F(DeckImportWindow, APackageIsPreviewedUnderTheMappingThenImportedWholeAndSaved) {
    mainWindow.show();
    std::vector<QString> texts;
    TFormDeckImport form(prompts, &mainWindow, [&texts](const QString& path) { texts.push_back(path); });
    // The spy has to exist before Start, since the bar already moves while the package is being
    // read.
    QSignalSpy progress(form.ProgressBar1, &QProgressBar::valueChanged);
    prompts.files = {kWords};
    form.Start();

    EXPECT_TRUE(form.isVisible());
    // The import window takes the place of the main window, which comes back when it is closed.
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_EQ(prompts.fileSuffixes, QStringList{"apkg"});
    EXPECT_EQ(form.LabelFile->text(), "words.apkg: 14 notes");
    EXPECT_EQ(form.ProgressBar1->value(), 100);
    EXPECT_GT(progress.count(), 2) << "the bar moved while the package was read";
    EXPECT_EQ(form.ComboBoxWords->currentText(), "Field 1: kiwi");
    EXPECT_EQ(form.ComboBoxQuestion->currentText(), "Field 2: a green fruit from New Zealand");
    EXPECT_EQ(form.ComboBoxAnswer->currentText(), "(the other fields)");
    ASSERT_EQ(form.TablePreview->rowCount(), 13) << "the note without words is left out";
    EXPECT_EQ(Row(form.TablePreview, 0).mid(0, 4),
              (QStringList{"kiwi", "a green fruit\nfrom New Zealand", "", "0"}));

    // The learner swaps words and question; the preview follows at once.
    Choose(form.ComboBoxWords, 2);
    Choose(form.ComboBoxQuestion, 1);
    // As the question, this field kept its line break; used as the words, it becomes one line with
    // a space instead.
    EXPECT_EQ(Row(form.TablePreview, 0).mid(0, 3),
              (QStringList{"a green fruit from New Zealand", "kiwi", ""}));
    // The note left out before has no text in field 1 but does have some in field 2, so under this
    // mapping all 14 notes are listed.
    EXPECT_EQ(form.TablePreview->rowCount(), 14);
    Choose(form.ComboBoxWords, 1);
    Choose(form.ComboBoxQuestion, 2);
    EXPECT_TRUE(Spellings().empty()) << "nothing comes in before Import";

    // An item that differs from the package's first note only in the case of a letter is put in
    // beforehand, so the import meets a word that is already there.
    clsRecord kiwi;
    ASSERT_TRUE(kiwi.SetTexts("Kiwi", "there before", ""));
    ASSERT_TRUE(records.Add(kiwi));
    prompts.shown.clear();
    form.ButtonImportClick();
    const QString sentence =
        "words.apkg: Items added: 11; already there: 2; notes skipped: 1 (empty Words: 1); "
        "suspended cards brought in as new: 1.";
    // The numbers add up to the notes read: 11 added, 2 already there and 1 skipped make 14. The
    // suspended card is not a further note, as it is among those brought in.
    EXPECT_EQ(prompts.shown, QStringList{sentence});
    EXPECT_EQ(form.LabelResult->text(), sentence);
    EXPECT_FALSE(form.ButtonImport->isEnabled()) << "a deck comes in once";
    // The 11 added items and the Kiwi put in by hand make 12.
    EXPECT_EQ(RecordsOnDisk(), 12u) << "saved at once";
    std::size_t imported = 0;
    for (const QKHistoryEntry& entry : QKReadHistory(manager.HistoryFileName()).entries)
        imported += entry.kind == QKAnswerKind::Imported ? 1 : 0;
    EXPECT_EQ(imported, 11u) << "the history knows when each item came";
    EXPECT_TRUE(texts.empty());

    form.ButtonCloseClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(DeckImportWindow, TextGoesToTheInputWindowAndOtherFilesAreRefused) {
    AddItems(2, "w");
    // Taken before any file is opened, so the check at the end shows that neither the text file
    // nor the refused ones changed what is saved.
    const std::uint32_t before = RecordsOnDisk();
    std::vector<QString> texts;
    TFormDeckImport form(prompts, &mainWindow, [&texts](const QString& path) { texts.push_back(path); });

    const QString text = WriteFile("words.txt", "apple\tq\ta\r\n");
    form.OpenFile(text);
    // A text file is not imported here: its path goes unchanged to the callback and this window
    // stays hidden.
    EXPECT_EQ(texts, std::vector<QString>{text});
    EXPECT_FALSE(form.isVisible());

    struct Case {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral(QK_SOURCE_DIR "/doc/study-screen.png"),
         "study-screen.png is a PNG picture, not an Anki package, a KVTML word list or a text file; nothing "
         "was "
         "imported."},
        {QStringLiteral(QK_DECK_FILES "/zstd-cut.colpkg"),
         "zstd-cut.colpkg holds a damaged collection (it ends too early); nothing was imported."},
        {QStringLiteral(QK_KVTML_DATA "/nb/animals.kvtml"),
         "animals.kvtml is a KVTML file of version 1, which this program does not read (Parley saves it as "
         "KVTML "
         "2); nothing was imported."},
    };
    // One form is used for all the files, so the messages are cleared each time. A refusal must
    // give exactly one message, keep the window hidden and leave Import disabled.
    for (const Case& c : cases) {
        prompts.shown.clear();
        form.OpenFile(c.file);
        EXPECT_EQ(prompts.shown, QStringList{c.message});
        EXPECT_FALSE(form.isVisible()) << c.message.toStdString();
        EXPECT_FALSE(form.ButtonImport->isEnabled());
    }
    EXPECT_EQ(RecordsOnDisk(), before);
    // Still only the text file from the start: a refused file is not passed on as text.
    EXPECT_EQ(texts.size(), 1u);
}

TEST_F(DeckImportWindow, AKvtmlListComesInWithItsMeanings) {
    // No callback for text files is given, as this test opens only a word list.
    TFormDeckImport form(prompts, &mainWindow, {});
    form.OpenFile(QStringLiteral(QK_KVTML_DATA "/en/animals.kvtml"));
    EXPECT_EQ(form.LabelFile->text(), "animals.kvtml: 44 notes");
    EXPECT_EQ(Row(form.TablePreview, 0).mid(0, 3),
              (QStringList{"bear", "Large heavy animal with thick fur", ""}));
    form.ButtonImportClick();
    EXPECT_EQ(prompts.shown.back(), "animals.kvtml: Items added: 44; already there: 0; notes skipped: 0.");
    EXPECT_EQ(RecordsOnDisk(), 44u);
}
