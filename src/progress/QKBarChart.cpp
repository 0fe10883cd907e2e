#include "progress/QKBarChart.h"

#include <QAccessibleWidget>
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

QString QKBarChartData::TextAlternative() const {
    const QLocale locale;
    QStringList told;
    for (int category = 0; category < categories.size(); ++category) {
        if (StackHeight(category) <= 0)
            continue;
        QStringList values;
        for (const Series& one : series) {
            const double value = static_cast<std::size_t>(category) < one.values.size()
                                     ? one.values[static_cast<std::size_t>(category)]
                                     : 0;
            if (value <= 0)
                continue;
            QString number = locale.toString(static_cast<qlonglong>(std::llround(value)));
            if (percent)
                number += locale.percent();
            values << (series.size() > 1 ? number + u' ' + one.name : number);
        }
        told << categories[category] + QStringLiteral(": ") + values.join(QStringLiteral(", "));
    }
    return told.isEmpty() ? emptyText : told.join(QStringLiteral("; "));
}

namespace {

// A chart reads as a chart, not as an unnamed filler.
QAccessibleInterface* chartInterface(const QString& className, QObject* object) {
    // The chart has no meta-object of its own, so it is asked for as the widget it is.
    auto* chart = className == QLatin1StringView("QWidget") ? dynamic_cast<QKBarChart*>(object) : nullptr;
    return chart != nullptr ? new QAccessibleWidget(chart, QAccessible::Chart) : nullptr;
}

} // namespace

QKBarChart::QKBarChart(QWidget* parent) : QWidget(parent) {
    static const bool readable = [] {
        QAccessible::installFactory(chartInterface);
        return true;
    }();
    Q_UNUSED(readable);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QKBarChart::SetData(QKBarChartData data) {
    m_data = std::move(data);
    // What a screen reader says of the chart: its title, then the figures it draws.
    setAccessibleName(m_data.title);
    setAccessibleDescription(m_data.TextAlternative());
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

// The share of its slot that a bar takes; the rest is the space between bars.
constexpr double kBarShare = 0.7;

// A first or last category name wider than its bar's slot would run into its neighbour's name, centred
// under the bar: it is written from its bar's inner edge outwards instead.
bool isWideEndName(int category, int count, int width, double slot) {
    return (category == 0 || category == count - 1) && count > 1 && width > slot;
}

// The plot narrowed to make room outside it for the wide end names, so that no name is left out for
// lack of room at the chart's edge. The first name may reach `leftSlack` pixels left of the plot, under the
// marks.
QRect withRoomForEndNames(QRect plot, const QStringList& categories, const QFontMetrics& metrics,
                          int leftSlack) {
    if (categories.size() < 2)
        return plot;
    const double count = static_cast<double>(categories.size());
    const int first = metrics.horizontalAdvance(categories.first());
    const int last = metrics.horizontalAdvance(categories.last());
    const QRect whole = plot;
    // The room taken narrows the slots and so asks for a little more room: a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        // From the bar's inner edge to the plot's outer edge.
        const double inside = plot.width() / count * (1 + kBarShare) / 2;
        const int left = static_cast<int>(std::ceil(std::max(0.0, first - inside - leftSlack)));
        const int right = static_cast<int>(std::ceil(std::max(0.0, last - inside)));
        plot = whole.adjusted(left, 0, -right, 0);
        if (plot.width() < whole.width() / 2)
            return whole;
    }
    return plot;
}

} // namespace

// Where the parts of one painting go.
struct QKBarChart::Frame {
    QRect area;
    QRect plot;
    int line = 0;
    int margin = 0;
    int markWidth = 0;
    QKAxisScale scale;
    double slot = 0;

    int YOf(double value) const {
        return plot.bottom() - static_cast<int>(std::lround(value / scale.top * plot.height()));
    }
    int SlotLeft(int category) const { return plot.left() + static_cast<int>(std::lround(category * slot)); }
    int BarWidth() const { return std::max(1, static_cast<int>(slot * kBarShare)); }
    int BarLeft(int category) const { return SlotLeft(category) + static_cast<int>((slot - BarWidth()) / 2); }
};

void QKBarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette().color(QPalette::WindowText));
    Frame frame;
    frame.line = fontMetrics().height();
    frame.margin = frame.line / 2;
    frame.area = rect().adjusted(frame.margin, frame.margin / 2, -frame.margin, -frame.margin / 2);

    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    const int titleHeight = QFontMetrics(titleFont).height();
    painter.drawText(QRect(frame.area.left(), frame.area.top(), frame.area.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_data.title);
    painter.setFont(font());
    frame.area.setTop(frame.area.top() + titleHeight + frame.margin / 2);
    frame.area.setTop(frame.area.top() + paintLegend(painter, m_data, frame.area));

    PaintAxis(painter, frame);
    m_paintedBars.assign(static_cast<std::size_t>(m_data.categories.size()), QRect());
    m_paintedNames = m_paintedBars;
    if (!m_data.categories.isEmpty()) {
        frame.slot = static_cast<double>(frame.plot.width()) / static_cast<double>(m_data.categories.size());
        PaintBars(painter, frame);
        PaintNames(painter, frame);
    }
    if (m_data.Highest() <= 0 && !m_data.emptyText.isEmpty())
        painter.drawText(frame.plot, Qt::AlignCenter | Qt::TextWordWrap, m_data.emptyText);
}

void QKBarChart::PaintAxis(QPainter& painter, Frame& frame) const {
    const QLocale locale;
    const QFontMetrics metrics = fontMetrics();
    frame.scale = m_data.percent ? QKAxisScale{20, 100} : QKScaleFor(m_data.Highest(), 5);
    const auto markText = [&](double value) {
        const QString number = locale.toString(static_cast<qlonglong>(std::llround(value)));
        return m_data.percent ? number + locale.percent() : number;
    };
    const double end = frame.scale.top + frame.scale.step / 2;
    for (double value = 0; value <= end; value += frame.scale.step)
        frame.markWidth = std::max(frame.markWidth, metrics.horizontalAdvance(markText(value)));

    const QRect& area = frame.area;
    frame.plot =
        QRect(area.left() + frame.markWidth + frame.margin / 2, area.top() + frame.line + frame.margin / 2,
              std::max(1, area.width() - frame.markWidth - frame.margin / 2),
              std::max(1, area.height() - 2 * frame.line - frame.margin / 2));
    frame.plot = withRoomForEndNames(frame.plot, m_data.categories, metrics, frame.margin / 2);
    const QColor text = palette().color(QPalette::WindowText);
    for (double value = 0; value <= end; value += frame.scale.step) {
        const int y = frame.YOf(value);
        painter.setPen(value == 0 ? text : palette().color(QPalette::Mid));
        painter.drawLine(frame.plot.left(), y, frame.plot.right(), y);
        painter.setPen(text);
        painter.drawText(QRect(frame.plot.left() - frame.margin / 2 - frame.markWidth, y - frame.line / 2,
                               frame.markWidth, frame.line),
                         Qt::AlignRight | Qt::AlignVCenter, markText(value));
    }
}

void QKBarChart::PaintBars(QPainter& painter, const Frame& frame) {
    const QFontMetrics metrics = fontMetrics();
    const int barWidth = frame.BarWidth();
    for (int i = 0; i < m_data.categories.size(); ++i) {
        const int x = frame.BarLeft(i);
        double base = 0;
        for (const QKBarChartData::Series& series : m_data.series) {
            const double value = static_cast<std::size_t>(i) < series.values.size()
                                     ? series.values[static_cast<std::size_t>(i)]
                                     : 0;
            if (value <= 0)
                continue;
            const int top = frame.YOf(base + value);
            const int bottom = frame.YOf(base);
            // A value too small for a pixel still shows that it is there.
            const QRect piece(x, std::min(top, bottom - 1), barWidth, std::max(1, bottom - top));
            painter.fillRect(piece, series.color);
            m_paintedBars[static_cast<std::size_t>(i)] |= piece;
            base += value;
        }
        const QString label = i < m_data.barLabels.size() ? m_data.barLabels[i] : QString();
        if (!label.isEmpty() && metrics.horizontalAdvance(label) <= static_cast<int>(frame.slot))
            painter.drawText(QRect(frame.SlotLeft(i), frame.YOf(base) - frame.line,
                                   static_cast<int>(frame.slot), frame.line),
                             Qt::AlignHCenter | Qt::AlignBottom, label);
    }
}

void QKBarChart::PaintNames(QPainter& painter, const Frame& frame) {
    // The first and the last category are always named; one between them is left out where it would come
    // closer than a character to the name before it or to the last one. Names stay clear of the marks of
    // the value axis.
    const QFontMetrics metrics = fontMetrics();
    const int gap = metrics.averageCharWidth();
    const int leftmost = frame.plot.left() - frame.margin / 2;
    const int count = static_cast<int>(m_data.categories.size());
    const auto nameRect = [&](int i) {
        const int width = metrics.horizontalAdvance(m_data.categories[i]);
        int left = frame.SlotLeft(i) + static_cast<int>(frame.slot / 2) - width / 2;
        if (isWideEndName(i, count, width, frame.slot))
            left = i == 0 ? frame.BarLeft(0) + frame.BarWidth() - width : frame.BarLeft(i);
        return QRect(std::clamp(left, leftmost, std::max(leftmost, frame.area.right() - width)),
                     frame.plot.bottom() + frame.margin / 2, width, frame.line);
    };
    const QRect last = nameRect(count - 1);
    int written = leftmost - gap;
    for (int i = 0; i < count; ++i) {
        const QRect name = i == count - 1 ? last : nameRect(i);
        if (i > 0 && (name.left() < written + gap || (i < count - 1 && name.right() + gap > last.left())))
            continue;
        painter.drawText(name, Qt::AlignLeft | Qt::AlignTop, m_data.categories[i]);
        m_paintedNames[static_cast<std::size_t>(i)] = name;
        written = name.right();
    }
}
