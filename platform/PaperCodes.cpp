/*
 * Looks the settings' paper code up in the table first, and falls back on their own size in tenths
 * of a millimetre: 2100 is 210 mm.
 */
#include "platform/PaperCodes.h"
#include <QSizeF>

QPageSize PageSizeOf(const PrinterSettings& settings)
{
    for (const auto& entry : kPaperCodes) {
        if (entry.code == settings.dmPaperSize)
            return QPageSize(entry.id);
    }
    if (settings.dmPaperWidth <= 0 || settings.dmPaperLength <= 0)
        return QPageSize();
    return QPageSize(QSizeF(settings.dmPaperWidth / 10.0, settings.dmPaperLength / 10.0), QPageSize::Millimeter,
                     QString(), QPageSize::ExactMatch);
}
