#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QTranslator;

// The interface language of a run is fixed at its start: a language module beside the program, a Qt
// translation catalogue named like the program with the language code as extension ("QKLexorad.CHS"),
// chosen by the learner's stored choice, then by the user's language, else the program's own English.

// The three-letter code of a locale's language ("ENU" for American English, "CHS" for Simplified Chinese);
// empty for a language the program has no code for.
QString QKLanguageCode(const QLocale& locale);

// The stored choice for the program at this full path; empty when there is none.
QString QKStoredLanguage(const QString& programPath);
// Stores a three-letter code for the next start of the program at this full path; other codes store nothing.
void WriteLocaleOverride(const QString& programPath, const QString& code);

// The learner's English voice for the program at this full path, kept beside the language choice; empty when
// none was chosen.
QString QKStoredVoice(const QString& programPath);
void QKStoreVoice(const QString& programPath, const QString& voice);

// The module files tried, in order: the stored code, the user's language code, its first two letters.
QStringList QKLanguageModuleCandidates(const QString& programPath, const QString& storedCode,
                                       const QLocale& user);

// Loads the first module that loads into the translator; false when none did (English then).
bool QKLoadLanguageModule(QTranslator& translator, const QString& programPath,
                          const QLocale& user = QLocale::system());

// Qt's own texts (the buttons of message boxes, the labels of file dialogs) in the language of the module
// in program, from the catalogue that Qt's translations install for that language; false when there is none.
bool QKLoadQtCatalogue(QTranslator& qt, const QTranslator& program);

// Makes the language of the module in program (English without one) the default locale of the run, so that
// dates, numbers and the names of file types read in the interface language, not the machine's.
void QKUseLanguageLocale(const QTranslator& program);
