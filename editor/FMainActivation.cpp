#include "dialogs/FLineTypePal.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/Conversions.h"
#include "docmodel/ProcessState.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/PaneKind.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxTextObject.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Picks the list entry whose text is strText; a value the list does not offer leaves no entry
// chosen rather than showing a value the list cannot hold.
void ChooseListEntry(QComboBox& list, const QString& strText)
{
    list.setCurrentIndex(list.findText(strText));
}

// A whole number of the unit from a value kept in hundredths or tenths, the fraction dropped.
QString WholeUnits(std::int32_t lValue, std::int32_t lDivisor)
{
    return QString::number(lValue / lDivisor);
}

// A colour button keeps its colour as six hexadecimal digits and shows it as its face.
void ShowColor(QPushButton& button, std::int32_t crColor)
{
    const QString strTag = ColorToHex(crColor);
    button.setProperty("Tag", strTag);
    FMain::SetButtonFace(button, std::uint32_t(HexToColor(strTag)));
}

// A text box holds no NUL character: the text ends at the first one, so the unset code of a
// barcode (all NULs) leaves the boxes empty.
QString BoxText(const QString& strText)
{
    const qsizetype n = strText.indexOf(QChar(0));
    return n < 0 ? strText : strText.left(n);
}

void LoadTextPane(FMain& w, const CPlaxTextObject& obj)
{
    w.txtTXInput->setPlainText(obj.Text());
    w.optTXDir[obj.Vertical() ? 1 : 0]->setChecked(true);
    w.cbxTXFontName->setCurrentIndex(w.cbxTXFontName->findText(obj.FontName()));
    w.cbxTXFontSize->setEditText(WholeUnits(obj.FontSize(), 10));
    w.chkTXBold->setChecked(obj.Bold());
    w.chkTXItalic->setChecked(obj.Italic());
    w.chkTXUnderline->setChecked(obj.Underline());
    ShowColor(*w.cmdTXColor, obj.ForeColor());
    w.cbxTXRot->setEditText(WholeUnits(obj.Rotation(), 100));
}

void LoadShapePane(FMain& w, const CPlaxObject& obj)
{
    const std::int32_t n = LineStyleToIndex(obj.LineType(), obj.LineWidth());
    const QPixmap picture = FLineTypePal::StylePicture(n);
    w.cmdSHLineType->setIcon(picture);
    w.cmdSHLineType->setIconSize(picture.size());
    w.cmdSHLineType->setProperty("Tag", QString::number(n));
    ShowColor(*w.cmdSHLineColor, obj.EdgeColor());
    if (!dynamic_cast<const CPlaxLineObject*>(&obj)) {
        w.m_byGraPattern = obj.BackGraPattern();
        w.m_crGraColor1 = obj.BackGraColor1();
        w.m_crGraColor2 = obj.BackGraColor2();
    }
    w.UpdateShapePane();
}

void LoadImagePane(FMain& w, const CPlaxImageObject& obj)
{
    for (int i = 0; i < w.lbxIMName->count(); ++i) {
        if (w.lbxIMName->item(i)->data(Qt::UserRole).toInt() == obj.ObjectId()) {
            w.lbxIMName->setCurrentRow(i);
            break;
        }
    }
    w.chkIMTransparent->setChecked(obj.Trans());
    w.cbxIMRot->setEditText(WholeUnits(obj.Rotation(), 100));
}

void LoadBarcodePane(FMain& w, const CPlaxBarcodeObject& obj)
{
    // The boxes hold the code being typed until the generate command takes it.
    const QString& strCode = obj.JANCode();
    if (w.txtBCMaker->text().isEmpty() && w.txtBCGoods->text().isEmpty() && w.txtBCCheck->text().isEmpty()
        && strCode.size() == 13) {
        w.txtBCMaker->setText(BoxText(strCode.left(7)));
        w.txtBCGoods->setText(BoxText(strCode.mid(7, 5)));
        w.txtBCCheck->setText(BoxText(strCode.right(1)));
    }
    w.chkBCAutoCalc->setChecked(obj.AutoCalc());
    ChooseListEntry(*w.cbxBCMag, QString::number(obj.BarWidth() / 100.0, 'f', 1));
    w.optBCHeight[obj.FreeHeightFlg() ? 1 : 0]->setChecked(true);
    w.txtBCHeight->setText(WholeUnits(obj.FreeHeight(), 100));
    ChooseListEntry(*w.cbxBCRot, WholeUnits(obj.Rotation(), 100));
}

void LoadQRPane(FMain& w, const CPlax2DCodeObject& obj)
{
    if (w.txtQRInput->toPlainText().isEmpty())
        w.txtQRInput->setPlainText(obj.Text());
    ChooseListEntry(*w.cbxQRRot, WholeUnits(obj.Rotation(), 100));
}

} // namespace

void FMain::ConnectActivation() {}

void FMain::m_doc_ObjActivate(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo)
{
    if (m_bUpdatingPane)
        return;
    if (!bFromUndo && IsSameObj(m_objSelected.get(), obj.get()))
        return;
    m_bUpdatingPane = true;
    const bool bDirty = m_doc && m_doc->Dirty();

    ClearSelection(false);
    // The focus leaves a pane box while nothing is selected, so the box's leaving handler,
    // which commits what the box shows, changes nothing: the box has just been put back to its
    // defaults, and those must not become the values of the object being activated.
    if (!bFromUndo)
        wndDraw->setFocus();
    m_objSelected = obj;
    if (obj)
        obj->SetShowResizeBox(true);

    CPlaxObject* o = obj.get();
    const PaneKind kind = PaneKindOf(o);
    switch (kind) {
    case pkText: LoadTextPane(*this, static_cast<const CPlaxTextObject&>(*o)); break;
    case pkShape: LoadShapePane(*this, *o); break;
    case pkImage: LoadImagePane(*this, static_cast<const CPlaxImageObject&>(*o)); break;
    case pkBarcode: LoadBarcodePane(*this, static_cast<const CPlaxBarcodeObject&>(*o)); break;
    case pkQRCode: LoadQRPane(*this, static_cast<const CPlax2DCodeObject&>(*o)); break;
    case pkNone: break;
    }
    if (kind != pkNone) {
        wndTab->setCurrentIndex(kind);
        m_objLastSel[size_t(LayerTabAt(kind)->TabNumber)] = obj;
    }

    if (m_doc)
        m_doc->SetDirty(bDirty);
    UpdateControls();
    m_bUpdatingPane = false;
    ScrollSelectionIntoView(m_objSelected);
    wndDraw->update();
}

