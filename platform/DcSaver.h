#pragma once
#include "platform/Dc.h"

// Keeps a device context's pen, brush, font, text colour and clip for the length of a scope
// and puts them back when the scope ends, also when it ends by an error: whoever draws
// leaves the context as it found it.
class DcSaver {
public:
    explicit DcSaver(Dc& dc)
        : m_dc(dc), m_pen(dc.CurrentPen()), m_brush(dc.CurrentBrush()), m_font(dc.CurrentFont()),
          m_crTextColor(dc.TextColor()), m_clip(dc.SaveClip())
    {
    }
    ~DcSaver()
    {
        m_dc.RestoreClip(m_clip);
        m_dc.SetTextColor(m_crTextColor);
        m_dc.SelectFont(m_font);
        m_dc.SelectBrush(m_brush);
        m_dc.SelectPen(m_pen);
    }
    DcSaver(const DcSaver&) = delete;
    DcSaver& operator=(const DcSaver&) = delete;

private:
    Dc& m_dc;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    std::uint32_t m_crTextColor;
    Dc::ClipState m_clip;
};
