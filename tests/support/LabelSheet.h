#pragma once
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxRectObject.h"
#include "support/DarkAreas.h"
#include "support/PdfFile.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A sheet of labels for printing tests, and the check of a printed page. Pages are read back
// with poppler at 254 dots per inch, where one pixel is a tenth of a millimetre measured from
// the paper's top-left corner.

struct Sheet {
    std::int32_t lPaperWidth, lPaperHeight;
    std::int32_t lCountH, lCountV;
};

// The sheet's cells: 80 x 40 mm, 15 mm from the left edge and 20 mm from the top, 5 mm and
// 7 mm apart.
inline constexpr std::int32_t kLeftMargin = 1500, kTopMargin = 2000;
inline constexpr std::int32_t kCellWidth = 8000, kCellHeight = 4000;
inline constexpr std::int32_t kSpacingH = 500, kSpacingV = 700;
inline constexpr std::int32_t kMarkSide = 300;

inline constexpr Sheet kPortrait2x2{21000, 29700, 2, 2};
inline constexpr Sheet kPortrait2x5{21000, 29700, 2, 5};
inline constexpr Sheet kLandscape4x3{36400, 25700, 4, 3};

struct Cell {
    std::int32_t lColumn, lRow;
    bool operator==(const Cell&) const = default;
};

inline std::shared_ptr<CPlaxRectObject> Square(std::int32_t lLeft, std::int32_t lTop, std::int32_t lSide, bool bPrintable)
{
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetWidth(lSide);
    rect->SetHeight(lSide);
    rect->SetLeft(lLeft);
    rect->SetTop(lTop);
    rect->SetBackColor(0x000000);
    rect->SetEdgeColor(0x000000);
    rect->SetVisible(true);
    rect->SetPrintable(bPrintable);
    return rect;
}

// A label with a small printable square at the cell's centre and a larger one beside it
// that shows on screen only.
inline void MakeLabelSheet(CPlaxDocument& doc, const Sheet& sheet)
{
    doc.ResetContent();
    doc.SetPaperWidth(sheet.lPaperWidth);
    doc.SetPaperHeight(sheet.lPaperHeight);
    doc.SetLeftMargin(kLeftMargin);
    doc.SetTopMargin(kTopMargin);
    doc.SetCellWidth(kCellWidth);
    doc.SetCellHeight(kCellHeight);
    doc.SetCellSpacingH(kSpacingH);
    doc.SetCellSpacingV(kSpacingV);
    doc.SetCellCountH(sheet.lCountH);
    doc.SetCellCountV(sheet.lCountV);
    doc.AddObject(Square(-kMarkSide / 2, kMarkSide / 2, kMarkSide, true));
    doc.AddObject(Square(1500, 1500, 800, false));
}

// The centres of the printed squares on a page must be the centres of these cells, moved
// by ptOffset; every square is the printable one.
inline void ExpectLabels(const QString& path, const CPlaxDocument& doc, int page, const std::vector<Cell>& cells,
                         const CPoint& ptOffset = {0, 0})
{
    SCOPED_TRACE(testing::Message() << "page " << page);
    const QImage image = RenderPdfPage(path, page, 254);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), doc.PaperWidth() / 10, 2);
    EXPECT_NEAR(image.height(), doc.PaperHeight() / 10, 2);
    std::vector<QRect> areas = DarkAreas(image);
    ASSERT_EQ(areas.size(), cells.size());
    std::vector<bool> matched(cells.size());
    for (const QRect& area : areas) {
        EXPECT_NEAR(area.width(), kMarkSide / 10, 2);
        EXPECT_NEAR(area.height(), kMarkSide / 10, 2);
        const double cx = area.left() + area.width() / 2.0, cy = area.top() + area.height() / 2.0;
        bool found = false;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const double ex = (ptOffset.X + kLeftMargin + kCellWidth / 2
                               + cells[k].lColumn * (kCellWidth + kSpacingH)) / 10.0;
            const double ey = (-ptOffset.Y + kTopMargin + kCellHeight / 2
                               + cells[k].lRow * (kCellHeight + kSpacingV)) / 10.0;
            if (!matched[k] && std::abs(cx - ex) <= 1.5 && std::abs(cy - ey) <= 1.5) {
                matched[k] = found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << "a square at (" << cx << ", " << cy << ") in no expected cell";
    }
}
