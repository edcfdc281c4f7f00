#pragma once
#include "objects/CPlaxBoxObject.h"
#include <array>
#include <memory>

// What the barcode and the QR code share beyond the box: colours taken whole, where only -1
// means no colour; a brush for the dark parts of the symbol; the background of the turned
// box drawn under the symbol; and the copy kept while the editor's delete leaves the object
// hidden and empty in its layer, so that undo can bring its content back.
class CPlaxSymbolObject : public CPlaxBoxObject {
public:
    void SetForeColor(std::int32_t crColor) override;

    // Keeps a copy, empties the symbol and hides it; position and size stay.
    void ObjBackup();
    // Takes back the content and both visibility flags of the copy; nothing without one. The
    // copy stays, so a second restore gives the same result.
    void ObjRestore();

protected:
    CPlaxSymbolObject();

    // p[0] the centre, p[1..4] the corners top-left, bottom-left, bottom-right, top-right of
    // the turned box, in the context's logical units.
    using Corners = std::array<CPoint, 5>;
    // The symbol over its background; box is the unturned box in the context's units.
    virtual void DrawSymbol(Dc& hdc, const CRect2& box, const Corners& p, bool bPrint, std::int32_t lFlags) = 0;
    // Empties the symbol (the code or the text) for the backup.
    virtual void ClearContent() = 0;
    // The content and the options of the pane, through the setters.
    virtual void RestoreContent(const CPlaxSymbolObject& backup) = 0;

    void CreateEdgePen() override;
    void CreateBackBrush() override;
    void CreateForeBrush();

    // The bars or the modules; made on first drawing when no ForeColor was set.
    std::optional<Brush> m_hForeBrush;

private:
    void DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) override;

    std::shared_ptr<CPlaxObject> m_objBackup;
};
