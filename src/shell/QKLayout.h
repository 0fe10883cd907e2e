#pragma once

#include <QRect>
#include <array>
#include <cstdint>

// The study screen is designed for an outer window size of 798 x 570 and shown at any size: every control
// is placed and every font sized in proportion to the window, from this table of design geometry.
inline constexpr int QKDesignWidth = 798;
inline constexpr int QKDesignHeight = 570;

// A design font size below zero names the memo whose normalised font size setting it takes.
enum QKMemoFont : int { QKSpellingFont = -1, QKQuestionFont = -2, QKAnswerFont = -3 };

struct QKDesignRow {
    const char* control;
    int left;
    int top;
    int width;
    int height;
    int fontSize;
};

extern const std::array<QKDesignRow, 56> QKDesignGeometry;

struct QKScales {
    double horizontal = 1.0;
    double vertical = 1.0;
    double Font() const { return horizontal < vertical ? horizontal : vertical; }
};

QKScales QKScalesFor(int outerWidth, int outerHeight);
// Each product truncated toward zero.
QRect QKScaledRect(const QKDesignRow& row, const QKScales& scales);
int QKScaledFontSize(int designSize, const QKScales& scales);

// A memo's font size in points turned back into its normalised setting when the window closes: rounded
// up, except that a fraction of at most 0.01 is dropped.
std::uint32_t QKSettingAtClose(double points, double fontScale);
// The same when the learner picks a size: truncated.
std::uint32_t QKSettingOnChoice(int points, double fontScale);
