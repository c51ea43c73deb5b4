/*
 * Turns a page's points into a Qt chart: the rank page gets bars of returns and a line of hit
 * rates on a category axis, the other pages a line with dots of observed against predicted values
 * on two value axes. Dashed grey reference lines mark 100% and the diagonal. Each series is added
 * to the chart before its axes are attached, as QtCharts requires, and the chart owns every series
 * and axis.
 */
#include "gui/views/analysis_charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QLineSeries* ReferenceLine(const QString& name, QPointF from, QPointF to) {
  auto* line = new QLineSeries;
  line->setName(name);
  line->append(from);
  line->append(to);
  QPen pen(Qt::gray);
  pen.setStyle(Qt::DashLine);
  pen.setWidth(1);
  line->setPen(pen);
  return line;
}

QValueAxis* Axis(const QString& title, double maximum) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  // applyNiceNumbers may widen the range to round ticks, so callers read the final maximum back
  // from the axis.
  axis->setRange(0, maximum);
  axis->setLabelFormat(QStringLiteral("%.0f"));
  axis->applyNiceNumbers();
  return axis;
}

void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

// Returns and hit rates by rank.
void RankChart(QChart* chart, const std::vector<TAnalysisPoint>& points) {
  auto* returns = new QBarSet(Text("回収率"));
  auto* hits = new QLineSeries;
  hits->setName(Text("的中率"));
  hits->setPointsVisible(true);
  QStringList ranks;
  // Starting at 100 keeps the 100% line inside the plot when every value is lower: a best of 80
  // still gives a top of 100 and an axis of 110 before rounding.
  double top = 100;
  for (std::size_t i = 0; i < points.size(); ++i) {
    *returns << points[i].y;
    // The hit rate is placed at index i, the centre of that rank's bar on the category axis.
    hits->append(static_cast<double>(i), points[i].second);
    ranks << QString::number(points[i].x, 'f', 0);
    top = std::max({top, points[i].y, points[i].second});
  }
  auto* bars = new QBarSeries;
  bars->append(returns);
  auto* x = new QBarCategoryAxis;
  x->setTitleText(Text("順位"));
  x->append(ranks);
  QValueAxis* y = Axis(Text("%"), top * 1.1);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  Attach(chart, bars, x, y);
  Attach(chart, hits, x, y);
  // Bar i spans i-0.5 to i+0.5, so the 100% line runs from the first bar's left edge to the last
  // bar's right edge; with 3 ranks it ends at 2.5.
  const double end = static_cast<double>(points.size()) - 0.5;
  Attach(chart, ReferenceLine(Text("100%"), QPointF(-0.5, 100), QPointF(end, 100)), x, y);
}

// Observed against predicted, with the diagonal where the two agree; on the
// expectation page also the line where a bet pays back its stake.
void CalibrationChart(QChart* chart, const std::vector<TAnalysisPoint>& points, bool expectation) {
  auto* line = new QLineSeries;
  line->setName(Text(expectation ? "回収率" : "的中率"));
  auto* dots = new QScatterSeries;
  dots->setMarkerSize(7);
  dots->setColor(line->color());
  // Expectation pages start their ranges at 100, so the 100% line stays in view; probability pages
  // start at 1.
  double topX = expectation ? 100 : 1;
  double topY = expectation ? 100 : 1;
  for (const TAnalysisPoint& p : points) {
    line->append(p.x, p.y);
    dots->append(p.x, p.y);
    topX = std::max(topX, p.x);
    topY = std::max(topY, p.y);
  }
  // Probability pages get equal ranges on both axes, so the diagonal runs corner to corner.
  if (!expectation) topX = topY = std::max(topX, topY);
  QValueAxis* x = Axis(Text(expectation ? "期待値 (%)" : "予想確率 (%)"), topX * 1.1);
  QValueAxis* y = Axis(Text(expectation ? "回収率 (%)" : "的中率 (%)"), topY * 1.1);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // The diagonal stops at the smaller axis end, so it stays within both ranges.
  const double diagonal = std::min(x->max(), y->max());
  Attach(chart, ReferenceLine(Text(expectation ? "期待値どおり" : "予想どおり"), QPointF(0, 0),
                              QPointF(diagonal, diagonal)),
         x, y);
  if (expectation) Attach(chart, ReferenceLine(Text("100%"), QPointF(0, 100), QPointF(x->max(), 100)), x, y);
  Attach(chart, line, x, y);
  Attach(chart, dots, x, y);
  // The dots share the line's colour and would repeat its legend entry, so their marker is hidden.
  chart->legend()->markers(dots).front()->setVisible(false);
}

}  // namespace

QChart* NewAnalysisChart(int page, const std::vector<TAnalysisPoint>& points) {
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  // Without points no series or axes are added, leaving a blank chart with its legend hidden.
  if (points.empty()) {
    chart->legend()->hide();
  } else if (page == kRankPage) {
    RankChart(chart, points);
  } else {
    CalibrationChart(chart, points, page == kExpectationPage);
  }
  return chart;
}
