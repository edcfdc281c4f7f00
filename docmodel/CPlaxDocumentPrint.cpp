#include "platform/CPrintInfo.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "objects/CPlaxImageObject.h"
#include "docmodel/SystemServices.h"
#include "platform/Arith.h"
#include "platform/RuntimeError.h"
#include <functional>

namespace {

// Where the labels of a sheet lie in the printer's coordinates: the centre of the cell in a
// column and a row, counted from the left and from the top.
class SheetCells {
public:
    // ptOrigin: the top-left cell's centre less the margins.
    SheetCells(const CPlaxDocument& doc, const CPoint& ptOrigin) : m_doc(doc), m_ptOrigin(ptOrigin) {}

    CPoint Centre(std::int64_t lColumn, std::int64_t lRow) const
    {
        const std::int64_t x = std::int64_t(m_ptOrigin.X) + m_doc.LeftMargin()
            + lColumn * (std::int64_t(m_doc.CellWidth()) + m_doc.CellSpacingH());
        const std::int64_t y = std::int64_t(m_ptOrigin.Y) - m_doc.TopMargin()
            - lRow * (std::int64_t(m_doc.CellHeight()) + m_doc.CellSpacingV());
        return CPoint{ckNarrow(x), ckNarrow(y)};
    }

private:
    const CPlaxDocument& m_doc;
    CPoint m_ptOrigin;
};

// The printable area's corner lies at off from the paper's corner; a sheet printed row by
// row rounds the label's centre before taking off into account, one printed column by column
// after.
SheetCells RowSheet(const CPlaxDocument& doc, const CPoint& ptOffset, const QPoint& off)
{
    return SheetCells(doc, CPoint{ckSub(rnd(ptOffset.X + doc.CellWidth() / 2.0), off.x()),
                                  ckSub(rnd(ptOffset.Y - doc.CellHeight() / 2.0), off.y())});
}

SheetCells ColumnSheet(const CPlaxDocument& doc, const CPoint& ptOffset, const QPoint& off)
{
    return SheetCells(doc, CPoint{rnd(ptOffset.X + doc.CellWidth() / 2.0 - off.x()),
                                  rnd(ptOffset.Y - doc.CellHeight() / 2.0 - off.y())});
}

// The next print builds the turned bitmaps of the pictures anew.
void ResetPrinterRotImgs(const CPlaxDocument& doc)
{
    const auto layer = doc.GetLayer(3);
    if (!layer)
        return;
    for (auto obj = layer->PlaxGetFirstObject(potImage); obj; obj = layer->PlaxGetNextObject(obj.get(), potImage))
        if (auto* image = dynamic_cast<CPlaxImageObject*>(obj.get()))
            image->ResetPrinterRotImg();
}

// One print job on the printer of pi, named after the document: printPages draws its pages
// through the printer context in hundredths of a millimetre with y upward, logical (0, 0) at
// the corner of the printable area, and is handed that corner's offset from the paper's
// corner. A printer that cannot be opened gets nothing drawn; a step that fails or a label
// that falls outside the coordinates abandons the job, and the answer is then false, with
// the system's reason in strErrMsg when the job's file was what failed.
bool RunPrintJob(const CPlaxDocument& doc, const CPrintInfo& pi, QString& strErrMsg,
                 const std::function<bool(PrinterDc& pdc, const QPoint& off)>& printPages)
{
    bool bPrinted = false;
    try {
        const auto pdc = pi.CreatePrinterDC();
        if (pdc && pdc->StartDoc(doc.GetDispFilename())) {
            Dc& hdc = *pdc->GetDc();
            hdc.SetMapMode(MM_HIMETRIC);
            bPrinted = printPages(*pdc, hdc.DPtoLP(pdc->PhysicalOffset())) && pdc->EndDoc();
        }
        if (pdc && !bPrinted && pdc->Error() != 0)
            strErrMsg = GetSysErrMsg(pdc->Error());
    } catch (const RuntimeError&) {
        bPrinted = false;
    }
    ResetPrinterRotImgs(doc);
    return bPrinted;
}

// Only what prints, unless bDebug asks for the sheet's screen marks too.
void PrintLabel(const CPlaxDocument& doc, PrinterDc& pdc, const CPoint& ptCentre, bool bDebug)
{
    doc.DrawContent(*pdc.GetDc(), ptCentre, CSize{}, true, bDebug, nullptr, 0);
}

std::int16_t SheetOrientation(const CPlaxDocument& doc)
{
    return doc.PaperHeight() < doc.PaperWidth() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

} // namespace

bool CPlaxDocument::PrintDocument(CPrintInfo& pi, const CPoint& ptOffset, bool bDebug) const
{
    m_strErrMsg.clear();
    pi.SetOrientation(SheetOrientation(*this));
    return RunPrintJob(*this, pi, m_strErrMsg, [&](PrinterDc& pdc, const QPoint& off) {
        const SheetCells cells = RowSheet(*this, ptOffset, off);
        for (std::int32_t k = 0; k < pdc.PageCopies(); ++k) {
            if (!pdc.StartPage())
                return false;
            for (std::int32_t r = 0; r < CellCountV(); ++r)
                for (std::int32_t c = 0; c < CellCountH(); ++c)
                    PrintLabel(*this, pdc, cells.Centre(c, r), bDebug);
            if (!pdc.EndPage())
                return false;
        }
        return true;
    });
}

bool CPlaxDocument::PrintDocumentCell(CPrintInfo& pi, std::int32_t lStart, const CPoint& ptOffset, bool bDebug) const
{
    m_strErrMsg.clear();
    pi.SetOrientation(SheetOrientation(*this));
    const std::int32_t n = pi.Copies();
    pi.SetCopies(1);
    const std::int64_t lCountH = CellCountH();
    const std::int64_t lCountV = CellCountV();
    // The sheet's cell count may exceed 32 bits.
    const std::int64_t lCells = lCountH * lCountV;
    // Without a label to print or a cell to start from the run would never end.
    if (n < 1 || lCountH < 1 || lCountV < 1 || lStart < 1 || lStart > lCells)
        return false;
    const bool bByRow = pi.Orientation() == DMORIENT_PORTRAIT;
    return RunPrintJob(*this, pi, m_strErrMsg, [&](PrinterDc& pdc, const QPoint& off) {
        const SheetCells cells = bByRow ? RowSheet(*this, ptOffset, off) : ColumnSheet(*this, ptOffset, off);
        if (!pdc.StartPage())
            return false;
        std::int64_t i = lStart - 1;
        for (std::int32_t j = 1;; ++j) {
            // A sheet printed column by column starts each column at its bottom row.
            const CPoint ptCentre = bByRow ? cells.Centre(i % lCountH, i / lCountH)
                                           : cells.Centre(i / lCountV, lCountV - 1 - i % lCountV);
            PrintLabel(*this, pdc, ptCentre, bDebug);
            ++i;
            if (j == n)
                break;
            if (i == lCells) {
                if (!pdc.EndPage() || !pdc.StartPage())
                    return false;
                i = 0;
            }
        }
        return pdc.EndPage();
    });
}
