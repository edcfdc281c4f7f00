#pragma once
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxImageObject.h"
#include "support/HostilePictures.h"
#include "support/PhotoLabel.h"
#include <QFile>
#include <memory>

// Documents and clipboard records that carry the hostile pictures.
namespace HostilePictures {

// A picture object on a 50 x 50 mm box at the centre of a 60 x 60 mm cell, made from a small
// picture of the fixture's kind in strDir and then given the fixture's bytes, as a document
// or a clipboard record would carry them.
inline std::shared_ptr<CPlaxImageObject> HoldingFixture(const QString& strDir, const Fixture& f)
{
    const QString good = strDir + QStringLiteral("/good.") + f.extension;
    QFile file(good);
    const char* format = qstrcmp(f.extension, "jpg") == 0 ? "jpeg" : f.extension;
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(EncodedPicture(Noise(16, 16), format)) > 0);
    file.close();
    auto image = std::make_shared<CPlaxImageObject>();
    EXPECT_TRUE(image->ReplaceImage(good));
    image->SetImgBytes(f.bytes);
    CentreInFiftyMillimetres(*image);
    return image;
}

// A document of ten pictures holding the fixture's bytes, at strDocument.
inline bool SaveTenOf(const QString& strDir, const Fixture& f, const QString& strDocument)
{
    CPlaxDocument doc;
    SixtyMillimetreLabel(doc);
    for (int i = 0; i < 10; ++i)
        if (!doc.AddObject(HoldingFixture(strDir, f)))
            return false;
    return doc.SaveDocument(strDocument);
}

// The clipboard record of a picture holding the fixture's bytes.
inline QByteArray ClipRecordOf(const QString& strDir, const Fixture& f)
{
    // The object's record starts with its type code, as the clipboard's does.
    QByteArray record;
    EXPECT_TRUE(HoldingFixture(strDir, f)->WriteToByteStream(record, false));
    return record;
}

} // namespace HostilePictures
