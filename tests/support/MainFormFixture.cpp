/*
 * Sets up and clears the process-wide records, stages and manager around each main-window test,
 * and builds the set and the window that the test works on. Those collections outlive a test, so
 * SetUp and TearDown both empty them. OpenSet fills them and saves them as files in the test's
 * folder, and Form then builds a window whose prompts, speech and guide all lead back to the
 * fixture.
 */
#include "support/MainFormFixture.h"

#include "store/QKBackups.h"

#include <QDir>

void MainFormTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir(QStringLiteral("speech"));
    records.Clear();
    records.ResetStageCounts();
    stages.Clear();
    QKAppearance() = QKAppearanceSettings();
    QKAppearance().startupTip = 0;
    manager.SetUserDataOpen(false);
    manager.SetBackgroundImagePath("0");
    manager.SetBackupRoot(QKBackups::DefaultRoot());
}

void MainFormTest::TearDown() {
    // The window goes before the collections are emptied, so that its destructor does not run over
    // cleared data.
    form.reset();
    records.Clear();
    stages.Clear();
    manager.SetUserDataOpen(false);
}

std::string MainFormTest::OpenSet(const std::vector<TestItem>& items) {
    const std::string path = Path("me.wrd");
    records.ResetStageCounts();
    manager.SetPaths(path);
    manager.CreateFileSet();
    for (const double value : clsQKStages::DefaultValues()) {
        stages.SetLoaded(true);
        stages.Put(value);
    }
    records.SetLoaded(true);
    const double now = QKNow();
    for (const TestItem& item : items) {
        clsRecord record;
        record.SetTexts(item.spelling, "question of " + item.spelling, "answer of " + item.spelling);
        // Times count in days: dueInSeconds of -3600 gives a nextTime 1/24 of a day before now.
        record.nextTime = now + item.dueInSeconds * kSecond;
        record.stage = item.stage;
        records.Add(record);
    }
    EXPECT_TRUE(manager.SaveFileSet());
    return path;
}

TFormMain& MainFormTest::Form(bool withSpeech) {
    TFormMain::Services services;
    services.prompts = &prompts;
    services.programFolder = folder.path().toStdString() + "/";
    const QString speech = speechFolder();
    // Captures copies, since the window may call this after Form has returned.
    services.startSpeech = [withSpeech, speech](const QString& voice) {
        if (!withSpeech)
            return QKSpeechStart{QKSpeechStart::Outcome::EngineFailed, nullptr, QString()};
        QKSpeechOptions options;
        options.outputFolder = speech;
        options.voice = voice;
        return QKStartSpeech(options);
    };
    services.showGuide = [this](const QString& path) { opened << path; };
    // On a second call the new window is built before the old one is destroyed.
    form = std::make_unique<TFormMain>(std::move(services));
    return *form;
}

void MainFormTest::WaitSilent() {
    // A timeout fails the test but leaves only this method, so the test's body runs on.
    if (form && form->Speech()) {
        ASSERT_TRUE(WaitUntilSilent(*form->Speech()));
    }
}

QColor MainFormTest::TextColor(const QWidget* widget) {
    return widget->palette().color(qobject_cast<const QPlainTextEdit*>(widget) ? QPalette::Text
                                                                               : QPalette::WindowText);
}

std::vector<std::string> MainFormTest::Spellings() const {
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        out.emplace_back(records[i].spelling);
    return out;
}
