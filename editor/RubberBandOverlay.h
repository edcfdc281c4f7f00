#pragma once
#include <QRect>
#include <QWidget>
#include <optional>

// A see-through layer over the canvas that shows the rubber band: a dotted frame that inverts
// the pixels under it, so it shows on any background. Taking it away leaves the canvas as it
// was. It takes no mouse or keyboard input and keeps the canvas's size.
class RubberBandOverlay : public QWidget {
public:
    explicit RubberBandOverlay(QWidget* canvas);

    // The corners in canvas pixels, in either order.
    void ShowBand(const QPoint& pt1, const QPoint& pt2);
    void HideBand();
    bool BandShown() const { return m_band.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pixels the frame covers, for repainting only them.
    static QRect Covered(const QPoint& pt1, const QPoint& pt2);

    std::optional<std::pair<QPoint, QPoint>> m_band;
};
