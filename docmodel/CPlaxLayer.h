#pragma once
#include "docmodel/CImgObjInfo.h"
#include "docmodel/CPlaxObject.h"
#include <QString>
#include <optional>
#include <vector>

class CPlaxObjectCollection;

// One named layer of a document: an ordered sequence of drawing objects, index 0 in front
// (drawn last, hit first). Insertion and sorting make each object's ZOrder its index;
// deletion and emptying leave ZOrder alone until the next insertion or sort.
//
// objType filters compare kinds: the high word of the type code, 0 meaning any kind, so
// lines, rectangles and ellipses are one kind and pictures another.
class CPlaxLayer {
public:
    QString Name() const { return m_strName; }
    void SetName(const QString& strName) { m_strName = strName; }
    std::int32_t ObjCount() const { return static_cast<std::int32_t>(m_objects.size()); }

    // Reads the object count and the records after the layer's tag and name and appends the
    // objects; with bDispose the layer is emptied first. On false the layer keeps only what
    // it held before the records (a count that the remaining bytes cannot hold, an unknown
    // type code or a record its object refuses).
    bool ReadFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer, bool bDispose = false);
    // Appends the layer record. False when an object could not write its record; byBuf then
    // holds a partial record and is not to be used.
    bool WriteToByteStream(QByteArray& byBuf, bool bTmpl) const;

    // Back to front, so index 0 ends on top. sizWnd is not used.
    void DrawObjects(Dc& hdc, const CPoint& ptOffset, const CSize& sizWnd, bool bPrinter, bool bDebug,
                     std::int32_t lFlags) const;
    // Barcodes and QR codes are kept in reading order: upper first, then left first, then the
    // older first.
    void SortObjByPosition();
    std::int32_t HitTest(Dc* hdc, std::int32_t X, std::int32_t Y, bool bSetCursor) const;
    std::shared_ptr<CPlaxObject> GetObjectFromPoint(Dc* hdc, std::int32_t X, std::int32_t Y) const;
    // The objects wholly inside rc, or nothing when there is none.
    std::shared_ptr<CPlaxObjectCollection> GetObjectsInRect(const CRect2& rc) const;
    // In front of everything.
    bool AddObject(const std::shared_ptr<CPlaxObject>& obj);
    // At lIdx (0 or more), or at the back when lIdx is not below ObjCount.
    bool InsertObject(const std::shared_ptr<CPlaxObject>& obj, std::int32_t lIdx);
    // Whether obj is in the layer; it changes nothing.
    bool PlaxSelectObject(const CPlaxObject* obj) const;
    std::shared_ptr<CPlaxObject> PlaxGetFirstObject(std::int32_t objType) const;
    std::shared_ptr<CPlaxObject> PlaxGetLastObject(std::int32_t objType) const;
    std::shared_ptr<CPlaxObject> PlaxGetNextObject(const CPlaxObject* obj, std::int32_t objType) const;
    std::shared_ptr<CPlaxObject> PlaxGetPrevObject(const CPlaxObject* obj, std::int32_t objType) const;
    // Removes obj (a barcode or QR code is emptied and hidden in place instead) and answers
    // the object of the same kind to select next, searching on from where it stood.
    std::shared_ptr<CPlaxObject> PlaxDeleteObject(const CPlaxObject* obj);
    // Removes every object but the barcode and the QR code, which are reset.
    void EmptyContents();
    std::shared_ptr<CPlaxObject> GetObjectById(std::int32_t lId) const;
    // Stacking moves answer how many places the object moved, 0 when it did not move. With
    // bMoveInSameType only objects of its kind count toward lCount.
    std::int32_t BringFront(const CPlaxObject* obj, std::int32_t lCount, bool bMoveInSameType);
    std::int32_t BringBack(const CPlaxObject* obj, std::int32_t lCount, bool bMoveInSameType);
    std::int32_t BringToTop(const CPlaxObject* obj);
    std::int32_t BringToBottom(const CPlaxObject* obj);
    bool IsTopMostObject(const CPlaxObject* obj) const;
    bool IsBottomObject(const CPlaxObject* obj) const;
    // The layer's pictures front to back; nothing (not an empty list) when it holds none.
    std::optional<std::vector<CImgObjInfo>> GetImgObjList() const;

private:
    // The index of obj, or -1.
    std::int32_t IndexOf(const CPlaxObject* obj) const;
    void RenumberZOrder();
    void ClearObjects();

    QString m_strName;
    std::vector<std::shared_ptr<CPlaxObject>> m_objects;
};
