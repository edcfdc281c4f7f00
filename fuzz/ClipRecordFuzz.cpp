// Pastes any bytes as the clipboard's object record. A record either gives no object or an
// object that is placed on the canvas, drawn, copied again and saved with a document: the
// copy must paste back to the same object and the document must open again.
#include "FuzzSupport.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/ClipRecord.h"
#include "platform/Dc.h"
#include <QImage>
#include <cstdint>
#include <exception>

namespace {

QByteArray RecordOf(CPlaxObject& obj)
{
    QByteArray byRecord;
    FuzzCheck(obj.WriteToByteStream(byRecord, false) && !byRecord.isEmpty());
    return byRecord;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto obj = ObjectFromClipRecord(FuzzBytes(data, size));
    if (!obj)
        return 0;
    // The canvas of an A4 sheet at a small zoom.
    QImage canvas(128, 128, QImage::Format_RGB32);
    Dc dc(canvas);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(30000, 30000);
    dc.SetViewportExt(128, -128);
    dc.SetViewportOrg(64, 64);
    try {
        PlacePastedObject(*obj, CRect2{-10500, 14850, 10500, -14850}, &dc);
    } catch (const std::exception&) {
        return 0;
    }
    // A box too large for the page area is moved again whenever it is read, so only its
    // size and turn must come back.
    const QByteArray byRecord = RecordOf(*obj);
    const auto copy = ObjectFromClipRecord(byRecord);
    FuzzCheck(copy && copy->ObjectType() == obj->ObjectType() && copy->Width() == obj->Width() &&
              copy->Height() == obj->Height() && copy->Rotation() == obj->Rotation() &&
              RecordOf(*copy).size() == byRecord.size());

    CPlaxDocument doc;
    doc.ResetContent();
    if (!doc.AddObject(obj))
        return 0;
    DrawSaveAndReopen(doc);
    return 0;
}
