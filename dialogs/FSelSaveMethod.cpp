#include "dialogs/FSelSaveMethod.h"

std::int32_t FSelSaveMethod::Disp(const CPlaxDocument& doc, QWidget* owner)
{
    FSelSaveMethod dlg(owner);
    return dlg.Ask(doc);
}

FSelSaveMethod::FSelSaveMethod(QWidget* owner)
    : SaveMethodForm(QStringLiteral("保存"), QStringLiteral("保存方法を選択してください。"),
                     {QStringLiteral("上書き保存する"), QStringLiteral("名前を付けて保存する")}, owner)
{
    // Offset from the main window rather than centred on it, so the toolbar button that
    // asked stays in sight.
    if (QWidget* main = parentWidget())
        move(main->frameGeometry().topLeft() + QPoint(64, 72));
}

std::int32_t FSelSaveMethod::Ask(const CPlaxDocument& doc)
{
    SelectDefaultMethod(doc);
    return Run();
}
