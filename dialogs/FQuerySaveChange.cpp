/*
 * Asks what to do with unsaved changes: the constructor hands the title and the three choices to
 * SaveMethodForm, and Ask preselects one for the document and runs the form.
 */
#include "dialogs/FQuerySaveChange.h"
#include "docmodel/CPlaxDocument.h"
#include <QLabel>

std::int32_t FQuerySaveChange::Disp(const CPlaxDocument& doc, QWidget* owner)
{
    FQuerySaveChange dlg(owner);
    return dlg.Ask(doc);
}

FQuerySaveChange::FQuerySaveChange(QWidget* owner)
    : SaveMethodForm(QStringLiteral("ペルカ２ Ver.4.1 "), QString(),
                     {QStringLiteral("上書き保存する"), QStringLiteral("名前を付けて保存する"), QStringLiteral("保存しない")},
                     owner)
{
}

std::int32_t FQuerySaveChange::Ask(const CPlaxDocument& doc)
{
    SelectDefaultMethod(doc);
    // The constructor passed an empty prompt because the document, and so its name, is first known
    // here.
    lblPrompt->setText(QLatin1Char('"') + doc.GetDispFilename() + QLatin1Char('"')
                       + QStringLiteral("は更新されています。保存しますか？"));
    return Run();
}
