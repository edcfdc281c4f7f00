#pragma once
#include "platform/MessageBox.h"
#include <QList>
#include <QString>

// Stands in for the message box while it lives: records every box shown and answers with the
// codes queued in Answers, or with the box's default button when none is left.
class MessageBoxRecorder : public MessageBoxSink {
public:
    struct Shown {
        QString strText;
        QString strTitle;
        int lStyle;
    };

    MessageBoxRecorder() : m_previous(SetMessageBoxSink(this)) {}
    ~MessageBoxRecorder() override { SetMessageBoxSink(m_previous); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    int Show(const QString& strText, const QString& strTitle, int lStyle) override
    {
        Boxes.append({strText, strTitle, lStyle});
        return Answers.isEmpty() ? MessageBoxDefaultButton(lStyle) : Answers.takeFirst();
    }

    QList<Shown> Boxes;
    QList<int> Answers;

private:
    MessageBoxSink* m_previous;
};
