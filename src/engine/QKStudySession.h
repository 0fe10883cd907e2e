#pragma once

#include "engine/QKCurrentPosition.h"
#include "store/QKHistoryEntry.h"

#include <cstdint>
#include <string>

class QKStudyScreen;
class clsQKLexoradManager;
class clsQKStages;
class clsRecord;
class clsRecordArray;

// The study flow of one learner: the learning method (F free, A and B guided, C and D the show modes),
// the step counter that Forgot drives in methods A to D, the presentation count, the position of the shown
// item and when the show timer runs. Each public operation is one press of a study button, by the learner
// or by the flow itself; a press the flow makes runs at once, inside the one that makes it. Each answer, each
// pass of a show mode and each deletion goes to the learner's history.
class QKStudySession final {
public:
    QKStudySession(clsRecordArray& records, const clsQKStages& stages, clsQKLexoradManager& manager,
                   QKStudyScreen& screen);

    // The learner's Forgot.
    void Forgot();
    // Forgot as the flow presses it: the next step of a guided method, or in free mode the next item
    // presented without an answer.
    void ForgotByProgram();
    void Remembered();
    void GoodRemembered();
    void DeleteShown();
    void ShowSpelling();
    void ShowMeaning();
    void Speak();
    void ShowTimerElapsed();
    void ChooseMethod(char method);

    // The item at the current position, none in an empty collection.
    const clsRecord* ShownItem();
    bool HasItems() const;
    bool UserDataOpen() const;

    char Method() const { return m_method; }
    int ForgotStep() const { return m_forgotStep; }
    std::int32_t PresentationCount() const { return m_presentationCount; }
    void ResetPresentationCount() { m_presentationCount = 0; }
    QKCurrentPosition& Position() { return m_position; }
    const QKCurrentPosition& Position() const { return m_position; }

private:
    bool ShowMode() const { return m_method == 'C' || m_method == 'D'; }
    void PresentNextItem();
    void StepMethodA();
    void StepMethodB();
    void FinishItem();
    void RestCheck();
    void ReviewShownItem(bool good);
    // Gives the answer to the item at the position and writes it to the learner's history.
    void Answer(QKAnswerKind kind, std::uint32_t position);

    clsRecordArray& m_records;
    const clsQKStages& m_stages;
    clsQKLexoradManager& m_manager;
    QKStudyScreen& m_screen;

    char m_method = 'F';
    char m_checkedMethod = 'F';
    // A fresh start is one step into an item, so that choosing A first speaks it and the first press spells.
    int m_forgotStep = 1;
    std::int32_t m_presentationCount = 0;
    QKCurrentPosition m_position;
};
