/*
 * Lets the user edit three distances, stored in hundredths of a millimetre, as whole millimetres.
 * Edit fills the boxes from the settings, runs the dialog, and after OK parses the boxes again and
 * multiplies by 100. An entry is checked when the focus leaves its box, and all three are checked
 * once more on OK. The checks and the final reading share one parser and the same rules, so what
 * passed the check can be written back.
 */
#include "dialogs/FGrid.h"
#include "dialogs/UpDown.h"
#include "dialogs/UiFont.h"
#include "docmodel/CPlaxEnvStg.h"
#include "docmodel/ShowMsg.h"
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace {

struct BoxRule {
    int lMin;
    int lMax;
    const char* message;
};

const BoxRule kGridRule = {1, 100, "グリッドサイズは1～100の整数で指定してください。"};
const BoxRule kMoveRule = {1, 10, "移動量は1～10の整数で指定してください。"};

// The rule is picked by comparing pointers: the spacing box gets 1 to 100, and any other box falls
// through to 1 to 10.
const BoxRule& RuleOf(const FGrid& dlg, const QLineEdit* box)
{
    return box == dlg.txtShowDist ? kGridRule : kMoveRule;
}

// The number a box holds, when it is a whole number: blanks around it and a written-out
// fraction of zero ("5.0") are allowed, as they are for any number typed by hand.
std::optional<int> WholeNumber(const QString& strText, const BoxRule& rule)
{
    bool ok = false;
    const double d = strText.toDouble(&ok);
    // The range is tested before the cast, so a huge number never reaches int. Empty text fails
    // ok, "2.5" fails the trunc comparison, and so does "nan", which is unequal even to itself.
    if (!ok || std::trunc(d) != d || d < rule.lMin || d > rule.lMax)
        return std::nullopt;
    return static_cast<int>(d);
}

// Hundredths of a millimetre shown as whole millimetres, rounded down.
QString Millimetres(std::int32_t l)
{
    // floor also takes negatives down, where integer division would go towards zero: 1050 gives 10
    // and -150 gives -2.
    return QString::number(static_cast<std::int64_t>(std::floor(l / 100.0)));
}

QLineEdit* NumberBox(int nMaxLength)
{
    auto* box = new QLineEdit;
    box->setMaxLength(nMaxLength);
    box->setFixedWidth(40);
    box->setAlignment(Qt::AlignRight);
    return box;
}

void AddRow(QGridLayout* grid, int row, const QString& strCaption, QLineEdit* box, UpDown* spin)
{
    grid->addWidget(new QLabel(strCaption), row, 0);
    auto* field = new QHBoxLayout;
    field->setSpacing(0);
    field->addWidget(box);
    field->addWidget(spin);
    field->addSpacing(4);
    field->addWidget(new QLabel(QStringLiteral("mm")));
    field->addStretch();
    grid->addLayout(field, row, 1);
}

} // namespace

bool FGrid::Disp(CPlaxEnvStg& env, QWidget* owner)
{
    FGrid dlg(owner);
    return dlg.Edit(env);
}

FGrid::FGrid(QWidget* owner)
    : QDialog(owner ? owner : QApplication::activeWindow())
{
    setWindowTitle(QStringLiteral("グリッドの設定"));
    setFont(UiFont());

    // Edit replaces these starting texts. The spin ranges repeat the bounds of kGridRule and
    // kMoveRule and must change along with them.
    txtShowDist = NumberBox(3);
    txtShowDist->setText(QStringLiteral("10"));
    spinShowDist = new UpDown(txtShowDist, 1, 100, 1);
    txtKeyAmount = NumberBox(2);
    txtKeyAmount->setText(QStringLiteral("1"));
    spinKeyAmount = new UpDown(txtKeyAmount, 1, 10, 1);
    txtMouseAmount = NumberBox(2);
    txtMouseAmount->setText(QStringLiteral("2"));
    spinMouseAmount = new UpDown(txtMouseAmount, 1, 10, 1);
    for (QLineEdit* box : {txtShowDist, txtKeyAmount, txtMouseAmount})
        box->installEventFilter(this);

    auto* show = new QGroupBox(QStringLiteral("表示"));
    auto* showGrid = new QGridLayout(show);
    AddRow(showGrid, 0, QStringLiteral("グリッド線の表示間隔"), txtShowDist, spinShowDist);
    auto* move = new QGroupBox(QStringLiteral("グリッドに合わせる時の移動量"));
    auto* moveGrid = new QGridLayout(move);
    AddRow(moveGrid, 0, QStringLiteral("矢印キーによる移動"), txtKeyAmount, spinKeyAmount);
    AddRow(moveGrid, 1, QStringLiteral("マウスによる移動"), txtMouseAmount, spinMouseAmount);

    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"));
    connect(cmdOK, &QPushButton::clicked, this, &FGrid::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FGrid::cmdCancel_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* form = new QVBoxLayout(this);
    form->addWidget(show);
    form->addWidget(move);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
}

bool FGrid::Edit(CPlaxEnvStg& env)
{
    txtShowDist->setText(Millimetres(env.GridSize));
    txtKeyAmount->setText(Millimetres(env.KeyMoveAmount));
    txtMouseAmount->setText(Millimetres(env.MouseMoveAmount));
    // Cleared for each run, since Esc and the close box do not pass through cmdCancel_Click.
    m_bResult = false;
    exec();
    if (m_bResult) {
        // Dereferencing without a test relies on cmdOK_Click, which sets m_bResult only after all
        // three boxes have passed. An entry of 10 is stored as 1000.
        env.GridSize = *WholeNumber(txtShowDist->text(), kGridRule) * 100;
        env.KeyMoveAmount = *WholeNumber(txtKeyAmount->text(), kMoveRule) * 100;
        env.MouseMoveAmount = *WholeNumber(txtMouseAmount->text(), kMoveRule) * 100;
    }
    return m_bResult;
}

bool FGrid::CheckBox(QLineEdit* box)
{
    const BoxRule& rule = RuleOf(*this, box);
    if (WholeNumber(box->text(), rule))
        return true;
    ShowMsg(QString::fromUtf8(rule.message), 48);
    box->setFocus();
    return false;
}

void FGrid::cmdOK_Click()
{
    // The chain stops at the first failing box, so one message appears and the focus ends in that
    // box.
    if (!CheckBox(txtShowDist) || !CheckBox(txtKeyAmount) || !CheckBox(txtMouseAmount))
        return;
    m_bResult = true;
    accept();
}

void FGrid::cmdCancel_Click()
{
    m_bResult = false;
    reject();
}

// A box is examined when the focus leaves it for another control of the dialog; Cancel is
// exempt, so a wrong entry never keeps the user from giving up.
bool FGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The cast holds because the constructor installs this filter on line edits alone.
        auto* box = static_cast<QLineEdit*>(watched);
        // Another window taking the focus (a message box among them) is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Examined once the focus has settled, where OK has already examined it.
            QTimer::singleShot(0, this, [this, box] {
                // By the time the timer fires the dialog may have closed or the box regained the
                // focus; nothing is checked then. Passing this as context drops the call if the
                // dialog is destroyed first.
                if (isVisible() && !box->hasFocus() && QApplication::focusWidget() != cmdCancel)
                    CheckBox(box);
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}
