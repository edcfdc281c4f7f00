#pragma once
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// Answers the next file dialog the way a user does: picks the file type nTypeRow rows down the
// list with the arrow key, types strName over the suggested name and presses Enter. A dialog
// that is not the expected one is cancelled, so the test fails instead of hanging.
inline void TypeInFileDialog(int nTypeRow, const QString& strName)
{
    QTimer::singleShot(0, [nTypeRow, strName] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* types = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!types || !name) {
            ADD_FAILURE() << "no file dialog of our own is shown";
            if (QWidget* shown = QApplication::activeModalWidget())
                shown->close();
            return;
        }
        for (int i = 0; i < nTypeRow; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, strName);
        // Names in the folder that begin with what was typed pop up a list; the user sends it away.
        if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible())
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
        // A question the dialog asks (a file of that name exists) is not expected: turn it down.
        QTimer::singleShot(0, dialog, [dialog] {
            if (auto* asked = qobject_cast<QDialog*>(QApplication::activeModalWidget()); asked && asked != dialog) {
                ADD_FAILURE() << "the dialog asked: " << asked->windowTitle().toStdString();
                asked->reject();
            }
        });
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog did not take " << strName.toStdString();
            dialog->reject();
        }
    });
}
