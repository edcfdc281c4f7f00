/*
 * Wraps the opening of a document in the pointer change and the message the user sees.
 */
#include "docmodel/DocumentOpening.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/ProcessState.h"
#include "docmodel/ShowMsg.h"

bool OpenDocumentTelling(CPlaxDocument& doc, const QString& strFilename)
{
    SetMousePointer(vbHourglass);
    const bool bOpened = doc.OpenDocument(strFilename);
    // Reset before ShowMsg, so the hourglass is gone while the message shows.
    SetMousePointer(vbDefault);
    if (!bOpened)
        ShowMsg(doc.ErrMsg(), 16);
    return bOpened;
}
