#pragma once

#include <string>

// What the study flow asks of the screen that shows it. The study session decides what comes next; the
// screen only shows, speaks and asks.
class QKStudyScreen {
public:
    enum class Memo { Spelling, Question, Answer };

    QKStudyScreen() = default;
    QKStudyScreen(const QKStudyScreen&) = delete;
    QKStudyScreen& operator=(const QKStudyScreen&) = delete;
    virtual ~QKStudyScreen() = default;

    // The counts and the shown item's question, stage and next time, in the colour of its being due.
    virtual void DisplayItem() = 0;
    // A memo's text, code-page bytes; empty clears it.
    virtual void SetMemo(Memo memo, const std::string& text) = 0;
    // The request to input new items or rest, in the spelling memo.
    virtual void ShowRestMessage() = 0;
    // What the learner has in the spelling memo, as code-page bytes.
    virtual std::string SpellingMemoText() = 0;
    virtual void Speak(const std::string& text) = 0;
    virtual void StopSpeaking() = 0;
    virtual void WaitForSpeechEnd() = 0;
    virtual void StartShowTimer() = 0;
    virtual void FocusForgot() = 0;
    // The Yes/No question before an answer that cannot be undone; true for Yes.
    virtual bool ConfirmAnswer() = 0;
    // An answer or a removal has just been recorded.
    virtual void AnswerRecorded() = 0;

    // How the choice of a learning method looks.
    virtual void SetMethodMark(char method) = 0;
    // Search works in free mode only; made available again, it starts over.
    virtual void SetSearchAvailable(bool available) = 0;
    virtual void SetPhoneticQuestion(bool phonetic) = 0;
    // Free mode: every study button enabled and the titles black; the guided methods grey the titles.
    virtual void SetFreeModeLook(bool free) = 0;
};
