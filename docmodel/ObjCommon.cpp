/*
 * Writes and reads the shared head of an object record as a plain run of values without tags or
 * lengths, so the order of the calls is the format: a field added or moved on one side must be
 * matched on the other. The writer begins with the type code, while the reader expects lPos to
 * stand just past it.
 */
#include "docmodel/ObjCommon.h"
#include "docmodel/ByteStream.h"
#include "docmodel/CPlaxObject.h"
#include "docmodel/ColorValue.h"
#include <exception>

namespace {

constexpr std::int32_t kFirstReleaseVersion = 0x10000;

std::int32_t TemplateColor(std::int32_t crColor, bool bTmpl)
{
    // Only a switched-off or gradient colour with exactly white in its low 24 bits is reduced to
    // its flags; a plain white stays white, and another remembered colour is kept even in a
    // template.
    if (bTmpl && !IsRGBColor(crColor) && (crColor & 0xFFFFFF) == 0xFFFFFF)
        return GetColorFlags(crColor);
    return crColor;
}

// First-release records kept a colour in a switched-off value that means nothing now.
std::int32_t FirstReleaseColor(std::int32_t crColor)
{
    return IsRGBColor(crColor) ? crColor : GetColorFlags(crColor);
}

} // namespace

bool WriteObjCommon(QByteArray& byBuf, const CPlaxObject& obj, bool bTmpl)
{
    WriteLong(byBuf, obj.ObjectType());
    WriteBool(byBuf, obj.Visible());
    WriteBool(byBuf, obj.Printable());
    WriteBool(byBuf, obj.Locked());
    WriteBool(byBuf, obj.CanSetLocked());
    WriteLong(byBuf, obj.Left());
    WriteLong(byBuf, obj.Top());
    WriteLong(byBuf, obj.Width());
    WriteLong(byBuf, obj.Height());
    WriteLong(byBuf, obj.Rotation());
    WriteLong(byBuf, TemplateColor(obj.ForeColor(), bTmpl));
    WriteLong(byBuf, TemplateColor(obj.BackColor(), bTmpl));
    WriteByte(byBuf, obj.BackGraPattern());
    // The gradient's own two colours are stored unchanged, template or not.
    WriteLong(byBuf, obj.BackGraColor1());
    WriteLong(byBuf, obj.BackGraColor2());
    WriteLong(byBuf, TemplateColor(obj.EdgeColor(), bTmpl));
    WriteLong(byBuf, obj.LineType());
    WriteLong(byBuf, obj.LineWidth());
    return true;
}

bool ReadObjCommon(const QByteArray& byBuf, std::int32_t& lPos, CPlaxObject& obj, std::int32_t lFVer)
{
    try {
        obj.SetVisible(ReadBool(byBuf, lPos));
        obj.SetPrintable(ReadBool(byBuf, lPos));
        obj.SetLocked(ReadBool(byBuf, lPos));
        // This is the value the writer took from CanSetLocked; zero is restored by calling
        // Finalize, after the lock state has been set.
        if (ReadByte(byBuf, lPos) == 0)
            obj.Finalize();
        obj.SetLeft(ReadLong(byBuf, lPos));
        obj.SetTop(ReadLong(byBuf, lPos));
        obj.SetWidth(ReadLong(byBuf, lPos));
        obj.SetHeight(ReadLong(byBuf, lPos));
        obj.SetRotation(ReadLong(byBuf, lPos));
        obj.SetForeColor(ReadLong(byBuf, lPos));
        obj.SetBackColor(ReadLong(byBuf, lPos));
        // Nothing may be read for the gradient here: the next value in such a record is already
        // the edge colour, and taking it for a gradient field would shift everything after it.
        // Fixed gradient values are set instead, so obj does not keep earlier ones.
        if (lFVer == kFirstReleaseVersion) {
            obj.SetForeColor(FirstReleaseColor(obj.ForeColor()));
            obj.SetBackColor(FirstReleaseColor(obj.BackColor()));
            obj.SetBackGraPattern(0);
            obj.SetBackGraColor1(0);
            obj.SetBackGraColor2(0xFFFFFF);
        } else {
            obj.SetBackGraPattern(static_cast<std::uint8_t>(ReadByte(byBuf, lPos)));
            obj.SetBackGraColor1(ReadLong(byBuf, lPos));
            obj.SetBackGraColor2(ReadLong(byBuf, lPos));
        }
        obj.SetEdgeColor(ReadLong(byBuf, lPos));
        obj.SetLineType(ReadLong(byBuf, lPos));
        obj.SetLineWidth(ReadLong(byBuf, lPos));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
