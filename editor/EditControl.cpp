/*
 * Gives the window one interface over a single-line or multi-line Qt field; the constructor sets
 * at most one of two pointers, and the methods branch on them. Text from the multi-line box is
 * rebuilt with CR LF breaks, so Text().size() can exceed TextLength(), where a break counts one. A
 * paste is cut by Fitting to what Room finds left under the limit. The field is not owned and must
 * outlive the control.
 */
#include "editor/EditControl.h"
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const char* const kMaxLengthProperty = "MaxLength";

// Every kind of line break as CR LF.
QString WithCRLF(QString strText)
{
    // Pairs are reduced to LF first; otherwise the CR and the LF of one pair would become two
    // breaks.
    strText.replace(kCRLF, QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    return strText.replace(QLatin1Char('\n'), kCRLF);
}

// The first lLength characters of strText, without splitting a CR LF or a surrogate pair.
QString LeftWhole(const QString& strText, std::int32_t lLength)
{
    if (strText.size() <= lLength)
        return strText;
    qsizetype n = std::max(lLength, 0);
    // With "ab", CR LF, "cd" and a length of 3, the cut would fall after the CR, so n drops to 2
    // and "ab" is left.
    if (n > 0 && (strText.at(n - 1) == QLatin1Char('\r') || strText.at(n - 1).isHighSurrogate()))
        --n;
    return strText.left(n);
}

} // namespace

EditControl::EditControl(QWidget* field)
{
    // lineEdit() is null for a combo box that is not editable, which leaves both pointers null and
    // the control inert.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        m_line = combo->lineEdit();
    else if (auto* line = qobject_cast<QLineEdit*>(field))
        m_line = line;
    else
        m_plain = qobject_cast<QPlainTextEdit*>(field);
}

void EditControl::SetMaxLength(QWidget* field, std::int32_t lMaxLength)
{
    // A line edit enforces its limit itself; the plain text box has none, so the number is kept as
    // a dynamic property for Room to read.
    const EditControl edit(field);
    if (edit.m_line)
        edit.m_line->setMaxLength(lMaxLength);
    else if (edit.m_plain)
        edit.m_plain->setProperty(kMaxLengthProperty, lMaxLength);
}

std::int32_t EditControl::Room() const
{
    std::int64_t lMax = std::numeric_limits<std::int32_t>::max();
    if (m_line) {
        lMax = m_line->maxLength();
    } else if (m_plain) {
        bool ok = false;
        // Without a limit set on the box the property is missing, ok is false and the room counts
        // as unlimited.
        const int l = m_plain->property(kMaxLengthProperty).toInt(&ok);
        if (!ok)
            return std::numeric_limits<std::int32_t>::max();
        lMax = l;
    }
    // New text replaces the selection, so only the rest counts: a limit of 10 and 8 characters
    // with 3 selected leave 10 - 5 = 5. Text already over the limit gives a negative number, which
    // the clamp turns into 0.
    const std::int64_t lKept = std::int64_t{Text().size()} - SelText().size();
    return std::int32_t(std::clamp<std::int64_t>(lMax - lKept, 0, std::numeric_limits<std::int32_t>::max()));
}

QString EditControl::SelText() const
{
    if (m_line)
        return m_line->selectedText();
    // selectedText() separates blocks with U+2029, which WithCRLF turns into CR LF.
    return m_plain ? WithCRLF(m_plain->textCursor().selectedText()) : QString();
}

QString EditControl::Text() const
{
    if (m_line)
        return m_line->text();
    if (!m_plain)
        return {};
    // Block by block, so that a no-break space stays what it is and every kind of break the
    // box keeps becomes CR LF.
    QString strText;
    for (QTextBlock block = m_plain->document()->begin(); block.isValid(); block = block.next()) {
        if (block != m_plain->document()->begin())
            strText += kCRLF;
        strText += block.text().replace(QChar::LineSeparator, kCRLF);
    }
    return strText;
}

void EditControl::SetText(const QString& strText)
{
    if (m_line)
        m_line->setText(strText);
    else if (m_plain)
        m_plain->setPlainText(strText);
}

std::int32_t EditControl::SelStart() const
{
    // selectionStart() is -1 without a selection, so the caret position stands in.
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return m_plain ? m_plain->textCursor().selectionStart() : 0;
}

std::int32_t EditControl::SelLength() const
{
    if (m_line)
        return std::int32_t(m_line->selectedText().size());
    if (!m_plain)
        return 0;
    // Counted in document positions: "a", a break and "b" give 3, though SelText() has 4
    // characters.
    const QTextCursor cursor = m_plain->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

std::int32_t EditControl::TextLength() const
{
    if (m_line)
        return std::int32_t(m_line->text().size());
    // The document counts one more character than the text: the end of its last block.
    return m_plain ? m_plain->document()->characterCount() - 1 : 0;
}

void EditControl::Copy() const
{
    if (m_line)
        m_line->copy();
    else if (m_plain)
        m_plain->copy();
}

QString EditControl::Fitting(const QString& strText) const
{
    return LeftWhole(strText, Room());
}

void EditControl::Paste()
{
    QString strText = WithCRLF(QGuiApplication::clipboard()->text());
    // Inserting an empty string would still delete the selection, so an empty clipboard stops
    // here.
    if (strText.isEmpty())
        return;
    if (m_line) {
        const qsizetype lBreak = strText.indexOf(kCRLF);
        if (lBreak >= 0)
            strText.truncate(lBreak);
        m_line->insert(Fitting(strText));
    } else if (m_plain) {
        m_plain->insertPlainText(Fitting(strText));
    }
}

void EditControl::Delete()
{
    if (m_line) {
        m_line->del();
    } else if (m_plain) {
        // textCursor() returns a copy, which edits the shared document; setTextCursor then makes
        // it the box's caret.
        QTextCursor cursor = m_plain->textCursor();
        cursor.deleteChar();
        m_plain->setTextCursor(cursor);
    }
}

void EditControl::Undo()
{
    if (m_line)
        m_line->undo();
    else if (m_plain)
        m_plain->undo();
}

bool EditControl::CanUndo() const
{
    if (m_line)
        return m_line->isUndoAvailable();
    return m_plain && m_plain->document()->isUndoAvailable();
}

void EditControl::EmptyUndoBuffer()
{
    if (m_plain) {
        m_plain->document()->clearUndoRedoStacks();
        return;
    }
    if (!m_line)
        return;
    // Setting the text is the one way a line edit forgets its undo; the text stays the same,
    // so nobody needs to hear of it, and the caret and selection are put back.
    const int lCursor = m_line->cursorPosition();
    const int lSelStart = m_line->selectionStart();
    const int lSelLength = int(m_line->selectedText().size());
    const QSignalBlocker block(m_line);
    m_line->setText(m_line->text());
    // A negative length puts the caret at the start: a selection from 2 to 5 made backwards has
    // its caret at 2 and comes back as setSelection(5, -3).
    if (lSelStart < 0)
        m_line->setCursorPosition(lCursor);
    else if (lCursor == lSelStart)
        m_line->setSelection(lSelStart + lSelLength, -lSelLength);
    else
        m_line->setSelection(lSelStart, lSelLength);
}
