// Writes the template set that ships with the program: the category and paper-type folders
// with their icons, one template per label sheet, and "TEMPLATE.DAT". The set is committed
// under data/Templates; run this again after changing the list below or the file format:
//     MakeTemplates data/Templates
// The sheets come from the paper catalogue, whose names give the paper, the number of labels
// and the label size; the layout on the sheet is worked out here.
#include "docmodel/CPlaxDocument.h"
#include "docmodel/PaperCatalogue.h"
#include "platform/AnsiCodePage.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

namespace {

const QString kTemplateVersion = QStringLiteral("1.00");

enum CellShapeKind { cskRectangle = 0, cskRounded = 1, cskEllipse = 2 };

struct PaperType {
    QString strFolder;
    std::vector<QString> models;
};

struct Category {
    QString strFolder;
    CellShapeKind shape;
    std::vector<PaperType> types;
};

const std::vector<Category>& TemplateSet()
{
    static const std::vector<Category> set = {
        {QStringLiteral("01_四角ラベル"), cskRectangle,
         {{QStringLiteral("01_A4"), {"5183", "5318", "5165", "5288", "5285"}},
          {QStringLiteral("02_B5"), {"5294", "5186", "5324"}},
          {QStringLiteral("03_はがき"), {"5243", "5201", "5147"}}}},
        {QStringLiteral("02_正方形ラベル"), cskRounded,
         {{QStringLiteral("01_A4"), {"5863", "5927", "5807"}},
          {QStringLiteral("02_はがき"), {"5911", "5935", "5931"}}}},
        {QStringLiteral("03_丸型_ラベル"), cskEllipse,
         {{QStringLiteral("01_A4"), {"5923", "5899"}}, {QStringLiteral("02_はがき"), {"5855", "5867"}}}},
    };
    return set;
}

// Portrait paper sizes in hundredths of a millimetre.
bool PaperSize(const QString& strPaper, std::int32_t& lWidth, std::int32_t& lHeight)
{
    struct Size {
        const char* name;
        std::int32_t w, h;
    };
    static const Size sizes[] = {{"A4", 21000, 29700}, {"B5", 18200, 25700}, {"A5", 14800, 21000}, {"はがき", 10000, 14800}};
    for (const Size& s : sizes) {
        if (strPaper == QString::fromUtf8(s.name)) {
            lWidth = s.w;
            lHeight = s.h;
            return true;
        }
    }
    return false;
}

// "<material> <paper> <count>面 <width>×<height>mm" as the catalogue names its sheets.
struct SheetName {
    QString strPaper;
    std::int32_t lCount = 0;
    std::int32_t lCellWidth = 0;
    std::int32_t lCellHeight = 0;
};

bool ParseSheetName(const QString& strName, SheetName& sheet)
{
    static const QRegularExpression re(QStringLiteral("^\\S+ (\\S+) (\\d+)面 ([\\d.]+)×([\\d.]+)mm$"));
    const QRegularExpressionMatch m = re.match(strName);
    if (!m.hasMatch())
        return false;
    sheet.strPaper = m.captured(1);
    sheet.lCount = m.captured(2).toInt();
    sheet.lCellWidth = qRound(m.captured(3).toDouble() * 100);
    sheet.lCellHeight = qRound(m.captured(4).toDouble() * 100);
    return sheet.lCount > 0;
}

// Places n cells across a length: the gap between cells is a share of what is left, at most
// 5 mm, and the cells stand centred. False when they do not fit.
bool Spread(std::int32_t lLength, std::int32_t lCell, std::int32_t n, std::int32_t& lMargin, std::int32_t& lSpacing)
{
    const std::int32_t lLeft = lLength - lCell * n;
    if (lLeft < 0)
        return false;
    lSpacing = n > 1 ? std::min(lLeft / (n + 1), 500) : 0;
    lMargin = (lLeft - lSpacing * (n - 1)) / 2;
    return true;
}

bool MakeTemplate(const QString& strModel, CellShapeKind shape, const QString& strPath, QString& strError)
{
    QString strName;
    SheetName sheet;
    // The catalogue is kept by the shape of the cell: wide, square, tall.
    const std::int32_t shapes[3][2] = {{2, 1}, {1, 1}, {1, 2}};
    for (const auto& wh : shapes) {
        strName = GetPaperName(strModel, wh[0], wh[1], 0);
        if (!strName.isEmpty())
            break;
    }
    if (strName.isEmpty() || !ParseSheetName(strName, sheet)) {
        strError = QStringLiteral("no usable catalogue entry for %1").arg(strModel);
        return false;
    }
    std::int32_t lPaperWidth = 0, lPaperHeight = 0;
    if (!PaperSize(sheet.strPaper, lPaperWidth, lPaperHeight)) {
        strError = QStringLiteral("unknown paper %1 for %2").arg(sheet.strPaper, strModel);
        return false;
    }
    // The fewest columns that fit, so the labels run down the sheet in rows.
    for (std::int32_t lCols = 1; lCols <= sheet.lCount; ++lCols) {
        if (sheet.lCount % lCols != 0)
            continue;
        const std::int32_t lRows = sheet.lCount / lCols;
        std::int32_t lLeft = 0, lSpacingH = 0, lTop = 0, lSpacingV = 0;
        if (!Spread(lPaperWidth, sheet.lCellWidth, lCols, lLeft, lSpacingH) ||
            !Spread(lPaperHeight, sheet.lCellHeight, lRows, lTop, lSpacingV))
            continue;
        CPlaxDocument doc;
        doc.ResetContent();
        doc.SetSheetname(strName);
        doc.SetSheetAvail(strModel);
        doc.SetPaperWidth(lPaperWidth);
        doc.SetPaperHeight(lPaperHeight);
        doc.SetMulti(sheet.lCount > 1);
        doc.SetLeftMargin(lLeft);
        doc.SetTopMargin(lTop);
        doc.SetCellWidth(sheet.lCellWidth);
        doc.SetCellHeight(sheet.lCellHeight);
        doc.SetCellSpacingH(lSpacingH);
        doc.SetCellSpacingV(lSpacingV);
        doc.SetCellCountH(lCols);
        doc.SetCellCountV(lRows);
        doc.SetCellShapeInfo(shape, shape == cskRounded ? 300 : 0);
        if (!doc.SaveAsTemplate(strPath)) {
            strError = doc.ErrMsg();
            return false;
        }
        return true;
    }
    strError = QStringLiteral("the labels of %1 do not fit on the paper").arg(strModel);
    return false;
}

// A 32 x 32 icon: a white sheet on which stand a few cells of the category's shape.
QImage CategoryIcon(CellShapeKind shape)
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 23, 29);
    p.setPen(QColor(0x20, 0x50, 0xA0));
    p.setBrush(QColor(0xB0, 0xD0, 0xF0));
    const bool bWide = shape == cskRectangle;
    for (int row = 0; row < (bWide ? 4 : 3); ++row) {
        for (int col = 0; col < 2; ++col) {
            const QRect cell = bWide ? QRect(7 + col * 10, 5 + row * 6, 8, 4) : QRect(7 + col * 11, 5 + row * 9, 6, 6);
            if (shape == cskEllipse)
                p.drawEllipse(cell);
            else
                p.drawRect(cell);
        }
    }
    return icon;
}

// A 32 x 32 icon: the paper drawn at its proportions, A4 filling the height.
QImage TypeIcon(const QString& strPaper)
{
    std::int32_t lWidth = 0, lHeight = 0;
    PaperSize(strPaper, lWidth, lHeight);
    const int h = lHeight * 30 / 29700;
    const int w = lWidth * 30 / 29700;
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    p.drawRect((32 - w) / 2, 31 - h, w - 1, h - 1);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    for (int y = 34 - h; y < 29; y += 3)
        p.drawLine((32 - w) / 2 + 2, y, (32 + w) / 2 - 3, y);
    return icon;
}

bool WriteIcon(const QImage& icon, const QString& strPath, QString& strError)
{
    if (icon.save(strPath, "ICO"))
        return true;
    strError = QStringLiteral("cannot write %1").arg(strPath);
    return false;
}

bool WriteVersionFile(const QString& strPath, QString& strError)
{
    QFile file(strPath);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(ToAnsi(QStringLiteral("TEMPLATE_VER=") + kTemplateVersion + QStringLiteral("\r\n"))) > 0)
        return true;
    strError = QStringLiteral("cannot write %1").arg(strPath);
    return false;
}

bool MakeTemplateSet(const QString& strRoot, QString& strError)
{
    const QDir root(strRoot);
    if (!root.mkpath(QStringLiteral(".")) || !WriteVersionFile(root.filePath(QStringLiteral("TEMPLATE.DAT")), strError))
        return false;
    for (const Category& cat : TemplateSet()) {
        const QString strCat = root.filePath(cat.strFolder);
        if (!QDir().mkpath(strCat) || !WriteIcon(CategoryIcon(cat.shape), strCat + QStringLiteral("/CatIcon.ico"), strError))
            return false;
        for (const PaperType& type : cat.types) {
            const QString strType = strCat + QLatin1Char('/') + type.strFolder;
            if (!QDir().mkpath(strType) ||
                !WriteIcon(TypeIcon(type.strFolder.mid(3)), strType + QStringLiteral("/TypeIcon.ico"), strError))
                return false;
            for (const QString& strModel : type.models) {
                if (!MakeTemplate(strModel, cat.shape, strType + QLatin1Char('/') + strModel + QStringLiteral(".kvt"), strError))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeTemplates <folder>\n");
        return 2;
    }
    QString strError;
    if (!MakeTemplateSet(QString::fromLocal8Bit(argv[1]), strError)) {
        std::fprintf(stderr, "MakeTemplates: %s\n", qPrintable(strError));
        return 1;
    }
    return 0;
}
