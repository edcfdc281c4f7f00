/*
 * Drives the template chooser against real folders and files: categories first, then the paper
 * types of one category, its templates, the number filter and the preview. Each test fills the
 * store, calls UpdateCategoryList to read it, and then moves to the template step with
 * ShowCategory and ShowTemplate or with a click on a tile. Results are read from the child widgets
 * and from CurrentTemplate. Tests of hit areas and of stale screen contents show the window and
 * use real window clicks and screen grabs, while others call handlers or send events directly.
 */
#include "InputMethodQuery.h"
#include "TemplateStoreFixture.h"
#include "dialogs/UCatIcon.h"
#include "dialogs/UCatIconList.h"
#include "dialogs/UIcon.h"
#include "dialogs/UIconList.h"
#include "dialogs/USelTmpl.h"
#include "platform/SysColor.h"
#include "support/MessageBoxRecorder.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QStringList Rows(const USelTmpl& sel)
{
    QStringList rows;
    for (int i = 0; i < sel.lbxTemplates->count(); ++i)
        rows << sel.lbxTemplates->item(i)->text();
    return rows;
}

QStringList CategoryTags(const USelTmpl& sel)
{
    QStringList tags;
    for (int i = 0; i < sel.UCatList->Count(); ++i)
        tags << sel.UCatList->GetItemTag(i);
    return tags;
}

// A left click at pt of widget, delivered to its window as the window system does, so it
// reaches whatever control lies topmost there.
void ClickAt(QWidget* widget, const QPoint& pt)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(widget->window(), pt));
}

// The preview's inner area as it stands on the screen, not painted afresh.
QImage PreviewOnScreen(USelTmpl& sel)
{
    // Pending paint events have to be carried out first, or the grab would show the contents from
    // before the last change.
    QApplication::processEvents();
    const QRect inner(sel.pctPreview->mapTo(&sel, sel.pctPreview->contentsRect().topLeft()),
                      sel.pctPreview->contentsRect().size());
    return sel.screen()->grabWindow(sel.winId()).toImage().copy(inner);
}

// The colour at the centre of the preview's inner area.
QColor PreviewCentre(USelTmpl& sel)
{
    // grab() renders the widget anew, so this also works for a window that is not shown, but it
    // cannot reveal stale pixels on the screen as PreviewOnScreen can. A previewed cell is white
    // at its centre; an empty preview has the button face colour there.
    const QImage image = sel.pctPreview->grab().toImage();
    return image.pixelColor(sel.pctPreview->contentsRect().center());
}

class USelTmplTest : public TemplateStoreFixture {
protected:
    // Category "01_Labels" with the paper type "01_A4" holding three templates and files that
    // are no usable templates; a second category "02_Cards" with one type and one template.
    void MakeStore()
    {
        Folder(QStringLiteral("01_Labels"), QStringLiteral("CatIcon.ico"));
        Folder(QStringLiteral("01_Labels/01_A4"), QStringLiteral("TypeIcon.ico"));
        // Has no TypeIcon.ico and so is no paper type: tests expect 01_A4 alone in this category.
        Folder(QStringLiteral("01_Labels/02_NoIcon"));
        m_t12 = Template(QStringLiteral("01_Labels/01_A4/b.kvt"), QStringLiteral("12"), QStringLiteral("twelve"));
        Template(QStringLiteral("01_Labels/01_A4/a.kvt"), QStringLiteral("45"), QStringLiteral("forty-five"));
        // The upper-case ending shows that the file ending is matched without regard to case.
        Template(QStringLiteral("01_Labels/01_A4/c.KVT"), QStringLiteral("123"), QStringLiteral("one-two-three"));
        // Only four bytes long, too short to hold the header that a template starts with.
        Bytes(QStringLiteral("01_Labels/01_A4/short.kvt"), QByteArray("KVPT", 4));
        CPlaxDocument doc;
        doc.ResetContent();
        // Saved as an ordinary document, so its ending is right but its content is not that of a
        // template.
        ASSERT_TRUE(doc.SaveDocument(Store(QStringLiteral("01_Labels/01_A4/document.kvt"))));
        // A sound template whose ending is wrong, which keeps it out of the list.
        Template(QStringLiteral("01_Labels/01_A4/other.txt"), QStringLiteral("99"), QStringLiteral("not listed"));
        Folder(QStringLiteral("02_Cards"), QStringLiteral("CatIcon.ico"));
        Folder(QStringLiteral("02_Cards/01_Card"), QStringLiteral("TypeIcon.ico"));
        m_card = Template(QStringLiteral("02_Cards/01_Card/card.kvt"), QStringLiteral("700"), QStringLiteral("card"));
    }

    // Goes through both steps in the order the control needs: ShowCategory makes the category
    // current, then ShowTemplate fills and shows the template step for it.
    void Open(const QString& strCategory)
    {
        sel.ShowCategory(strCategory);
        sel.ShowTemplate();
    }

    // Calls the timer's handler directly, so a test applies the text at once instead of waiting
    // out the 750 ms delay.
    void Filter(const QString& strText)
    {
        sel.txtFilter->setText(strText);
        sel.tmrFilter_Timer();
    }

    // Constructed with the fixture, before SetUp names the program folder and before the store is
    // filled, so what it shows is settled only by a later UpdateCategoryList.
    USelTmpl sel;
    QString m_t12;
    QString m_card;
};

TEST_F(USelTmplTest, OnlyNamedFoldersWithTheirIconAreCategories)
{
    // A category needs two digits, an underscore, a caption and a CatIcon.ico. Here 0A_Letter and
    // 1_23 fail on the digits, 03_ has no caption, 01_NoIcon and 05_WrongIcon lack the right icon,
    // and 06_File is not a folder. 07_b is made before 07_A, so the expected order has to come
    // from sorting and not from creation.
    Folder(QStringLiteral("01_NoIcon"));
    Folder(QStringLiteral("02_Good"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("0A_Letter"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("03_"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("1_23"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("04_Two_Lines"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("05_WrongIcon"), QStringLiteral("TypeIcon.ico"));
    Folder(QStringLiteral("07_b"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("07_A"), QStringLiteral("CatIcon.ico"));
    Bytes(QStringLiteral("06_File"), "x");
    sel.UpdateCategoryList();
    EXPECT_EQ(CategoryTags(sel), QStringList({"02_Good", "04_Two_Lines", "07_A", "07_b"}));
    EXPECT_EQ(sel.UCatList->uiCell[0]->Caption(), "Good");
    // The number prefix is dropped and a further underscore becomes a line break: 04_Two_Lines
    // gives "Two" above "Lines".
    EXPECT_EQ(sel.UCatList->uiCell[1]->Caption(), "Two\nLines");
    // Filling the list selects nothing; the user has to choose.
    EXPECT_EQ(sel.UCatList->CurSel(), -1);
    EXPECT_EQ(sel.UCatList->CellWidth(), 130);
}

TEST_F(USelTmplTest, ChoosingACategoryListsAndPreviewsItsFirstTemplate)
{
    MakeStore();
    sel.show();
    sel.UpdateCategoryList();
    sel.ShowCategory();
    EXPECT_TRUE(sel.IsCategoryListVisible());
    // No template has been chosen yet, so the preview is still blank.
    EXPECT_EQ(PreviewCentre(sel), WindowColor(vbButtonFace));

    QString chosen;
    QObject::connect(&sel, &USelTmpl::CategorySelected, [&](const QString& s) { chosen = s; });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The release alone chooses the tile. ShowTemplate below is not told a category, so it has to
    // work from this click.
    QApplication::sendEvent(sel.UCatList->uiCell[0], &release);
    EXPECT_EQ(chosen, "01_Labels");
    sel.ShowTemplate();
    EXPECT_FALSE(sel.IsCategoryListVisible());
    EXPECT_TRUE(sel.frSelCat->isHidden());
    EXPECT_FALSE(sel.frSelTmpl->isHidden());

    ASSERT_EQ(sel.UTmplType->Count(), 1);
    EXPECT_EQ(sel.UTmplType->UIconItem[0]->Caption(), "A4");
    EXPECT_EQ(sel.UTmplType->CurSel(), 0);
    // Rows are sorted as text by model number, so 123 comes before 45, where order by value would
    // give 12, 45, 123. File names play no part: a.kvt holds number 45 and comes last.
    EXPECT_EQ(Rows(sel), QStringList({"12 twelve", "123 one-two-three", "45 forty-five"}));
    // The first row is selected without a click, and it is b.kvt, which holds number 12.
    EXPECT_EQ(sel.CurrentTemplate(), m_t12);
    EXPECT_EQ(PreviewCentre(sel), QColor(Qt::white));

    QString picked;
    QObject::connect(&sel, &USelTmpl::TemplateSelected, [&](const QString& s) { picked = s; });
    // Row 1 is number 123, stored in c.KVT; the signal has to carry that file's path and not that
    // of the selected row 0.
    emit sel.lbxTemplates->itemDoubleClicked(sel.lbxTemplates->item(1));
    EXPECT_TRUE(picked.endsWith("c.KVT"));
}

TEST_F(USelTmplTest, PreviewShowsTheCellCentredAndScaledToFit)
{
    // A cell twice as wide as high: 110 % of its width spans the box, so its left and right
    // edges lie a twenty-second of the width in from the box's sides.
    Folder(QStringLiteral("01_C"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("01_C/01_T"), QStringLiteral("TypeIcon.ico"));
    Template(QStringLiteral("01_C/01_T/wide.kvt"), QStringLiteral("1"), QStringLiteral("wide"), 8000, 4000);
    sel.show();
    sel.UpdateCategoryList();
    Open(QStringLiteral("01_C"));
    const QImage image = sel.pctPreview->grab().toImage();
    const QRect inner = sel.pctPreview->contentsRect();
    // Along the middle line the cell's left and right edges are the only dark pixels expected, so
    // the first and last dark ones mark its width.
    const int y = inner.center().y();
    int firstDark = -1, lastDark = -1;
    for (int x = inner.left(); x <= inner.right(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            lastDark = x;
            if (firstDark < 0)
                firstDark = x;
        }
    }
    // The cell takes 1/1.1 of the width and the rest is split between two sides: in a box 220
    // pixels wide the cell gets 200 and each margin 10. The tolerance of 2 pixels allows for
    // rounding and the thickness of the line.
    const double margin = inner.width() / 22.0;
    EXPECT_NEAR(firstDark - inner.left(), margin, 2.0);
    EXPECT_NEAR(inner.right() - lastDark, margin, 2.0);
    // The ground outside the cell is white as well, unlike the button face colour of a blank
    // preview.
    EXPECT_EQ(image.pixelColor(inner.left() + 1, y), QColor(Qt::white));
}

TEST_F(USelTmplTest, FilterMatchesTheStartOfTheModelNumbers)
{
    MakeStore();
    sel.UpdateCategoryList();
    Open(QStringLiteral("01_Labels"));
    struct Row {
        const char* filter;
        QStringList rows;
    };
    // "5" finds nothing although 45 contains it, since only the start counts. Blanks around the
    // number are ignored. The filters run one after another on the same control, so " 45 " finding
    // its row after the empty result of "5" shows that each filter searches all templates and not
    // just the rows left by the last one.
    const Row rows[] = {
        {"1", {"12 twelve", "123 one-two-three"}},
        {"12", {"12 twelve", "123 one-two-three"}},
        {"123", {"123 one-two-three"}},
        {"4", {"45 forty-five"}},
        {"5", {}},
        {" 45 ", {"45 forty-five"}},
        {"", {"12 twelve", "123 one-two-three", "45 forty-five"}},
    };
    for (const Row& r : rows) {
        Filter(QString::fromLatin1(r.filter));
        EXPECT_EQ(Rows(sel), r.rows) << r.filter;
        // With no rows left there must be no current template, or a hidden one could still be
        // picked.
        EXPECT_EQ(sel.CurrentTemplate().isEmpty(), r.rows.isEmpty()) << r.filter;
    }
}

TEST_F(USelTmplTest, FilterBoxTakesOnlyDigitsAndWarnsOfPastedLetters)
{
    MakeStore();
    sel.UpdateCategoryList();
    Open(QStringLiteral("01_Labels"));
    for (const QString& key : {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("１"), QStringLiteral("2")}) {
        // The key code is 0, so a key can be judged only by its text. The letter and the
        // full-width digit are dropped, which leaves "12".
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(sel.txtFilter, &press);
    }
    EXPECT_EQ(sel.txtFilter->text(), "12");
    // Typing only starts the delay; the list is filtered when the timer fires.
    EXPECT_TRUE(sel.tmrFilter->isActive());
    EXPECT_EQ(sel.tmrFilter->interval(), 750);
    // Nor does an input method compose full-width digits into it behind the key filter's back.
    EXPECT_FALSE(AcceptsInputMethod(sel.txtFilter));

    // Puts the list into a known state, one row, so that the refused text below can be seen to
    // leave it unchanged.
    Filter(QStringLiteral("4"));
    MessageBoxRecorder boxes;
    Filter(QStringLiteral("1a"));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    // The message asks for the paper's model number in half-width digits.
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("用紙型番は半角数字で入力してください"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
    // The handler stops the timer even when it refuses the text, so the warning does not come back
    // every 750 ms.
    EXPECT_FALSE(sel.tmrFilter->isActive());
    EXPECT_EQ(Rows(sel), QStringList({"45 forty-five"}));
}

TEST_F(USelTmplTest, TheFilterTimerAppliesTheTextOnItsOwn)
{
    MakeStore();
    sel.UpdateCategoryList();
    Open(QStringLiteral("01_Labels"));
    sel.txtFilter->setText(QStringLiteral("45"));
    const QDeadlineTimer deadline(5000);
    // Three rows are listed before the filter applies, so a count of one means the timer has
    // fired. The five second limit makes a timer that never fires a failure instead of a hang.
    while (sel.lbxTemplates->count() != 1 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(Rows(sel), QStringList({"45 forty-five"}));
    EXPECT_FALSE(sel.tmrFilter->isActive());
}

TEST_F(USelTmplTest, TheSameCategoryKeepsItsStepAnotherRebuildsIt)
{
    MakeStore();
    sel.UpdateCategoryList();
    Open(QStringLiteral("01_Labels"));
    Filter(QStringLiteral("12"));
    // Row 1 is number 123, not the row selected by default, so a rebuilt list would be noticed
    // below.
    sel.lbxTemplates->setCurrentRow(1);
    const QString chosen = sel.CurrentTemplate();

    Open(QStringLiteral("01_Labels"));
    EXPECT_EQ(sel.txtFilter->text(), "12");
    EXPECT_EQ(sel.CurrentTemplate(), chosen);

    Open(QStringLiteral("02_Cards"));
    // A filter of "12" carried over from the other category would hide number 700, so it has to be
    // cleared.
    EXPECT_EQ(sel.txtFilter->text(), QString());
    EXPECT_EQ(Rows(sel), QStringList({"700 card"}));
    EXPECT_EQ(sel.CurrentTemplate(), m_card);
}

TEST_F(USelTmplTest, ACategoryWithoutPaperTypesOffersNoTemplate)
{
    MakeStore();
    Folder(QStringLiteral("03_Empty"), QStringLiteral("CatIcon.ico"));
    sel.UpdateCategoryList();
    // A category with templates is opened first, so that rows, types or a current template left
    // over from it would show up in the empty one.
    Open(QStringLiteral("01_Labels"));
    Open(QStringLiteral("03_Empty"));
    EXPECT_EQ(sel.UTmplType->Count(), 0);
    EXPECT_EQ(sel.lbxTemplates->count(), 0);
    EXPECT_EQ(sel.CurrentTemplate(), QString());
}

// A template that does not load shows a blank preview, also on screen after the label of the
// row selected before it.
TEST_F(USelTmplTest, ATemplateThatCannotBePreviewedLeavesThePreviewBlank)
{
    Folder(QStringLiteral("01_C"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("01_C/01_T"), QStringLiteral("TypeIcon.ico"));
    Template(QStringLiteral("01_C/01_T/good.kvt"), QStringLiteral("0"), QStringLiteral("good"));
    // Its header and names are whole, the rest is cut off.
    const QString cut = Template(QStringLiteral("01_C/01_T/cut.kvt"), QStringLiteral("1"), QStringLiteral("cut"));
    QFile file(cut);
    // Keeps 56 bytes: the 32 byte header, the name "cut" as a 4 byte count and 6 bytes of text,
    // the number "1" as a count and 2 bytes, and 8 bytes of what follows. That is enough to list
    // the template but not to load it.
    ASSERT_TRUE(file.resize(32 + 4 + 6 + 4 + 2 + 8));
    // The largest 32-bit value; 110 % of it, as the preview's scaling takes, no longer fits in 32
    // bits.
    Template(QStringLiteral("01_C/01_T/huge.kvt"), QStringLiteral("2"), QStringLiteral("huge"), 2147483647, 2147483647);
    sel.show();
    // The screen grabs below need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sel));
    sel.UpdateCategoryList();
    MessageBoxRecorder boxes;
    Open(QStringLiteral("01_C"));
    ASSERT_EQ(Rows(sel), QStringList({"0 good", "1 cut", "2 huge"}));
    const QColor face = WindowColor(vbButtonFace);
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        // The good label is drawn again before each bad row, so a preview that is cleared but not
        // repainted would still show its white centre.
        sel.lbxTemplates->setCurrentRow(0);
        const QImage good = PreviewOnScreen(sel);
        EXPECT_EQ(good.pixelColor(good.rect().center()), QColor(Qt::white));
        sel.lbxTemplates->setCurrentRow(row);
        const QImage blank = PreviewOnScreen(sel);
        // The screen and a fresh rendering are both checked: the first finds missing repaints, the
        // second a wrong preview content.
        EXPECT_EQ(blank.pixelColor(blank.rect().center()), face);
        EXPECT_EQ(PreviewCentre(sel), face);
    }
    // A preview that fails does so silently; moving through the list must not raise message boxes.
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

// The filter box takes a click anywhere on it: no caption lies over it.
TEST_F(USelTmplTest, TheFilterBoxTakesClicksOverItsWholeArea)
{
    MakeStore();
    sel.show();
    sel.activateWindow();
    // A click gives the keyboard focus only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sel));
    sel.UpdateCategoryList();
    Open(QStringLiteral("01_Labels"));
    const QRect box = sel.txtFilter->geometry();
    // geometry() is in the parent's coordinates, as childAt expects them. Testing each pixel finds
    // even a narrow overlap that a click at the centre would miss.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ASSERT_EQ(sel.frSelTmpl->childAt(x, y), sel.txtFilter) << x << ", " << y;
    // If the box had the focus already, the click would prove nothing.
    ASSERT_FALSE(sel.txtFilter->hasFocus());
    ClickAt(sel.txtFilter, sel.txtFilter->rect().center());
    EXPECT_TRUE(sel.txtFilter->hasFocus());
}

// A click on a tile's picture chooses its category as one on its caption or background does.
TEST_F(USelTmplTest, EveryPartOfATileChoosesItsCategory)
{
    MakeStore();
    sel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sel));
    sel.UpdateCategoryList();
    sel.ShowCategory();
    UCatIcon* tile = sel.UCatList->uiCell[1];
    // Without a picture the click on the picture's place would test no more than the background.
    ASSERT_FALSE(tile->imgIcon->pixmap().isNull());
    QStringList chosen;
    QObject::connect(&sel, &USelTmpl::CategorySelected, [&](const QString& s) { chosen << s; });
    // Points within the tile: on the picture, on the caption, and on the background near the
    // corner.
    const QPoint points[] = {tile->imgIcon->geometry().center(), tile->lblCaption->geometry().center(), QPoint(3, 3)};
    for (const QPoint& pt : points) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(pt.x()).arg(pt.y()).toStdString());
        chosen.clear();
        ClickAt(tile, pt);
        // Comparing the whole list also shows that one click sends the signal once and not twice,
        // through the child and the tile.
        EXPECT_EQ(chosen, QStringList({"02_Cards"}));
        EXPECT_EQ(sel.UCatList->CurSel(), 1);
        // Waits past the double-click interval, or the next click would be taken as the second
        // half of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 10);
    }
}

// A click on a paper type's picture chooses the type as one beside the picture does.
TEST_F(USelTmplTest, EveryPartOfAPaperTypeChoosesIt)
{
    MakeStore();
    Folder(QStringLiteral("01_Labels/03_B5"), QStringLiteral("TypeIcon.ico"));
    Template(QStringLiteral("01_Labels/03_B5/b5.kvt"), QStringLiteral("55"), QStringLiteral("b-five"));
    sel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sel));
    sel.UpdateCategoryList();
    Open(QStringLiteral("01_Labels"));
    // 02_NoIcon lies between the two by name but is no paper type, so B5 has index 1.
    ASSERT_EQ(sel.UTmplType->Count(), 2);
    UIcon* a4 = sel.UTmplType->UIconItem[0];
    UIcon* b5 = sel.UTmplType->UIconItem[1];
    ASSERT_FALSE(b5->imgIcon->pixmap().isNull());
    const auto pictureCentre = [](UIcon* item) { return item->imgIcon->geometry().center(); };
    const struct {
        const char* where;
        UIcon* item;
        QPoint pt;
        int nSel;
        QStringList rows;
    } clicks[] = {
        {"B5 picture", b5, pictureCentre(b5), 1, {"55 b-five"}},
        {"A4 picture", a4, pictureCentre(a4), 0, {"12 twelve", "123 one-two-three", "45 forty-five"}},
        {"beside the B5 picture", b5, QPoint(3, 3), 1, {"55 b-five"}},
        {"A4 caption", a4, a4->lblCaption->geometry().center(), 0, {"12 twelve", "123 one-two-three", "45 forty-five"}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.where);
        ClickAt(c.item, c.pt);
        EXPECT_EQ(sel.UTmplType->CurSel(), c.nSel);
        EXPECT_EQ(Rows(sel), c.rows);
        QTest::qWait(QApplication::doubleClickInterval() + 10);
    }
}

} // namespace

namespace {

// Store entries a user or another program may have left that are no folders, icons or
// templates: they are passed over, and nothing waits on a file that never ends.
TEST_F(USelTmplTest, EntriesThatAreNoFilesOrTemplatesArePassedOver)
{
    Folder(QStringLiteral("01_Pipe"));
    // Opening a pipe for reading blocks until something opens it for writing, so code that opened
    // this one would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Store(QStringLiteral("01_Pipe/CatIcon.ico"))).constData(), 0600), 0);
    Folder(QStringLiteral("02_BadIcon"));
    // A plain file of the right name that holds no image: the folder still counts as a category.
    Bytes(QStringLiteral("02_BadIcon/CatIcon.ico"), QByteArray(64, 'x'));
    Folder(QStringLiteral("02_BadIcon/01_T"), QStringLiteral("TypeIcon.ico"));
    Folder(QStringLiteral("02_BadIcon/02_Pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Store(QStringLiteral("02_BadIcon/02_Pipe/TypeIcon.ico"))).constData(), 0600), 0);
    // A link to a folder counts as a folder, so 03_Link is expected among the categories, while a
    // link whose target does not exist is passed over.
    ASSERT_TRUE(QFile::link(Store(QStringLiteral("02_BadIcon")), Store(QStringLiteral("03_Link"))));
    ASSERT_TRUE(QFile::link(Store(QStringLiteral("04_Nowhere")), Store(QStringLiteral("04_Dangling"))));

    const QString strType = QStringLiteral("02_BadIcon/01_T/");
    ASSERT_EQ(::mkfifo(QFile::encodeName(Store(strType + QStringLiteral("pipe.kvt"))).constData(), 0600), 0);
    // Reading this device never reaches an end, so a reader that takes in the whole file would not
    // return.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Store(strType + QStringLiteral("zero.kvt"))));
    Folder(strType + QStringLiteral("folder.kvt"));
    // A whole header whose sheet name claims two gigabytes.
    const QString good = Template(strType + QStringLiteral("good.kvt"), QStringLiteral("1"), QStringLiteral("good"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray boast = file.read(32);
    // The count is little-endian, so these bytes say 2147483647, and no text follows. The file
    // must be left out of the list without that much memory being asked for.
    boast.append("\xff\xff\xff\x7f", 4);
    Bytes(strType + QStringLiteral("boast.kvt"), boast);
    // Cells of zero or negative size are still listed, as their names can be read; it is the
    // preview that has to cope with them, where scaling to fit would divide by zero.
    Template(strType + QStringLiteral("nocell.kvt"), QStringLiteral("2"), QStringLiteral("nocell"), 0, 0);
    Template(strType + QStringLiteral("negative.kvt"), QStringLiteral("3"), QStringLiteral("negative"), -6000, -3000);

    sel.show();
    sel.UpdateCategoryList();
    EXPECT_EQ(CategoryTags(sel), QStringList({"02_BadIcon", "03_Link"}));
    MessageBoxRecorder boxes;
    Open(QStringLiteral("02_BadIcon"));
    ASSERT_EQ(sel.UTmplType->Count(), 1);
    EXPECT_EQ(Rows(sel), QStringList({"1 good", "2 nocell", "3 negative"}));
    // Visits the odd sizes first and ends on row 0, so that the good template is the current one
    // below.
    for (int row : {1, 2, 0})
        sel.lbxTemplates->setCurrentRow(row);
    // Forces the preview to be painted even if no paint event has been handled yet.
    sel.pctPreview->grab();
    EXPECT_EQ(sel.CurrentTemplate(), good);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

} // namespace
