#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>

// A shown, printable object of kind T on the box whose upper-left corner is (lLeft, lTop).
template <class T>
std::shared_ptr<T> Placed(std::int32_t lLeft, std::int32_t lTop, std::int32_t lWidth = 1000, std::int32_t lHeight = 600)
{
    auto obj = std::make_shared<T>();
    obj->SetVisible(true);
    obj->SetPrintable(true);
    obj->SetLeft(lLeft);
    obj->SetTop(lTop);
    obj->SetWidth(lWidth);
    obj->SetHeight(lHeight);
    return obj;
}

// Writes a small picture file of one colour at strPath, for picture objects to load.
inline void WritePicture(const QString& strPath, const QColor& color)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(color);
    ASSERT_TRUE(picture.save(strPath, "BMP")) << strPath.toStdString();
}
