/*
 * Exercises the shape pane of the main window on a line, a gradient-filled rectangle and an
 * unfilled ellipse. Tests click the pane's controls, or call their handlers directly where a click
 * could not get through, and compare the selected shape, the undo record and the dirty flag.
 * Colours and line styles come from modal palettes, so the answer to a palette is always arranged
 * before the click that opens it. Gradient settings take two steps: the pane holds prepared
 * values, and the apply button hands them to the shape.
 */
#include "EditCommandFixture.h"
#include "dialogs/FColorPal.h"
#include "dialogs/FLineTypePal.h"
#include "dialogs/WhenModal.h"
#include "docmodel/ColorValue.h"
#include "docmodel/Conversions.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <set>

namespace {

// Stored colours have red in the low byte, while the palette's strings are written as RRGGBB. The
// string FF0000 therefore stands for kRed, not for kBlue.
constexpr std::int32_t kGreen = 0x00FF00;
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;

// How many colours a picture holds.
std::size_t ColourCount(const QPixmap& picture)
{
    // Counts distinct pixel values, so a picture in one flat colour gives 1 and a gradient gives
    // many.
    const QImage image = picture.toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// Answers the next colour palette with the swatch whose colour is strColor.
void ChooseColour(const QString& strColor)
{
    // Has to be called before the click that opens the palette, because that click does not return
    // until the palette closes. The colour is captured by value, as the answer runs after this
    // function has returned.
    WhenModal<FColorPal>([strColor](FColorPal& pal) {
        for (QToolButton* swatch : pal.tbColorPal)
            if (swatch && swatch->property("Tag").toString() == strColor) {
                swatch->click();
                return;
            }
        // With no matching swatch the palette is still cancelled, so the test fails with a message
        // instead of waiting in the dialog.
        ADD_FAILURE() << "no swatch of " << strColor.toStdString();
        pal.cmdCancel->click();
    });
}

void ChooseLineStyle(std::int32_t n)
{
    // Line styles are numbered from 1 and the buttons from 0, so style 8 is button 7.
    WhenModal<FLineTypePal>([n](FLineTypePal& pal) { pal.tbLineType[size_t(n - 1)]->click(); });
}

} // namespace

// A line, a rectangle filled with a gradient and an ellipse without fill; the rectangle is
// selected with the canvas focused.
class FMainShapePane : public EditCommandFixture {
protected:
    void SetUp() override
    {
        EditCommandFixture::SetUp();
        AttachWith([](CPlaxDocument& doc) {
            auto line = std::make_shared<CPlaxLineObject>();
            line->SetPoints({CPoint{-1000, 0}, CPoint{1000, 0}});
            auto rect = std::make_shared<CPlaxRectObject>();
            // One number holds both the fill mode, as a flag above the low 24 bits, and the plain
            // colour, which stays there unused while the gradient shows.
            rect->SetBackColor(cfGradient | kGreen);
            rect->SetBackGraPattern(3);
            rect->SetBackGraColor1(kRed);
            rect->SetBackGraColor2(kBlue);
            auto ellipse = std::make_shared<CPlaxEllipseObject>();
            for (const std::shared_ptr<CPlaxObject>& obj : std::initializer_list<std::shared_ptr<CPlaxObject>>{line, rect, ellipse}) {
                obj->SetVisible(true);
                // The line gets its extent from its two points, so a width and height are set for
                // the other two only.
                if (obj != line) {
                    obj->SetWidth(2000);
                    obj->SetHeight(1000);
                }
                doc.AddObject(obj);
            }
        });
        // The objects are fetched from the window's document and told apart by type, so the tests
        // hold the very objects the window works on.
        for (const auto& obj : Objects(3)) {
            switch (obj->ObjectType()) {
            case potLine: line = obj; break;
            case potRect: rect = obj; break;
            default: ellipse = obj; break;
            }
        }
        ASSERT_TRUE(line && rect && ellipse);
        Select(rect);
        // Comes after selecting, so that each test starts with an unchanged document and an empty
        // undo record whatever the preparation did.
        window->m_doc->SetDirty(false);
        window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    }

    // Moves the focus to the canvas first, so that no pane control is the active one when the
    // command runs. There is one level of undo: a second call in a row brings back what the first
    // took away.
    void Undo()
    {
        Focus(window->wndDraw);
        window->IDM_EDIT_UNDO_Click();
    }

    std::shared_ptr<CPlaxObject> line, rect, ellipse;
};

TEST_F(FMainShapePane, EachControlChangesTheShapeAndUndoBringsTheValueBack)
{
    const struct {
        const char* name;
        std::int32_t uot;
        std::function<void(FMain&)> act;
        // Reduces the property a row is about to one number, so all rows share the same
        // comparisons. For the line style, type times 1000 plus width makes a change in either of
        // the two visible.
        std::function<std::int64_t(const CPlaxObject&)> value;
    } rows[] = {
        {"line colour", uotEdgeColor,
         [](FMain& w) {
             ChooseColour(QStringLiteral("FF0000"));
             w.cmdSHLineColor->click();
         },
         [](const CPlaxObject& o) { return std::int64_t(o.EdgeColor()); }},
        {"line style", uotLineStyle,
         [](FMain& w) {
             ChooseLineStyle(8);
             w.cmdSHLineType->click();
         },
         [](const CPlaxObject& o) { return std::int64_t(o.LineType()) * 1000 + o.LineWidth(); }},
        {"no fill", uotFillMode, [](FMain& w) { w.optSHBkMode[0]->click(); },
         [](const CPlaxObject& o) { return std::int64_t(o.BackColor()); }},
        {"plain fill", uotFillMode, [](FMain& w) { w.optSHBkMode[1]->click(); },
         [](const CPlaxObject& o) { return std::int64_t(o.BackColor()); }},
        {"gradient", uotGradient,
         [](FMain& w) {
             // Clicking a pattern only prepares it; without the apply button the shape would keep
             // pattern 3.
             w.imgSHGraPtn[7]->click();
             w.cmdSHGraApply->click();
         },
         [](const CPlaxObject& o) { return std::int64_t(o.BackGraPattern()); }},
    };
    for (const auto& r : rows) {
        // Selecting another shape and coming back makes the pane load the rectangle's values
        // afresh, so nothing prepared by an earlier row is left.
        Select(line);
        Select(rect);
        window->m_doc->SetDirty(false);
        const std::int64_t before = r.value(*rect);
        r.act(*window);
        const std::int64_t after = r.value(*rect);
        EXPECT_NE(after, before) << r.name;
        EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), r.uot) << r.name;
        EXPECT_TRUE(window->m_doc->Dirty()) << r.name;
        // Three calls undo, redo and undo again. The last one leaves the rectangle with its
        // gradient for the next row.
        Undo();
        EXPECT_EQ(r.value(*rect), before) << r.name;
        Undo();
        EXPECT_EQ(r.value(*rect), after) << r.name;
        Undo();
    }
}

TEST_F(FMainShapePane, TheFillColourIsChosenInPlainFillMode)
{
    window->optSHBkMode[1]->click();
    ASSERT_TRUE(window->cmdSHFillColor->isEnabled());
    // Switching to plain fill dropped the gradient flag but kept the low 24 bits, so the button
    // shows the green that was there all along.
    EXPECT_EQ(window->cmdSHFillColor->property("Tag").toString(), ColorToHex(kGreen));
    ChooseColour(QStringLiteral("FF0000"));
    window->cmdSHFillColor->click();
    EXPECT_EQ(rect->BackColor(), HexToColor(QStringLiteral("FF0000")));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotBackColor);
    // Takes back the colour alone. The mode change before it is no longer on record, so the result
    // is plain green without the gradient flag.
    Undo();
    EXPECT_EQ(rect->BackColor(), kGreen);
}

// The mode keeps the colour in the low 24 bits and never touches the gradient, which the
// pane's prepared values reach only through the apply button.
TEST_F(FMainShapePane, ChangingTheFillModeKeepsTheColourAndTheGradient)
{
    // Pattern 9 is prepared but never applied, which is why pattern 3 is still expected after the
    // mode has gone to no fill and back to gradient.
    window->imgSHGraPtn[9]->click();
    window->optSHBkMode[0]->click();
    EXPECT_EQ(rect->BackColor(), cfNoColor | kGreen);
    EXPECT_FALSE(window->pctSHGraPtn->isEnabled());
    window->optSHBkMode[2]->click();
    EXPECT_EQ(rect->BackColor(), cfGradient | kGreen);
    EXPECT_EQ(rect->BackGraPattern(), 3);
    EXPECT_EQ(rect->BackGraColor1(), kRed);
    EXPECT_EQ(rect->BackGraColor2(), kBlue);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotFillMode);
}

TEST_F(FMainShapePane, ThePaneOffersTheFillOfRectanglesAndEllipsesOnly)
{
    // The gradient-filled rectangle: its pattern marked, its colours on the buttons, a preview.
    EXPECT_TRUE(window->optSHBkMode[2]->isChecked());
    EXPECT_TRUE(window->pctSHGraPtn->isEnabled());
    EXPECT_TRUE(window->shSHGraSel->isVisible());
    // The marker is placed one pixel up and to the left of the pattern's picture, so that it
    // frames it.
    EXPECT_EQ(window->shSHGraSel->pos(), window->imgSHGraPtn[3]->pos() - QPoint(1, 1));
    EXPECT_EQ(window->cmdSHGraColor1->property("Tag").toString(), ColorToHex(kRed));
    EXPECT_EQ(window->cmdSHGraColor2->property("Tag").toString(), ColorToHex(kBlue));
    EXPECT_TRUE(window->cmdSHGraApply->isEnabled());
    EXPECT_FALSE(window->cmdSHFillColor->isEnabled());
    // Two flat colours would give 2; more than that shows the blend between red and blue.
    EXPECT_GT(ColourCount(window->pctSHGraPreview->pixmap()), 2u);

    // The ellipse without fill: no pattern choice, grey pictures, an empty preview.
    Select(ellipse);
    EXPECT_TRUE(window->optSHBkMode[0]->isChecked());
    EXPECT_FALSE(window->pctSHGraPtn->isEnabled());
    EXPECT_FALSE(window->shSHGraSel->isVisible());
    EXPECT_FALSE(window->cmdSHGraColor1->isEnabled());
    EXPECT_FALSE(window->cmdSHGraApply->isEnabled());
    EXPECT_EQ(ColourCount(window->pctSHGraPreview->pixmap()), 1u);
    // The image list has the grey versions ten places after the coloured ones, so pattern 0 is
    // shown with picture 10.
    EXPECT_EQ(window->imgSHGraPtn[0]->icon().pixmap(QSize(40, 40)).toImage(), window->ilGraPtn[10].toImage());

    // The line: no fill option at all.
    Select(line);
    for (QRadioButton* option : window->optSHBkMode) {
        EXPECT_FALSE(option->isEnabled());
        EXPECT_FALSE(option->isChecked());
    }
    EXPECT_FALSE(window->cmdSHFillColor->isEnabled());
    // A disabled option cannot be clicked, so the handler is called directly: it has to refuse a
    // line by itself.
    window->optSHBkMode_Click(1);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);
}

TEST_F(FMainShapePane, APreparedGradientNotAppliedLeavesTheShapeAsItWas)
{
    ChooseColour(QStringLiteral("FFFF00"));
    window->cmdSHGraColor1->click();
    EXPECT_EQ(window->m_crGraColor1, HexToColor(QStringLiteral("FFFF00")));
    window->imgSHGraPtn[5]->click();
    EXPECT_EQ(window->m_byGraPattern, 5);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);

    // Changing the selection discards the prepared values instead of applying them, and selecting
    // the rectangle again loads its own red and pattern 3.
    Select(ellipse);
    EXPECT_EQ(rect->BackGraColor1(), kRed);
    EXPECT_EQ(rect->BackGraPattern(), 3);
    EXPECT_FALSE(window->m_doc->Dirty());
    Select(rect);
    EXPECT_EQ(window->m_crGraColor1, kRed);
    EXPECT_EQ(window->m_byGraPattern, 3);
}

TEST_F(FMainShapePane, ChoosingTheCurrentLineStyleIsRecordedAllTheSame)
{
    // The pane shows a style as an index made from type and width together, and the same index
    // picks the button of the palette.
    const std::int32_t n = LineStyleToIndex(rect->LineType(), rect->LineWidth());
    EXPECT_EQ(window->cmdSHLineType->property("Tag").toString(), QString::number(n));
    ChooseLineStyle(n);
    window->cmdSHLineType->click();
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotLineStyle);
    EXPECT_TRUE(window->m_doc->Dirty());

    // Cancelling has to be distinguishable from choosing the current style: only a choice leaves a
    // record.
    WhenModal<FLineTypePal>([](FLineTypePal& pal) { pal.cmdCancel->click(); });
    window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    window->cmdSHLineType->click();
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);
}

TEST_F(FMainShapePane, FillAndColourControlsDoNothingWhileAButtonIsHeldOnAnObject)
{
    // Sets the mode by hand in place of a real mouse press. No answer to a palette is arranged,
    // because the handlers have to return before opening one.
    window->m_lMouseMode = mmPressed;
    window->optSHBkMode_Click(0);
    window->cmdSHGraApply_Click();
    window->cmdSHLineColor_Click();
    window->cmdSHFillColor_Click();
    window->cmdSHGraColor1_Click();
    EXPECT_EQ(rect->BackColor(), cfGradient | kGreen);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainShapePane, DeleteSelectsTheNextShapeAndUndoPutsItBack)
{
    window->cmdSHDel->click();
    EXPECT_EQ(Objects(3).size(), 2u);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotDelete);
    EXPECT_TRUE(window->m_doc->Dirty());
    ASSERT_TRUE(window->m_objSelected);
    // The selection has moved on to one of the two shapes that are left.
    EXPECT_NE(window->m_objSelected->ObjectId(), rect->ObjectId());
    Undo();
    EXPECT_EQ(Objects(3).size(), 3u);
}
