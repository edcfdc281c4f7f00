#pragma once
#include "docmodel/CImgObjInfo.h"
#include "docmodel/CPlaxObject.h"
#include "objects/PictureBitmaps.h"
#include "pictures/Picture.h"
#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class CPlaxLayer;
class CPrintInfo;

// Draw flags the document looks at; the objects look at the others.
enum PlaxDocDrawFlag : std::int32_t {
    pdfNoSheetMarks = 0x1, // no sheet background, cell-shape picture or cell outline
    pdfNoGrid = 0x4,
    pdfDirect = 0x10, // straight into the given context, without a back buffer
};
class CPlaxObjectCollection;

// The data of a cell shape or a sheet background: a number (0 for none, the corner size of a
// rounded cell) or the bytes of a picture file.
using DocValue = std::variant<std::int32_t, QByteArray>;

// The one document: the sheet layout of a label sheet, five layers of drawing objects
// ("BARCODE", "2DCODE", "TEXT", "SHAPEIMAGE" and the unsaved "background"), and the editor's
// grid settings. Documents (".kvd") and templates (".kvt") share its file form.
//
// The file operations answer true or false and leave the text to show in ErrMsg; they never
// raise an error and never show a message themselves.
class CPlaxDocument {
public:
    // Raised by PlaxSelectObject for the object the editor is to show the pane of.
    using ObjActivateHandler = std::function<void(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo)>;

    // A new document has no layers until ResetContent or a load gives it them.
    CPlaxDocument();
    ~CPlaxDocument();
    CPlaxDocument(const CPlaxDocument&) = delete;
    CPlaxDocument& operator=(const CPlaxDocument&) = delete;

    void SetObjActivateHandler(ObjActivateHandler handler) { m_onObjActivate = std::move(handler); }

    QString ErrMsg() const { return m_strErrMsg; }
    // The file the document was opened from or last saved to; empty for a new document.
    QString Filename() const { return m_strFilename; }
    // The model number, a blank and the sheet name; the sheet name alone without a number.
    QString PaperName() const;
    bool Multi() const { return m_sheet.bMulti; }
    void SetMulti(bool b) { m_sheet.bMulti = b; }
    QString Sheetname() const { return m_sheet.strSheetname; }
    void SetSheetname(const QString& s) { m_sheet.strSheetname = s; }
    // Set by the editor; the loads clear it, saving leaves it to the editor.
    bool Dirty() const { return m_bDirty; }
    void SetDirty(bool b) { m_bDirty = b; }
    QString SheetAvail() const { return m_sheet.strSheetAvail; }
    void SetSheetAvail(const QString& s) { m_sheet.strSheetAvail = s; }
    std::int32_t PaperWidth() const { return m_sheet.lPaperWidth; }
    void SetPaperWidth(std::int32_t l) { m_sheet.lPaperWidth = l; }
    std::int32_t PaperHeight() const { return m_sheet.lPaperHeight; }
    void SetPaperHeight(std::int32_t l) { m_sheet.lPaperHeight = l; }
    bool Landscape() const { return m_sheet.lPaperHeight < m_sheet.lPaperWidth; }
    std::int32_t LeftMargin() const { return m_sheet.lLeftMargin; }
    void SetLeftMargin(std::int32_t l) { m_sheet.lLeftMargin = l; }
    std::int32_t TopMargin() const { return m_sheet.lTopMargin; }
    void SetTopMargin(std::int32_t l) { m_sheet.lTopMargin = l; }
    std::int32_t CellWidth() const { return m_sheet.lCellWidth; }
    void SetCellWidth(std::int32_t l) { m_sheet.lCellWidth = l; }
    std::int32_t CellHeight() const { return m_sheet.lCellHeight; }
    void SetCellHeight(std::int32_t l) { m_sheet.lCellHeight = l; }
    std::int32_t CellSpacingH() const { return m_sheet.lCellSpacingH; }
    void SetCellSpacingH(std::int32_t l) { m_sheet.lCellSpacingH = l; }
    std::int32_t CellSpacingV() const { return m_sheet.lCellSpacingV; }
    void SetCellSpacingV(std::int32_t l) { m_sheet.lCellSpacingV = l; }
    // Kept in one byte each in the file.
    std::int32_t CellCountH() const { return m_sheet.lCellCountH; }
    void SetCellCountH(std::int32_t l) { m_sheet.lCellCountH = l; }
    std::int32_t CellCountV() const { return m_sheet.lCellCountV; }
    void SetCellCountV(std::int32_t l) { m_sheet.lCellCountV = l; }
    // 0 rectangle, 1 rounded rectangle, 2 ellipse, 3 picture; set through SetCellShapeInfo.
    std::int32_t CellShape() const { return m_sheet.lCellShape; }
    bool FitToGrid() const { return m_bFitToGrid; }
    void SetFitToGrid(bool b) { m_bFitToGrid = b; }
    bool ShowGrid() const { return m_bShowGrid; }
    void SetShowGrid(bool b) { m_bShowGrid = b; }
    std::int32_t GridSize() const { return m_lGridSize; }
    void SetGridSize(std::int32_t l) { m_lGridSize = l; }
    std::int32_t KeyMoveAmount() const { return m_lKeyMoveAmount; }
    void SetKeyMoveAmount(std::int32_t l) { m_lKeyMoveAmount = l; }
    std::int32_t MouseMoveAmount() const { return m_lMouseMoveAmount; }
    void SetMouseMoveAmount(std::int32_t l) { m_lMouseMoveAmount = l; }
    // True from ResetContent until a document or template has been loaded.
    bool IsEmpty() const { return m_bEmpty; }

    // File operations.
    bool CreateFromTemplate(const QString& strFilename);
    bool OpenDocument(const QString& strFilename);
    // Five fresh layers, the barcode layer holding one empty barcode and the QR-code layer
    // one empty QR code, and an empty sheet.
    void ResetContent();
    // The file's name without its folder and extension, or "新規作成" with the paper's model
    // number for a document not yet saved.
    QString GetDispFilename() const;
    // The file at strFilename holds the document only once it is complete; a failed save
    // leaves the former file as it was.
    bool SaveDocument(const QString& strFilename);
    bool SaveAsTemplate(const QString& strFilename);
    bool IsNewFile() const { return m_strFilename.isEmpty(); }
    // Replaces only the sheet layout by that of a template; the objects stay.
    bool ChangeTemplate(const QString& strFilename);

    // Drawing. The canvas's context has its logical (0, 0) at the window's top-left corner
    // and shows the document region rcDrawRgn; sizWnd is the window in pixels. Unless lFlags
    // holds pdfDirect the cell is painted off-screen and copied in one piece.
    void Draw(Dc& hdc, const CSize& sizWnd, const CRect2& rcDrawRgn, std::int32_t lFlags = 0) const;
    // One cell with its centre at the logical point ptOffset. Without rcDrawRgn no grid.
    void DrawContent(Dc& hdc, const CPoint& ptOffset, const CSize& sizWnd, bool bPrinter, bool bDebug,
                     const CRect2* rcDrawRgn, std::int32_t lFlags) const;

    // Objects, routed to the layer of their kind. Layers are asked barcode first, the front
    // of the drawing.
    std::int32_t HitTest(Dc* hdc, std::int32_t X, std::int32_t Y, bool bSetCursor) const;
    std::shared_ptr<CPlaxObject> GetObjectFromPoint(Dc* hdc, std::int32_t X, std::int32_t Y) const;
    std::shared_ptr<CPlaxObjectCollection> GetObjectsInRect(const CRect2& rc) const;
    bool AddObject(const std::shared_ptr<CPlaxObject>& obj);
    bool PlaxSelectObject(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo);
    std::shared_ptr<CPlaxObject> PlaxGetFirstObjectOfLayer(std::int32_t v, std::int32_t objType) const;
    std::shared_ptr<CPlaxObject> PlaxGetLastObjectOfLayer(std::int32_t v, std::int32_t objType) const;
    std::shared_ptr<CPlaxObject> PlaxGetNextObject(const CPlaxObject* obj, std::int32_t objType) const;
    std::shared_ptr<CPlaxObject> PlaxGetPrevObject(const CPlaxObject* obj, std::int32_t objType) const;
    // The object to select next, or nothing; the barcode and QR code are emptied and hidden.
    std::shared_ptr<CPlaxObject> PlaxDeleteObject(const std::shared_ptr<CPlaxObject>& obj);
    // A shape outside 0 to 3 becomes 0. Shape 1 takes the corner size, shape 3 the picture
    // bytes (and hides the sheet background's picture); a value of the wrong kind raises the
    // type-mismatch error and changes nothing.
    void SetCellShapeInfo(std::int32_t lType, const DocValue& vData);
    void GetCellShapeInfo(std::int32_t& lType, DocValue& vData) const;
    // Picture bytes become the sheet background and the cell a plain rectangle; a number
    // removes the background.
    void SetSheetBackData(const DocValue& vData);
    DocValue GetSheetBackData() const { return m_sheet.vSheetBack; }
    PicturePtr GetSheetBackImage() const { return m_sheet.picSheetBack; }
    void EmptyContents();
    std::shared_ptr<CPlaxObject> GetObjectById(std::int32_t lId) const;
    // Layers 0 to 3; nothing for any other index.
    std::shared_ptr<CPlaxLayer> GetLayer(std::int32_t v) const;
    // Stacking moves for texts, shapes and pictures; 0 for every other object.
    std::int32_t BringFront(const CPlaxObject* obj, std::int32_t lCount, bool bMoveInSameType);
    std::int32_t BringBack(const CPlaxObject* obj, std::int32_t lCount, bool bMoveInSameType);
    std::int32_t BringToTop(const CPlaxObject* obj);
    std::int32_t BringToBottom(const CPlaxObject* obj);
    // The cell centred on the origin, widened to hold every visible object turned; all zeros
    // while the document is empty.
    void GetMBR(CRect2& rcMBR) const;

    // The pictures of the "SHAPEIMAGE" layer in its order; nothing when it holds none.
    std::optional<std::vector<CImgObjInfo>> GetImgObjList() const;
    // A new bitmap of one cell with 3 mm around it: the cell's centre on the bitmap's centre,
    // white, and the layers drawn straight into it with lFlags (the document's and the
    // objects' draw flags). Its size is lResolution dots per inch, or lWidth x lHeight pixels
    // when both are given; null when that size has no pixels or is more than 32767 a side.
    // A bitmap, or one an object makes to draw itself, that is more than the painter can draw
    // into or memory holds raises the out-of-memory error before it is allocated.
    QImage GetDocImage(std::int32_t lFlags, std::int32_t lResolution, std::int32_t lWidth, std::int32_t lHeight) const;

    // Printing on the printer of pi, the sheet's orientation set in it, in hundredths of a
    // millimetre from each cell's centre; ptOffset moves every label (x right, y up). Only
    // printable objects print, unless bDebug adds the sheet's screen marks. False when the job
    // could not be made or finished; nothing is drawn then and no file is left half written,
    // and ErrMsg holds the system's reason when the job's file could not be written.
    // One sheet with the label in every cell; the printer makes pi's copies.
    bool PrintDocument(CPrintInfo& pi, const CPoint& ptOffset, bool bDebug = false) const;
    // pi's Copies labels (Copies becomes 1) from cell lStart, counted from 1 row by row on a
    // portrait sheet and column by column from the bottom row on any other, going on to
    // further sheets. No label to print or a cell outside the sheet prints nothing.
    bool PrintDocumentCell(CPrintInfo& pi, std::int32_t lStart, const CPoint& ptOffset, bool bDebug = false) const;

    // What a damaged or truncated file is reported with.
    static QString CorruptFileMessage();

private:
    // A picture kept as its file's bytes, recognised by what they hold.
    static PicturePtr DecodeStoredPicture(const QByteArray& bytes, const QSize& sizDrawn = QSize());
    // The body after the header: the sheet, the four stored layers and the end tag.
    bool WriteToByteStream(QByteArray& byBuf, bool bTmpl) const;
    bool ReadFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lLimit, std::int32_t lFVer);
    bool ReadSheetFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lLimit, std::int32_t lFVer);
    // Fields 1 to 18: the sheet up to the sheet background.
    void ReadSheetFields(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer);

    // Reads a document (or template) file into the emptied document; on failure it is emptied
    // again with the message kept. lVersion: the version its header holds, 0 without one.
    bool LoadFile(const QString& strPath, bool bTmpl, std::int32_t& lVersion);
    bool SaveFile(const QString& strFilename, bool bTmpl);
    std::shared_ptr<CPlaxLayer> LayerFor(const CPlaxObject* obj) const;
    void RaiseObjActivate(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo) const;
    void DrawSheetBackground(Dc& hdc, const CRect2& rcCell) const;
    void DrawCellShapePicture(Dc& hdc, const CRect2& rcCell) const;
    void DrawGrid(Dc& hdc, const CPoint& ptOffset, const CRect2& rcDrawRgn) const;
    void DrawCellOutline(Dc& hdc, const CRect2& rcCell) const;

    // The sheet layout, as the file stores it; kept together so that a failed paper change
    // puts it back whole.
    struct Sheet {
        QString strSheetname;
        QString strSheetAvail;
        std::int32_t lPaperWidth = 0;
        std::int32_t lPaperHeight = 0;
        bool bMulti = false;
        std::int32_t lLeftMargin = 0;
        std::int32_t lTopMargin = 0;
        std::int32_t lCellWidth = 0;
        std::int32_t lCellHeight = 0;
        std::int32_t lCellSpacingH = 0;
        std::int32_t lCellSpacingV = 0;
        std::int32_t lCellCountH = 0;
        std::int32_t lCellCountV = 0;
        std::int32_t lCellShape = 0;
        DocValue vCellShape = 0;
        PicturePtr picCellShape;
        DocValue vSheetBack = 0;
        PicturePtr picSheetBack;
    };

    // Printing, which leaves the document as it was, reports its reason here too.
    mutable QString m_strErrMsg;
    QString m_strFilename;
    bool m_bDirty = false;
    bool m_bEmpty = true;

    Sheet m_sheet;
    // The sheet's pictures decoded for the outputs they were last drawn on.
    mutable PictureBitmaps m_hSheetBackBmps;
    mutable PictureBitmaps m_hCellShapeBmps;

    bool m_bFitToGrid = false;
    bool m_bShowGrid = false;
    std::int32_t m_lGridSize = 0;
    std::int32_t m_lKeyMoveAmount = 0;
    std::int32_t m_lMouseMoveAmount = 0;

    // Indices 0 to 4; empty until the first ResetContent.
    std::array<std::shared_ptr<CPlaxLayer>, 5> m_layers;
    ObjActivateHandler m_onObjActivate;
    // Draw's off-screen copy of the window, kept between paints.
    mutable QImage m_backBuffer;
};
