#pragma once
#include <QByteArray>
#include <QtGlobal>

// Which bytes of a JPEG file code its picture: those of its scans' entropy-coded data, a
// stuffed 0xFF 0x00 counting once. Fill bytes (runs of 0xFF before a marker), restart markers,
// every marker segment (tables, comments, application data) and whatever lies outside a scan
// code nothing. Padding inside a scan after its codes end cannot be told from codes by the
// file's structure; the decoder reports it as it skips it.
//
// The file is walked as far as it is asked about, never further than the token it is in, so a
// decode that stops early never has the rest of its bytes read; a decoder stops at the end of
// image, so nothing after it is asked about.
class JpegCodedBytes {
public:
    explicit JpegCodedBytes(const QByteArray& bytes) : m_bytes(bytes) {}

    // The coding bytes among the first lPos bytes of the file; lPos never goes back.
    qint64 Before(qint64 lPos);

private:
    // Passes over the marker at m_lAt (after any fill bytes) and its segment.
    void SkipMarker();
    // Goes on through a scan's data up to lPos, or to the marker that ends it.
    void ReadScan(qint64 lPos);

    const QByteArray& m_bytes;
    qint64 m_lAt = 0;
    qint64 m_lCoded = 0;
    bool m_bInScan = false;
};
