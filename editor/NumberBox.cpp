#include "editor/NumberBox.h"
#include "editor/HandlerGuard.h"
#include "docmodel/Conversions.h"
#include <QComboBox>
#include <QLocale>
#include <cmath>

void NumberBox::Attach(QComboBox* box, std::function<void()> click, std::function<void()> change,
                       PaneBoxEvents::Handlers on)
{
    on.KeyDown = [click](std::int32_t& KeyCode) {
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            click();
            KeyCode = 0;
        }
    };
    // A typed number is taken as typed: "7" is 7 points, not the 72 of the list.
    box->setCompleter(nullptr);
    // The edit field passes its focus on to the box, so the box sees its focus and keys.
    (new PaneBoxEvents(box))->Watch(box, std::move(on));
    QObject::connect(box, &QComboBox::activated, box, [click] { RunGuarded(click); });
    QObject::connect(box, &QComboBox::editTextChanged, box, [change] { RunGuarded(change); });
}

NumberBox::Reading NumberBox::ReadWhole(const QString& strText, std::int32_t lMin, std::int32_t lMax,
                                        std::int32_t& n)
{
    const QString s = TrimBlanks(strText);
    if (s.isEmpty())
        return nbEmpty;
    bool bNumber = false;
    const double d = std::floor(QLocale::c().toDouble(s, &bNumber));
    if (!bNumber || !std::isfinite(d) || d < lMin || d > lMax)
        return nbRefused;
    n = std::int32_t(d);
    return nbValue;
}
