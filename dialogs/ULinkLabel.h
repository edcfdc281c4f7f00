#pragma once
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

class QLabel;

// A label that opens its link (a web address or a file) when clicked, showing the hand
// pointer while it has one.
class ULinkLabel : public QWidget {
public:
    explicit ULinkLabel(QWidget* parent = nullptr);

    // Window colours (SysColor.h) of the label's background and text.
    std::uint32_t BackColor() const { return m_lBackColor; }
    void SetBackColor(std::uint32_t lColor);
    std::uint32_t ForeColor() const { return m_lForeColor; }
    void SetForeColor(std::uint32_t lColor);
    QString Caption() const;
    void SetCaption(const QString& strCaption);
    QString LinkURL() const { return m_strLinkURL; }
    // Stored without surrounding blanks; a link of blanks only is no link.
    void SetLinkURL(const QString& strLinkURL);

    // The properties a form keeps of the label, by name: "Caption", "LinkURL", "BackColor",
    // "ForeColor". Reading sets all four through their setters, one that is missing to its
    // default (no caption, no link, the button face and the window text colours); writing
    // stores all four.
    void ReadProperties(const QVariantMap& propBag);
    void WriteProperties(QVariantMap& propBag) const;

    QLabel* lblCaption;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lblCaption_Click();

    QString m_strLinkURL;
    std::uint32_t m_lBackColor;
    std::uint32_t m_lForeColor;
};
