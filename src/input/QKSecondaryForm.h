#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

class QKConvertError;
class QKPrompts;
class QPushButton;

// A window of the program besides the main window: built once, hidden and shown again, never destroyed
// before the program ends. Hiding it brings the main window back and tells the main window so, which then
// refreshes its study screen.
class QKSecondaryForm : public QWidget {
    Q_OBJECT

public:
    ~QKSecondaryForm() override;

    // Shows the window in front, centred on the screen the first time; the main window is hidden while
    // windows that take its place are in use.
    void ShowFromMain();

    // Runs each time the window becomes the program's active window coming from another window of the
    // program, or after it was hidden; not when one of its own message boxes or dialogs closes, and not when
    // the learner comes back from another program.
    virtual void FormActivate() = 0;

    QWidget* MainWindow() const { return m_mainWindow; }

signals:
    // The window was hidden and the main window shown again.
    void hiddenToMain();

protected:
    // designClient: the client area at design size; controls placed with Place keep their distances to the
    // edges they are anchored to when the window is resized. Where a label's, a button's or a list's text
    // needs more room than its place, the control grows, the controls after it in its row move along, and
    // the window's minimum width grows to hold them.
    QKSecondaryForm(QKPrompts& prompts, QWidget* mainWindow, bool hidesMain, QSize designClient,
                    QSize minimumClient);

    void Place(QWidget* control, const QRect& designRect, Qt::Edges anchors);
    // A "?" button says what it does to a screen reader and under the mouse.
    static void DescribeHelpButton(QPushButton* button);
    void ShowConversionError(const QKConvertError& error);

    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QKPrompts& m_prompts;

private:
    // Where the activation went when the window last lost it.
    enum class LeftFor { Hidden, ProgramWindow, OwnWindow, OtherProgram, StillActive };

    struct Anchored {
        QPointer<QWidget> control;
        QRect designRect;
        Qt::Edges anchors;
    };

    bool OwnsWindow(const QWidget* window) const;
    void ApplyAnchors();

    QPointer<QWidget> m_mainWindow;
    bool m_hidesMain = false;
    bool m_placed = false;
    QSize m_designClient;
    QSize m_minimumClient;
    LeftFor m_leftFor = LeftFor::Hidden;
    std::vector<Anchored> m_anchored;
};
