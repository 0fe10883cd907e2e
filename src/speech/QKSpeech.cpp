/*
 * Decodes code-page bytes to Unicode and hands them to the virtual SpeakText.
 */
#include "speech/QKSpeech.h"

#include "store/QKCodePage.h"

void QKSpeech::Speak(std::string_view codePageText) {
    SpeakText(QKCodePage::ToUnicode(codePageText));
}
