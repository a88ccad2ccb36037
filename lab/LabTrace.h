#pragma once
// A trace of the lab's plots: a graph of the plotting library that draws only what its pixel
// columns need (lab/core/ColumnThinning.h), one device pixel wide on a screen or image whatever
// its scale, with its corners at the centres of their pixels and without smoothing, so that the
// thinned picture is the unthinned one. Points given through AddPoint, RemovePointsAfter and
// ClearPoints are indexed, and then drawing and fitting the axes cost the plot's width whatever
// the trace's length; points written into data() directly are scanned at each drawing. Keep to
// one way for a trace: once its data() was written directly, it is scanned until ClearPoints.
// A trace of opaque markers without lines draws one marker per occupied device pixel
// (lab/core/PixelThinning.h), each unsmoothed and centred on its pixel, so that again the
// thinned picture is the one of every point.

#include "lab/core/ColumnThinning.h"
#include "lab/core/PixelThinning.h"

#include <qcustomplot.h>

#include <cstddef>
#include <vector>

class TLabTrace : public QCPGraph {
public:
    TLabTrace(QCPAxis* keyAxis, QCPAxis* valueAxis);

    void AddPoint(double key, double value); // keys non-decreasing
    void RemovePointsAfter(double key);
    void ClearPoints();

    // Off: every point is drawn, through the same pixels; for comparing the two pictures.
    void SetThinned(bool thinned) { thinned_ = thinned; }
    bool Thinned() const { return thinned_; }
    // The corners (or markers) of the last drawing, after thinning.
    std::size_t DrawnPoints() const { return drawn_; }

    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter* painter) override;

private:
    bool DrawnByColumns(const QCPPainter& painter) const;
    bool DrawnByPixels(const QCPPainter& painter) const;
    void DrawMarkers(QCPPainter* painter);
    bool StampMarkers(QCPPainter* painter, const TPixelWindow& window);
    TTracePoints Points() const;
    const TExtremesIndex* Index() const; // null when data() was written directly

    mutable TExtremesIndex index_;
    std::size_t given_ = 0; // points given through the functions above
    bool direct_ = false;   // data() was written directly since the last ClearPoints
    bool thinned_ = true;
    std::size_t drawn_ = 0;
    std::vector<std::size_t> kept_;
    QVector<QPointF> corners_;
    TPixelThinning pixels_;
    std::vector<QPoint> marks_; // device pixels of the markers drawn
};
