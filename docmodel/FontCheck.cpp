#include "docmodel/FontCheck.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/FontTable.h"
#include "docmodel/ShowMsg.h"
#include "objects/CPlaxTextObject.h"
#include "platform/FontFaces.h"
#include <QSet>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Each replaced face is named once. Whole names are compared, so a face whose name is part of
// a longer listed name ("Face" after "Face Bold") is still named.
void AppendOnce(QString& strList, QSet<QString>& listed, const QString& strName)
{
    if (listed.contains(strName))
        return;
    listed.insert(strName);
    strList += strName + kCrLf;
}

// Every face the system has for the screen, bitmap faces included.
QSet<QString> InstalledFaces()
{
    QSet<QString> faces;
    EnumFonts([&faces](const LOGFONTA& lf) {
        faces.insert(FaceNameOf(lf));
        return 1;
    });
    return faces;
}

// The name the font list knows a face by: the table's name for the face when the document
// names it by another of its family's names, else its own.
QString ListedName(const QString& strFace)
{
    const FontEntry* entry = FindFontEntry(strFace);
    return entry ? entry->FontName : strFace;
}

} // namespace

QStringList ReplaceUnknownFaces(CPlaxDocument& doc, const std::function<bool(const QString&)>& bKnown)
{
    QStringList replaced;
    const auto layer = doc.GetLayer(2);
    if (!layer)
        return replaced;
    for (auto obj = layer->PlaxGetFirstObject(potText); obj; obj = layer->PlaxGetNextObject(obj.get(), potText)) {
        auto* text = dynamic_cast<CPlaxTextObject*>(obj.get());
        if (!text || bKnown(text->FontName()))
            continue;
        replaced.append(text->FontName());
        text->SetFontName(kDefaultFontName);
    }
    return replaced;
}

void CheckDocumentFonts(CPlaxDocument& doc, const QStringList& fontList)
{
    const QSet<QString> listed(fontList.begin(), fontList.end());
    const QStringList replaced =
        ReplaceUnknownFaces(doc, [&listed](const QString& strFace) { return listed.contains(ListedName(strFace)); });
    if (replaced.isEmpty())
        return;

    const QSet<QString> installed = InstalledFaces();
    QString strMissing;
    QString strUnsupported;
    QSet<QString> named;
    for (const QString& strFace : replaced)
        AppendOnce(installed.contains(ListedName(strFace)) ? strUnsupported : strMissing, named, strFace);

    if (!strMissing.isEmpty()) {
        ShowMsg(QStringLiteral("このデータファイルには、システムに存在しないフォントが使用されています。") + kCrLf
                    + QStringLiteral("システムに存在しないフォントは以下のとおりです。") + kCrLf + kCrLf + strMissing + kCrLf
                    + kCrLf + QStringLiteral("上記のフォントは「") + kDefaultFontName + QStringLiteral("」に置き換えます。"),
                48);
    }
    if (!strUnsupported.isEmpty())
        ShowMsg(QStringLiteral("ペルカ２では対応していないフォントが使用されています。") + kDefaultFontName
                    + QStringLiteral("に置き換えます。"),
                48);
}
