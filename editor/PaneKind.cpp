/*
 * Sorts an object into its property pane by testing its run-time type, one class after another,
 * and separately tells whether it is a collection.
 */
#include "editor/PaneKind.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"

PaneKind PaneKindOf(const CPlaxObject* obj)
{
    if (dynamic_cast<const CPlaxTextObject*>(obj))
        return pkText;
    // Lines, rectangles and ellipses share one pane.
    if (dynamic_cast<const CPlaxLineObject*>(obj) || dynamic_cast<const CPlaxRectObject*>(obj)
        || dynamic_cast<const CPlaxEllipseObject*>(obj))
        return pkShape;
    if (dynamic_cast<const CPlaxImageObject*>(obj))
        return pkImage;
    if (dynamic_cast<const CPlaxBarcodeObject*>(obj))
        return pkBarcode;
    if (dynamic_cast<const CPlax2DCodeObject*>(obj))
        return pkQRCode;
    // A null pointer fails every cast above and ends here, as does an object of any other class.
    return pkNone;
}

bool IsCollection(const CPlaxObject* obj)
{
    return dynamic_cast<const CPlaxObjectCollection*>(obj) != nullptr;
}
