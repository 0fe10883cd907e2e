/*
 * Holds the main window's layout as a table in design units and converts between that design and
 * the window's real size. QKScalesFor turns the outer size into two factors, which QKScaledRect
 * and QKScaledFontSize apply to a row. The last two functions go the other way, from a font size
 * on screen back to the setting to store.
 */
#include "shell/QKLayout.h"

#include <cmath>

// Each row gives a name, left, top, width, height and font size; the three panes have a named
// constant in place of the size. The stage rows jump from 237 to 283 to make room for
// LabelQuestion, which reaches from 256 to 282.
const std::array<QKDesignRow, 56> QKDesignGeometry = {{
    {"LabelCaption", 0, 0, 790, 63, 36},
    {"LabelTotal", 33, 81, 31, 15, 10},
    {"LabelTotalRecords", 73, 81, 72, 15, 10},
    {"LabelCurrent", 21, 96, 43, 15, 10},
    {"LabelItemID", 73, 96, 39, 15, 10},
    {"LabelSpelling", 10, 110, 122, 36, 24},
    {"LabelLearned", 18, 157, 46, 18, 10},
    {"LabelLearnedRecords", 73, 157, 33, 15, 10},
    {"LabelS0Left", 18, 172, 46, 15, 10},
    {"LabelStage0Records", 73, 172, 33, 15, 10},
    {"LabelS1Left", 18, 188, 46, 15, 10},
    {"LabelStage1Records", 73, 188, 33, 15, 10},
    {"LabelS2Left", 18, 205, 46, 15, 10},
    {"LabelStage2Records", 73, 205, 33, 15, 10},
    {"LabelS3Left", 18, 220, 46, 15, 10},
    {"LabelStage3Records", 73, 220, 33, 15, 10},
    {"LabelS4Left", 18, 237, 46, 15, 10},
    {"LabelStage4Records", 73, 237, 33, 15, 10},
    {"LabelS5Left", 18, 283, 46, 15, 10},
    {"LabelStage5Records", 73, 283, 33, 15, 10},
    {"LabelS6Left", 18, 298, 46, 15, 10},
    {"LabelStage6Records", 73, 298, 33, 15, 10},
    {"LabelS7Left", 18, 314, 46, 15, 10},
    {"LabelStage7Records", 73, 314, 33, 15, 10},
    {"LabelS8Left", 18, 331, 46, 15, 10},
    {"LabelStage8Records", 73, 331, 33, 15, 10},
    {"LabelS9Left", 18, 346, 46, 15, 10},
    {"LabelStage9Records", 73, 346, 33, 15, 10},
    {"LabelS10Left", 18, 363, 46, 15, 10},
    {"LabelStage10Records", 73, 363, 33, 15, 10},
    {"LabelS11Left", 18, 377, 46, 15, 10},
    {"LabelStage11Records", 73, 377, 33, 15, 10},
    {"LabelS12Left", 18, 393, 46, 15, 10},
    {"LabelStage12Records", 73, 393, 33, 15, 10},
    {"LabelQuestion", 18, 256, 100, 26, 18},
    {"LabelSetLocale", 13, 308, 115, 26, 18},
    {"ComboBoxSetLocale", 8, 336, 121, 21, 10},
    {"LabelMeaning", 4, 406, 133, 36, 24},
    {"LabelRecentStage", 1, 463, 56, 14, 8},
    {"LabelNextStage", 73, 463, 6, 13, 8},
    {"LabelRecentTime", 1, 480, 57, 14, 8},
    {"LabelNextTime", 73, 480, 57, 25, 8},
    {"MemoWord", 136, 72, 649, 172, QKSpellingFont},
    {"MemoQuestion", 136, 243, 649, 78, QKQuestionFont},
    {"MemoAnswer", 136, 320, 649, 188, QKAnswerFont},
    {"ButtonSearch", 1, 513, 60, 25, 8},
    {"ButtonReWrite", 61, 513, 60, 25, 8},
    {"ButtonSave", 121, 513, 49, 25, 8},
    {"ButtonSpeak", 170, 513, 56, 25, 8},
    {"ButtonShowSpell", 226, 513, 65, 25, 8},
    {"ButtonShowMeaning", 291, 513, 83, 25, 8},
    {"ButtonForgot", 375, 513, 53, 25, 8},
    {"ButtonRemembered", 428, 513, 81, 25, 8},
    {"ButtonGoodRemembered", 509, 513, 109, 25, 8},
    {"ButtonDelete_It", 618, 513, 60, 25, 8},
    {"ButtonInputNewRecord", 678, 513, 107, 25, 8},
}};

QKScales QKScalesFor(int outerWidth, int outerHeight) {
    // The casts keep the fraction, so a window smaller than the design gives a factor below 1, not
    // 0.
    return {static_cast<double>(outerWidth) / QKDesignWidth,
            static_cast<double>(outerHeight) / QKDesignHeight};
}

QRect QKScaledRect(const QKDesignRow& row, const QKScales& scales) {
    // Cuts off the fraction of each value separately, so neighbours can part by a pixel. At 1.5
    // ButtonSave runs from 181 for 73 and ends at 254, while ButtonSpeak starts at 255.
    const auto scaled = [](int design, double scale) { return static_cast<int>(design * scale); };
    return QRect(scaled(row.left, scales.horizontal), scaled(row.top, scales.vertical),
                 scaled(row.width, scales.horizontal), scaled(row.height, scales.vertical));
}

int QKScaledFontSize(int designSize, const QKScales& scales) {
    return static_cast<int>(scales.Font() * designSize);
}

// Rounds up to undo the cut in QKScaledFontSize. At 1.5 a setting of 17 shows as 25; 25 / 1.5 is
// 16.67, which gives 17 again. The scale must not be 0.
std::uint32_t QKSettingAtClose(double points, double fontScale) {
    const double q = points / fontScale;
    auto n = static_cast<std::uint32_t>(q);
    // The margin keeps a tiny division error from raising an exact result by one.
    if (q - n > 0.01)
        ++n;
    return n;
}

// Rounds down, unlike QKSettingAtClose: 25 points at 1.5 give 16 here.
std::uint32_t QKSettingOnChoice(int points, double fontScale) {
    return static_cast<std::uint32_t>(points / fontScale);
}
