#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QPainter;

// What one bar chart shows: a bar per category, made of the values of each series stacked in their order.
struct QKBarChartData {
    struct Series {
        QString name;
        QColor color;
        // One value per category.
        std::vector<double> values;
    };

    QString title;
    QStringList categories;
    std::vector<Series> series;
    // Written above each bar when given, one per category; an empty text writes nothing.
    QStringList barLabels;
    // The value axis runs from 0 to 100 and its marks read as percentages.
    bool percent = false;
    // Shown across the plot when no bar has a height.
    QString emptyText;

    double StackHeight(int category) const;
    double Highest() const;
    // The figures in words, for those who cannot see the bars: each category with a value, and its value
    // in each series ("0: 300; Learned: 12"); the empty text when no bar has a height.
    QString TextAlternative() const;
};

// The marks of a value axis from 0: a step of 1, 2 or 5 times a power of ten, whole for counts, so that the
// highest value fits under the top mark in at most `maxSteps` steps.
struct QKAxisScale {
    double step = 1;
    double top = 1;
};
QKAxisScale QKScaleFor(double highest, int maxSteps);

// A bar chart drawn with the widget's own font and palette, so that it reads like the rest of the window in
// either interface language. Category names that would run into one another are thinned out, keeping the
// first and the last.
class QKBarChart final : public QWidget {
public:
    explicit QKBarChart(QWidget* parent = nullptr);

    void SetData(QKBarChartData data);
    const QKBarChartData& Data() const { return m_data; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the last painting put each category's bar and name; an empty rectangle where there was none.
    const std::vector<QRect>& PaintedBars() const { return m_paintedBars; }
    const std::vector<QRect>& PaintedNames() const { return m_paintedNames; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Frame;
    void PaintAxis(QPainter& painter, Frame& frame) const;
    void PaintBars(QPainter& painter, const Frame& frame);
    void PaintNames(QPainter& painter, const Frame& frame);

    QKBarChartData m_data;
    std::vector<QRect> m_paintedBars;
    std::vector<QRect> m_paintedNames;
};
