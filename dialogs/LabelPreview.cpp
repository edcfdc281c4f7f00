/*
 * Shows one label in two steps that share the document, the enlarged cell size and the cell's
 * offset. SetMapping works out size and offset after a load; Paint only reads them, draws into an
 * image of its own and copies that to the painter. Both use ApplyMapping, so coordinates are
 * computed and drawn under the same rules.
 */
#include "dialogs/LabelPreview.h"
#include "docmodel/CPlaxDocument.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/RuntimeError.h"
#include "platform/SysColor.h"
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

namespace {

// A length enlarged by a tenth and taken down to a whole number, when that fits a Long.
bool EnlargedByATenth(std::int32_t lLength, std::int32_t& lResult)
{
    const double d = std::floor(lLength * 1.1);
    // Casting a double beyond the target's range is undefined, so the test comes first; a length
    // of 1005 gives 1105.
    if (d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max())
        return false;
    lResult = static_cast<std::int32_t>(d);
    return true;
}

} // namespace

LabelPreview::LabelPreview() : m_doc(std::make_unique<CPlaxDocument>()) {}

LabelPreview::~LabelPreview() = default;

bool LabelPreview::ApplyMapping(Dc& dc, int w, int h) const
{
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    // In isotropic mode the window extent must be set before the viewport extent, which is shrunk
    // to keep its proportions; -h makes y grow upward.
    return dc.SetWindowExt(m_sizPreview.CX, m_sizPreview.CY) && dc.SetViewportExt(w, -h);
}

void LabelPreview::SetMapping(const QSize& siz)
{
    // Nothing is drawn here: one pixel is enough to convert coordinates.
    QImage probe(1, 1, QImage::Format_RGB32);
    Dc dc(probe);
    try {
        if (!EnlargedByATenth(m_doc->CellWidth(), m_sizPreview.CX) ||
            !EnlargedByATenth(m_doc->CellHeight(), m_sizPreview.CY) || !ApplyMapping(dc, siz.width(), siz.height()))
            RaiseError(errOverflow);
        const QPoint ptCentre = dc.DPtoLP(rnd(siz.width() / 2.0), rnd(siz.height() / 2.0));
        m_rcPreview = CRect2{ckNeg(ptCentre.x()), ckNeg(ptCentre.y()), 0, 0};
    } catch (const RuntimeError&) {
        m_doc->ResetContent();
    }
}

void LabelPreview::Paint(QPainter& painter, const QRect& rc) const
{
    if (rc.isEmpty())
        return;
    QImage image(rc.size(), QImage::Format_RGB32);
    if (m_doc->IsEmpty()) {
        image.fill(WindowColor(vbButtonFace));
    } else {
        Dc dc(image);
        // m_rcPreview was computed for the size given to SetMapping, so rc should have that size
        // for the label to sit in the centre.
        ApplyMapping(dc, rc.width(), rc.height());
        try {
            m_doc->Draw(dc, CSize{rc.width(), rc.height()}, m_rcPreview, 0);
        } catch (const RuntimeError&) {
            // A label whose lengths go beyond the coordinates shows what was drawn of it.
        }
    }
    painter.drawImage(rc.topLeft(), image);
}
