#pragma once
#include "objects/CPlaxBoxObject.h"
#include "platform/Font.h"
#include <QString>
#include <optional>

// The text box of a label: a text written horizontally or vertically (columns from right to
// left) in one face, size and style, turned with the box. It is a box in every other way; it
// keeps its fill and outline colours only to store them, and draws a dotted frame on screen
// instead.
//
// It holds two fonts while it is set up to draw or measure: the drawing font, turned by the
// writing direction and the rotation, and an unturned one that measures the characters. Both
// are built whenever a font property, the direction or the rotation changes, and dropped
// after each drawing of the text, so a label of many text boxes holds few fonts at rest.
class CPlaxTextObject : public CPlaxBoxObject {
public:
    CPlaxTextObject();

    std::int32_t ObjectType() const override { return potText; }
    // Stores the angle as every box does, then turns the drawing font with it.
    void SetRotation(std::int32_t lRotation) override;

    // Line breaks are CR LF as the editor stores them; setting the text leaves the box as it is.
    const QString& Text() const { return m_strText; }
    void SetText(const QString& strText) { m_strText = strText; }
    // Changing the direction turns the box a quarter about its centre, unless InInit.
    bool Vertical() const { return m_bVertical; }
    void SetVertical(bool bVertical);
    const QString& FontName() const { return m_strFontName; }
    void SetFontName(const QString& strFontName);
    // Tenths of a point.
    std::int32_t FontSize() const { return m_lFontSize; }
    void SetFontSize(std::int32_t lFontSize);
    bool Bold() const { return m_bBold; }
    void SetBold(bool bBold);
    bool Italic() const { return m_bItalic; }
    void SetItalic(bool bItalic);
    bool Underline() const { return m_bUnderline; }
    void SetUnderline(bool bUnderline);
    // True while the object is being set up: a change of direction then keeps the box.
    bool InInit() const { return m_bInInit; }
    void SetInInit(bool bInInit) { m_bInInit = bInInit; }

    // Sets the seven values at once and builds the two fonts.
    void SetFont(const QString& strFontName, bool bVertical, std::int32_t lSize, bool bBold, bool bItalic,
                 bool bUnderline, std::int32_t lRotation);
    // The natural extent of the text in document units, without wrapping; hdc is the
    // device the text is meant for.
    CSize CalcSize(const Dc& hdc);

protected:
    std::optional<Font> m_hFont;
    std::optional<Font> m_hMeasureFont;
    // The height the two fonts were built with: a negative em height in document units.
    std::int32_t m_lFontHeight = 0;

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override;
    void DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) override;
    bool ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer) override;
    void WriteBody(QByteArray& byBuf, bool bTmpl) const override;
    void CopyContentTo(CPlaxBoxObject& copy) const override;

    void ApplyFont();
    void DeleteFonts();
    void TurnBoxQuarter();
    void DrawTextChars(Dc& hdc, const CPoint& ptOrigin);
    // Pitch of lines and columns.
    std::int32_t LinePitch() const;

    QString m_strText;
    bool m_bVertical = false;
    QString m_strFontName;
    std::int32_t m_lFontSize = 80;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    bool m_bInInit = true;
};
