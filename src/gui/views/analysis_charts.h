// The plots of the analysis window's pages, made from the points of their
// tables (percent): return (bars) and hit rate (line) by rank, with the
// 100% line; hit rate against mean predicted probability, with the
// diagonal; return against mean expected value, with the diagonal and the
// 100% line.
#pragma once

#include <vector>

#include "views/analysis_tables.h"

class QChart;

// A new chart of a page (kRankPage …), empty without points; the caller
// takes ownership.
QChart* NewAnalysisChart(int page, const std::vector<TAnalysisPoint>& points);
