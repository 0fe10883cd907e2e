// What the clipboard reader speaks of the changes a platform tells it of, as sessions of a learner: on
// Wayland the clipboard is told again at every return of the focus, to this program or between its windows;
// on X11 each change is a copy.
#include "clipboard/QKClipboardHearing.h"

#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const char* const kPicture = "<picture>";
const char* const kNothing = nullptr;

// The clipboard's data holding a text, a picture or nothing at all.
std::unique_ptr<QMimeData> Holding(const char* text) {
    auto data = std::make_unique<QMimeData>();
    if (text == kPicture)
        data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    else if (text != kNothing)
        data->setText(QString::fromUtf8(text));
    return data;
}

// One step of a session: Read Clipboard switched on while the clipboard holds something (expected: whether
// the learner is told that only copies made while the program has the focus are heard), or a change told
// while it is on (expected: whether a text is spoken).
struct Step {
    enum Kind { SwitchOn, Change } kind;
    const char* holding;
    bool newOwnCopy;
    bool expected;
    const char* what;
};

// Whether a change is a copy that this program has just made itself.
constexpr bool kNewHere = true;
constexpr bool kNotNewHere = false;

void Play(QKClipboardHearing& hearing, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        const std::unique_ptr<QMimeData> data = Holding(step.holding);
        if (step.kind == Step::SwitchOn)
            EXPECT_EQ(hearing.SwitchedOn(data.get()), step.expected) << step.what;
        else
            EXPECT_EQ(hearing.Heard(data.get(), step.newOwnCopy), step.expected) << step.what;
    }
}

TEST(ClipboardHearing, OnWaylandTheFocusComingBackSpeaksOnlyWhatWasCopiedMeanwhile) {
    QKClipboardHearing hearing(true);
    Play(hearing,
         {
             {Step::SwitchOn, "apple", kNotNewHere, true, "switched on: the learner is told, once"},
             {Step::Change, "apple", kNotNewHere, false, "back from the menu: copied before switching on"},
             {Step::Change, "cherry tree", kNotNewHere, true, "back from the browser, where it was copied"},
             {Step::Change, "cherry tree", kNotNewHere, false, "back again, nothing copied meanwhile"},
             {Step::Change, "cherry tree", kNotNewHere, false, "and again"},
             {Step::Change, kNothing, kNotNewHere, false, "the clipboard lost sight of"},
             {Step::Change, "cherry tree", kNotNewHere, false, "and seen again: the same copy"},
             {Step::Change, kPicture, kNotNewHere, false, "a picture copied meanwhile"},
             {Step::Change, "cherry tree", kNotNewHere, true, "copied again after the picture"},
             {Step::SwitchOn, "cherry tree", kNotNewHere, false, "switched off and on: not told again"},
             {Step::Change, "cherry tree", kNotNewHere, false, "back after switching on"},
         });
}

TEST(ClipboardHearing, OnWaylandACopyMadeHereIsSpokenEachTimeButNotWhenToldAgain) {
    QKClipboardHearing hearing(true);
    Play(hearing,
         {
             {Step::SwitchOn, kNothing, kNotNewHere, true, "switched on with nothing copied"},
             {Step::Change, "Spelling", kNewHere, true, "the Spelling pane copied"},
             {Step::Change, "Spelling", kNotNewHere, false, "a dialog opens: the same copy told again"},
             {Step::Change, "Spelling", kNotNewHere, false, "the dialog closes"},
             {Step::Change, "Spelling", kNewHere, true, "copied again, to hear it again"},
             {Step::Change, "Spelling", kNotNewHere, false, "back from the browser, nothing copied there"},
         });
}

TEST(ClipboardHearing, OnX11EveryCopyIsSpokenAndNothingIsToldAtTheStart) {
    QKClipboardHearing hearing(false);
    Play(hearing, {
                      {Step::SwitchOn, "apple", kNotNewHere, false, "switched on: nothing to tell"},
                      {Step::Change, "apple", kNotNewHere, true, "copied again in the browser"},
                      {Step::Change, "apple", kNotNewHere, true, "and again"},
                      {Step::Change, "apple", kNewHere, true, "copied here"},
                      {Step::Change, kPicture, kNotNewHere, false, "a picture"},
                      {Step::Change, kNothing, kNotNewHere, false, "nothing"},
                  });
}

TEST(ClipboardHearing, TheWaylandPluginsAreTheFocusOnlyPlatforms) {
    for (const char* name : {"wayland", "wayland-egl"})
        EXPECT_TRUE(QKClipboardHearing::FocusOnlyPlatform(QString::fromLatin1(name))) << name;
    for (const char* name : {"xcb", "offscreen", ""})
        EXPECT_FALSE(QKClipboardHearing::FocusOnlyPlatform(QString::fromLatin1(name))) << name;
}

} // namespace
