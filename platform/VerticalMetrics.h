#pragma once
#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>

// How far a face advances down a column, from its vertical metrics ("vhea" and "vmtx").
class VerticalMetrics {
public:
    explicit VerticalMetrics(const QFont& font);

    // The vertical advance of the face's glyph for ch, in the font's pixels; the em where the
    // face has no vertical metrics or no glyph for ch (the system draws it in another face).
    double Advance(const QString& ch) const;

private:
    QRawFont m_raw;
    QByteArray m_vmtx;
    quint32 m_nLongMetrics = 0;
    double m_dEm = 0;
    double m_dPerUnit = 0; // pixels per font unit
};
