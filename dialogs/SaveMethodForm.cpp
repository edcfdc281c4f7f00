/*
 * Builds a question with one radio button per caption and turns the checked one into a number. The
 * constructor lays out the controls, SelectDefaultMethod then checks the starting option, and Run
 * shows the form and hands back m_lResult. The button handlers and the double-click filter end in
 * accept or reject, which closes the form and lets Run return.
 */
#include "dialogs/SaveMethodForm.h"
#include "dialogs/UiFont.h"
#include "docmodel/CPlaxDocument.h"
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

SaveMethodForm::SaveMethodForm(const QString& strTitle, const QString& strPrompt, const QStringList& captions,
                               QWidget* owner)
    : QDialog(owner ? owner : QApplication::activeWindow())
{
    setWindowTitle(strTitle);
    setFont(UiFont());

    picIcon = new QLabel(this);
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPrompt = new QLabel(strPrompt, this);
    // Keeps Qt from reading a prompt that contains tags as rich text.
    lblPrompt->setTextFormat(Qt::PlainText);

    auto* choices = new QVBoxLayout;
    choices->addWidget(lblPrompt);
    choices->addSpacing(6);
    // An option's index is the answer it gives, so the captions must come in the order of the
    // SaveMethod values.
    for (const QString& caption : captions) {
        auto* option = new QRadioButton(caption, this);
        option->installEventFilter(this);
        choices->addWidget(option);
        optMethod.push_back(option);
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(cmdOK, &QPushButton::clicked, this, &SaveMethodForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SaveMethodForm::cmdCancel_Click);

    auto* body = new QHBoxLayout;
    body->addWidget(picIcon, 0, Qt::AlignTop);
    body->addSpacing(8);
    body->addLayout(choices, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* form = new QVBoxLayout(this);
    form->addLayout(body);
    form->addSpacing(8);
    form->addLayout(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
}

// Expects at least two options, because a new document checks index 1 (smSaveAs) while index 0 is
// disabled.
void SaveMethodForm::SelectDefaultMethod(const CPlaxDocument& doc)
{
    const bool bNew = doc.IsNewFile();
    optMethod[smOverwrite]->setEnabled(!bNew);
    optMethod[bNew ? smSaveAs : smOverwrite]->setChecked(true);
}

std::int32_t SaveMethodForm::Run()
{
    // Closing the window or pressing Esc stores no answer, so smCancel must be in place
    // beforehand, also when the form is run a second time.
    m_lResult = smCancel;
    exec();
    return m_lResult;
}

void SaveMethodForm::cmdOK_Click()
{
    // If no option is checked, m_lResult keeps the smCancel that Run put there.
    for (std::size_t i = 0; i < optMethod.size(); ++i) {
        if (optMethod[i]->isChecked()) {
            m_lResult = static_cast<std::int32_t>(i);
            break;
        }
    }
    accept();
}

void SaveMethodForm::cmdCancel_Click()
{
    m_lResult = smCancel;
    reject();
}

// A double click on an option is the quick way to choose it and confirm at once.
bool SaveMethodForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QRadioButton* option : optMethod) {
            if (option == watched && option->isEnabled()) {
                option->setChecked(true);
                cmdOK_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
