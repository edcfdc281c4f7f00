// Writes documents whose label is one picture filling a box, for drawing the picture with any
// build of the image library. Reads one document a line from its input, its fields parted by
// tabs: the picture file, what the document records it as (jpg, bmp or gif), the box's width and
// height in hundredths of a millimetre, the document to write and, when the picture is drawn
// with a transparent colour, that colour as RRGGBB.
//
// The picture's bytes go into the document as they are, never decoded here, so that a picture
// this build refuses is still drawn by a build that takes it. With a transparent colour, the box
// is filled blue behind the picture, where a colour that blends into the picture's edges shows.
#include "../TestDocuments.h"
#include "imageserver/ServerMain.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxRectObject.h"
#include "pictures/PictureDecode.h"
#include "platform/ProgramFolder.h"
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr std::int32_t kBehindKeyed = 0xFF0000; // blue, as the document stores colours

bool WriteDocument(const QStringList& fields)
{
    const QByteArray bytes = ReadFileAsByteStr(fields[0]);
    const std::int32_t lWidth = fields[2].toInt(), lHeight = fields[3].toInt();
    if (bytes.isEmpty() || lWidth < 1 || lHeight < 1)
        return false;
    auto image = std::make_shared<CPlaxImageObject>();
    image->SetImgBytes(bytes);
    image->SetImgFormat(fields[1]);
    image->SetImgName(QFileInfo(fields[0]).fileName());
    // The natural size is the box's: nothing drawn depends on it.
    image->SetOrgPicture(std::make_shared<const Picture>(QImage(), lWidth, lHeight));
    Centre(*image, lWidth, lHeight);
    std::vector<std::shared_ptr<CPlaxObject>> objs;
    if (fields.size() > 5 && !fields[5].isEmpty()) {
        const std::uint32_t rgb = fields[5].toUInt(nullptr, 16);
        auto behind = std::make_shared<CPlaxRectObject>();
        Centre(*behind, lWidth, lHeight);
        behind->SetBackColor(kBehindKeyed);
        behind->SetEdgeColor(kBehindKeyed);
        objs.push_back(behind);
        image->SetTrans(true);
        image->SetTransColor(std::int32_t((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16));
    }
    objs.push_back(image);
    return SaveDocumentWith(fields[4], lWidth, lHeight, objs);
}

} // namespace

int main()
{
    SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
    if (!EnterApartment())
        return 1;
    int nFailed = 0;
    QTextStream in(stdin);
    for (QString strLine; in.readLineInto(&strLine);) {
        const QStringList fields = strLine.split(QLatin1Char('\t'));
        if (fields.size() < 5 || !WriteDocument(fields)) {
            std::fprintf(stderr, "MakePictureDocument: cannot write the document of: %s\n", qPrintable(strLine));
            ++nFailed;
        }
    }
    return nFailed == 0 ? 0 : 1;
}
