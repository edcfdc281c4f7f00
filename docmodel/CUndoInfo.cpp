/*
 * Holds one change to an object or a multi-selection and plays it back, becoming the record of the
 * opposite change as it does, so undo and redo are the same call. SetUndoOp files the operation
 * code and the object; for value changes it has to run before the change, because RecordValues
 * copies the values the object has at that moment. DoObjUndo later exchanges them with the
 * object's values, or reverses the code for additions, deletions and stacking moves. Text typed in
 * the pane boxes is just kept here, for the editor to fetch.
 */
#include "docmodel/CUndoInfo.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxTextObject.h"
#include "platform/Arith.h"
#include "platform/RuntimeError.h"
#include <utility>

namespace {

// The object as the kind its code is about; any other kind is a type mismatch.
template <class T>
T& As(CPlaxObject& obj)
{
    // The pointer form of the cast gives null on a mismatch, so the failure is raised as the
    // program's own type mismatch error instead of std::bad_cast.
    auto* p = dynamic_cast<T*>(&obj);
    if (!p)
        RaiseError(errTypeMismatch);
    return *p;
}

// The recording operation for ForEachKeptValue: it copies the object's value into the record. It
// takes the setter and ignores it, so that recording and playback fit the same calls.
struct KeepValue {
    template <class T, class C, class Get, class Set>
    void operator()(T& kept, C& obj, Get get, Set) const
    {
        kept = (obj.*get)();
    }
};

// The playback operation for ForEachKeptValue: record and object trade values. With 500 kept and
// 800 in the object, the setter gets 500 and the record keeps 800, so the next playback goes the
// other way.
struct SwapValue {
    template <class T, class C, class Get, class Set>
    void operator()(T& kept, C& obj, Get get, Set set) const
    {
        T current = (obj.*get)();
        (obj.*set)(kept);
        kept = std::move(current);
    }
};

enum : std::int32_t { kNoLayer = -1 };

// The layer a drawing object belongs to, by its kind.
std::int32_t LayerIndexOf(const CPlaxObject& obj)
{
    switch (obj.ObjectType()) {
    case potBarcode: return 0;
    case pot2DCode: return 1;
    case potText: return 2;
    case potLine:
    case potRect:
    case potEllipse:
    case potImage: return 3;
    // A multi-selection ends up here as well, which is why DoObjUndo checks for one before it
    // takes this answer as a reason to stop.
    default: return kNoLayer;
    }
}

// The text a pane box had before it was typed in; the editor puts it back itself.
bool IsPaneTextCode(std::int32_t uot)
{
    // For these codes GetUndoText answers the kept text and GetUndoObjId the id given to
    // SetTextUndoObjId; for other codes GetUndoText answers an empty string.
    return uot == uotText || uot == uotJanMaker || uot == uotJanGoods || uot == uotJanCheck || uot == uot2DCodeText;
}

// Typing in a box of the barcode's or the QR code's pane, whose object the editor records by id.
bool IsObjectBoxTypingCode(std::int32_t uot)
{
    return uot == uotTypingJanMaker || uot == uotTypingJanGoods || uot == uotTypingJanCheck
        || uot == uotTyping2DCodeText;
}

// The codes whose playback exchanges values of the object.
bool SwapsValues(std::int32_t uot)
{
    // The ranges rest on the numeric order of the codes. A code placed between two bounds counts
    // as a value change at once and needs its own case in ForEachKeptValue, or nothing is kept or
    // exchanged for it.
    return (uot >= uotMove && uot <= uotLineStyle) || (uot >= uotVisible && uot <= uotBarcode)
        || (uot >= uotBarWidth && uot <= uot2DCode) || uot == uotFillMode || uot == uotGradient;
}

// A barcode or QR code is never taken out of its layer, only emptied, so it gets its content
// back; any other drawing object returns to the index it was deleted from, unless it is
// already there.
void PutBackOne(CPlaxDocument& doc, const std::shared_ptr<CPlaxObject>& obj)
{
    if (auto* symbol = dynamic_cast<CPlaxSymbolObject*>(obj.get())) {
        symbol->ObjRestore();
        return;
    }
    const std::int32_t lLayer = LayerIndexOf(*obj);
    if (lLayer == kNoLayer)
        return;
    // Deletion leaves ZOrder alone, so it still names the index the object was taken from. The
    // membership test keeps the same object from entering the layer twice.
    const auto layer = doc.GetLayer(lLayer);
    if (layer && !layer->PlaxSelectObject(obj.get()))
        layer->InsertObject(obj, obj->ZOrder());
}

} // namespace

// Calls op once for each record field that goes with the current code, together with the getter
// and setter of the matching property; false when the code has no such fields. Recording and
// playback share this one table, so they cannot disagree about which fields a code covers.
template <class Op>
bool CUndoInfo::ForEachKeptValue(CPlaxObject& obj, Op&& op)
{
    switch (m_uot) {
    case uotMove:
        op(m_lLeft, obj, &CPlaxObject::Left, &CPlaxObject::SetLeft);
        op(m_lTop, obj, &CPlaxObject::Top, &CPlaxObject::SetTop);
        return true;
    case uotResize:
        op(m_lWidth, obj, &CPlaxObject::Width, &CPlaxObject::SetWidth);
        op(m_lHeight, obj, &CPlaxObject::Height, &CPlaxObject::SetHeight);
        return true;
    case uotMoveResize:
        op(m_lLeft, obj, &CPlaxObject::Left, &CPlaxObject::SetLeft);
        op(m_lTop, obj, &CPlaxObject::Top, &CPlaxObject::SetTop);
        op(m_lWidth, obj, &CPlaxObject::Width, &CPlaxObject::SetWidth);
        op(m_lHeight, obj, &CPlaxObject::Height, &CPlaxObject::SetHeight);
        // A picture's reset also turns it back upright; a drag leaves the angle as it was, so
        // exchanging it changes nothing there. Last, so the box is whole again when the
        // angle keeps it inside the area.
        op(m_lRotation, obj, &CPlaxObject::Rotation, &CPlaxObject::SetRotation);
        return true;
    case uotRotation:
        op(m_lRotation, obj, &CPlaxObject::Rotation, &CPlaxObject::SetRotation);
        return true;
    case uotForeColor:
        op(m_crForeColor, obj, &CPlaxObject::ForeColor, &CPlaxObject::SetForeColor);
        return true;
    case uotBackColor:
    // A change of fill mode is kept as the background colour alone.
    case uotFillMode:
        op(m_crBackColor, obj, &CPlaxObject::BackColor, &CPlaxObject::SetBackColor);
        return true;
    case uotEdgeColor:
        op(m_crEdgeColor, obj, &CPlaxObject::EdgeColor, &CPlaxObject::SetEdgeColor);
        return true;
    case uotLineStyle:
        op(m_lLineType, obj, &CPlaxObject::LineType, &CPlaxObject::SetLineType);
        op(m_lLineWidth, obj, &CPlaxObject::LineWidth, &CPlaxObject::SetLineWidth);
        return true;
    case uotVisible:
        op(m_bVisible, obj, &CPlaxObject::Visible, &CPlaxObject::SetVisible);
        op(m_bPrintable, obj, &CPlaxObject::Printable, &CPlaxObject::SetPrintable);
        return true;
    case uotText:
        op(m_strText, As<CPlaxTextObject>(obj), &CPlaxTextObject::Text, &CPlaxTextObject::SetText);
        return true;
    case uotVertical:
        op(m_bVertical, As<CPlaxTextObject>(obj), &CPlaxTextObject::Vertical, &CPlaxTextObject::SetVertical);
        return true;
    case uotFontName:
        op(m_strFontName, As<CPlaxTextObject>(obj), &CPlaxTextObject::FontName, &CPlaxTextObject::SetFontName);
        return true;
    case uotFontSize:
        op(m_lFontSize, As<CPlaxTextObject>(obj), &CPlaxTextObject::FontSize, &CPlaxTextObject::SetFontSize);
        return true;
    case uotBold:
        op(m_bBold, As<CPlaxTextObject>(obj), &CPlaxTextObject::Bold, &CPlaxTextObject::SetBold);
        return true;
    case uotItalic:
        op(m_bItalic, As<CPlaxTextObject>(obj), &CPlaxTextObject::Italic, &CPlaxTextObject::SetItalic);
        return true;
    case uotUnderline:
        op(m_bUnderline, As<CPlaxTextObject>(obj), &CPlaxTextObject::Underline, &CPlaxTextObject::SetUnderline);
        return true;
    case uotLinePoints:
        op(m_ptPoints, As<CPlaxLineObject>(obj), &CPlaxLineObject::GetPoints, &CPlaxLineObject::SetPoints);
        return true;
    case uotTransparent:
        op(m_bTrans, As<CPlaxImageObject>(obj), &CPlaxImageObject::Trans, &CPlaxImageObject::SetTrans);
        op(m_crTransColor, As<CPlaxImageObject>(obj), &CPlaxImageObject::TransColor, &CPlaxImageObject::SetTransColor);
        return true;
    case uotBarcode:
        op(m_strJANCode, As<CPlaxBarcodeObject>(obj), &CPlaxBarcodeObject::JANCode, &CPlaxBarcodeObject::SetJANCode);
        op(m_bAutoCalc, As<CPlaxBarcodeObject>(obj), &CPlaxBarcodeObject::AutoCalc, &CPlaxBarcodeObject::SetAutoCalc);
        op(m_bVisible, obj, &CPlaxObject::Visible, &CPlaxObject::SetVisible);
        op(m_bPrintable, obj, &CPlaxObject::Printable, &CPlaxObject::SetPrintable);
        return true;
    case uot2DCode:
        // m_strText also holds the text of a text object and the old text of a pane box; they do
        // not clash because a record has one code at a time.
        op(m_strText, As<CPlax2DCodeObject>(obj), &CPlax2DCodeObject::Text, &CPlax2DCodeObject::SetText);
        op(m_bVisible, obj, &CPlaxObject::Visible, &CPlaxObject::SetVisible);
        op(m_bPrintable, obj, &CPlaxObject::Printable, &CPlaxObject::SetPrintable);
        return true;
    case uotGradient:
        op(m_byBackGraPattern, obj, &CPlaxObject::BackGraPattern, &CPlaxObject::SetBackGraPattern);
        op(m_crBackGraColor1, obj, &CPlaxObject::BackGraColor1, &CPlaxObject::SetBackGraColor1);
        op(m_crBackGraColor2, obj, &CPlaxObject::BackGraColor2, &CPlaxObject::SetBackGraColor2);
        return true;
    // Whichever of these was changed, the whole geometry is kept, because setting the bar width
    // recomputes the extent as well. Playback of these codes does not pass through here but
    // through UndoBarcodeGeometry.
    case uotBarWidth:
    case uotBarHeightMode:
    case uotBarHeight:
    case uotBarcodeResize:
        // Kept in this order; UndoBarcodeGeometry puts them back in its own.
        op(m_lLeft, obj, &CPlaxObject::Left, &CPlaxObject::SetLeft);
        op(m_lTop, obj, &CPlaxObject::Top, &CPlaxObject::SetTop);
        op(m_lWidth, obj, &CPlaxObject::Width, &CPlaxObject::SetWidth);
        op(m_lHeight, obj, &CPlaxObject::Height, &CPlaxObject::SetHeight);
        op(m_bFreeHeightFlg, As<CPlaxBarcodeObject>(obj), &CPlaxBarcodeObject::FreeHeightFlg,
           &CPlaxBarcodeObject::SetFreeHeightFlg);
        op(m_lFreeHeight, As<CPlaxBarcodeObject>(obj), &CPlaxBarcodeObject::FreeHeight,
           &CPlaxBarcodeObject::SetFreeHeight);
        op(m_lBarWidth, As<CPlaxBarcodeObject>(obj), &CPlaxBarcodeObject::BarWidth, &CPlaxBarcodeObject::SetBarWidth);
        return true;
    default:
        return false;
    }
}

// Additions, deletions and stacking moves need just the object, the last also a distance, while
// value changes go to RecordValues. A code that fits none of these replaces the code alone, and
// m_obj stays as the former record left it.
void CUndoInfo::SetUndoOp(std::int32_t uot, const std::shared_ptr<CPlaxObject>& obj, std::int32_t vParam)
{
    switch (uot) {
    case uotAdd:
    case uotDelete:
    case uotAutoCalc:
        m_obj = obj;
        break;
    case uotImageFront:
    case uotImageBack:
    case uotBringFront:
    case uotBringBack:
    case uotBringToTop:
    case uotBringToBottom:
        m_obj = obj;
        // The number of places moved: an object brought 3 places forward is recorded with 3, and
        // playback sends it 3 places back.
        m_vParam = vParam;
        break;
    default:
        // The text box's own text comes through SetTextUndoOp.
        if (uot != uotText && SwapsValues(uot)) {
            // RecordValues sets the code itself, together with the values. Going on to the
            // assignment at the end would put the new code on a record whose values were not taken
            // when RecordValues returns early.
            RecordValues(uot, obj);
            return;
        }
        break;
    }
    m_uot = uot;
}

void CUndoInfo::RecordValues(std::int32_t uot, const std::shared_ptr<CPlaxObject>& obj)
{
    if (!obj)
        RaiseError(errObjectNotSet);
    // Each step of a size typed or spun in the pane belongs to the change already recorded.
    if (uot == uotFontSize && IsSameObj(m_obj.get(), obj.get()) && m_lFontSize == As<CPlaxTextObject>(*obj).FontSize())
        return;
    CPlaxObject* source = obj.get();
    if (uot == uotMove && obj->ObjectType() == potCollection) {
        // A multi-selection is placed by its first member; without one nothing moves.
        const auto first = As<CPlaxObjectCollection>(*obj).GetPlaxObject(0);
        if (!first)
            return;
        // Only the values come from the first member; the record still holds the whole selection,
        // so that playback can shift every member.
        source = first.get();
    }
    // Built aside, so that an object of the wrong kind leaves the former record whole.
    CUndoInfo record = *this;
    // The code has to be in place before ForEachKeptValue, which chooses the fields by it.
    record.m_uot = uot;
    record.m_obj = obj;
    record.ForEachKeptValue(*source, KeepValue{});
    *this = std::move(record);
}

// Does nothing without a document, a code or an object. Branches that return skip the selection at
// the end, because TakeOut and PutBack select for themselves and stacking moves select nothing
// here; branches that break have exchanged values and get the changed object selected.
void CUndoInfo::DoObjUndo(CPlaxDocument* doc)
{
    if (!doc || m_uot == uotNone || !m_obj)
        return;
    // A second owner, so that sel and the references taken from obj stay valid even if m_obj is
    // replaced while the document works.
    const auto obj = m_obj;
    auto* sel = dynamic_cast<CPlaxObjectCollection*>(obj.get());
    if (!sel && LayerIndexOf(*obj) == kNoLayer)
        return;
    switch (m_uot) {
    case uotAdd:
        TakeOut(*doc);
        return;
    case uotDelete:
        PutBack(*doc);
        return;
    case uotImageFront:
    case uotBringFront:
    case uotBringToTop:
        // A move to the very top is also undone by distance: with 4 kept, the object goes 4 places
        // back, and the next playback brings it 4 forward through the uotBringBack case. The false
        // makes objects of all kinds count toward that distance.
        m_uot = uotBringBack;
        doc->BringBack(obj.get(), m_vParam, false);
        return;
    case uotImageBack:
    case uotBringBack:
    case uotBringToBottom:
        m_uot = uotBringFront;
        doc->BringFront(obj.get(), m_vParam, false);
        return;
    case uotBarWidth:
    case uotBarHeightMode:
    case uotBarHeight:
    case uotBarcodeResize:
        UndoBarcodeGeometry(As<CPlaxBarcodeObject>(*obj));
        break;
    default:
        if (!SwapsValues(m_uot))
            return;
        // The position kept for a moved multi-selection is that of its first member. Exchanging it
        // with the selection's own Left and Top would store numbers there and move no member.
        if (m_uot == uotMove && sel) {
            if (!MoveCollectionBack(*sel))
                return;
        } else {
            ForEachKeptValue(*obj, SwapValue{});
        }
        break;
    }
    doc->PlaxSelectObject(obj, true);
}

bool CUndoInfo::MoveCollectionBack(CPlaxObjectCollection& sel)
{
    const auto first = sel.GetPlaxObject(0);
    if (!first)
        return false;
    // The first member alone gives the shift: a kept left of 1000 and a present left of 1300 make
    // dx -300, which every member then gets, so their arrangement stays the same.
    const std::int32_t dx = ckSub(m_lLeft, first->Left());
    const std::int32_t dy = ckSub(m_lTop, first->Top());
    // Read before the loop moves the first member; afterwards the position needed for the next
    // playback would be gone.
    m_lLeft = first->Left();
    m_lTop = first->Top();
    for (std::int32_t i = 0; i < sel.Count(); ++i) {
        const auto member = sel.GetPlaxObject(i);
        member->SetLeft(ckAdd(member->Left(), dx));
        member->SetTop(ckAdd(member->Top(), dy));
    }
    return true;
}

void CUndoInfo::UndoBarcodeGeometry(CPlaxBarcodeObject& bc)
{
    // These five values are read before any setter runs, because SetBarWidth changes the extent
    // and the record would then keep a size the barcode never had before the playback.
    const std::int32_t lWidth = bc.Width();
    const std::int32_t lHeight = bc.Height();
    const std::int32_t lFreeHeight = bc.FreeHeight();
    const bool bFreeHeightFlg = bc.FreeHeightFlg();
    const std::int32_t lBarWidth = bc.BarWidth();
    // The scale recomputes the extent; the size kept in the record is set after it and wins.
    bc.SetBarWidth(m_lBarWidth);
    SwapValue{}(m_lLeft, bc, &CPlaxObject::Left, &CPlaxObject::SetLeft);
    SwapValue{}(m_lTop, bc, &CPlaxObject::Top, &CPlaxObject::SetTop);
    bc.SetWidth(m_lWidth);
    bc.SetHeight(m_lHeight);
    bc.SetFreeHeightFlg(m_bFreeHeightFlg);
    bc.SetFreeHeight(m_lFreeHeight);
    // Completes the exchange: the record now holds the geometry found on entry, and the next
    // playback returns to it.
    m_lWidth = lWidth;
    m_lHeight = lHeight;
    m_lFreeHeight = lFreeHeight;
    m_bFreeHeightFlg = bFreeHeightFlg;
    m_lBarWidth = lBarWidth;
}

void CUndoInfo::TakeOut(CPlaxDocument& doc)
{
    const auto obj = m_obj;
    // The document empties a barcode or QR code in place and takes out anything else; for a
    // multi-selection it does so member by member.
    const auto next = doc.PlaxDeleteObject(obj);
    // From here on the record stands for a deletion, so the next playback goes through PutBack.
    m_uot = uotDelete;
    // A multi-selection stays selected as a whole although its members were deleted. After a
    // single object the selection passes to the one the document answers, if there is one.
    if (obj->ObjectType() == potCollection)
        doc.PlaxSelectObject(obj, true);
    else if (next)
        doc.PlaxSelectObject(next, true);
}

void CUndoInfo::PutBack(CPlaxDocument& doc)
{
    const auto obj = m_obj;
    if (const auto* sel = dynamic_cast<const CPlaxObjectCollection*>(obj.get())) {
        // The order matters. Members of a kind were sorted front-most first, so for shapes deleted
        // from 2 and 5, putting back 2 first makes index 5 right again; the other way round, the
        // shape from 5 would be pushed on to 6.
        for (std::int32_t i = 0; i < sel->Count(); ++i)
            PutBackOne(doc, sel->GetPlaxObject(i));
    } else {
        PutBackOne(doc, obj);
    }
    // The record stands for an addition again, so the next playback takes the objects out through
    // TakeOut.
    m_uot = uotAdd;
    doc.PlaxSelectObject(obj, true);
}

void CUndoInfo::SetTextUndoOp(std::int32_t uot, const QString& strOld, const std::shared_ptr<CPlaxObject>& obj)
{
    m_strText = strOld;
    // Without an object the one already recorded stays, although the text and the code are
    // replaced.
    if (obj)
        m_obj = obj;
    m_uot = uot;
}

QString CUndoInfo::GetUndoText() const
{
    return IsPaneTextCode(m_uot) ? m_strText : QString();
}

std::int32_t CUndoInfo::GetUndoObjType() const
{
    // None of the type codes is 0, so 0 can only mean that no object is recorded.
    return m_obj ? m_obj->ObjectType() : 0;
}

std::int32_t CUndoInfo::GetUndoObjId() const
{
    // For these codes m_obj may still be the object of an earlier change, since SetTextUndoObjId
    // does not touch it, so the id set there is answered instead.
    if (IsPaneTextCode(m_uot) || IsObjectBoxTypingCode(m_uot))
        return m_lTextObjId;
    return m_obj ? m_obj->ObjectId() : 0;
}

// Leaves the kept text and m_obj as they are. SetTextUndoOp writes the code too, so when both are
// called the later one decides it.
void CUndoInfo::SetTextUndoObjId(std::int32_t lId, std::int32_t uot)
{
    m_lTextObjId = lId;
    m_uot = uot;
}
