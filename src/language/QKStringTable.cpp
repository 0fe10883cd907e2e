/*
 * Turns a message number into text in two steps: a constant table pairs each number with its
 * English text, and the lookup hands that text to Qt's translator at the moment of the call.
 * QT_TRANSLATE_NOOP leaves the literals unchanged and only marks them for the translation tools,
 * so its context has to stay the same as the one used in the lookup, or a loaded catalogue would
 * not match. The contact text takes the same route through the translator but has no number, and a
 * setting can replace it. Nothing is cached, so a text fetched before a translator is installed
 * stays English.
 */
#include "language/QKStringTable.h"

#include "sync/QKProgramEntry.h"

#include <QCoreApplication>
#include <QSettings>
#include <array>
#include <utility>

namespace {

// "\r" breaks a line in these texts, as the message boxes show them.
constexpr std::array<std::pair<int, const char*>, 24> kTexts = {{
    {QKStrRestPlease, QT_TRANSLATE_NOOP("QKStringTable", "Input new records or have a rest please.")},
    {QKStrStartupTip,
     QT_TRANSLATE_NOOP(
         "QKStringTable",
         "Easy start up: \r 1) Input content: F10 key;\r 2) Select learning method: F10 key;\r 3) Answer "
         "computer: \"Forgot\" or \"Remember\" button.\r Exit: 'ESE' Key or ALT+F4 keys. \r Please view "
         "operation manual for Detailed operation guide. The manual is located in this software folder, "
         "name is \"QKLexorad Operation Guide.doc\" and \"QKLexorad Operation Guide.pdf\".")},
    {QKStrRestartForLanguage,
     QT_TRANSLATE_NOOP("QKStringTable", "For functioning, please close this application and re-open it.")},
    {QKStrStageManagerHelp,
     QT_TRANSLATE_NOOP(
         "QKStringTable",
         "QK reminder time stage management. \r   You can define your own learning stages here, \r   QK "
         "suggest you refer to Ebbinghaus curve, \r   but generally individual's situation is different, "
         "\r    so you'd better create your own set of time stage control.\r    Attention: Time zero "
         "point is 1899-12-30 0:0:0 .")},
    {QKStrCannotOpenFileToRead, QT_TRANSLATE_NOOP("QKStringTable", "Error! Can not open file to read!")},
    {QKStrInputHelp,
     QT_TRANSLATE_NOOP(
         "QKStringTable",
         "It's better to learn less than 50 items one time.\r Input them from OpenFile button, and edit "
         "contents in Memo, \r  Click Input button to input them into system. \r  Then you can begin to "
         "learn.")},
    {QKStrIdlePrompt, QT_TRANSLATE_NOOP("QKStringTable", "Idel milliseconds (200-5000, default:1000)")},
    {QKStrIdleCaption, QT_TRANSLATE_NOOP("QKStringTable", "Set idle milliseconds")},
    {QKStrHelp,
     QT_TRANSLATE_NOOP(
         "QKStringTable",
         "<<QKLexoradInstallation.avi>> - Installation guide, \r<<QKLexoradSimpleOperation.avi>> - "
         "Simple startup guide, \r<<QKLexoradAdvancedOperation.avi>> - Advance operation guide, "
         "\r<<QKLexorad Operation Guide.doc>> - detailed technical guide \rcan be found in \"software "
         "folder\\Doc\", \ror please contact the author for other operation issues: \r")},
    {QKStrSpeedPrompt, QT_TRANSLATE_NOOP("QKStringTable", "Speed:(50-300, default:150)")},
    {QKStrSpeedCaption, QT_TRANSLATE_NOOP("QKStringTable", "Set speaking speed")},
    {QKStrSelectFailed,
     QT_TRANSLATE_NOOP("QKStringTable",
                       "Error! Cannot open one of two data files (.wrd or .stg)! Select User "
                       "operation failed! Please check data files or create a new one.")},
    {QKStrCreateFailed, QT_TRANSLATE_NOOP("QKStringTable", "Error! Cannot Create data files!")},
    {QKStrSecurityService,
     QT_TRANSLATE_NOOP("QKStringTable", "for professional IT environment security service. ")},
    {QKStrCannotStartSpeech,
     QT_TRANSLATE_NOOP("QKStringTable", "Error: Cannot initialize COM! \rPlease check your computer system's "
                                        "integrity, fix problems and try again. \r Or Contact ")},
    {QKStrNoDataFiles,
     QT_TRANSLATE_NOOP("QKStringTable", "No parameters specified, please open an old user data "
                                        "file or create a new one.")},
    {QKStrCannotSpeak,
     QT_TRANSLATE_NOOP("QKStringTable", "Error: COM server initialization failed, can not speak!")},
    {QKStrConfirmation, QT_TRANSLATE_NOOP("QKStringTable", "Confirmation")},
    {QKStrAreYouSure, QT_TRANSLATE_NOOP("QKStringTable", "Are You Sure?")},
    {QKStrSearch, QT_TRANSLATE_NOOP("QKStringTable", "Search")},
    {QKStrContinue, QT_TRANSLATE_NOOP("QKStringTable", "Continue")},
    {QKStrCannotOpenDataFiles,
     QT_TRANSLATE_NOOP("QKStringTable",
                       "Error! Can not open one of two data files (.wrd or .stg)! Select User "
                       "operation failed! Please check data files or create a new one.")},
    {QKStrInvalidDataFilePath,
     QT_TRANSLATE_NOOP("QKStringTable", "Error! Invalid data file path name! Parameter ignored!")},
    {QKStrError, QT_TRANSLATE_NOOP("QKStringTable", "Error")},
}};

} // namespace

// The English text itself is the key into the catalogue: rewording an entry, even by a space or a
// "\r", loses its translation until the catalogue is updated. For 64983 the loop stops at the pair
// holding "Confirmation" and returns its translation, or that same English word when no installed
// catalogue has one.
QString QKLoadString(int id) {
    // A linear search, so the entries need no order; if a number stood twice, the first entry
    // would win.
    for (const auto& [number, text] : kTexts)
        if (number == id)
            return QCoreApplication::translate("QKStringTable", text);
    // An unknown number gives a null string without any warning, so a new number needs its table
    // entry as well.
    return QString();
}

// The setting is read afresh at each call, so a changed value shows in the next message built.
QString QKContactLine() {
    // Translated as one whole sentence, including its closing space, which is part of the
    // catalogue key.
    const QString fallback = QCoreApplication::translate(
        "QKStringTable", "the QK Lexorad project (see the README of your copy for where to reach us) ");
    // A default-constructed QSettings finds its store by the application's organization and
    // application names, so these have to be set before the call. The fallback serves only when
    // the key is absent: a key stored with an empty value gives an empty text.
    return QSettings().value(QStringLiteral("ContactLine"), fallback).toString();
}
