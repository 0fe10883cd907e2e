#pragma once

#include <QRect>
#include <vector>

class QWidget;

// The windows' places were made for one font in one language. Under another font, another language or
// another scale a text can need more room than its place gives; the control then grows to its text instead
// of cutting it, and keeps its place otherwise.

// A control grows away from the edge its text is aligned to.
enum class QKGrowth { Right, Left, Both };

struct QKFitBox {
    QRect place;
    int width = 0; // what the content needs; a box is never made narrower than its place
    QKGrowth growth = QKGrowth::Right;
};

// The boxes' rectangles: each widened to its width, no further left than 0, and each moved right as far as
// it takes to keep its distance to the boxes left of it in the same row. Boxes that overlapped in their
// places already are left as they were to each other.
std::vector<QRect> QKFitBoxes(const std::vector<QKFitBox>& boxes);

// The width at which a control shows its whole text in its own font: a label its text (a word-wrapping
// label its longest word), a button its caption, a drop-down list its widest entry; 0 for any other control.
int QKTextWidth(const QWidget* control);
QKGrowth QKGrowthOf(const QWidget* control);

struct QKPlacedControl {
    QWidget* control;
    QRect place;
};

// The controls' places fitted to their texts as QKFitBoxes fits boxes.
std::vector<QRect> QKFittedPlaces(const std::vector<QKPlacedControl>& controls);

// How wide a window must be for a window manager to show its whole title: the toolkit adds the program's
// name to it, and the title bar holds the window's icon and three buttons besides.
int QKTitleWidth(const QWidget* window);
