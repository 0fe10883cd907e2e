#pragma once

#include <QString>

// The program's messages, by their string-table numbers (the two messages of the start of the data side are
// numbered in QKProgramEntry.h). The texts are the English ones; a translation
// catalogue of the interface language replaces them when one is loaded.
enum QKStringId : int {
    QKStrRestPlease = 64953,
    QKStrStartupTip = 64954,
    QKStrRestartForLanguage = 64955,
    QKStrStageManagerHelp = 64956,
    QKStrCannotOpenFileToRead = 64957,
    QKStrInputHelp = 64958,
    QKStrIdlePrompt = 64959,
    QKStrIdleCaption = 64960,
    QKStrHelp = 64962,
    QKStrSpeedPrompt = 64974,
    QKStrSpeedCaption = 64975,
    QKStrSelectFailed = 64976,
    QKStrCreateFailed = 64977,
    QKStrSecurityService = 64979,
    QKStrCannotStartSpeech = 64980,
    QKStrNoDataFiles = 64981,
    QKStrCannotSpeak = 64982,
    QKStrConfirmation = 64983,
    QKStrAreYouSure = 64984,
    QKStrSearch = 64985,
    QKStrContinue = 64986,
    QKStrError = 64994,
};

// The text of a string-table entry in the interface language; empty for a number the table lacks.
QString QKLoadString(int id);

// The makers' contact text that several messages end with; a per-user setting ("ContactLine") may
// replace the default.
QString QKContactLine();
