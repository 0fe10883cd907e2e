#pragma once

#include <QCoreApplication>
#include <QString>

class QMimeData;

// What the clipboard reader hears of the clipboard's changes, and what it tells the learner of it.
//
// Under X11 every program is told of each copy once, and each text is spoken. A Wayland compositor tells a
// program of the clipboard only while it has the keyboard focus: what other programs copied meanwhile is told
// when the focus comes back, and the clipboard is told anew at every such return, changed or not, even when
// the focus only moves between this program's own windows (a dialog opening or closing). Qt passes such a
// change on before it tells of the focus's move, so the focus cannot tell a return from a copy. The copy
// itself can: no other program can copy while this one has the focus, so a text from another program that is
// the text the clipboard last held is the same copy told again; and a copy of this program's own is new only
// when it is not the very copy told before. So a word copied here again, to hear it again, is spoken; a word
// copied again in the browser while away is not, and on Wayland nothing could hear that copy anyway.
class QKClipboardHearing final {
    Q_DECLARE_TR_FUNCTIONS(QKClipboardHearing)

public:
    // focusOnly: the platform tells of the clipboard only the program that has the focus.
    explicit QKClipboardHearing(bool focusOnly);

    // Whether the platform of that name tells of the clipboard only the program that has the focus.
    static bool FocusOnlyPlatform(const QString& platformName);

    // Read Clipboard was switched on while the clipboard holds data, which is then no news. True the first
    // time in a run where copies are heard only while the program has the focus: the learner is then told
    // so, once, with FocusOnlyNote.
    bool SwitchedOn(const QMimeData* data);
    static QString FocusOnlyNote();

    // A change of the clipboard while Read Clipboard is on: what it holds now and whether that is a copy
    // that this program has just made itself. True when its text is one to speak.
    bool Heard(const QMimeData* data, bool newOwnCopy);

    // The plain text worth speaking that data holds: empty for a picture, the paths of copied files (which
    // file managers offer as text too) or nothing.
    static QString PlainText(const QMimeData* data);

private:
    bool m_focusOnly;
    bool m_toldFocusOnly = false;
    QString m_lastText;
};
