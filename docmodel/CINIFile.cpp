/*
 * Loads key=value lines into a hash and looks them up by case-folded key. ReadINIFile decodes the
 * whole file, splits it into lines and passes each to StoreLine. It records path and time only on
 * success, and ReloadIfModified relies on that pair.
 */
#include "docmodel/CINIFile.h"
#include "docmodel/Conversions.h"
#include "platform/AnsiCodePage.h"
#include <QFile>
#include <QFileInfo>

namespace {

QString KeyOf(const QString& strKey)
{
    return strKey.toCaseFolded();
}

QDateTime ModificationTime(const QString& strFilename)
{
    return QFileInfo(strFilename).fileTime(QFileDevice::FileModificationTime);
}

} // namespace

void CINIFile::StoreLine(const QString& strLine)
{
    const QString line = TrimBlanks(strLine);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips lines without "=" and lines with nothing before it.
    if (eq <= 0)
        return;
    // Only the first "=" separates: "A=b=c" stores "b=c" under "a". Blanks next to the "=" stay
    // part of the key or value.
    m_colValues.insert(KeyOf(line.left(eq)), line.mid(eq + 1));
}

bool CINIFile::ReadINIFile(const QString& strFilename)
{
    // Only a regular file is opened: a named pipe would wait for a writer.
    if (!QFileInfo(strFilename).isFile())
        return false;
    QFile file(strFilename);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Lines end with CR LF or a lone CR; a lone LF stays inside its line.
    QString text = FromAnsi(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    for (const QString& line : text.split(QLatin1Char('\r')))
        StoreLine(line);
    const QDateTime time = ModificationTime(strFilename);
    if (!time.isValid())
        return false;
    m_dtFileTime = time;
    m_strFilename = strFilename;
    return true;
}

QString CINIFile::Value(const QString& strKey) const
{
    return m_colValues.value(KeyOf(strKey));
}

bool CINIFile::ReloadIfModified()
{
    if (m_strFilename.isEmpty())
        return false;
    const QDateTime time = ModificationTime(m_strFilename);
    // Any difference counts, so a file replaced by an older one is read again too.
    if (!time.isValid() || time == m_dtFileTime)
        return false;
    return ReadINIFile(m_strFilename);
}
