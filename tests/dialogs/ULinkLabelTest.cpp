/*
 * Checks that a link label trims and stores its link, shows the hand cursor only while it has one,
 * opens it on a click, and keeps its properties through a write and a read. Clicks are synthetic
 * events sent straight to the inner caption label. The addresses they open reach a recorder
 * through QDesktopServices, so no browser or mail program starts.
 */
#include "dialogs/ULinkLabel.h"
#include "platform/SysColor.h"
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's handlers while it lives, so a click opens nothing and the
// address it would have opened is kept.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        // Qt calls the slot by its name "Open", so it has to stay a slot of a Q_OBJECT class under
        // that name, and the moc include at the end of the file is needed.
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // The handlers are registered for the whole process, so they are removed before the object
    // they point to is gone.
    ~UrlRecorder() override
    {
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

void Click(QWidget* w)
{
    const QPointF at(2, 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event: the left button is down after the
        // press and no button is down after the release.
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

} // namespace

// The link is kept without blanks around it; with one, the label shows the hand and a click
// opens it; without one, neither.
TEST(ULinkLabel, AClickOpensTheLinkThatIsSet)
{
    // The third row has no scheme: a plain path is stored as typed but opened as a file URL.
    const struct {
        const char* link;
        const char* stored;
        QList<QUrl> opened;
    } rows[] = {
        {"  https://www.example.com/a  ", "https://www.example.com/a", {QUrl("https://www.example.com/a")}},
        {"mailto:info@example.com", "mailto:info@example.com", {QUrl("mailto:info@example.com")}},
        {"/opt/manual.pdf", "/opt/manual.pdf", {QUrl::fromLocalFile("/opt/manual.pdf")}},
        {"   ", "", {}},
        {"", "", {}},
    };
    for (const auto& r : rows) {
        UrlRecorder urls;
        ULinkLabel link;
        // An earlier link is set first, so the blank rows show that it is cleared, along with its
        // cursor, and not merely that none was ever set.
        link.SetLinkURL(QStringLiteral("https://before.example.com/"));
        link.SetLinkURL(QString::fromLatin1(r.link));
        EXPECT_EQ(link.LinkURL(), QString::fromLatin1(r.stored)) << r.link;
        const bool bLinked = !r.opened.isEmpty();
        // Qt sets this attribute while a widget has a cursor of its own, so it tells an unset
        // cursor from an inherited one.
        EXPECT_EQ(link.lblCaption->testAttribute(Qt::WA_SetCursor), bLinked) << r.link;
        if (bLinked) {
            EXPECT_EQ(link.lblCaption->cursor().shape(), Qt::PointingHandCursor);
        }
        Click(link.lblCaption);
        EXPECT_EQ(urls.Opened, r.opened) << r.link;
    }
}

// Properties missing from what a form keeps come back at their defaults, and a stored link
// is trimmed like a typed one.
TEST(ULinkLabel, PropertiesReadBackWithDefaultsForMissingOnes)
{
    ULinkLabel link;
    link.ReadProperties({{"Caption", "サポート"}, {"LinkURL", " https://www.example.com/ "}, {"ForeColor", 0x0000FFu}});
    EXPECT_EQ(link.Caption(), QStringLiteral("サポート"));
    EXPECT_EQ(link.lblCaption->text(), QStringLiteral("サポート"));
    EXPECT_EQ(link.LinkURL(), QStringLiteral("https://www.example.com/"));
    EXPECT_EQ(link.BackColor(), 0x8000000Fu);
    EXPECT_EQ(link.ForeColor(), 0x0000FFu);
    // The colour value holds red in its lowest byte, so 0x0000FF is pure red, not blue.
    EXPECT_EQ(link.lblCaption->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(link.lblCaption->cursor().shape() == Qt::PointingHandCursor);

    QVariantMap written;
    link.WriteProperties(written);
    EXPECT_EQ(written.size(), 4);
    ULinkLabel copy;
    copy.ReadProperties(written);
    EXPECT_EQ(copy.Caption(), link.Caption());
    EXPECT_EQ(copy.LinkURL(), link.LinkURL());
    EXPECT_EQ(copy.ForeColor(), link.ForeColor());

    // The copy holds values from the read before, so this shows that missing properties are reset
    // to their defaults and not left as they were.
    copy.ReadProperties({});
    EXPECT_EQ(copy.Caption(), QString());
    EXPECT_EQ(copy.LinkURL(), QString());
    EXPECT_EQ(copy.BackColor(), 0x8000000Fu);
    EXPECT_EQ(copy.ForeColor(), 0x80000008u);
    EXPECT_EQ(copy.lblCaption->palette().color(QPalette::Window), WindowColor(vbButtonFace));
    EXPECT_FALSE(copy.lblCaption->testAttribute(Qt::WA_SetCursor));
}

TEST(ULinkLabel, TheCaptionFillsTheControl)
{
    ULinkLabel link;
    link.SetCaption(QStringLiteral("ペルカ"));
    link.show();
    link.resize(240, 36);
    // Lets pending show, resize and layout events take effect before the caption's geometry is
    // measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(link.lblCaption->geometry(), QRect(0, 0, 240, 36));
    EXPECT_TRUE(link.lblCaption->font().underline());
}

#include "ULinkLabelTest.moc"
