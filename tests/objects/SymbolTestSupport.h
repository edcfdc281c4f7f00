#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include "docmodel/ByteStream.h"
#include "docmodel/CPlaxObject.h"
#include "support/ZbarDecode.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

// obj drawn at 350 dots per inch into a white bitmap through an isotropic mapping in
// hundredths of a millimetre with y upward, as the label image is drawn: the object's centre
// in the middle, 3 mm around its turned box.
QImage RenderAt350Dpi(CPlaxObject& obj, std::int32_t lFlags, bool bPrint = false);

// Reads a record the way the layer does: the type code first, then a new object of T.
template <class T>
std::shared_ptr<T> ReadRecord(const QByteArray& record, bool bExpect = true)
{
    std::int32_t lPos = 1;
    auto obj = std::make_shared<T>();
    EXPECT_EQ(ReadLong(record, lPos), obj->ObjectType());
    EXPECT_EQ(obj->ReadFromByteStream(record, lPos, 0x20000), bExpect);
    return obj;
}

// The whole record of obj, type code first.
inline QByteArray Record(CPlaxObject& obj)
{
    QByteArray record;
    EXPECT_TRUE(obj.WriteToByteStream(record, false));
    return record;
}
