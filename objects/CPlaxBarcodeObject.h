#pragma once
#include "objects/CPlaxSymbolObject.h"
#include <QImage>
#include <QString>
#include <string_view>

// The JAN (EAN-13) barcode of a label. It has no free size: its width follows a scale in
// percent (80 to 120 in steps of 10; 100 has modules of 0.33 mm), its height either follows
// the scale (standard height) or is the scale's digit zone plus a free bar height, and a
// drag of a handle is turned back into a scale and a bar height.
class CPlaxBarcodeObject : public CPlaxSymbolObject {
public:
    CPlaxBarcodeObject();

    std::int32_t ObjectType() const override { return potBarcode; }
    // A height set from outside never lasts: the mode decides it.
    void SetHeight(std::int32_t lHeight) override;
    void SetRotation(std::int32_t lRotation) override;

    // 12 digits and the check digit. An empty text is kept as 13 characters of code 0.
    const QString& JANCode() const { return m_strJANCode; }
    void SetJANCode(const QString& strJANCode);
    // The pane computes the check digit; kept for the pane and stored.
    bool AutoCalc() const { return m_bAutoCalc; }
    void SetAutoCalc(bool bAutoCalc) { m_bAutoCalc = bAutoCalc; }
    // The scale in percent; any value is taken.
    std::int32_t BarWidth() const { return m_lBarWidth; }
    void SetBarWidth(std::int32_t lBarWidth);
    // False: standard height; True: free height.
    bool FreeHeightFlg() const { return m_bFreeHeightFlg; }
    void SetFreeHeightFlg(bool bFreeHeightFlg);
    // The free bar height, kept in both modes and never below the scale's minimum.
    std::int32_t FreeHeight() const { return m_lFreeHeight; }
    void SetFreeHeight(std::int32_t lFreeHeight);

    // The check digit of the first 12 characters; -1 when there are fewer than 12 or one of
    // them is no digit.
    static std::int16_t CalcCheckDigit(const QString& strJANCode);
    // Width and Height from the scale and the height mode; the box grows or shrinks from its
    // top-left corner and is pushed back into the drawing area.
    void UpdExtent();

    void DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y) override;

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override;
    bool ResizeRect(CPoint P, CRect2& R) const override;
    void DrawSymbol(Dc& hdc, const CRect2& box, const Corners& p, bool bPrint, std::int32_t lFlags) override;
    bool ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer) override;
    void WriteBody(QByteArray& byBuf, bool bTmpl) const override;
    void CopyContentTo(CPlaxBoxObject& copy) const override;
    void ClearContent() override;
    void RestoreContent(const CPlaxSymbolObject& backup) override;

    // The bars of one run of modules starting at module pos, which it advances; origin is
    // the unturned box's top-left, barLen the bar length at scale 100 and adj how much
    // higher the bars end than at the standard height.
    void DrawBars(Dc& hdc, const CPoint& origin, std::string_view pattern, std::int32_t& pos, std::int32_t barLen,
                  std::int32_t adj) const;
    // The human-readable digits over the whole unturned box, in the background colour, at
    // dpi dots per inch, or at the resolution of hdc for 0; a null image when the code is not
    // 13 digits. A bitmap too large to make raises the out-of-memory error.
    QImage MakeDigitsBitmap(const Dc& hdc, std::int32_t dpi) const;
    // The same turned by Rotation, sized to its bounding box.
    QImage MakeRotatedDigits(const Dc& hdc, std::int32_t dpi) const;
    // The turned digits at the device's resolution, or none when they are too large to make.
    QImage DigitsForScreen(const Dc& hdc) const;
    void ResetDigitsBitmap() { m_hDigitsBmp = QImage(); }

    QString m_strJANCode;
    bool m_bAutoCalc = false;
    std::int32_t m_lBarWidth = 100;
    bool m_bFreeHeightFlg = false;
    std::int32_t m_lFreeHeight = 2300;

    // The turned digits at the screen's resolution, kept between repaints.
    QImage m_hDigitsBmp;
};
