#include "language/QKLanguage.h"

#include "store/QKFileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace {

// The stored choices live in one per-user settings file, one value per program path.
QSettings choices() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QKLexorad"),
                     QStringLiteral("Locales"));
}

QString keyOf(const QString& programPath) {
    // A path holds "/", which settings read as groups; the encoded path is one flat key.
    return QString::fromLatin1(programPath.toUtf8().toPercentEncoding());
}

// Named as the record file is: the program's extension replaced, or the code appended to a name without one.
QString withExtension(const QString& programPath, const QString& code) {
    // Appended rather than joined with "+", which GCC 12 misreads as an overlapping copy at -O2.
    std::string extension(1, '.');
    extension += code.toStdString();
    return QFile::decodeName(QByteArray::fromStdString(
        QKDerivedFileName(QFile::encodeName(programPath).toStdString(), extension)));
}

} // namespace

QString QKLanguageCode(const QLocale& locale) {
    struct Code {
        QLocale::Language language;
        QLocale::Territory territory; // AnyTerritory: every territory not listed before
        const char* code;
    };
    static const Code codes[] = {
        {QLocale::Chinese, QLocale::Taiwan, "CHT"},       {QLocale::Chinese, QLocale::HongKong, "ZHH"},
        {QLocale::Chinese, QLocale::AnyTerritory, "CHS"}, {QLocale::English, QLocale::UnitedKingdom, "ENG"},
        {QLocale::English, QLocale::Australia, "ENA"},    {QLocale::English, QLocale::Canada, "ENC"},
        {QLocale::English, QLocale::AnyTerritory, "ENU"}, {QLocale::German, QLocale::AnyTerritory, "DEU"},
        {QLocale::French, QLocale::AnyTerritory, "FRA"},  {QLocale::Spanish, QLocale::AnyTerritory, "ESN"},
        {QLocale::Italian, QLocale::AnyTerritory, "ITA"}, {QLocale::Japanese, QLocale::AnyTerritory, "JPN"},
        {QLocale::Korean, QLocale::AnyTerritory, "KOR"},  {QLocale::Russian, QLocale::AnyTerritory, "RUS"},
        {QLocale::Portuguese, QLocale::Brazil, "PTB"},    {QLocale::Portuguese, QLocale::AnyTerritory, "PTG"},
    };
    for (const Code& c : codes)
        if (locale.language() == c.language &&
            (c.territory == QLocale::AnyTerritory || locale.territory() == c.territory))
            return QString::fromLatin1(c.code);
    return QString();
}

QString QKStoredLanguage(const QString& programPath) {
    return choices().value(keyOf(programPath)).toString().left(5);
}

void WriteLocaleOverride(const QString& programPath, const QString& code) {
    if (code.size() != 3)
        return;
    QSettings settings = choices();
    settings.setValue(keyOf(programPath), code);
    settings.sync();
}

// In a group of their own, so that the language choices stay one value per program path.
QString QKStoredVoice(const QString& programPath) {
    return choices().value(QStringLiteral("Voice/") + keyOf(programPath)).toString();
}

void QKStoreVoice(const QString& programPath, const QString& voice) {
    QSettings settings = choices();
    settings.setValue(QStringLiteral("Voice/") + keyOf(programPath), voice);
    settings.sync();
}

QStringList QKLanguageModuleCandidates(const QString& programPath, const QString& storedCode,
                                       const QLocale& user) {
    QStringList candidates;
    if (!storedCode.isEmpty())
        candidates << withExtension(programPath, storedCode);
    const QString code = QKLanguageCode(user);
    if (!code.isEmpty())
        candidates << withExtension(programPath, code) << withExtension(programPath, code.left(2));
    return candidates;
}

bool QKLoadLanguageModule(QTranslator& translator, const QString& programPath, const QLocale& user) {
    for (const QString& module : QKLanguageModuleCandidates(programPath, QKStoredLanguage(programPath), user))
        if (QFileInfo::exists(module) && translator.load(module))
            return true;
    return false;
}

void QKUseLanguageLocale(const QTranslator& program) {
    const QString language = program.language();
    QLocale::setDefault(language.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : QLocale(language));
}

bool QKLoadQtCatalogue(QTranslator& qt, const QTranslator& program) {
    const QString language = program.language();
    return !language.isEmpty() && qt.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
