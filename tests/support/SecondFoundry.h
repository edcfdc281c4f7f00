#pragma once
#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QtEndian>
#include <gtest/gtest.h>

// While it lives, the installed "DejaVu Sans" is offered by a second foundry as well: a copy
// of the face whose vendor is "Tst2" is added to the application's fonts, so the system lists
// the family once per foundry.
class SecondFoundry {
public:
    SecondFoundry()
    {
        QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "DejaVuSans.ttf is not installed";
            return;
        }
        QByteArray bytes = file.readAll();
        // The vendor is the four bytes at offset 58 of the "OS/2" table.
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
        const int nTables = qFromBigEndian<quint16>(p + 4);
        for (int i = 0; i < nTables; ++i) {
            const qsizetype entry = 12 + 16 * i;
            if (bytes.mid(entry, 4) == "OS/2")
                bytes.replace(qFromBigEndian<quint32>(p + entry + 8) + 58, 4, "Tst2");
        }
        m_id = QFontDatabase::addApplicationFontFromData(bytes);
        EXPECT_GE(m_id, 0);
    }
    ~SecondFoundry()
    {
        if (m_id >= 0)
            QFontDatabase::removeApplicationFont(m_id);
    }
    SecondFoundry(const SecondFoundry&) = delete;
    SecondFoundry& operator=(const SecondFoundry&) = delete;

private:
    int m_id = -1;
};
