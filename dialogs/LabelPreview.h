#pragma once
#include "docmodel/CRect2.h"
#include "docmodel/CSize.h"
#include <QRect>
#include <memory>

class CPlaxDocument;
class Dc;
class QPainter;

// The preview of one label in a picture box: a document of its own, drawn with its cell
// enlarged by a tenth fitted into the box, the cell's centre on the box's centre. While the
// document is empty the box shows the button face.
class LabelPreview {
public:
    LabelPreview();
    ~LabelPreview();
    LabelPreview(const LabelPreview&) = delete;
    LabelPreview& operator=(const LabelPreview&) = delete;

    CPlaxDocument& Document() { return *m_doc; }
    // Fits the document just loaded into a box of siz pixels. A cell too large to map (only a
    // damaged file holds one) empties the document instead.
    void SetMapping(const QSize& siz);
    // Paints the box's inner rectangle rc.
    void Paint(QPainter& painter, const QRect& rc) const;

private:
    bool ApplyMapping(Dc& dc, int w, int h) const;

    std::unique_ptr<CPlaxDocument> m_doc;
    CSize m_sizPreview;
    CRect2 m_rcPreview;
};
