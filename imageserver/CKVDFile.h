#pragma once
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class CPlaxDocument;

// Renders the label of a document file into a new bitmap. It keeps nothing between calls:
// each call reads the file into a document of its own and drops it when done.
class CKVDFile {
public:
    // One cell of the document's sheet with 3 mm on every side, at lResolution dots per inch or
    // into exactly lWidth x lHeight pixels when both are non-zero, drawn with the draw flags
    // lFlags. Text in a face the system lacks is drawn in the standard face; the file is not
    // touched. Nothing when the file cannot be opened as a document or no bitmap of that size
    // can be made. Errors other than those reach the caller.
    std::unique_ptr<QImage> GetImage(const QString& strFilename, std::int32_t lFlags, std::int32_t lResolution,
                                     std::int32_t lWidth, std::int32_t lHeight) const;

private:
    static std::unique_ptr<QImage> RenderDocToBitmap(const CPlaxDocument& doc, std::int32_t lFlags,
                                                     std::int32_t lResolution, std::int32_t lWidth,
                                                     std::int32_t lHeight);
};
