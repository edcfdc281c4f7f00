/*
 * Writes a layer with a rotated barcode and a QR code to bytes, reads it into a second layer and
 * writes that again. Equal bytes show that nothing written was lost or changed on the way.
 */
#include "SymbolTestSupport.h"
#include "docmodel/CPlaxLayer.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include <gtest/gtest.h>

// A layer holding both symbols reads back, through the type codes, to the same bytes.
TEST(SymbolLayerTest, LayerRecordRoundTrip)
{
    UseBuiltQrLibrary();
    auto barcode = std::make_shared<CPlaxBarcodeObject>();
    barcode->SetJANCode(QStringLiteral("4512345678906"));
    barcode->SetBarWidth(80);
    barcode->SetRotation(27000);
    auto qr = std::make_shared<CPlax2DCodeObject>();
    qr->SetText(QString::fromUtf8("見本 sample"));
    qr->SetLeft(-3000);
    CPlaxLayer layer;
    layer.SetName(QStringLiteral("BARCODE"));
    layer.AddObject(barcode);
    layer.AddObject(qr);
    QByteArray first;
    ASSERT_TRUE(layer.WriteToByteStream(first, false));

    // Positions count from 1. The leading number and the name are read past here because
    // ReadFromByteStream starts after them, so the name is copied by hand.
    std::int32_t lPos = 1;
    ReadLong(first, lPos);
    ReadCountedStr(first, lPos);
    CPlaxLayer back;
    back.SetName(layer.Name());
    ASSERT_TRUE(back.ReadFromByteStream(first, lPos, 0x20000));
    // One past the last byte: a 100-byte record ends at 101.
    EXPECT_EQ(lPos, first.size() + 1);
    QByteArray second;
    ASSERT_TRUE(back.WriteToByteStream(second, false));
    EXPECT_EQ(second.toHex(), first.toHex());
}
