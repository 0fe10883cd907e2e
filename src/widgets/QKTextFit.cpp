#include "widgets/QKTextFit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <numeric>

namespace {

// A caption as a button shows it: "&&" is an ampersand, a single "&" only marks the access key.
QString withoutAccessKey(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

int labelWidth(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    int text = 0;
    if (label->wordWrap()) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString& word : label->text().split(blanks, Qt::SkipEmptyParts))
            text = std::max(text, metrics.horizontalAdvance(word));
    } else {
        text = metrics.horizontalAdvance(label->text());
    }
    if (text == 0)
        return 0;
    const int frame = label->width() - label->contentsRect().width();
    return text + frame + 2 * label->margin() + std::max(0, label->indent());
}

int buttonWidth(const QPushButton* button) {
    if (button->text().isEmpty())
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect.setWidth(button->width());
    option.text = button->text();
    option.features =
        button->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The style's margin keeps the caption off the button's edges, as a button sized by its style has it.
    return QFontMetrics(button->font()).horizontalAdvance(withoutAccessKey(button->text())) +
           option.rect.width() - contents.width() +
           button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
}

int comboWidth(const QComboBox* combo) {
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    if (widest == 0)
        return 0;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect.setWidth(combo->width());
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The entry is drawn a pixel in from each side of the field.
    return widest + 2 + option.rect.width() - field.width();
}

} // namespace

std::vector<QRect> QKFitBoxes(const std::vector<QKFitBox>& boxes) {
    std::vector<QRect> fitted;
    fitted.reserve(boxes.size());
    for (const QKFitBox& box : boxes) {
        QRect r = box.place;
        const int extra = box.width - r.width();
        if (extra > 0) {
            if (box.growth == QKGrowth::Right)
                r.setRight(r.right() + extra);
            else if (box.growth == QKGrowth::Left)
                r.setLeft(r.left() - extra);
            else
                r.adjust(-(extra / 2), 0, extra - extra / 2, 0);
            if (r.left() < 0)
                r.moveLeft(0);
        }
        fitted.push_back(r);
    }

    // From left to right, so that a box moved along moves the boxes after it in turn.
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return boxes[a].place.left() < boxes[b].place.left();
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QRect& place = boxes[order[i]].place;
        QRect& r = fitted[order[i]];
        for (std::size_t j = 0; j < i; ++j) {
            const QRect& leftPlace = boxes[order[j]].place;
            const QRect& left = fitted[order[j]];
            const bool sameRow = leftPlace.top() <= place.bottom() && place.top() <= leftPlace.bottom();
            const int gap = place.left() - leftPlace.right() - 1;
            if (sameRow && gap >= 0 && left.right() + 1 + gap > r.left())
                r.moveLeft(left.right() + 1 + gap);
        }
    }
    return fitted;
}

int QKTextWidth(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return labelWidth(label);
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return buttonWidth(button);
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return comboWidth(combo);
    return 0;
}

QKGrowth QKGrowthOf(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label == nullptr)
        return QKGrowth::Right;
    const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (alignment.testFlag(Qt::AlignRight))
        return QKGrowth::Left;
    if (alignment.testFlag(Qt::AlignHCenter))
        return QKGrowth::Both;
    return QKGrowth::Right;
}

std::vector<QRect> QKFittedPlaces(const std::vector<QKPlacedControl>& controls) {
    std::vector<QKFitBox> boxes;
    boxes.reserve(controls.size());
    for (const QKPlacedControl& placed : controls)
        boxes.push_back({placed.place, QKTextWidth(placed.control), QKGrowthOf(placed.control)});
    return QKFitBoxes(boxes);
}

int QKTitleWidth(const QWidget* window) {
    QString title = window->windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.endsWith(program))
        title += QStringLiteral(" \u2014 ") + program;
    // The window manager writes the title in a font of its own (openbox's default theme renders a Chinese
    // title a fifth wider than the toolkit measures it in the desktop's bold font); a quarter more than the
    // toolkit's measure covers the difference.
    QFont font = QGuiApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // A title bar is about twice as high as its text, and the icon and the three buttons about as wide as
    // the bar is high.
    return metrics.horizontalAdvance(title) * 5 / 4 + 4 * 2 * metrics.height();
}
