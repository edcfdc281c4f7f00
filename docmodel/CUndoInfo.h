#pragma once
#include "docmodel/CPoint.h"
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CPlaxBarcodeObject;
class CPlaxDocument;
class CPlaxObject;
class CPlaxObjectCollection;

// What the last change did, as the editor records it just before making it.
enum UndoOpType : std::int32_t {
    uotNone = 0,
    uotAdd = 1,
    uotDelete = 2,
    uotMove = 3,
    uotResize = 4,
    uotMoveResize = 5,
    uotRotation = 6,
    uotForeColor = 7,
    uotBackColor = 8,
    uotEdgeColor = 9,
    uotLineStyle = 10,
    uotImageFront = 11,
    uotImageBack = 12,
    uotVisible = 13,
    uotText = 14,
    uotVertical = 15,
    uotFontName = 16,
    uotFontSize = 17,
    uotBold = 18,
    uotItalic = 19,
    uotUnderline = 20,
    uotLinePoints = 21,
    uotTransparent = 22,
    uotBarcode = 23,
    uotJanMaker = 24,
    uotJanGoods = 25,
    uotJanCheck = 26,
    uotAutoCalc = 27,
    uotBarWidth = 28,
    uotBarHeightMode = 29,
    uotBarHeight = 30,
    uotBarcodeResize = 31,
    uot2DCode = 32,
    uot2DCodeText = 33,
    // Typing in a pane box: the box's own edit control undoes it.
    uotTypingFontSize = 34,
    uotTypingTextRotation = 35,
    uotTypingImageRotation = 36,
    uotTypingJanMaker = 37,
    uotTypingJanGoods = 38,
    uotTypingJanCheck = 39,
    uotTypingBarHeight = 40,
    uotTyping2DCodeText = 41,
    uotFillMode = 42,
    uotGradient = 43,
    uotBringFront = 44,
    uotBringBack = 45,
    uotBringToTop = 46,
    uotBringToBottom = 47,
};

// The editor's one-level undo: the last change, recorded just before it is made. Playing it
// back keeps the record and turns it into its own opposite (values are exchanged, an addition
// becomes a deletion, a move to the front one to the back), so undoing again redoes. The
// record holds the object itself, which stays usable after it left the document.
//
// The typing in the property panes' boxes is played back by the editor through the text
// members; DoObjUndo leaves those codes alone.
class CUndoInfo {
public:
    // The values a code keeps; a value the current code does not use is left over from an
    // earlier record.
    bool m_bVisible = false;
    bool m_bPrintable = false;
    bool m_bLocked = false;
    std::int32_t m_lLeft = 0;
    std::int32_t m_lTop = 0;
    std::int32_t m_lWidth = 0;
    std::int32_t m_lHeight = 0;
    std::int32_t m_lRotation = 0;
    std::int32_t m_crForeColor = 0;
    std::int32_t m_crBackColor = 0;
    std::int32_t m_crEdgeColor = 0;
    std::int32_t m_lLineType = 0;
    std::int32_t m_lLineWidth = 0;
    std::uint8_t m_byBackGraPattern = 0;
    std::int32_t m_crBackGraColor1 = 0;
    std::int32_t m_crBackGraColor2 = 0;

    // Records uot about obj with the values the code needs, read from obj now; vParam is the
    // number of places of a stacking move. A font-size change recorded again for the same
    // object and a size it still has keeps the first record. A move of an empty
    // multi-selection records nothing.
    void SetUndoOp(std::int32_t uot, const std::shared_ptr<CPlaxObject>& obj, std::int32_t vParam = 0);
    // Plays the record back on its object within doc; nothing without a document or a record.
    // An error of the object or the document ends it at that step and reaches the caller.
    void DoObjUndo(CPlaxDocument* doc);
    bool CanUndo() const { return m_uot != uotNone; }
    std::int32_t GetUndoOpType() const { return m_uot; }
    // strOld is the text to put back; without obj the record keeps its object.
    void SetTextUndoOp(std::int32_t uot, const QString& strOld, const std::shared_ptr<CPlaxObject>& obj = nullptr);
    // The text to put back, for the codes of the pane boxes; "" for every other code.
    QString GetUndoText() const;
    std::int32_t GetUndoObjType() const;
    // For the codes of the pane boxes, the object whose box was typed in; else the record's.
    std::int32_t GetUndoObjId() const;
    void SetTextUndoObjId(std::int32_t lId, std::int32_t uot);

private:
    // Calls op(kept value, object, getter, setter) for each value the code keeps, in the
    // order they are exchanged; false for a code that keeps no values of the object.
    template <class Op>
    bool ForEachKeptValue(CPlaxObject& obj, Op&& op);
    void RecordValues(std::int32_t uot, const std::shared_ptr<CPlaxObject>& obj);
    // False for a multi-selection without members, which has nothing to move.
    bool MoveCollectionBack(CPlaxObjectCollection& sel);
    void UndoBarcodeGeometry(CPlaxBarcodeObject& bc);
    void TakeOut(CPlaxDocument& doc);
    void PutBack(CPlaxDocument& doc);

    std::shared_ptr<CPlaxObject> m_obj;
    std::int32_t m_uot = uotNone;
    QString m_strText;
    bool m_bVertical = false;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    QString m_strFontName;
    std::int32_t m_lFontSize = 0;
    std::vector<CPoint> m_ptPoints;
    bool m_bTrans = false;
    std::int32_t m_crTransColor = 0;
    QString m_strJANCode;
    bool m_bAutoCalc = false;
    std::int32_t m_lBarWidth = 0;
    bool m_bFreeHeightFlg = false;
    std::int32_t m_lFreeHeight = 0;
    std::int32_t m_lTextObjId = 0;
    std::int32_t m_vParam = 0;
};
