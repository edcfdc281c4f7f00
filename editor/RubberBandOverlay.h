#pragma once
#include <QRegion>
#include <QWidget>
#include <optional>

class CanvasWidget;

// A see-through layer over the canvas that shows the rubber band: a dotted frame that inverts
// the pixels under it, so it shows on any background. Taking it away leaves the canvas as it
// was. Only the frame's own pixels are shown again, from the canvas's bitmap as it stands, so
// following the pointer never draws the document anew. It takes no mouse or keyboard input
// and keeps the canvas's size.
class RubberBandOverlay : public QWidget {
public:
    explicit RubberBandOverlay(CanvasWidget* canvas);

    // The corners in canvas pixels, in either order.
    void ShowBand(const QPoint& pt1, const QPoint& pt2);
    void HideBand();
    bool BandShown() const { return m_band.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pixels of the frame, for repainting only them.
    static QRegion Covered(const QPoint& pt1, const QPoint& pt2);

    CanvasWidget* m_canvas;
    std::optional<std::pair<QPoint, QPoint>> m_band;
};
