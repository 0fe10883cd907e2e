#include "progress/QKBarChart.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

double QKBarChartData::StackHeight(int category) const {
    double height = 0;
    for (const Series& one : series)
        if (category >= 0 && static_cast<std::size_t>(category) < one.values.size())
            height += std::max(0.0, one.values[static_cast<std::size_t>(category)]);
    return height;
}

double QKBarChartData::Highest() const {
    double highest = 0;
    for (int category = 0; category < categories.size(); ++category)
        highest = std::max(highest, StackHeight(category));
    return highest;
}

QKAxisScale QKScaleFor(double highest, int maxSteps) {
    if (!(highest > 0) || maxSteps < 1)
        return {};
    const double rough = highest / maxSteps;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * magnitude;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude * maxSteps >= highest) {
            step = factor * magnitude;
            break;
        }
    }
    // Counts have no fractions, so neither have their marks.
    step = std::max(step, 1.0);
    return {step, std::ceil(highest / step) * step};
}

QKBarChart::QKBarChart(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QKBarChart::SetData(QKBarChartData data) {
    m_data = std::move(data);
    update();
}

QSize QKBarChart::sizeHint() const {
    const int line = fontMetrics().height();
    return {36 * line, 18 * line};
}

QSize QKBarChart::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {20 * line, 11 * line};
}

namespace {

// Lays the series' names out in lines under the title; returns the height they take.
int paintLegend(QPainter& painter, const QKBarChartData& data, QRect area) {
    if (data.series.size() < 2)
        return 0;
    const QFontMetrics metrics = painter.fontMetrics();
    const int box = metrics.ascent();
    const int gap = metrics.height();
    int x = area.left();
    int y = area.top();
    for (const QKBarChartData::Series& series : data.series) {
        const int width = box + gap / 3 + metrics.horizontalAdvance(series.name);
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += metrics.height();
        }
        painter.fillRect(QRect(x, y + (metrics.height() - box) / 2, box, box), series.color);
        painter.drawText(QRect(x + box + gap / 3, y, width, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, series.name);
        x += width + gap;
    }
    return y + metrics.height() - area.top();
}

} // namespace

void QKBarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPalette colors = palette();
    const QLocale locale;
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const int margin = line / 2;
    QRect area = rect().adjusted(margin, margin / 2, -margin, -margin / 2);

    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(colors.color(QPalette::WindowText));
    const int titleHeight = QFontMetrics(titleFont).height();
    painter.drawText(QRect(area.left(), area.top(), area.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_data.title);
    painter.setFont(font());
    area.setTop(area.top() + titleHeight + margin / 2);
    area.setTop(area.top() + paintLegend(painter, m_data, area));

    const QKAxisScale scale = m_data.percent ? QKAxisScale{20, 100} : QKScaleFor(m_data.Highest(), 5);
    const auto markText = [&](double value) {
        const QString number = locale.toString(static_cast<qlonglong>(std::llround(value)));
        return m_data.percent ? number + locale.percent() : number;
    };
    int markWidth = 0;
    for (double value = 0; value <= scale.top + scale.step / 2; value += scale.step)
        markWidth = std::max(markWidth, metrics.horizontalAdvance(markText(value)));

    const QRect plot(area.left() + markWidth + margin / 2, area.top() + line + margin / 2,
                     std::max(1, area.width() - markWidth - margin / 2),
                     std::max(1, area.height() - 2 * line - margin / 2));
    const auto yOf = [&](double value) {
        return plot.bottom() - static_cast<int>(std::lround(value / scale.top * plot.height()));
    };

    const QColor grid = colors.color(QPalette::Mid);
    for (double value = 0; value <= scale.top + scale.step / 2; value += scale.step) {
        const int y = yOf(value);
        painter.setPen(value == 0 ? colors.color(QPalette::WindowText) : grid);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(colors.color(QPalette::WindowText));
        painter.drawText(QRect(area.left(), y - line / 2, markWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                         markText(value));
    }

    const int count = static_cast<int>(m_data.categories.size());
    if (count == 0)
        return;
    const double slot = static_cast<double>(plot.width()) / count;
    const int barWidth = std::max(1, static_cast<int>(slot * 0.7));
    const auto slotLeft = [&](int i) { return plot.left() + static_cast<int>(std::lround(i * slot)); };
    for (int i = 0; i < count; ++i) {
        const int x = slotLeft(i) + static_cast<int>((slot - barWidth) / 2);
        double base = 0;
        for (const QKBarChartData::Series& series : m_data.series) {
            const double value = static_cast<std::size_t>(i) < series.values.size()
                                     ? series.values[static_cast<std::size_t>(i)]
                                     : 0;
            if (value <= 0)
                continue;
            const int top = yOf(base + value);
            const int bottom = yOf(base);
            // A value too small for a pixel still shows that it is there.
            painter.fillRect(QRect(x, std::min(top, bottom - 1), barWidth, std::max(1, bottom - top)),
                             series.color);
            base += value;
        }
        const QString label = i < m_data.barLabels.size() ? m_data.barLabels[i] : QString();
        if (!label.isEmpty() && metrics.horizontalAdvance(label) <= static_cast<int>(slot)) {
            painter.setPen(colors.color(QPalette::WindowText));
            painter.drawText(QRect(slotLeft(i), yOf(base) - line, static_cast<int>(slot), line),
                             Qt::AlignHCenter | Qt::AlignBottom, label);
        }
    }

    // The first and the last category are always named; one between them is left out where it would come
    // closer than a character to the name before it or to the last one.
    const int gap = metrics.averageCharWidth();
    const auto nameRect = [&](int i) {
        const int width = metrics.horizontalAdvance(m_data.categories[i]);
        const int left = slotLeft(i) + static_cast<int>(slot / 2) - width / 2;
        return QRect(std::clamp(left, area.left(), std::max(area.left(), area.right() - width)),
                     plot.bottom() + margin / 2, width, line);
    };
    const QRect last = nameRect(count - 1);
    int written = area.left() - gap;
    painter.setPen(colors.color(QPalette::WindowText));
    for (int i = 0; i < count; ++i) {
        const QRect name = i == count - 1 ? last : nameRect(i);
        if (i > 0 && (name.left() < written + gap || (i < count - 1 && name.right() + gap > last.left())))
            continue;
        painter.drawText(name, Qt::AlignLeft | Qt::AlignTop, m_data.categories[i]);
        written = name.right();
    }

    if (m_data.Highest() <= 0 && !m_data.emptyText.isEmpty())
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, m_data.emptyText);
}
