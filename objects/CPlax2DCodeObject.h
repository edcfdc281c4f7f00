#pragma once
#include "objects/CPlaxSymbolObject.h"
#include <QString>
#include <cstdint>
#include <vector>

// The QR Code symbol of a label, generated from its text at error-correction level M. It is
// always square: its side is the symbol's side in modules (quiet zone included) times the
// module size, and only its four corners resize it, in whole modules of 25 to 100.
class CPlax2DCodeObject : public CPlaxSymbolObject {
public:
    CPlax2DCodeObject();

    std::int32_t ObjectType() const override { return pot2DCode; }
    // The value is stored as given; the module size follows it.
    void SetWidth(std::int32_t lWidth) override;
    void SetHeight(std::int32_t lHeight) override;

    // The side of a module in hundredths of a millimetre. Setting it alone changes no size:
    // the next text or drag applies it.
    std::int32_t ModuleSize() const { return m_lModuleSize; }
    void SetModuleSize(std::int32_t lModuleSize) { m_lModuleSize = lModuleSize; }
    // Setting the text generates the symbol and sizes the box to it.
    const QString& Text() const { return m_strText; }
    void SetText(const QString& strText);

    void DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y) override;

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override;
    int HandleLayout(std::array<CPoint, 9>& centres, std::array<std::int32_t, 9>& codes) const override;
    bool ResizeRect(CPoint P, CRect2& R) const override;
    void DrawSymbol(Dc& hdc, const CRect2& box, const Corners& p, bool bPrint, std::int32_t lFlags) override;
    bool ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer) override;
    void WriteBody(QByteArray& byBuf, bool bTmpl) const override;
    void CopyContentTo(CPlaxBoxObject& copy) const override;
    void ClearContent() override;
    void RestoreContent(const CPlaxSymbolObject& backup) override;

    // The modules of the text; a text the library cannot encode, or no library, leaves no
    // modules and keeps the version and side of the last symbol.
    void Generate2DCode();
    void FitModuleSize();

    std::int32_t m_lModuleSize = 30;
    QString m_strText;
    std::int32_t m_lVersion = 0;
    std::int32_t m_lSide = 0;
    // Side × side module bytes, row by row from the top, quiet zone included; empty when the
    // last generation gave no symbol.
    std::vector<std::uint8_t> m_byModules;
};
