// Places any bytes as a picture file. The first byte chooses the file's extension (which
// sets how the picture's size is taken) and the turn of the picture's box; the rest is the
// file. A picture either fails to load, leaving the object as it was, or is drawn stretched
// and turned on a label that is saved and opened again with the picture whole.
#include "FuzzSupport.h"
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxImageObject.h"
#include <array>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const std::array<const char*, 4> kNames = {"picture.jpg", "picture.bmp", "picture.gif", "picture"};
    const QString strName = QString::fromLatin1(kNames[data[0] % kNames.size()]);
    const QString in = WriteFuzzFile(strName, FuzzBytes(data + 1, size - 1));

    auto image = std::make_shared<CPlaxImageObject>();
    if (!image->ReplaceImage(in)) {
        FuzzCheck(!image->OrgPicture() && image->ImgBytes().isEmpty() && image->ImgName().isEmpty());
        return 0;
    }
    FuzzCheck(image->OrgPicture() != nullptr);
    // The editor refuses a picture whose stored resolution leaves it no extent.
    if (image->OrgWidth() < 1 || image->OrgHeight() < 1)
        return 0;
    image->SetLeft(-2500);
    image->SetTop(1500);
    image->SetWidth(5000);
    image->SetHeight(3000);
    image->SetRotation(data[0] / kNames.size() * 45 % 360);
    image->SetVisible(true);
    CPlaxDocument doc;
    doc.ResetContent();
    FuzzCheck(doc.AddObject(image));
    const auto again = DrawSaveAndReopen(doc);
    const auto read = std::dynamic_pointer_cast<CPlaxImageObject>(again->PlaxGetFirstObjectOfLayer(3, 0));
    FuzzCheck(read && read->OrgPicture() && read->OrgWidth() == image->OrgWidth() &&
              read->OrgHeight() == image->OrgHeight());
    return 0;
}
