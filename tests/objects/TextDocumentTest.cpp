#include "docmodel/CPlaxDocument.h"
#include "docmodel/FontTable.h"
#include "objects/CPlaxTextObject.h"
#include "platform/Dc.h"
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Record(CPlaxObject& obj)
{
    QByteArray rec;
    EXPECT_TRUE(obj.WriteToByteStream(rec, false));
    return rec;
}

} // namespace

// A text box goes to the text layer, is written with the document and comes back from it.
TEST(TextDocumentTest, TextBoxesSurviveSavingAndOpening)
{
    FillFontTable();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ラベル.kvd"));

    CPlaxDocument doc;
    doc.ResetContent();
    auto text = std::make_shared<CPlaxTextObject>();
    text->SetVisible(true);
    text->SetLeft(-2000);
    text->SetTop(600);
    text->SetWidth(4000);
    text->SetHeight(1200);
    text->SetText(QStringLiteral("縦書きの\r\n見出し"));
    text->SetVertical(true);
    text->SetFontName(QStringLiteral("ＭＳ Ｐ明朝"));
    ASSERT_TRUE(doc.AddObject(text));
    ASSERT_TRUE(doc.SaveDocument(path)) << doc.ErrMsg().toStdString();

    CPlaxDocument opened;
    ASSERT_TRUE(opened.OpenDocument(path)) << opened.ErrMsg().toStdString();
    const auto back = std::dynamic_pointer_cast<CPlaxTextObject>(opened.PlaxGetFirstObjectOfLayer(2, potText));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Text(), text->Text());
    EXPECT_TRUE(back->Vertical());
    EXPECT_EQ(Record(*back), Record(*text));
    // A face the documents of the other system carry is one the font table has.
    EXPECT_NE(FindFontEntry(back->FontName()), nullptr);
}

// A face the system lacks is kept as the record names it, for the editor to replace with a
// warning, and meanwhile draws in a face the system substitutes.
TEST(TextDocumentTest, AFaceTheSystemLacksOpensAsStored)
{
    FillFontTable();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.kvd"));
    CPlaxDocument doc;
    doc.ResetContent();
    auto text = std::make_shared<CPlaxTextObject>();
    text->SetWidth(3000);
    text->SetHeight(1000);
    text->SetText(QStringLiteral("字"));
    text->SetFontName(QStringLiteral("HG創英角ﾎﾟｯﾌﾟ体"));
    ASSERT_TRUE(doc.AddObject(text));
    ASSERT_TRUE(doc.SaveDocument(path));

    CPlaxDocument opened;
    ASSERT_TRUE(opened.OpenDocument(path));
    const auto back = std::dynamic_pointer_cast<CPlaxTextObject>(opened.PlaxGetFirstObjectOfLayer(2, potText));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FontName(), QStringLiteral("HG創英角ﾎﾟｯﾌﾟ体"));
    EXPECT_EQ(FindFontEntry(back->FontName()), nullptr);
    QImage img(10, 10, QImage::Format_RGB32);
    Dc dc(img);
    EXPECT_EQ(back->CalcSize(dc).CY, 282);
}
