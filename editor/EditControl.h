#pragma once
#include <QString>
#include <cstdint>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// What the window asks of a pane's text field, whether it is a one-line box (QLineEdit), the
// edit field of an editable combo box, or a box of several lines (QPlainTextEdit). Text goes
// in and comes out with CR LF line breaks, the form the objects keep; selection positions
// count the field's own characters, in which a line break is one.
class EditControl {
public:
    // Any other widget, or none, makes a control that does nothing.
    explicit EditControl(QWidget* field);

    // The most characters (a line break counting two) the user may type or paste into the
    // field; text set by the program may be longer.
    static void SetMaxLength(QWidget* field, std::int32_t lMaxLength);
    // How many characters the user may still add in place of the selection.
    std::int32_t Room() const;
    // As much of strText as there is room for, without splitting a line break or a character.
    QString Fitting(const QString& strText) const;
    QString Text() const;
    QString SelText() const;
    void SetText(const QString& strText);
    std::int32_t SelStart() const;
    std::int32_t SelLength() const;
    std::int32_t TextLength() const;

    void Copy() const;
    // Pastes the clipboard's text, as much of it as there is room for; a one-line field takes
    // its first line.
    void Paste();
    // Removes the selected text; with nothing selected, the character after the caret (a line
    // break goes whole).
    void Delete();
    void Undo();
    bool CanUndo() const;
    // Forgets the field's own undo without touching its text or its selection.
    void EmptyUndoBuffer();

private:
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_plain = nullptr;
};
