/*
 * Passes work on drawing objects to the document's four layers and gathers their answers. An
 * object's type code picks the layer that holds it, while questions about a point, an area or an
 * id walk the layers in one of two fixed orders. The layers keep the objects and do the searching,
 * moving and removing. In selecting and deleting, collections are dealt with before a layer is
 * looked up. The cell shape and the sheet background live in m_sheet, each as a stored value
 * beside its decoded picture.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "pictures/BoxPixels.h"
#include "platform/RuntimeError.h"

namespace {

// Layers are asked in this order wherever the front of the drawing must answer first.
constexpr std::int32_t kFrontToBack[] = {0, 1, 2, 3};
// The text layer is searched first, as it usually holds most of what the editor looks for.
constexpr std::int32_t kSearchOrder[] = {2, 3, 0, 1};

// The layer that holds objects of this type code, or -1.
std::int32_t LayerIndexOf(std::int32_t lType)
{
    switch (lType) {
    case potText:
        return 2;
    case potLine:
    case potRect:
    case potEllipse:
    case potImage:
        return 3;
    case potBarcode:
        return 0;
    case pot2DCode:
        return 1;
    default:
        return -1;
    }
}

} // namespace

CPlaxDocument::CPlaxDocument() = default;

CPlaxDocument::~CPlaxDocument() = default;

std::shared_ptr<CPlaxLayer> CPlaxDocument::GetLayer(std::int32_t v) const
{
    // The check must come before the cast, which would turn the -1 of an unknown type into a huge
    // index. Callers test the result for null, as a slot within range can be empty too.
    if (v < 0 || v > 3)
        return nullptr;
    return m_layers[static_cast<std::size_t>(v)];
}

std::shared_ptr<CPlaxLayer> CPlaxDocument::LayerFor(const CPlaxObject* obj) const
{
    return obj ? GetLayer(LayerIndexOf(obj->ObjectType())) : nullptr;
}

// The first layer that answers with a non-zero code wins: where a barcode in layer 0 covers a text
// in layer 2, the barcode's code is returned and the text is not asked.
std::int32_t CPlaxDocument::HitTest(Dc* hdc, std::int32_t X, std::int32_t Y, bool bSetCursor) const
{
    for (const std::int32_t i : kFrontToBack)
        if (const auto layer = GetLayer(i))
            if (const std::int32_t lHit = layer->HitTest(hdc, X, Y, bSetCursor))
                return lHit;
    return phcNone;
}

// Walks the layers in the same order as HitTest, so that both speak of the same object at a given
// point; change the two together.
std::shared_ptr<CPlaxObject> CPlaxDocument::GetObjectFromPoint(Dc* hdc, std::int32_t X, std::int32_t Y) const
{
    for (const std::int32_t i : kFrontToBack)
        if (const auto layer = GetLayer(i))
            if (auto obj = layer->GetObjectFromPoint(hdc, X, Y))
                return obj;
    return nullptr;
}

std::shared_ptr<CPlaxObjectCollection> CPlaxDocument::GetObjectsInRect(const CRect2& rc) const
{
    auto sel = std::make_shared<CPlaxObjectCollection>();
    for (const std::int32_t i : kFrontToBack)
        if (const auto layer = GetLayer(i))
            if (auto part = layer->GetObjectsInRect(rc))
                sel->Append(part);
    return sel->Count() > 0 ? sel : nullptr;
}

bool CPlaxDocument::AddObject(const std::shared_ptr<CPlaxObject>& obj)
{
    const auto layer = LayerFor(obj.get());
    return layer && layer->AddObject(obj);
}

void CPlaxDocument::RaiseObjActivate(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo) const
{
    if (m_onObjActivate)
        m_onObjActivate(obj, bFromUndo);
}

bool CPlaxDocument::PlaxSelectObject(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo)
{
    if (!obj)
        return false;
    bool bResult = false;
    if (obj->ObjectType() == potCollection) {
        auto* sel = dynamic_cast<CPlaxObjectCollection*>(obj.get());
        if (!sel)
            return false;
        // A collection of one is handled as its member, so the handler receives the object itself.
        // The nested call raises the event, and returning at once keeps it from being raised
        // twice.
        if (sel->Count() == 1)
            return PlaxSelectObject(sel->GetPlaxObject(0), bFromUndo);
        sel->SelectAll(true);
        bResult = true;
    } else if (const auto layer = LayerFor(obj.get())) {
        // The layer only confirms that it holds the object and changes nothing; the event below is
        // what announces the selection.
        bResult = layer->PlaxSelectObject(obj.get());
    }
    if (bResult)
        RaiseObjActivate(obj, bFromUndo);
    return bResult;
}

std::shared_ptr<CPlaxObject> CPlaxDocument::PlaxGetFirstObjectOfLayer(std::int32_t v, std::int32_t objType) const
{
    const auto layer = GetLayer(v);
    return layer ? layer->PlaxGetFirstObject(objType) : nullptr;
}

std::shared_ptr<CPlaxObject> CPlaxDocument::PlaxGetLastObjectOfLayer(std::int32_t v, std::int32_t objType) const
{
    const auto layer = GetLayer(v);
    return layer ? layer->PlaxGetLastObject(objType) : nullptr;
}

// Stays within the object's own layer: after the last text the answer is null, even if layer 3
// holds shapes.
std::shared_ptr<CPlaxObject> CPlaxDocument::PlaxGetNextObject(const CPlaxObject* obj, std::int32_t objType) const
{
    const auto layer = LayerFor(obj);
    return layer ? layer->PlaxGetNextObject(obj, objType) : nullptr;
}

std::shared_ptr<CPlaxObject> CPlaxDocument::PlaxGetPrevObject(const CPlaxObject* obj, std::int32_t objType) const
{
    const auto layer = LayerFor(obj);
    return layer ? layer->PlaxGetPrevObject(obj, objType) : nullptr;
}

// Returns a remaining object of the same kind from the same layer, or null. Null is no sign of
// failure: it also follows a collection, a code that is kept in place, and the last object of its
// kind.
std::shared_ptr<CPlaxObject> CPlaxDocument::PlaxDeleteObject(const std::shared_ptr<CPlaxObject>& obj)
{
    if (!obj)
        return nullptr;
    if (obj->ObjectType() == potCollection) {
        if (const auto* sel = dynamic_cast<const CPlaxObjectCollection*>(obj.get()))
            for (std::int32_t i = 0; i < sel->Count(); ++i)
                PlaxDeleteObject(sel->GetPlaxObject(i));
        return nullptr;
    }
    const auto layer = LayerFor(obj.get());
    return layer ? layer->PlaxDeleteObject(obj.get()) : nullptr;
}

void CPlaxDocument::SetCellShapeInfo(std::int32_t lType, const DocValue& vData)
{
    // Codes outside 0 to 3 fall back to 0, so -1 and 7 both store shape 0.
    const std::int32_t lShape = lType < 0 || lType > 3 ? 0 : lType;
    // Both type checks run before the first assignment, so a value of the wrong type leaves the
    // sheet as it was.
    if (lShape == 1 && !std::holds_alternative<std::int32_t>(vData))
        RaiseError(errTypeMismatch);
    if (lShape == 3 && !std::holds_alternative<QByteArray>(vData))
        RaiseError(errTypeMismatch);
    // Cleared first, because shapes 0 and 2 store no value and must not keep the number or picture
    // of the shape before.
    m_sheet.vCellShape = 0;
    m_sheet.picCellShape = nullptr;
    m_sheet.lCellShape = lShape;
    if (lShape == 1) {
        m_sheet.vCellShape = vData;
    } else if (lShape == 3) {
        const QByteArray& bytes = std::get<QByteArray>(vData);
        m_sheet.vCellShape = bytes;
        m_sheet.picCellShape = DecodeStoredPicture(bytes);
        m_sheet.picSheetBack = nullptr;
    }
}

void CPlaxDocument::GetCellShapeInfo(std::int32_t& lType, DocValue& vData) const
{
    lType = m_sheet.lCellShape;
    vData = m_sheet.vCellShape;
}

void CPlaxDocument::SetSheetBackData(const DocValue& vData)
{
    // Runs whatever vData holds, so removing the background also sets the cell back to shape 0.
    // That shape passes both type checks, so the call cannot be refused.
    SetCellShapeInfo(0, 0);
    if (const auto* bytes = std::get_if<QByteArray>(&vData)) {
        m_sheet.vSheetBack = *bytes;
        m_sheet.picSheetBack = DecodeStoredPicture(*bytes, FirstDrawPixels(m_sheet.lCellWidth, m_sheet.lCellHeight));
    } else {
        m_sheet.vSheetBack = 0;
        m_sheet.picSheetBack = nullptr;
    }
}

void CPlaxDocument::EmptyContents()
{
    for (const std::int32_t i : kSearchOrder)
        if (const auto layer = GetLayer(i))
            layer->EmptyContents();
}

std::shared_ptr<CPlaxObject> CPlaxDocument::GetObjectById(std::int32_t lId) const
{
    for (const std::int32_t i : kSearchOrder)
        if (const auto layer = GetLayer(i))
            if (auto obj = layer->GetObjectById(lId))
                return obj;
    return nullptr;
}

namespace {

// Only texts, shapes and pictures change their place in the stacking order.
bool IsStackable(const CPlaxObject* obj)
{
    const std::int32_t i = obj ? LayerIndexOf(obj->ObjectType()) : -1;
    // Layers 0 and 1 hold the codes, which a layer sorts by position whenever one is inserted, so
    // a place chosen by hand would not last there.
    return i == 2 || i == 3;
}

} // namespace

std::int32_t CPlaxDocument::BringFront(const CPlaxObject* obj, std::int32_t lCount, bool bMoveInSameType)
{
    const auto layer = IsStackable(obj) ? LayerFor(obj) : nullptr;
    return layer ? layer->BringFront(obj, lCount, bMoveInSameType) : 0;
}

std::int32_t CPlaxDocument::BringBack(const CPlaxObject* obj, std::int32_t lCount, bool bMoveInSameType)
{
    const auto layer = IsStackable(obj) ? LayerFor(obj) : nullptr;
    return layer ? layer->BringBack(obj, lCount, bMoveInSameType) : 0;
}

std::int32_t CPlaxDocument::BringToTop(const CPlaxObject* obj)
{
    const auto layer = IsStackable(obj) ? LayerFor(obj) : nullptr;
    return layer ? layer->BringToTop(obj) : 0;
}

std::int32_t CPlaxDocument::BringToBottom(const CPlaxObject* obj)
{
    const auto layer = IsStackable(obj) ? LayerFor(obj) : nullptr;
    return layer ? layer->BringToBottom(obj) : 0;
}
