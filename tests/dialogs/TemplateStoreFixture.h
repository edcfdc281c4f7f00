/*
 * Gives each test a temporary program folder of its own with an empty Templates folder, and names
 * it through SetProgramFolder so that code looking for templates finds only what the test wrote.
 * The helpers take paths relative to Templates. Folder has to make a directory before Bytes can
 * write a file into it.
 */
#pragma once
#include "docmodel/CPlaxDocument.h"
#include "platform/ProgramFolder.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program folder of its own whose "Templates" folder the test fills.
class TemplateStoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid());
        SetProgramFolder(m_program.path());
        ASSERT_TRUE(QDir(m_program.path()).mkdir(QStringLiteral("Templates")));
    }
    // Runs before m_program is destroyed and deletes its directory, so the setting does not
    // outlive the folder it names.
    void TearDown() override { SetProgramFolder(QString()); }

    QString Store(const QString& strRelative) const
    {
        return m_program.path() + QStringLiteral("/Templates/") + strRelative;
    }

    // A folder of the store; with strIcon ("CatIcon.ico", "TypeIcon.ico") it holds that icon.
    void Folder(const QString& strRelative, const QString& strIcon = QString()) const
    {
        ASSERT_TRUE(QDir().mkpath(Store(strRelative)));
        if (strIcon.isEmpty())
            return;
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        ASSERT_TRUE(icon.save(Store(strRelative) + QLatin1Char('/') + strIcon, "ICO"));
    }

    // A template of one cell of the given size on an A4 sheet.
    QString Template(const QString& strRelative, const QString& strSheetNo, const QString& strName,
                     std::int32_t lCellWidth = 6000, std::int32_t lCellHeight = 3000) const
    {
        CPlaxDocument doc;
        doc.ResetContent();
        doc.SetSheetAvail(strSheetNo);
        doc.SetSheetname(strName);
        // Sizes are in hundredths of a millimetre: 21000 by 29700 is 210 by 297 mm, and the
        // default cell is 60 by 30 mm.
        doc.SetPaperWidth(21000);
        doc.SetPaperHeight(29700);
        doc.SetCellWidth(lCellWidth);
        doc.SetCellHeight(lCellHeight);
        doc.SetCellCountH(1);
        doc.SetCellCountV(1);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // method has to return the path.
        EXPECT_TRUE(doc.SaveAsTemplate(Store(strRelative))) << doc.ErrMsg().toStdString();
        return Store(strRelative);
    }

    void Bytes(const QString& strRelative, const QByteArray& bytes) const
    {
        QFile file(Store(strRelative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_program;
};
