/*
 * Turns the type code of a stored record into a new, empty object of the matching class. The
 * switch compares the whole code, not just its high word, because a line (0x20000), a rectangle
 * (0x20001) and an ellipse (0x20002) share one kind yet need different classes.
 */
#include "docmodel/CPlaxLayerKinds.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"

std::shared_ptr<CPlaxObject> CreateObjectOfType(std::int32_t lType)
{
    switch (lType) {
    case potText:
        return std::make_shared<CPlaxTextObject>();
    case potRect:
        return std::make_shared<CPlaxRectObject>();
    case potEllipse:
        return std::make_shared<CPlaxEllipseObject>();
    case potLine:
        return std::make_shared<CPlaxLineObject>();
    case potImage:
        return std::make_shared<CPlaxImageObject>();
    case potBarcode:
        return std::make_shared<CPlaxBarcodeObject>();
    case pot2DCode:
        return std::make_shared<CPlax2DCodeObject>();
    default:
        return nullptr;
    }
}
